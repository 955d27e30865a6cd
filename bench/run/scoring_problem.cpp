#include "scoring_problem.h"

#include <cstdint>
#include <fstream>
#include <vector>

#include "bench_problems.h"

namespace {

constexpr int kSamples = 569;
constexpr int kInputs = 30;
constexpr int kHidden = 4;

// Inputs in [0, 1) from a fixed linear congruential generator; the target
// is 1 when a fixed weighted sum of the inputs is positive, so the problem
// is learnable and every run sees the same file.
bool WriteTrainingSet(const std::string& file) {
  std::ofstream out(file);
  out << "Generated " << kSamples << " x " << kInputs << "\n" << kSamples << "\n" << kInputs << "\n1\n";
  uint32_t uState = 569;
  std::vector<double> inputs(kInputs);
  for (int s = 0; s < kSamples; s++) {
    double dSum = 0.0;
    for (int i = 0; i < kInputs; i++) {
      uState = uState * 1664525u + 1013904223u;
      inputs[i] = (uState >> 8) / 16777216.0;
      dSum += inputs[i] * (i % 3 == 0 ? 1.0 : -0.5);
    }
    for (const double dInput : inputs) out << dInput << " ";
    out << (dSum > 0.0 ? 1 : 0) << "\n";
  }
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

std::string WriteScoringProblem(const std::string& dir) {
  const std::string stem = dir + "/scoring_30_4_1";
  if (!WriteTrainingSet(stem + ".ts")) return "";
  const std::string config = stem + ".cfg";
  return WriteBenchConfig(config, {"scoring_30_4_1", "", kInputs, kHidden, 1}) ? config : "";
}
