// The examples of docs/formats.md are real: the files it shows load through
// Korvan's own readers, and the output it shows is what Korvan writes, so the
// document cannot drift from the code.
//
// A fenced block whose info string is "text NAME" is the file NAME; one that
// is "text stderr NAME" is what loading NAME writes on standard error; a
// plain "text" block is an excerpt of the configuration example.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bad_input.h"
#include "evolution_run.h"
#include "network_file.h"
#include "score_csv.h"
#include "training_set_writer.h"

using namespace bad_input;

namespace {

// Takes the fenced examples and the tables out of the format document and holds them against what
// Korvan's readers, writers and korvan-run really do. SetUp reads the document for each test and
// cuts it into blocks. A test then fetches blocks by key, writes them to the scratch folder, loads
// them or runs the program on them, and compares messages, values or written files with other
// blocks. Tables are read through Section and CodeColumnWords instead. StartUp leaves the loaded
// network in the global TestNet, so tests that load further sets work on copies of it.
struct ExampleBlock {
  std::string key;  // the info string after "text ", empty for an excerpt
  std::string text;
};

// Walks the document line by line with two flags: bInBlock is set by a fence of any kind, so that
// the contents of other blocks are passed over too, and bTextBlock tells whether the block is
// kept. A block still open at the end of the document is dropped.
std::vector<ExampleBlock> TextBlocks(const std::string& document) {
  std::vector<ExampleBlock> blocks;
  std::istringstream lines(document);
  std::string line;
  bool bInBlock = false;
  bool bTextBlock = false;
  ExampleBlock block;
  while (std::getline(lines, line)) {
    if (!bInBlock) {
      if (line.rfind("```", 0) != 0) continue;
      bInBlock = true;
      // The blank after "text" is part of the test, so a longer word that merely starts with
      // "text" is not taken for a text block.
      bTextBlock = line == "```text" || line.rfind("```text ", 0) == 0;
      // "```text " is 8 characters, so "```text xor.ts" gives the key "xor.ts" and the bare
      // "```text", 7 characters, gives an empty one. The assignment also clears the text of the
      // block before.
      block = {line.size() > 8 ? line.substr(8) : "", ""};
    } else if (line == "```") {
      bInBlock = false;
      if (bTextBlock) blocks.push_back(block);
    } else {
      // getline removes the line end, so it is put back; the text then equals a file's bytes,
      // final newline included.
      block.text += line + "\n";
    }
  }
  return blocks;
}

// The text under the heading "## title", up to the next heading of that level.
std::string Section(const std::string& document, const std::string& title) {
  // The line ends on both sides make the whole line match, so a title that only begins the same
  // way is not found.
  const std::string heading = "\n## " + title + "\n";
  const std::size_t lStart = document.find(heading);
  if (lStart == std::string::npos) return "";
  const std::size_t lEnd = document.find("\n## ", lStart + heading.size());
  const std::size_t lBody = lStart + heading.size();
  // The last section has no heading after it and runs to the end of the document.
  return document.substr(lBody, lEnd == std::string::npos ? std::string::npos : lEnd - lBody);
}

// The first word of each table row's first cell that is written as code
// ("| `generation` | ..." gives "generation").
std::vector<std::string> CodeColumnWords(const std::string& section) {
  std::vector<std::string> words;
  std::istringstream lines(section);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("| `", 0) != 0) continue;
    // The cell starts at index 3, after the bar, blank and backtick. In "| `generation` |" the
    // closing backtick is at 13, which gives 10 characters.
    const std::string cell = line.substr(3, line.find('`', 3) - 3);
    // A cell without a blank is kept whole, because find then returns npos.
    words.push_back(cell.substr(0, cell.find(' ')));
  }
  return words;
}

// The separator goes in front of a word once the text holds something, so none stands at the start
// or the end.
std::string Joined(const std::vector<std::string>& words, const std::string& separator) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : separator) + word;
  return text;
}

// The search goes on behind the inserted text. That matters where a full path is replaced by its
// own file name: the new text is not searched again. from must not be empty, as an empty string is
// found at every position and the loop would not end.
std::string ReplacedEverywhere(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

class FormatsDocument : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, so an unreadable document gives one
  // clear failure instead of many about absent blocks.
  void SetUp() override {
    mDocument = ReadFile(KORVAN_FORMATS_DOC);
    ASSERT_FALSE(mDocument.empty()) << "cannot read " << KORVAN_FORMATS_DOC;
    mBlocks = TextBlocks(mDocument);
  }

  // The block's text; fails the test when the document has none or several.
  std::string Block(const std::string& key) const {
    std::vector<std::string> found;
    for (const ExampleBlock& block : mBlocks)
      if (block.key == key) found.push_back(block.text);
    // EXPECT is used because ASSERT can only return from a void function. The test goes on with
    // the first match or an empty text.
    EXPECT_EQ(found.size(), 1u) << "blocks \"text " << key << "\" in " << KORVAN_FORMATS_DOC;
    return found.empty() ? "" : found[0];
  }

  // The configuration example and its training set in the scratch folder;
  // returns the configuration's path.
  std::string WriteExampleConfiguration() const {
    // Both files go into one folder because the configuration names its training set by the bare
    // name xor.ts.
    mFolder.Write("xor.ts", Block("xor.ts"));
    return mFolder.Write("default.cfg", Block("default.cfg"));
  }

  std::string mDocument;
  std::vector<ExampleBlock> mBlocks;
  ScratchFolder mFolder;
};

// Checks that the values shown in the document reach the strategy and the network, not just that
// the file parses.
TEST_F(FormatsDocument, ConfigurationExampleStartsTheRunItDescribesWithoutAMessage) {
  const std::string config = WriteExampleConfiguration();
  EvolutionRun run;
  ASSERT_EQ(run.StartUp(config.c_str()), 0) << run.ConfigDiagnostics();
  EXPECT_EQ(run.ConfigDiagnostics(), "");

  EXPECT_EQ(run.mES.mu, 10);
  EXPECT_EQ(run.mES.lambda, 70);
  EXPECT_EQ(TestNet.lsize, (std::vector<int>{2, 4, 1}));
  EXPECT_EQ(TestNet.mppActivations[1], &gpActivations[ACTIVATION_SIGMOID]);
  EXPECT_EQ(TestNet.mppActivations[2], &gpActivations[ACTIVATION_SIGMOID]);
  // The layers 2, 4 and 1 give 2*4 + 4*1 = 12 weights, and the strategy holds one step size for
  // each of them.
  EXPECT_EQ(TestNet.NumWeights(), 12);
  EXPECT_EQ(run.mES.nsigma, 12);
  EXPECT_EQ(run.mES.rcxtype, 0);
  EXPECT_EQ(run.mES.rcstype, 3);
  EXPECT_EQ(TestNet.mpProblemName, "Exclusive Or");
  EXPECT_EQ(TestNet.GetNumSamples(), 4);
}

// Compared byte for byte, so a changed blank or comment in either copy fails as well.
TEST_F(FormatsDocument, ConfigurationExampleIsTheOneInExamples) {
  EXPECT_EQ(Block("default.cfg"), ExampleText("default.cfg"));
  EXPECT_EQ(Block("xor.ts"), ExampleText("xor.ts"));
}

TEST_F(FormatsDocument, SectionExcerptsAreTakenFromTheConfigurationExample) {
  const std::string config = Block("default.cfg");
  // Without this flag the test would pass on a document that has no excerpts at all.
  bool bExcerptSeen = false;
  for (const ExampleBlock& block : mBlocks) {
    if (!block.key.empty()) continue;
    bExcerptSeen = true;
    // An excerpt must be one unbroken run of lines of the example, since it is searched for as a
    // single string.
    EXPECT_NE(config.find(block.text), std::string::npos) << block.text;
  }
  EXPECT_TRUE(bExcerptSeen);
}

TEST_F(FormatsDocument, TrainingSetExamplesLoadOrAreRefusedWithTheMessagesShown) {
  EvolutionRun run;
  ASSERT_EQ(run.StartUp(WriteExampleConfiguration().c_str()), 0) << run.ConfigDiagnostics();
  // The baseline for the comparisons below; each case loads into a fresh copy of it.
  const Network exclusiveOr = TestNet;
  const struct {
    const char* pName;
    bool bLoads;
    const char* pMessages;  // the block of its messages; none for a file loaded without one
  } cases[] = {
      {"xor.ts", true, nullptr},
      {"comma.ts", false, "stderr comma.ts"},
      {"ragged.ts", true, "stderr ragged.ts"},
  };
  for (const auto& c : cases) {
    // Loaded into the example's network, as File > Load Problem does.
    Network network = exclusiveOr;
    const std::string file = mFolder.Write(c.pName, Block(c.pName));
    std::ostringstream diag;
    EXPECT_EQ(network.LoadTrainingSet(file.c_str(), diag) == 0, c.bLoads) << c.pName << ": " << diag.str();
    // The message names the full scratch path while the document shows the bare name, so the path
    // is shortened before the comparison. A case without a message block must write nothing.
    EXPECT_EQ(ReplacedEverywhere(diag.str(), file, c.pName), c.pMessages ? Block(c.pMessages) : "")
        << c.pName;
    if (!c.bLoads) continue;
    // Both shown sets hold exclusive-or, one of them through the zero fill
    // and the ignored values.
    EXPECT_EQ(network.in, exclusiveOr.in) << c.pName;
    EXPECT_EQ(network.out, exclusiveOr.out) << c.pName;
  }
}

// The expected numbers are those of a finished run, so this holds only while the same
// configuration leads korvan-run to the same results each time.
TEST_F(FormatsDocument, NetworkFileAndCsvShownAreWhatKorvanRunWrites) {
  const std::string config = WriteExampleConfiguration();
  const std::string net = mFolder.PathOf("best.net");
  const ProcessResult result =
      RunKorvanRun("--generations 3 --config " + ShellQuoted(config) + " --save-best " + ShellQuoted(net),
                   mFolder.PathOf("stderr.txt"));
  ASSERT_EQ(result.iStatus, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, Block("run.csv"));
  EXPECT_EQ(ReadFile(net), Block("best.net"));
}

// Reads the shown file and writes it again. Equal bytes prove that the reader loses nothing the
// writer puts out.
TEST_F(FormatsDocument, NetworkFileExampleLoadsAndSavesBackUnchanged) {
  mFolder.Write("xor.ts", Block("xor.ts"));
  const std::string file = mFolder.Write("best.net", Block("best.net"));
  Network network;
  Chromosome chromosome;
  Parameter param;
  std::string error;
  ASSERT_TRUE(ReadNetworkFile(file.c_str(), network, chromosome, param, error)) << error;
  EXPECT_EQ(network.lsize, (std::vector<int>{2, 4, 1}));
  EXPECT_EQ(network.mpProblemName, "Exclusive Or");
  EXPECT_EQ(chromosome.GetLength(), 24);  // the 12 weights and a step size for each
  EXPECT_EQ(param.GetNParams(), 12);

  // The copy gets its own name, so the text compared below can only come from WriteNetworkFile.
  const std::string copy = mFolder.PathOf("copy.net");
  ASSERT_TRUE(WriteNetworkFile(copy.c_str(), network, chromosome, param, error)) << error;
  EXPECT_EQ(ReadFile(copy), Block("best.net"));
}

TEST_F(FormatsDocument, CsvColumnsDocumentedAreTheHeaderKorvanRunWrites) {
  const std::string header = mFolder.PathOf("header.csv");
  // With a null first argument the file holds the header line alone, which the comparison with the
  // whole file below relies on.
  ASSERT_TRUE(WriteScoreCsvFile(nullptr, header.c_str()));
  const std::string written = ReadFile(header);

  const std::vector<std::string> columns = CodeColumnWords(Section(mDocument, "The CSV of korvan-run"));
  EXPECT_EQ(Joined(columns, ",") + "\n", written);
  const std::string shown = Block("run.csv");
  // The + 1 takes the newline along. If the block had no newline, npos + 1 would be 0 and the
  // empty result would fail the comparison.
  EXPECT_EQ(shown.substr(0, shown.find('\n') + 1), written);
}

// The outline need not name every line: lines between two named ones are skipped, but the named
// ones must appear in the table's order.
TEST_F(FormatsDocument, CheckpointOutlineNamesTheLinesOfACheckpointInTheirOrder) {
  const std::string config = WriteExampleConfiguration();
  const std::string checkpoint = mFolder.PathOf("run.ckpt");
  const ProcessResult result =
      RunKorvanRun("--generations 2 --config " + ShellQuoted(config) + " --save-run " + ShellQuoted(checkpoint),
                   mFolder.PathOf("stderr.txt"));
  ASSERT_EQ(result.iStatus, 0) << result.err;

  const std::vector<std::string> keys = CodeColumnWords(Section(mDocument, "Checkpoints of korvan-run"));
  ASSERT_FALSE(keys.empty());
  std::istringstream lines(ReadFile(checkpoint));
  std::string line;
  std::size_t lFound = 0;
  // The count is tested before getline, so no line is read once the last key is found. The check
  // for a further line after the loop depends on this. A key must be the whole line or be followed
  // by a blank, so a longer word with the same start does not count.
  while (lFound < keys.size() && std::getline(lines, line))
    if (line == keys[lFound] || line.rfind(keys[lFound] + " ", 0) == 0) ++lFound;
  EXPECT_EQ(lFound, keys.size()) << "no line " << (lFound < keys.size() ? keys[lFound] : "")
                                 << " after the lines the outline names before it";
  EXPECT_FALSE(std::getline(lines, line)) << "a line after the outline's last: " << line;
}

TEST_F(FormatsDocument, CsvExamplesImportOrAreRefusedAsShown) {
  EvolutionRun run;
  ASSERT_EQ(run.StartUp(WriteExampleConfiguration().c_str()), 0) << run.ConfigDiagnostics();
  const Network example = TestNet;

  Network plants = example;
  const std::string csv = mFolder.Write("plants.csv", Block("plants.csv"));
  std::ostringstream diag;
  ASSERT_EQ(plants.LoadTrainingSet(csv.c_str(), diag), 0) << diag.str();
  EXPECT_EQ(diag.str(), "");
  EXPECT_EQ(plants.GetNumInputs(), 2);
  EXPECT_EQ(plants.GetNumOutputs(), 2);
  EXPECT_EQ(plants.GetNumSamples(), 6);
  const std::string saved = mFolder.PathOf("plants.ts");
  std::string error;
  // Writing the imported table as a training set shows which inputs and targets the import made of
  // the columns.
  ASSERT_TRUE(WriteTrainingSetFile(saved.c_str(), plants, error)) << error;
  EXPECT_EQ(ReadFile(saved), Block("plants.ts"));

  Network bad = example;
  const std::string file = mFolder.Write("bad.csv", Block("bad.csv"));
  std::ostringstream refusal;
  EXPECT_EQ(bad.LoadTrainingSet(file.c_str(), refusal), -1);
  EXPECT_EQ(ReplacedEverywhere(refusal.str(), file, "bad.csv"), Block("stderr bad.csv"));
}

TEST_F(FormatsDocument, ScalingPartAndEvaluationShownAreWhatKorvanRunWrites) {
  const std::string config = WriteExampleConfiguration();
  mFolder.Write("plants.csv", Block("plants.csv"));
  const std::string net = mFolder.PathOf("plants.net");
  // --problem trains on plants.csv in place of the set that the configuration names.
  const ProcessResult run = RunKorvanRun("--generations 100 --config " + ShellQuoted(config) + " --problem " +
                                             ShellQuoted(mFolder.PathOf("plants.csv")) + " --save-best " +
                                             ShellQuoted(net),
                                         mFolder.PathOf("stderr.txt"));
  ASSERT_EQ(run.iStatus, 0) << run.err;
  const std::string text = ReadFile(net);
  const std::string part = Block("scaling of plants.net");
  // Must stop the test here: with a longer part the unsigned subtraction below would wrap round
  // and substr would throw.
  ASSERT_GE(text.size(), part.size());
  // The document shows only the end of the network file, so just as many characters are compared
  // from its tail.
  EXPECT_EQ(text.substr(text.size() - part.size()), part) << text;

  // The second run gets nothing but the network file, so what it needs to know about the problem
  // has to come from there.
  const ProcessResult evaluation = RunKorvanRun("--evaluate " + ShellQuoted(net), mFolder.PathOf("stderr.txt"));
  ASSERT_EQ(evaluation.iStatus, 0) << evaluation.err;
  EXPECT_EQ(evaluation.out, Block("evaluation.csv"));
  EXPECT_EQ(evaluation.err, Block("stderr --evaluate plants.net"));
}

}  // namespace
