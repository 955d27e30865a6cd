#include "network_file.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "csv_problem.h"
#include "network_limits.h"
#include "network_section.h"
#include "replace_file.h"
#include "scaling_section.h"
#include "text_input.h"

namespace fs = std::filesystem;

namespace {

// The first line a reader wrote, or fallback when it wrote none.
std::string FirstLine(const std::ostringstream& diag, const std::string& fallback) {
  const std::string text = diag.str();
  const std::string line = text.substr(0, text.find('\n'));
  return line.empty() ? fallback : line;
}

bool Refuse(std::string& rError, const std::string& reason) {
  rError = reason;
  return false;
}

// A folder opens like an empty file and a device may never end a word.
bool IsReadableFile(const char* pFile) {
  std::error_code error;
  const fs::file_status status = fs::status(pFile, error);
  return !error && fs::is_regular_file(status);
}

std::string FolderOf(const char* pFile) { return fs::path(pFile).parent_path().string(); }

}  // namespace

bool ReadNetworkFile(const char* pFile, Network& rNetwork, Chromosome& rChromosome, Parameter& rParam,
                     std::string& rError) {
  if (pFile == nullptr || !IsReadableFile(pFile)) return Refuse(rError, "the file cannot be opened");
  std::ifstream in(pFile, std::ios::binary);
  if (!in) return Refuse(rError, "the file cannot be opened");

  // 1 - The parts into scratch objects. The training set loads last, since
  // a set imported from CSV is scaled as the scaling part after the others
  // says.
  Network network;
  Chromosome chromosome;
  ParamInfo info;
  std::ostringstream diag;
  std::string trainingPath;
  if (!ReadNetworkDescription(in, network, FolderOf(pFile), trainingPath, diag))
    return Refuse(rError, FirstLine(diag, "the network section does not read"));
  std::string marker;
  if (!text_input::ReadWord(in, marker)) return Refuse(rError, "the file ends after the network section");
  diag.str("");
  if (!ReadChromosome(in, chromosome, diag)) return Refuse(rError, FirstLine(diag, ""));
  diag.str("");
  if (!ReadParameterSection(in, info, diag)) return Refuse(rError, FirstLine(diag, ""));
  ProblemScaling scaling;
  std::string word;
  if (text_input::ReadWord(in, word) && word == kScalingSectionWord && !ReadScalingSection(in, scaling, rError))
    return false;
  diag.str("");
  const int iLoaded = scaling.Empty() || !IsCsvFile(trainingPath)
                          ? network.LoadTrainingSet(trainingPath.c_str(), diag)
                          : network.LoadCsvProblem(trainingPath.c_str(), scaling, diag);
  if (iLoaded < 0) return Refuse(rError, FirstLine(diag, "the training set does not load"));

  // 2 - The parts must fit: the view decodes the first weight-count genes
  // into as many parameters and runs the samples.
  const int iWeights = network.NumWeights();
  if (!network.LayersReady() || iWeights < 1) return Refuse(rError, "the network cannot run");
  if (network.GetNumSamples() < 1) return Refuse(rError, "the training set holds no samples");
  if (chromosome.GetLength() < iWeights)
    return Refuse(rError, "the chromosome holds " + std::to_string(chromosome.GetLength()) + " genes for " +
                              std::to_string(iWeights) + " weights");
  if (info.GetNParams() < iWeights)
    return Refuse(rError, "the parameter section declares " + std::to_string(info.GetNParams()) +
                              " parameters for " + std::to_string(iWeights) + " weights");

  // 3 - Everything read: hand it over.
  rNetwork = network;
  rChromosome = chromosome;
  Parameter borrowed;  // lends info's record to CopyFrom and gives it back
  borrowed.pinfo = info.pinfo;
  borrowed.ShiftInterval = info.ShiftInterval;
  borrowed.Shift = info.Shift;
  borrowed.PrevShift = info.PrevShift;
  rParam.CopyFrom(borrowed);
  return true;
}

bool TrainingSetNameFor(const char* pFile, const Network& network, std::string& rName, std::string& rError) {
  const std::size_t kField = network_limits::kMaxTrainingFileNameLength;
  rName = network.mpTrainingFile.empty() ? "<none>" : network.mpTrainingFile;
  if (!network.trainpath.empty()) {
    // Below the file's folder: relative, so that both can move together.
    // Elsewhere: the absolute path, or the way up from the folder when only
    // that fits the field.
    std::error_code error;
    const fs::path folder = fs::absolute(fs::path(pFile), error).lexically_normal().parent_path();
    const fs::path set(network.trainpath);
    const fs::path relative = set.lexically_relative(folder);
    const bool bBelow = !relative.empty() && *relative.begin() != "..";
    if (bBelow || (set.string().size() > kField && !relative.empty()))
      rName = relative.generic_string();
    else
      rName = set.string();
  }
  if (rName.size() > kField)
    return Refuse(rError, "the training set's name " + rName + " is longer than the " + std::to_string(kField) +
                              " characters a network file can hold");
  for (const char c : rName)
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
      return Refuse(rError, "the training set's name " + rName + " has blanks, which a network file cannot hold");
  return true;
}

bool WriteNetworkFile(const char* pFile, const Network& network, const Chromosome& chromosome, ParamInfo& info,
                      std::string& rError) {
  if (pFile == nullptr || *pFile == '\0') return Refuse(rError, "no file name");
  std::error_code error;
  if (fs::is_directory(pFile, error)) return Refuse(rError, std::string(pFile) + " is a folder");
  Network named(network);
  if (!TrainingSetNameFor(pFile, network, named.mpTrainingFile, rError)) return false;

  std::string reason;
  const bool bSaved = SaveByReplacing(
      pFile,
      [&](const char* pTemporary) {
        std::ofstream out(pTemporary, std::ios::binary | std::ios::trunc);
        out << named << "#Chromosome#\n";
        const std::streamsize oldPrecision = out.precision(std::numeric_limits<double>::max_digits10);
        out << chromosome;
        out.precision(oldPrecision);
        out << info;
        if (!network.scaling.Empty()) WriteScalingSection(out, network.scaling);
        out.close();
        return static_cast<bool>(out);
      },
      &reason);
  return bSaved || Refuse(rError, reason);
}
