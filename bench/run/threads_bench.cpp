// Speed-up of korvan-run's threads: generations per second of a run whose
// children are formed and scored on N threads (EvolutionRun::BatchStep),
// against the same run on one thread, measured side by side: every
// iteration completes one generation of each. The problems: the 8-3-8
// encoder, the wide 16-64-16 network, where forming a child costs about as
// much as scoring it, and 569 generated samples of 30 inputs for a 30-4-1
// network, where scoring dominates.
//
// Counters: speed_up = one-thread time / N-thread time, per_thread =
// speed_up / N, and the machine's core count.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include <thread>

#include "bench_problems.h"
#include "evolution_run.h"
#include "scoring_problem.h"

namespace {

using Clock = std::chrono::steady_clock;

double GenerationSeconds(EvolutionRun& rRun) {
  const Clock::time_point start = Clock::now();
  while (!rRun.BatchStep()) {
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Writes a problem's files into the folder; returns the configuration.
using ProblemWriter = std::function<std::string(const std::string& dir)>;

void BM_Threads(benchmark::State& state, const ProblemWriter& rWrite) {
  const int iThreads = static_cast<int>(state.range(0));
  std::error_code error;
  const std::filesystem::path dir = std::filesystem::temp_directory_path(error) / "korvan_bench_threads";
  std::filesystem::create_directories(dir, error);
  const std::string config = rWrite(dir.string());
  TestNet = Network();
  EvolutionRun one;
  EvolutionRun many;
  if (config.empty() || one.StartUp(config.c_str()) < 0 || many.StartUp(config.c_str()) < 0) {
    state.SkipWithError("the problem's configuration did not start");
    return;
  }
  one.SetEvaluationThreads(1);
  many.SetEvaluationThreads(iThreads);
  one.StartRunning();
  many.StartRunning();
  double dOne = 0.0;
  double dMany = 0.0;
  for (auto _ : state) {
    const double dSeconds = GenerationSeconds(many);
    dMany += dSeconds;
    dOne += GenerationSeconds(one);
    state.SetIterationTime(dSeconds);
  }
  state.counters["speed_up"] = dOne / dMany;
  state.counters["per_thread"] = dOne / dMany / iThreads;
  state.counters["cores"] = std::thread::hardware_concurrency();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::pair<std::string, ProblemWriter>> problems;
  for (const BenchProblem& rProblem : BenchProblems()) {
    if (rProblem.name != "encoder_8_3_8" && rProblem.name != "wide_16_64_16") continue;
    problems.emplace_back(rProblem.name, [rProblem](const std::string& dir) {
      return WriteBenchProblem(rProblem, dir, KORVAN_EXAMPLES_DIR);
    });
  }
  problems.emplace_back("scoring_30_4_1", WriteScoringProblem);
  for (const auto& [name, write] : problems) {
    benchmark::RegisterBenchmark(("BM_Threads/" + name).c_str(), BM_Threads, write)
        ->ArgName("threads")
        ->Arg(1)
        ->Arg(2)
        ->Arg(4)
        ->Arg(8)
        ->UseManualTime()
        ->MinTime(1.0)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
