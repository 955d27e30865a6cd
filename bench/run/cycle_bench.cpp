// Children per second of the whole generation cycle, headless, against the
// work no implementation of the strategy can avoid for one child, on four
// networks (see bench_problems.h).
//
// Each benchmark iteration runs one generation of a real run through
// EvolutionRun::IdleStep (the panel's and korvan-run's cycle), then lambda
// units of unavoidable work, timed separately, so both are measured in the
// same run on the same parents. One unit is what a child of this strategy
// costs at the least: the uniform draws of its discrete weight recombination
// (two distinct parents, one draw per weight) and of its averaged population
// step-size recombination (one base parent, one draw per step size), the
// normal draws of its mutation (one global, one per step size, one per
// weight), its nsigma exponentials, the gene arithmetic, and one fitness
// evaluation: the hand-written straight-line evaluation of the network
// (bench/network) where there is one, else NetEval (16-64-16).
//
// Counters: children_per_second (the cycle), unavoidable_per_second, and
// ratio = cycle time per child / unavoidable time per child.
//
//   bench_cycle [benchmark options]
//   bench_cycle --write-configs DIR   writes the four configurations and exits
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench_problems.h"
#include "evolution_run.h"
#include "straight_line_eval.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDiscrete = 0;
constexpr int kAveragedPopulation = 3;

// The minimal work of one child on a copy of the run's parents, with a
// generator of its own so that the run's sequence is untouched.
class UnavoidableWork {
 public:
  explicit UnavoidableWork(const EvolutionRun& rRun)
      : mRn(4712),
        miMu(rRun.mES.mu),
        miVars(rRun.mES.nvars),
        miSigmas(rRun.mES.nsigma),
        miLen(rRun.mES.nvars + rRun.mES.nsigma),
        mdTau(rRun.mES.tau),
        mdTauPrime(rRun.mES.taup),
        mdLower(rRun.mES.lbsigma),
        mdUpper(rRun.mES.ubsigma),
        mParents(static_cast<std::size_t>(miMu) * miLen),
        mChild(miLen),
        mStraightLine(FindStraightLine(TestNet.lsize)),
        mSamples(FlattenSamples(TestNet)) {}

  void TakeParents(const EvolutionRun& rRun) {
    for (int i = 0; i < miMu; i++) {
      const double* pGenes = rRun.mParent.pop[i]->chr;
      std::copy(pGenes, pGenes + miLen, mParents.begin() + static_cast<std::ptrdiff_t>(i) * miLen);
    }
  }

  double Child() {
    double* child = mChild.data();
    // Discrete recombination of the weights from two distinct parents.
    const int i = Place();
    int j = Place();
    while (j == i) j = Place();
    const double* from[2] = {Parent(i), Parent(j)};
    for (int g = 0; g < miVars; g++) {
      const int k = static_cast<int>(mRn.Random() + 0.5);
      child[g] = from[k][g];
    }
    // Averaged population recombination of the step sizes.
    const double* base = Parent(Place());
    for (int g = miVars; g < miLen; g++) {
      const double* drawn = Parent(Place());
      child[g] = (drawn[g] + base[g]) / 2.0;
    }
    // Log-normal self-adaptation, then the weights' normal steps.
    const double dOffset = mRn.Gauss() * mdTauPrime;
    for (int s = 0; s < miSigmas; s++) {
      double d = child[miVars + s] * std::exp(mRn.Gauss() * mdTau + dOffset);
      if (mdLower > d)
        d = mdLower;
      else if (mdUpper < d)
        d = mdUpper;
      child[miVars + s] = d;
    }
    for (int g = 0; g < miVars; g++) child[g] = child[g] + mRn.Gauss() * child[miVars + g];
    if (mStraightLine != nullptr) return mStraightLine(child, mSamples);
    return TestNet.NetEval(child, miVars);
  }

 private:
  int Place() { return static_cast<int>(mRn.Random() * miMu); }
  const double* Parent(int i) const { return mParents.data() + static_cast<std::ptrdiff_t>(i) * miLen; }

  RandomNumber mRn;
  int miMu;
  int miVars;
  int miSigmas;
  int miLen;
  double mdTau;
  double mdTauPrime;
  double mdLower;
  double mdUpper;
  std::vector<double> mParents;
  std::vector<double> mChild;
  StraightLineEval mStraightLine;
  FlatSamples mSamples;
};

std::string gConfigDir;

void BM_Cycle(benchmark::State& state, const BenchProblem& rProblem) {
  TestNet = Network();
  EvolutionRun run;
  const std::string config = WriteBenchProblem(rProblem, gConfigDir, KORVAN_EXAMPLES_DIR);
  if (config.empty() || run.StartUp(config.c_str()) < 0) {
    state.SkipWithError("the problem's configuration did not start");
    return;
  }
  if (run.mES.rcxtype != kDiscrete || run.mES.rcstype != kAveragedPopulation || run.mES.usealpha ||
      run.mES.nsigma != run.mES.nvars || !run.mbPlus) {
    state.SkipWithError("the unavoidable work models a different strategy");
    return;
  }
  UnavoidableWork work(run);
  run.StartRunning();
  const int iLambda = run.mES.lambda;
  double dCycleSeconds = 0.0;
  double dWorkSeconds = 0.0;
  double dSink = 0.0;
  long long llChildren = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    while (!run.IdleStep()) {
    }
    const Clock::time_point cycled = Clock::now();
    work.TakeParents(run);
    const Clock::time_point workStart = Clock::now();
    for (int c = 0; c < iLambda; c++) dSink += work.Child();
    const Clock::time_point worked = Clock::now();
    benchmark::DoNotOptimize(dSink);
    const double dCycle = std::chrono::duration<double>(cycled - start).count();
    dCycleSeconds += dCycle;
    dWorkSeconds += std::chrono::duration<double>(worked - workStart).count();
    llChildren += iLambda;
    state.SetIterationTime(dCycle);
  }
  state.counters["children_per_second"] = static_cast<double>(llChildren) / dCycleSeconds;
  state.counters["unavoidable_per_second"] = static_cast<double>(llChildren) / dWorkSeconds;
  state.counters["ratio"] = dCycleSeconds / dWorkSeconds;
}

// Keeps each problem's counters for the closing table: the single run, or
// with repetitions their median.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const bool bKept = run.run_type == Run::RT_Iteration ? run.repetitions <= 1 : run.aggregate_name == "median";
      if (bKept && run.counters.count("ratio") != 0) mRuns.push_back(run);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::vector<Run> mRuns;
};

double Target(const std::string& name) {
  if (name.find("xor_2_2_1") != std::string::npos) return 1.3;
  if (name.find("wide_16_64_16") != std::string::npos) return 1.1;
  return 0.0;
}

bool WriteConfigs(const std::string& dir) {
  for (const BenchProblem& rProblem : BenchProblems()) {
    const std::string config = WriteBenchProblem(rProblem, dir, KORVAN_EXAMPLES_DIR);
    if (config.empty()) {
      std::fprintf(stderr, "bench_cycle: cannot write %s into %s\n", rProblem.name.c_str(), dir.c_str());
      return false;
    }
    std::printf("%s\n", config.c_str());
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write-configs") == 0) return WriteConfigs(argv[2]) ? 0 : 1;

  std::error_code error;
  const std::filesystem::path dir = std::filesystem::temp_directory_path(error) / "korvan_bench_cycle";
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::fprintf(stderr, "bench_cycle: cannot create %s\n", dir.c_str());
    return 1;
  }
  gConfigDir = dir.string();
  for (const BenchProblem& rProblem : BenchProblems()) {
    benchmark::RegisterBenchmark(("BM_Cycle/" + rProblem.name).c_str(), BM_Cycle, rProblem)
        ->UseManualTime()
        ->MinTime(2.0)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\n%-56s %14s %14s %8s %8s\n", "cycle against unavoidable work", "children/s", "unavoidable/s",
              "ratio", "target");
  for (const auto& run : reporter.mRuns) {
    const double dTarget = Target(run.benchmark_name());
    const double dRatio = run.counters.at("ratio").value;
    char target[32] = "-";
    if (dTarget > 0.0) std::snprintf(target, sizeof target, "%.1f %s", dTarget, dRatio <= dTarget ? "met" : "missed");
    std::printf("%-56s %14.0f %14.0f %8.3f %8s\n", run.benchmark_name().c_str(),
                run.counters.at("children_per_second").value, run.counters.at("unavoidable_per_second").value,
                dRatio, target);
  }
  return 0;
}
