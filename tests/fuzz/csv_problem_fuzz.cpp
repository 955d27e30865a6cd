// The CSV import: an import that succeeds gives samples of one width, inputs
// within the scaled range, targets the import can tell apart, and a scaling
// that reads back from its network-file part and, applied to the same text,
// gives the same samples; one that fails leaves the result as it was.
#include <cmath>
#include <sstream>
#include <string>

#include "csv_problem.h"
#include "fuzz_support.h"
#include "scaling_section.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CsvProblem problem;
  problem.set.problemName = "untouched";
  std::string error;
  std::istringstream text = fuzz::InputStream(data, size);
  if (!ReadCsvProblem(text, "fuzz", CsvImportOptions{}, problem, error)) {
    fuzz::Require(problem.set.problemName == "untouched" && problem.scaling.Empty(),
                  "a refused import leaves the result as it was");
    fuzz::Require(!error.empty(), "a refused import says why");
    return 0;
  }
  const TrainingSet& set = problem.set;
  fuzz::Require(!set.in.empty() && set.in.size() == set.out.size(), "one target row per input row");
  fuzz::Require(set.inputs == static_cast<int>(problem.scaling.inputs.size()), "an input per input column");
  fuzz::Require(set.outputs == problem.scaling.Outputs(), "the targets' outputs");
  for (std::size_t s = 0; s < set.in.size(); ++s) {
    fuzz::Require(static_cast<int>(set.in[s].size()) == set.inputs, "inputs of one width");
    fuzz::Require(static_cast<int>(set.out[s].size()) == set.outputs, "targets of one width");
    for (const double value : set.in[s])
      fuzz::Require(std::isfinite(value) && std::fabs(value) <= 1.0 + 1e-9, "inputs scaled into -1 ... 1");
    for (const double value : set.out[s]) fuzz::Require(std::isfinite(value), "finite targets");
  }

  std::ostringstream part;
  WriteScalingSection(part, problem.scaling);
  std::istringstream partText(part.str());
  std::string word;
  partText >> word;
  ProblemScaling back;
  fuzz::Require(ReadScalingSection(partText, back, error) && back == problem.scaling,
                "the scaling reads back from its part");

  CsvProblem again;
  std::istringstream sameText = fuzz::InputStream(data, size);
  fuzz::Require(ReadCsvProblemWith(sameText, "fuzz", back, again, error), "its own scaling takes the text");
  fuzz::Require(again.set.in == set.in && again.set.out == set.out, "the scaling gives the same samples");
  return 0;
}
