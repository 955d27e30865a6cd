/*
 * Turns the state of a run into checkpoint text and back into a running EvolutionRun. For saving,
 * ReadRunFiles fills in the two files, TakeRunState adds the state and CheckpointText writes both
 * out. For resuming, ReadCheckpoint verifies the checksum and parses the text through Reader, then
 * ResumeRun starts the run from the stored files and puts the state on top. The order of lines in
 * CheckpointText and the order of reads in ReadCheckpoint must stay the same. A RunCheckpoint is
 * usable only after ReadCheckpoint returned true, since a failed read can leave it half filled.
 */
#include "run_checkpoint.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <unistd.h>

#include "evolution_run.h"

namespace {

constexpr const char* kVersionLine = "korvan-run checkpoint 2";
constexpr const char* kVersion1Line = "korvan-run checkpoint 1";
// Far beyond any configuration or training set a run can load.
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 30;

// The cast to unsigned char matters: where char is signed, a byte above 127 would otherwise be
// sign-extended and flip the upper bits of h. The product wraps modulo 2^64, as the algorithm
// intends.
uint64_t Checksum(const char* pText, std::size_t lSize) {
  uint64_t h = 14695981039346656037ULL;  // FNV-1a
  for (std::size_t i = 0; i < lSize; i++) {
    h ^= static_cast<unsigned char>(pText[i]);
    h *= 1099511628211ULL;
  }
  return h;
}

}  // namespace

std::string CheckpointChecksumLine(const std::string& body) {
  char line[40];
  std::snprintf(line, sizeof line, "checksum %016" PRIx64 "\n", Checksum(body.data(), body.size()));
  return line;
}

namespace {

// ResumeRun compares worths with !=, so a decimal form that loses the last bits would make it
// refuse sound checkpoints.
std::string Real(double d) {
  char text[40];
  std::snprintf(text, sizeof text, "%a", d);
  return text;
}

bool ReadWholeFile(const std::filesystem::path& file, std::string& rText) {
  std::error_code error;
  // Folders, pipes and devices are turned away before opening, and the size is checked before the
  // content is loaded.
  if (!std::filesystem::is_regular_file(file, error)) return false;
  const std::uintmax_t lSize = std::filesystem::file_size(file, error);
  if (error || lSize > kMaxFileBytes) return false;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) return false;
  rText = text.str();
  // A file that grew or shrank between the size query and the read is refused.
  return rText.size() == lSize;
}

// A name that stays inside the folder it is resolved against.
bool StaysInFolder(const std::string& name) {
  // Compares whole path parts: "data/set.csv" and "a..b" pass, while "/set.csv", "../set.csv" and
  // also "data/../set.csv" do not. ResumeRun creates files under such names, so the rule holds for
  // reading as well as for saving.
  const std::filesystem::path path(name);
  if (name.empty() || path.is_absolute() || path.has_root_name()) return false;
  for (const std::filesystem::path& part : path)
    if (part == "..") return false;
  return true;
}

// The writer's numbers begin with a digit or a minus sign; the readers of
// the C library would also pass over blanks or take a plus sign.
bool StartsLikeANumber(const std::string& word) {
  // The empty word must fail here: strtoll and strtod would leave pEnd at its terminating zero and
  // return 0, which the callers would take for a number. A lone "-" passes here and fails there,
  // because pEnd stays on it.
  return !word.empty() && (word[0] == '-' || (word[0] >= '0' && word[0] <= '9'));
}

// Reads the checkpoint's text line by line; every read either takes
// exactly what the format says or fails with a message naming the line.
class Reader {
 public:
  // Keeps a reference, so the text must outlive the Reader.
  explicit Reader(const std::string& text) : mText(text) {}

  // Keeps the first message, so a caller may add a general one after a failed read without hiding
  // the precise cause. The constant false lets it end a condition, as in "test || in.Fail(...)".
  bool Fail(const std::string& what) {
    if (mError.empty()) mError = "line " + std::to_string(miLine) + ": " + what;
    return false;
  }
  const std::string& Error() const { return mError; }
  bool AtEnd() const { return mlPos == mText.size(); }

  bool Line(std::string& rLine) {
    // A last line without its line end counts as cut off and is not returned.
    const std::size_t lEnd = mText.find('\n', mlPos);
    if (lEnd == std::string::npos) return Fail("the file ends inside a line");
    rLine.assign(mText, mlPos, lEnd - mlPos);
    mlPos = lEnd + 1;
    miLine++;
    return true;
  }
  // A line "<key> <value>".
  bool Field(const char* pKey, std::string& rValue) {
    std::string line;
    if (!Line(line)) return false;
    // The blank belongs to the prefix, so the key "generation" does not match a longer word that
    // starts the same way. What follows is taken whole, blanks included, which file names need.
    const std::string prefix = std::string(pKey) + " ";
    if (line.compare(0, prefix.size(), prefix) != 0) return Fail(std::string("expected ") + pKey);
    rValue = line.substr(prefix.size());
    return true;
  }
  bool Integer(const std::string& word, long long llMin, long long llMax, long long& rValue) {
    char* pEnd = nullptr;
    // On overflow strtoll returns the largest long long, which is a permitted generation in
    // version 2. Only errno tells 9223372036854775808 from that limit.
    errno = 0;
    rValue = std::strtoll(word.c_str(), &pEnd, 10);
    if (!StartsLikeANumber(word) || errno != 0 || *pEnd != '\0' || rValue < llMin || rValue > llMax)
      return Fail("not a whole number from " + std::to_string(llMin) + " to " + std::to_string(llMax) + ": " +
                  word.substr(0, 40));
    return true;
  }
  bool IntegerField(const char* pKey, long long llMin, long long llMax, long long& rValue) {
    std::string value;
    return Field(pKey, value) && Integer(value, llMin, llMax, rValue);
  }
  bool RealWord(const std::string& word, double& rValue) {
    char* pEnd = nullptr;
    // errno is not consulted here, since the C library may set it for a tiny result too. Overflow
    // gives an infinity, which the finite test refuses together with "-inf" and "-nan".
    rValue = std::strtod(word.c_str(), &pEnd);
    if (!StartsLikeANumber(word) || *pEnd != '\0' || !std::isfinite(rValue))
      return Fail("not a finite real: " + word.substr(0, 40));
    return true;
  }
  // lSize bytes followed by a line end.
  bool Bytes(std::size_t lSize, std::string& rBytes) {
    // The extra byte is the line end that CheckpointText adds after the copy and leaves out of the
    // size. mlPos does not pass the end of the text, so the subtraction cannot wrap.
    if (mText.size() - mlPos < lSize + 1) return Fail("the file ends inside a copied file");
    rBytes.assign(mText, mlPos, lSize);
    // Copied files are taken by length, so they may contain lines that look like checkpoint
    // fields. Their line ends are counted to keep miLine in step.
    for (char c : rBytes) miLine += c == '\n' ? 1 : 0;
    mlPos += lSize;
    if (mText[mlPos] != '\n') return Fail("a copied file is not followed by a line end");
    mlPos++;
    miLine++;
    return true;
  }
  bool File(const char* pNameKey, const char* pBytesKey, std::string& rName, std::string& rBytes) {
    // Name first, then size and bytes, as CheckpointText writes them. The size limit is the one
    // ReadWholeFile applies when saving.
    long long llSize = 0;
    if (!Field(pNameKey, rName)) return false;
    if (!StaysInFolder(rName)) return Fail(std::string("not a file name inside a folder: ") + rName.substr(0, 40));
    return IntegerField(pBytesKey, 0, static_cast<long long>(kMaxFileBytes), llSize) &&
           Bytes(static_cast<std::size_t>(llSize), rBytes);
  }
  // The words of a line, split at single blanks.
  bool Words(std::vector<std::string>& rWords, std::size_t lCount) {
    std::string line;
    if (!Line(line)) return false;
    rWords.clear();
    std::size_t lStart = 0;
    while (true) {
      const std::size_t lBlank = line.find(' ', lStart);
      // For the last word lBlank is npos, and substr then takes the rest of the line. Two blanks
      // in a row give an empty word, which the count or the number check refuses.
      rWords.push_back(line.substr(lStart, lBlank - lStart));
      if (lBlank == std::string::npos) break;
      lStart = lBlank + 1;
    }
    if (rWords.size() != lCount)
      return Fail("expected " + std::to_string(lCount) + " values, found " + std::to_string(rWords.size()));
    return true;
  }

 private:
  const std::string& mText;
  std::size_t mlPos = 0;
  int miLine = 1;
  std::string mError;
};

bool ReadGenerator(Reader& in, RandomNumber& rn) {
  std::vector<std::string> words;
  long long llValue = 0;
  // Nine words: the key and eight fields, in the order CheckpointText writes them.
  if (!in.Words(words, 9) || words[0] != "generator") return in.Fail("expected the generator's fields");
  // The bounds are those of int32_t, so the cast below loses nothing. The check at the end of the
  // function narrows the upper one; a negative Seed passes.
  if (!in.Integer(words[1], -2147483647LL - 1, 2147483647LL, llValue)) return false;
  rn.Seed = static_cast<int32_t>(llValue);
  if (!in.Integer(words[2], 0, 1, llValue)) return false;
  rn.iset = static_cast<int16_t>(llValue);
  if (!in.RealWord(words[3], rn.fac) || !in.RealWord(words[4], rn.r) || !in.RealWord(words[5], rn.v1) ||
      !in.RealWord(words[6], rn.v2) || !in.RealWord(words[7], rn.gset) ||
      !in.Integer(words[8], 0, 714024, llValue)) {
    return false;
  }
  rn.iy = static_cast<int32_t>(llValue);
  if (!in.Words(words, 98) || words[0] != "table") return in.Fail("expected the generator's shuffle table");
  // Not in the file: the table is written from index 1 to 97, which with its key makes 98 words.
  rn.ir[0] = 0;
  for (int j = 1; j <= 97; j++) {
    if (!in.Integer(words[j], 0, 714024, llValue)) return false;
    rn.ir[j] = static_cast<int32_t>(llValue);
  }
  // A running generator's state lies in 0 ... 714024; a pending one would
  // rebuild its table from Seed on the next draw.
  if (rn.Seed > 714024) return in.Fail("the generator's state lies outside 0 ... 714024");
  return true;
}

// The largest generation a checkpoint of each version can count to.
long long LastGeneration(bool bVersion1) {
  return bVersion1 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int64_t>::max();
}

bool ReadParent(Reader& in, int clen, bool bVersion1, Chromosome& rParent) {
  std::vector<std::string> words;
  long long llValue[6];
  // Tested separately for a clearer message: a file that announces more parents than it holds ends
  // here between two lines, not inside one.
  if (in.AtEnd()) return in.Fail("expected a parent where the file ends");
  if (!in.Words(words, 8) || words[0] != "parent") return in.Fail("expected a parent");
  rParent.InitChromosome(clen);
  if (!in.RealWord(words[1], rParent.worth)) return false;
  // The lower bound is written as -max - 1 to reach the smallest integer without overflow. Unlike
  // the run's own counter, a parent's generation may be negative.
  if (!in.Integer(words[2], -LastGeneration(bVersion1) - 1, LastGeneration(bVersion1), llValue[0])) return false;
  // The bounds of int16_t, so that the casts below keep the values; words[3] to words[7] go to
  // llValue[1] to llValue[5].
  for (int i = 1; i < 6; i++)
    if (!in.Integer(words[2 + i], -32768, 32767, llValue[i])) return false;
  rParent.miGeneration = llValue[0];
  rParent.miIndex = static_cast<int16_t>(llValue[1]);
  rParent.miWeightParent1 = static_cast<int16_t>(llValue[2]);
  rParent.miWeightParent2 = static_cast<int16_t>(llValue[3]);
  rParent.miSigmaParent1 = static_cast<int16_t>(llValue[4]);
  rParent.miSigmaParent2 = static_cast<int16_t>(llValue[5]);
  // The genes stand on a line of their own with exactly clen words, so a missing or extra gene is
  // refused before one is stored.
  if (!in.Words(words, static_cast<std::size_t>(clen))) return false;
  for (int g = 0; g < clen; g++)
    if (!in.RealWord(words[g], rParent.chr[g])) return false;
  return true;
}

// A fresh folder of this process's own.
bool MakeTemporaryFolder(std::filesystem::path& rFolder) {
  std::error_code error;
  std::string pattern = (std::filesystem::temp_directory_path(error) / "korvan-resume-XXXXXX").string();
  // mkdtemp replaces the X's inside pattern itself, which is why it gets the writable buffer and
  // why pattern afterwards holds the name of the new folder.
  if (error || mkdtemp(pattern.data()) == nullptr) return false;
  rFolder = pattern;
  return true;
}

bool WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::error_code error;
  // A training set named "data/set.csv" needs its subfolder first. The error is not looked at,
  // because opening the file then fails and the result below reports it.
  std::filesystem::create_directories(file.parent_path(), error);
  std::ofstream out(file, std::ios::binary);
  out << text;
  // Closed before the test, so that a failure while flushing, such as a full disk, still counts.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

bool ReadRunFiles(const std::string& configFile, const std::string& trainingSetName, RunCheckpoint& rCheckpoint,
                  std::string& rError) {
  const std::filesystem::path config(configFile);
  rCheckpoint.configName = config.filename().string();
  rCheckpoint.trainingSetName = trainingSetName;
  if (!ReadWholeFile(config, rCheckpoint.configText)) {
    rError = "cannot read " + configFile + " again";
    return false;
  }
  // The same test that Reader applies, made at saving time: without it a checkpoint could be
  // written that ReadCheckpoint refuses.
  if (!StaysInFolder(trainingSetName)) {
    rError = "the training set " + trainingSetName +
             " must be named relative to the configuration's folder, without ..";
    return false;
  }
  // For a configuration given without a folder, parent_path is empty and the name resolves against
  // the current directory.
  if (!ReadWholeFile(config.parent_path() / trainingSetName, rCheckpoint.trainingSetText)) {
    rError = "cannot read the training set " + trainingSetName + " again";
    return false;
  }
  return true;
}

// Leaves the names and texts from ReadRunFiles alone, so one RunCheckpoint can be filled with the
// files once and with the state again after later generations; clearing the parents first makes
// that work. Their order in the population is kept, because ResumeRun puts them back by index.
void TakeRunState(const EvolutionRun& rRun, RunCheckpoint& rCheckpoint) {
  rCheckpoint.bPlus = rRun.mbPlus;
  rCheckpoint.generation = rRun.mES.generation;
  rCheckpoint.rn = rRun.mES.rn;
  rCheckpoint.clen = rRun.mES.clen;
  rCheckpoint.parents.clear();
  for (int i = 0; i < rRun.mParent.size; i++) rCheckpoint.parents.push_back(*rRun.mParent.pop[i]);
}

std::string CheckpointText(const RunCheckpoint& c) {
  std::string text = std::string(kVersionLine) + "\n";
  text += "configuration-name " + c.configName + "\n";
  // The size counts the file's bytes without the line end that follows them: a file "a\nb" has
  // size 3 and takes up 4 bytes here.
  text += "configuration-bytes " + std::to_string(c.configText.size()) + "\n" + c.configText + "\n";
  text += "training-set-name " + c.trainingSetName + "\n";
  text += "training-set-bytes " + std::to_string(c.trainingSetText.size()) + "\n" + c.trainingSetText + "\n";
  text += std::string("selection ") + (c.bPlus ? "plus" : "comma") + "\n";
  text += "generation " + std::to_string(c.generation) + "\n";
  const RandomNumber& rn = c.rn;
  text += "generator " + std::to_string(rn.Seed) + " " + std::to_string(rn.iset) + " " + Real(rn.fac) + " " +
          Real(rn.r) + " " + Real(rn.v1) + " " + Real(rn.v2) + " " + Real(rn.gset) + " " + std::to_string(rn.iy) +
          "\n";
  text += "table";
  for (int j = 1; j <= 97; j++) text += " " + std::to_string(rn.ir[j]);
  text += "\n";
  text += "parents " + std::to_string(c.parents.size()) + "\n";
  text += "genes " + std::to_string(c.clen) + "\n";
  for (const Chromosome& p : c.parents) {
    text += "parent " + Real(p.worth) + " " + std::to_string(p.miGeneration) + " " + std::to_string(p.miIndex) +
            " " + std::to_string(p.miWeightParent1) + " " + std::to_string(p.miWeightParent2) + " " +
            std::to_string(p.miSigmaParent1) + " " + std::to_string(p.miSigmaParent2) + "\n";
    // Blanks go between the genes only, as Words would read a leading one as an empty first word.
    for (int g = 0; g < c.clen; g++) text += (g > 0 ? " " : "") + Real(p.chr[g]);
    text += "\n";
  }
  // The checksum covers everything up to and including the line end before it.
  return text + CheckpointChecksumLine(text);
}

bool ReadCheckpoint(const std::string& text, RunCheckpoint& c, std::string& rError) {
  // The checksum line first: a damaged or cut file says so before any of
  // its values is taken.
  const std::size_t lLast = text.size() >= 2 ? text.rfind('\n', text.size() - 2) : std::string::npos;
  const std::string version = std::string(kVersionLine) + "\n";
  const std::string version1 = std::string(kVersion1Line) + "\n";
  // The line end is part of the comparison, so a first line ending in "checkpoint 10" is not taken
  // for version 1.
  const bool bVersion1 = text.compare(0, version1.size(), version1) == 0;
  if (!bVersion1 && text.compare(0, version.size(), version) != 0) {
    rError = text.compare(0, 21, "korvan-run checkpoint") == 0 ? "a checkpoint of another version"
                                                               : "not a korvan-run checkpoint";
    return false;
  }
  // lLast is the line end before the last line; the search starts one character before the final
  // one to skip that. In "a\nb\n" it is 1, and the last line starts at 2.
  if (lLast == std::string::npos || text.back() != '\n') {
    rError = "the file is cut short: its checksum line is missing";
    return false;
  }
  // Recomputes the whole last line from the text before it, so the key, the sixteen digits and the
  // line end must match exactly.
  if (text.compare(lLast + 1, std::string::npos, CheckpointChecksumLine(text.substr(0, lLast + 1))) != 0) {
    rError = text.compare(lLast + 1, 9, "checksum ") == 0
                 ? "the checksum does not match: the file is damaged"
                 : "the file is cut short: its checksum line is missing";
    return false;
  }
  // Without the checksum line, so that the Reader is at its end right after the last parent. It
  // must be declared before the Reader that refers to it.
  const std::string body = text.substr(0, lLast + 1);
  Reader in(body);
  std::string line;
  std::string value;
  long long llValue = 0;
  long long llParents = 0;
  long long llGenes = 0;
  // The && chain runs the reads in file order and stops at the first failure. The last test comes
  // before the parents are allocated: a gene takes at least one character, so counts whose product
  // exceeds the body's size cannot be true. The product is at most 32767 * 32767 and fits.
  const bool bRead =
      in.Line(line) && in.File("configuration-name", "configuration-bytes", c.configName, c.configText) &&
      in.File("training-set-name", "training-set-bytes", c.trainingSetName, c.trainingSetText) &&
      in.Field("selection", value) && (value == "plus" || value == "comma" || in.Fail("selection is plus or comma")) &&
      in.IntegerField("generation", 0, LastGeneration(bVersion1), llValue) && ReadGenerator(in, c.rn) &&
      in.IntegerField("parents", 1, 32767, llParents) && in.IntegerField("genes", 1, 32767, llGenes) &&
      (llParents * llGenes <= static_cast<long long>(body.size()) || in.Fail("more genes than the file can hold"));
  if (!bRead) {
    rError = in.Error();
    return false;
  }
  // value still holds the selection word, since the reads after it used strings of their own.
  c.bPlus = value == "plus";
  c.generation = llValue;
  c.clen = static_cast<int>(llGenes);
  c.parents.assign(static_cast<std::size_t>(llParents), Chromosome());
  for (Chromosome& rParent : c.parents) {
    if (!ReadParent(in, c.clen, bVersion1, rParent)) {
      rError = in.Error();
      return false;
    }
  }
  // Reached, for example, when the file says "parents 2" but three follow.
  if (!in.AtEnd()) {
    in.Line(line);
    in.Fail("unexpected text after the last parent");
    rError = in.Error();
    return false;
  }
  return true;
}

// On false, rRun and TestNet may already have been changed by the start-up or by part of the
// state, so the caller must not go on with them.
bool ResumeRun(const RunCheckpoint& c, EvolutionRun& rRun, std::string& rError) {
  std::filesystem::path folder;
  if (!MakeTemporaryFolder(folder)) {
    rError = "cannot make a temporary folder for the checkpoint's files";
    return false;
  }
  const std::filesystem::path config = folder / c.configName;
  // The training set goes to the same place relative to the configuration as before, so the name
  // inside the configuration still finds it. The && lets loading begin only once both files are
  // written.
  bool bStarted = WriteFile(config, c.configText) && WriteFile(folder / c.trainingSetName, c.trainingSetText);
  bStarted = bStarted && rRun.LoadConfigFile(config.c_str()) >= 0 && rRun.BindStrategy() >= 0;
  std::error_code error;
  // Removed before bStarted is looked at, so a failed start does not leave the folder behind
  // either.
  std::filesystem::remove_all(folder, error);
  // The training set was read from a copy that is gone: a network file
  // saved from this run names it as the configuration does.
  TestNet.trainpath.clear();
  if (!bStarted) {
    rError = "its configuration does not start";
    return false;
  }
  // The loop below takes one stored parent per mu, so a larger mu would read past the end of
  // c.parents.
  if (rRun.mES.mu != static_cast<int>(c.parents.size()) || rRun.mES.clen != c.clen) {
    rError = "its parents do not fit its configuration (mu " + std::to_string(rRun.mES.mu) + ", " +
             std::to_string(rRun.mES.clen) + " genes)";
    return false;
  }
  // Comma selection draws the next parents from the children alone: 7 children cannot fill 10
  // places. It is tested here because the scheme comes from the checkpoint, not from the start-up
  // above.
  if (!c.bPlus && rRun.mES.lambda < rRun.mES.mu) {
    rError = "comma selection needs at least as many children as parents";
    return false;
  }
  // Goes first, so that nothing it sets can replace the saved values put in below.
  rRun.Reset();
  rRun.mbPlus = c.bPlus;
  rRun.mES.generation = c.generation;
  rRun.mES.rn = c.rn;
  for (int i = 0; i < rRun.mES.mu; i++) {
    // A copy, because Evaluate writes a new worth into it while the checkpoint stays unchanged.
    // The exact comparison below works since Real stored the worth without rounding.
    Chromosome parent = c.parents[static_cast<std::size_t>(i)];
    // Each worth was this network's score of the genes: anything else is a
    // checkpoint of another problem, or damage the checksum did not see.
    const double dWorth = parent.worth;
    Evaluate(parent, rRun.mES.param);
    if (parent.worth != dWorth) {
      rError = "parent " + std::to_string(i) + "'s worth does not match its genes on this training set";
      return false;
    }
    rRun.mParent.AddMember(i, parent);
  }
  // Follows the loop, so that the generation saved is the one with the restored parents and
  // counter.
  rRun.DeleteGenerationList();
  rRun.SaveCurrentGeneration();
  return true;
}
