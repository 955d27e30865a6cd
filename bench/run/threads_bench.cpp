// Speed-up of korvan-run's parallel scoring: generations per second of a
// run whose children are scored on N threads (EvolutionRun::BatchStep),
// against the same run on one thread, measured side by side: every
// iteration completes one generation of each.
//
// Counters: speed_up = one-thread time / N-thread time, per_thread =
// speed_up / N, and the machine's core count.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "bench_problems.h"
#include "evolution_run.h"

namespace {

using Clock = std::chrono::steady_clock;

double GenerationSeconds(EvolutionRun& rRun) {
  const Clock::time_point start = Clock::now();
  while (!rRun.BatchStep()) {
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_Threads(benchmark::State& state, const BenchProblem& rProblem) {
  const int iThreads = static_cast<int>(state.range(0));
  std::error_code error;
  const std::filesystem::path dir = std::filesystem::temp_directory_path(error) / "korvan_bench_threads";
  std::filesystem::create_directories(dir, error);
  const std::string config = WriteBenchProblem(rProblem, dir.string(), KORVAN_EXAMPLES_DIR);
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
  for (const BenchProblem& rProblem : BenchProblems()) {
    if (rProblem.name != "encoder_8_3_8" && rProblem.name != "wide_16_64_16") continue;
    benchmark::RegisterBenchmark(("BM_Threads/" + rProblem.name).c_str(), BM_Threads, rProblem)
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
