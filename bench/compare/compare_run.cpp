// The compiled half of the comparison with other evolution strategies
// (bench/compare_deap.py prints the table): on the exclusive-or 2-2-1
// benchmark problem it times
//   - Korvan's own run, stepped through EvolutionRun::IdleStep for the given
//     number of generations;
//   - NLopt's evolution strategy NLOPT_GN_ESCH for the same number of
//     evaluations of the same fitness function (Eval, i.e. TestNet.NetEval);
//   - that fitness function called alone as often, on random weights;
// and prints "key value" lines: the strategy, the training set, and for each
// of the three the evaluations, seconds and best fitness.
//
//   compare_run [--generations N] [--dir DIR]
#include <nlopt.h>

#include <chrono>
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

// The weight bounds NLopt's strategy needs; the run starts its weights within
// -1 ... 1 and rarely leaves -10 ... 10 on this problem.
constexpr double kWeightBound = 10.0;

double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Timing {
  long long llEvaluations = 0;
  double dSeconds = 0.0;
  double dBest = 0.0;
};

void Print(const char* pName, const Timing& rTiming) {
  std::printf("%s_evaluations %lld\n%s_seconds %.9f\n%s_best %.17g\n", pName, rTiming.llEvaluations, pName,
              rTiming.dSeconds, pName, rTiming.dBest);
}

Timing RunKorvan(EvolutionRun& rRun, long lGenerations) {
  Timing timing;
  rRun.StartRunning();
  const Clock::time_point start = Clock::now();
  for (long lDone = 0; lDone < lGenerations;)
    if (rRun.IdleStep()) lDone++;
  timing.dSeconds = Seconds(start);
  timing.llEvaluations = static_cast<long long>(lGenerations) * rRun.mES.lambda;
  timing.dBest = rRun.mParent.pop[0]->worth;
  return timing;
}

double NloptFitness(unsigned n, const double* x, double*, void* pCount) {
  ++*static_cast<long long*>(pCount);
  return TestNet.NetEval(x, static_cast<int>(n));
}

Timing RunNlopt(int iWeights, long long llEvaluations) {
  Timing timing;
  nlopt_srand(4711);
  nlopt_opt opt = nlopt_create(NLOPT_GN_ESCH, static_cast<unsigned>(iWeights));
  const std::vector<double> lower(iWeights, -kWeightBound);
  const std::vector<double> upper(iWeights, kWeightBound);
  nlopt_set_lower_bounds(opt, lower.data());
  nlopt_set_upper_bounds(opt, upper.data());
  long long llCalls = 0;
  nlopt_set_min_objective(opt, NloptFitness, &llCalls);
  nlopt_set_maxeval(opt, static_cast<int>(llEvaluations));
  std::vector<double> x(iWeights, 0.0);
  RandomNumber rn(4711);
  for (double& rX : x) rX = rn.Random(1.0, -1.0);
  double dBest = 0.0;
  const Clock::time_point start = Clock::now();
  const nlopt_result result = nlopt_optimize(opt, x.data(), &dBest);
  timing.dSeconds = Seconds(start);
  nlopt_destroy(opt);
  timing.llEvaluations = llCalls;
  timing.dBest = result > 0 ? dBest : -1.0;
  return timing;
}

Timing RunFitnessAlone(int iWeights, long long llEvaluations) {
  Timing timing;
  RandomNumber rn(4711);
  std::vector<double> weights(static_cast<std::size_t>(iWeights) * 1024);
  for (double& rW : weights) rW = rn.Random(1.0, -1.0);
  double dBest = 1.0e300;
  const Clock::time_point start = Clock::now();
  for (long long e = 0; e < llEvaluations; e++) {
    const double dWorth = TestNet.NetEval(weights.data() + (e & 1023) * iWeights, iWeights);
    if (dWorth < dBest) dBest = dWorth;
  }
  timing.dSeconds = Seconds(start);
  timing.llEvaluations = llEvaluations;
  timing.dBest = dBest;
  return timing;
}

}  // namespace

int main(int argc, char** argv) {
  long lGenerations = 1000;
  std::string dir = (std::filesystem::temp_directory_path() / "korvan_compare").string();
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--generations") == 0) {
      lGenerations = std::strtol(argv[i + 1], nullptr, 10);
    } else if (std::strcmp(argv[i], "--dir") == 0) {
      dir = argv[i + 1];
    } else {
      std::fprintf(stderr, "usage: compare_run [--generations N] [--dir DIR]\n");
      return 2;
    }
  }
  if (argc % 2 == 0 || lGenerations < 1) {
    std::fprintf(stderr, "usage: compare_run [--generations N] [--dir DIR]\n");
    return 2;
  }
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  const BenchProblem& rProblem = BenchProblems().front();
  const std::string config = WriteBenchProblem(rProblem, dir, KORVAN_EXAMPLES_DIR);
  // The configuration readers echo some entries on standard output, which
  // carries the results alone.
  std::streambuf* pOut = std::cout.rdbuf(std::cerr.rdbuf());
  EvolutionRun run;
  const bool bStarted = !config.empty() && run.StartUp(config.c_str()) >= 0;
  std::cout.rdbuf(pOut);
  if (!bStarted) {
    std::fprintf(stderr, "compare_run: the %s configuration in %s did not start\n", rProblem.name.c_str(),
                 dir.c_str());
    return 1;
  }
  std::printf("problem %s\ntraining_set %s/%s.ts\n", rProblem.name.c_str(), dir.c_str(), rProblem.name.c_str());
  std::printf("layers %d %d %d\nmu %d\nlambda %d\ngenerations %ld\n", rProblem.iInputs, rProblem.iHidden,
              rProblem.iOutputs, run.mES.mu, run.mES.lambda, lGenerations);
  std::printf("lbsigma %.17g\nubsigma %.17g\n", run.mES.lbsigma, run.mES.ubsigma);
  const Timing korvan = RunKorvan(run, lGenerations);
  Print("korvan", korvan);
  Print("nlopt", RunNlopt(run.mES.nvars, korvan.llEvaluations));
  Print("fitness", RunFitnessAlone(run.mES.nvars, korvan.llEvaluations));
  return 0;
}
