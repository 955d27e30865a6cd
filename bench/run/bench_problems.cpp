/*
 * Turns a network description into a configuration and a training set that share one stem in one
 * directory, so the configuration can name the set without a path. WriteBenchProblem puts the
 * training set in place first, generated or copied, and only then has WriteBenchConfig write the
 * configuration. The directory must already exist, since the streams create files only.
 */
#include "bench_problems.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace {

constexpr int kWideSamples = 64;

// 64 samples of 16 bits from a fixed linear congruential generator; each
// target bit is the exclusive-or of two input bits, so the problem is
// learnable but not trivial.
bool WriteWideTrainingSet(const BenchProblem& rProblem, const std::string& file) {
  std::ofstream out(file);
  out << "Wide " << rProblem.iInputs << "-" << rProblem.iHidden << "-" << rProblem.iOutputs << " network\n"
      << kWideSamples << "\n"
      << rProblem.iInputs << "\n"
      << rProblem.iOutputs << "\n";
  uint32_t uState = 4711;
  std::vector<int> bits(rProblem.iInputs);
  for (int s = 0; s < kWideSamples; s++) {
    for (int& rBit : bits) {
      // Unsigned wrap-around supplies the modulus 2^32. The top bit is taken because the low bits
      // of such a generator repeat after short periods.
      uState = uState * 1664525u + 1013904223u;
      rBit = static_cast<int>(uState >> 31);
    }
    for (int b : bits) out << b << " ";
    for (int k = 0; k < rProblem.iOutputs; k++) {
      // With 16 inputs, target 12 is bit 12 ^ bit 1, as 17 % 16 = 1. With 1 or 5 inputs both
      // indices would coincide and every target be 0.
      const int a = bits[k % rProblem.iInputs];
      const int c = bits[(k + 5) % rProblem.iInputs];
      out << (a ^ c) << (k + 1 < rProblem.iOutputs ? " " : "\n");
    }
  }
  // Closing flushes the buffer, so a late write error still shows in the state returned.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

const std::vector<BenchProblem>& BenchProblems() {
  static const std::vector<BenchProblem> problems = {
      {"xor_2_2_1", "xor.ts", 2, 2, 1},
      {"encoder_4_2_4", "encoder424.ts", 4, 2, 4},
      {"encoder_8_3_8", "encoder838.ts", 8, 3, 8},
      {"wide_16_64_16", "", 16, 64, 16},
  };
  return problems;
}

std::string WriteBenchProblem(const BenchProblem& rProblem, const std::string& dir,
                              const std::string& examplesDir) {
  const std::string stem = dir + "/" + rProblem.name;
  const std::string trainingSet = stem + ".ts";
  if (rProblem.exampleFile.empty()) {
    if (!WriteWideTrainingSet(rProblem, trainingSet)) return "";
  } else {
    std::error_code error;
    // Without overwriting, a set left by an earlier run would make the copy fail.
    std::filesystem::copy_file(examplesDir + "/" + rProblem.exampleFile, trainingSet,
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error) return "";
  }
  const std::string config = stem + ".cfg";
  return WriteBenchConfig(config, rProblem) ? config : "";
}

bool WriteBenchConfig(const std::string& config, const BenchProblem& rProblem) {
  // No bias weights are counted: 2-2-1 gives 4 + 2 = 6, 16-64-16 gives 1024 + 1024 = 2048.
  const int iWeights = rProblem.iInputs * rProblem.iHidden + rProblem.iHidden * rProblem.iOutputs;
  std::ofstream out(config);
  out << "#ES#\nMaxEvals 1000000\nExperiments 1\nPrintFreq 10\nCutoff 0.001\n#\n"
      << "#Workspace#\nMu 10\nLambda 70\nSeed 4711\n"
      << "Vars " << iWeights << "\nSigmas " << iWeights << "\n"
      << "LBSigma 0.001\nUBSigma 2.5\n"
      << "Recombination Discrete X\nRecombination Averaged Population S\n#\n"
      << "#Parameters#\n1\nBinary\nFunction 0\n16 -1 1\n#########\n"
      << "#Network#\n1\nLearnRate 0.1\nMomentum 0.5\n\n"
      << "TestFile " << rProblem.name << ".ts\n"
      << "Input Linear " << rProblem.iInputs << "\n"
      << "Hidden Sigmoid " << rProblem.iHidden << "\n"
      << "Output Sigmoid " << rProblem.iOutputs << "\n";
  out.close();
  return static_cast<bool>(out);
}
