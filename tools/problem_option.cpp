/*
 * Swaps the training set of the global TestNet and splits the list of target names. The new set is
 * loaded into a copy, which replaces TestNet only after the load and the sample count have passed.
 * An early return therefore leaves TestNet as it was.
 */
#include "problem_option.h"

#include <memory>
#include <ostream>

#include "fitness.h"
#include "network.h"

std::vector<std::string> TargetList(const std::string& text) {
  std::vector<std::string> names;
  std::size_t start = 0;
  // With <= a start equal to the size still gets one harmless pass: "a,,b," gives a and b.
  while (start <= text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) names.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

bool ReplaceProblem(const ProblemOption& option, std::ostream& err) {
  const std::string file = option.file.empty() ? TestNet.mpTrainingFile : option.file;
  const bool bCsv = IsCsvFile(file);
  if (!bCsv && (!option.import.targets.empty() || !option.import.scaling)) {
    err << "korvan-run: --targets and --no-scaling apply to a CSV problem, and " << file << " is not one\n";
    return false;
  }
  std::unique_ptr<Network> pScratch = TestNet.Copy();
  CsvImportOptions import = option.import;
  // With fewer than two layers, pOutputActivation stays as option.import has it.
  if (pScratch->GetLayers() >= 2) import.pOutputActivation = pScratch->mppActivations.back();
  const int iLoaded =
      bCsv ? pScratch->LoadCsvProblem(file.c_str(), import, err) : pScratch->LoadTrainingSet(file.c_str(), err);
  if (iLoaded < 0) return false;
  if (pScratch->GetNumSamples() < 1) {
    err << "korvan-run: the training set " << file << " holds no samples\n";
    return false;
  }
  TestNet = std::move(*pScratch);
  return true;
}
