// The four networks the cycle benchmark runs, written out as configuration
// files that EvolutionRun::StartUp and korvan-run read.
//
// Every problem uses the example configuration's strategy (mu 10, lambda 70,
// seed 4711, discrete recombination of the weights, averaged population
// recombination of the step sizes, one step size per weight). Three take
// their training set from examples/; the wide 16-64-16 network gets 64
// samples generated here from a fixed generator, so every run sees the same
// file.
#pragma once

#include <string>
#include <vector>

struct BenchProblem {
  std::string name;         // also the stem of the written files
  std::string exampleFile;  // training set in examples/; empty: generated
  int iInputs;
  int iHidden;
  int iOutputs;
};

const std::vector<BenchProblem>& BenchProblems();

// Writes <dir>/<name>.cfg and its training set <dir>/<name>.ts, taking
// example files from examplesDir. Returns the configuration's path, or an
// empty text when a file could not be written.
std::string WriteBenchProblem(const BenchProblem& rProblem, const std::string& dir,
                              const std::string& examplesDir);

// Writes the configuration of rProblem's network with the strategy above,
// naming <name>.ts beside it as its training set. False when it could not
// be written.
bool WriteBenchConfig(const std::string& config, const BenchProblem& rProblem);
