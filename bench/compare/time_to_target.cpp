// The compiled half of the time-to-target comparison
// (bench/compare/time_to_target.py prints the table): for each seed, the
// wall time and the evaluations until the best root-mean-square error falls
// below the target, within a budget of evaluations, for
//   - Korvan, started as korvan-run starts it (the workspace seed replaced
//     by the run's seed) and stepped through EvolutionRun::IdleStep; its
//     start-up (reading the files, the first parents) is timed apart;
//   - NLopt's NLOPT_GN_ESCH on the same fitness (TestNet.NetEval), weights
//     bounded by -10 ... 10, starting from uniform weights in -1 ... 1.
// Prints "key value" lines for the problem, then one line per program and
// seed: "<program> <seed> <reached 0|1> <evaluations> <seconds>", and for
// Korvan "korvan_startup <seed> <seconds>".
//
//   time_to_target --problem xor|encoder --target RMSE [--seeds N] [--budget E] [--dir DIR]
#include <nlopt.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "../run/bench_problems.h"
#include "evolution_run.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kWeightBound = 10.0;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

struct Outcome {
  bool bReached = false;
  long long llEvaluations = 0;
  double dSeconds = 0.0;
};

void Print(const char* pProgram, int iSeed, const Outcome& rOutcome) {
  std::printf("%s %d %d %lld %.9f\n", pProgram, iSeed, rOutcome.bReached ? 1 : 0, rOutcome.llEvaluations,
              rOutcome.dSeconds);
}

Outcome RunKorvan(const std::string& config, int iSeed, double dTarget, long long llBudget, double& rStartup) {
  Outcome outcome;
  TestNet = Network();
  EvolutionRun run;
  const Clock::time_point begin = Clock::now();
  bool bStarted = run.LoadConfigFile(config.c_str()) >= 0;
  if (bStarted) run.mES.rn.SeedRandom(iSeed);
  bStarted = bStarted && run.BindStrategy() >= 0;
  if (!bStarted) {
    std::fprintf(stderr, "time_to_target: %s did not start\n", config.c_str());
    std::exit(1);
  }
  run.Reset();
  rStartup = Seconds(begin);
  outcome.llEvaluations = run.mES.mu;
  if (std::sqrt(run.mParent.pop[0]->worth) < dTarget) {
    outcome.bReached = true;
    return outcome;
  }
  run.StartRunning();
  const Clock::time_point start = Clock::now();
  while (outcome.llEvaluations < llBudget) {
    const bool bChild = run.mGenerationState == GENERATE_CHILD;
    run.IdleStep();
    if (!bChild) continue;
    outcome.llEvaluations++;
    if (std::sqrt(run.mChild.pop[run.miChildrenGenerated - 1]->worth) < dTarget) {
      outcome.bReached = true;
      break;
    }
  }
  outcome.dSeconds = Seconds(start);
  return outcome;
}

struct EschState {
  double dTarget;
  long long llCalls = 0;
  Outcome outcome;
  Clock::time_point start;
};

double EschFitness(unsigned n, const double* x, double*, void* pData) {
  EschState& rState = *static_cast<EschState*>(pData);
  const double dWorth = TestNet.NetEval(x, static_cast<int>(n));
  rState.llCalls++;
  if (!rState.outcome.bReached && std::sqrt(dWorth) < rState.dTarget) {
    rState.outcome.bReached = true;
    rState.outcome.llEvaluations = rState.llCalls;
    rState.outcome.dSeconds = Seconds(rState.start);
  }
  return dWorth;
}

Outcome RunEsch(int iWeights, int iSeed, double dTarget, long long llBudget) {
  EschState state;
  state.dTarget = dTarget;
  nlopt_srand(static_cast<unsigned long>(iSeed));
  nlopt_opt opt = nlopt_create(NLOPT_GN_ESCH, static_cast<unsigned>(iWeights));
  const std::vector<double> lower(iWeights, -kWeightBound);
  const std::vector<double> upper(iWeights, kWeightBound);
  nlopt_set_lower_bounds(opt, lower.data());
  nlopt_set_upper_bounds(opt, upper.data());
  nlopt_set_min_objective(opt, EschFitness, &state);
  nlopt_set_maxeval(opt, static_cast<int>(llBudget));
  // Stops once a value below the target's square is found.
  nlopt_set_stopval(opt, std::nextafter(dTarget * dTarget, 0.0));
  std::vector<double> x(iWeights);
  RandomNumber rn(iSeed);
  for (double& rX : x) rX = rn.Random(1.0, -1.0);
  double dBest = 0.0;
  state.start = Clock::now();
  nlopt_optimize(opt, x.data(), &dBest);
  const double dSeconds = Seconds(state.start);
  nlopt_destroy(opt);
  if (!state.outcome.bReached) {
    state.outcome.llEvaluations = state.llCalls;
    state.outcome.dSeconds = dSeconds;
  }
  return state.outcome;
}

int Usage() {
  std::fprintf(stderr,
               "usage: time_to_target --problem xor|encoder --target RMSE [--seeds N] [--budget E] [--dir DIR]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string problem;
  double dTarget = 0.0;
  int iSeeds = 20;
  long long llBudget = 200000;
  std::string dir = (std::filesystem::temp_directory_path() / "korvan_time_to_target").string();
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--problem") {
      problem = argv[i + 1];
    } else if (option == "--target") {
      dTarget = std::strtod(argv[i + 1], nullptr);
    } else if (option == "--seeds") {
      iSeeds = std::atoi(argv[i + 1]);
    } else if (option == "--budget") {
      llBudget = std::atoll(argv[i + 1]);
    } else if (option == "--dir") {
      dir = argv[i + 1];
    } else {
      return Usage();
    }
  }
  if (argc % 2 == 0 || (problem != "xor" && problem != "encoder") || !(dTarget > 0.0) || iSeeds < 1 ||
      llBudget < 1) {
    return Usage();
  }
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  // Exclusive-or is the example itself (2-4-1); the encoder is the cycle
  // benchmark's 4-2-4 problem with the example's strategy.
  std::string config = std::string(KORVAN_EXAMPLES_DIR) + "/default.cfg";
  std::string trainingSet = std::string(KORVAN_EXAMPLES_DIR) + "/xor.ts";
  std::string layers = "2 4 1";
  if (problem == "encoder") {
    for (const BenchProblem& rProblem : BenchProblems())
      if (rProblem.name == "encoder_4_2_4") config = WriteBenchProblem(rProblem, dir, KORVAN_EXAMPLES_DIR);
    trainingSet = dir + "/encoder_4_2_4.ts";
    layers = "4 2 4";
  }
  // The configuration readers echo some entries on standard output, which
  // carries the results alone.
  std::streambuf* pOut = std::cout.rdbuf(std::cerr.rdbuf());
  std::vector<Outcome> korvan;
  std::vector<double> startup;
  int iWeights = 0;
  int iMu = 0;
  int iLambda = 0;
  for (int s = 1; s <= iSeeds; s++) {
    double dStartup = 0.0;
    korvan.push_back(RunKorvan(config, s, dTarget, llBudget, dStartup));
    startup.push_back(dStartup);
    iWeights = TestNet.NumWeights();
  }
  {
    EvolutionRun run;
    TestNet = Network();
    run.StartUp(config.c_str());
    iMu = run.mES.mu;
    iLambda = run.mES.lambda;
  }
  std::cout.rdbuf(pOut);
  std::printf("problem %s\ntraining_set %s\nlayers %s\nmu %d\nlambda %d\ntarget %.17g\nbudget %lld\n",
              problem.c_str(), trainingSet.c_str(), layers.c_str(), iMu, iLambda, dTarget, llBudget);
  for (int s = 1; s <= iSeeds; s++) {
    Print("korvan", s, korvan[s - 1]);
    std::printf("korvan_startup %d %.9f\n", s, startup[s - 1]);
  }
  for (int s = 1; s <= iSeeds; s++) Print("esch", s, RunEsch(iWeights, s, dTarget, llBudget));
  return 0;
}
