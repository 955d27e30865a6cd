// What one paint of the fitness plot costs as the statistics list grows,
// for lists of 1,000 records to the most the default history budget keeps:
// the whole paint of the default-sized window under the offscreen
// platform, and the column summary of its three curves alone. The times
// should hardly change with the length; for comparison, the plain walk that
// computes every record's point, and indexing a whole list (after a reset
// or a thinning). The same paint on the other axes: logarithmic
// generations, the last 10,000 on a fitted axis, logarithmic fitness.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "history_lists.h"
#include "offscreen_benchmarks.h"
#include "plot_geometry.h"
#include "plot_window.h"
#include "score_curves.h"

namespace {

const TRect kGraph(40, 40, 382, 188);

// The statistics may use one eighth of the budget before the run thins them.
const int64_t kMostDefaultRecords = static_cast<int64_t>(kDefaultHistoryBudget / 8 / ScoreRecordBytes());

std::vector<GenerationScore> FallingScores(int n) {
  std::vector<GenerationScore> scores(n);
  for (int i = 0; i < n; i++) {
    const double d = 0.6 * std::exp(-i / 30000.0);
    scores[i] = {i + 1, 0.1, d * 0.5, d * 1.5 + 0.01 * (i % 7), d, d, i + 1 < n ? &scores[i + 1] : nullptr};
  }
  return scores;
}

void BM_CurveColumns(benchmark::State& state) {
  std::vector<GenerationScore> scores = FallingScores(static_cast<int>(state.range(0)));
  ScoreCurves curves;
  curves.Sync(scores.data());
  std::vector<CurveColumn> columns[kScoreValues];
  for (auto _ : state) {
    curves.Columns(1.0, 0.0, kGraph, columns);
    benchmark::DoNotOptimize(columns[0].data());
  }
}
BENCHMARK(BM_CurveColumns)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(kMostDefaultRecords)
    ->Unit(benchmark::kMicrosecond);

void BM_PlotPaint(benchmark::State& state) {
  std::vector<GenerationScore> scores = FallingScores(static_cast<int>(state.range(0)));
  GenerationScore* pHead = scores.data();
  TESGraphWindow plot(nullptr, "ES Graph", &pHead, nullptr);
  if (!plot.Create()) {
    state.SkipWithError("the plot window did not open");
    return;
  }
  plot.UpdateWindow();
  for (auto _ : state) {
    plot.Invalidate(false);
    plot.UpdateWindow();
  }
}
BENCHMARK(BM_PlotPaint)->Arg(1000)->Arg(kMostDefaultRecords)->Unit(benchmark::kMicrosecond);

void BM_PlotPaintOtherAxes(benchmark::State& state) {
  std::vector<GenerationScore> scores = FallingScores(static_cast<int>(state.range(0)));
  GenerationScore* pHead = scores.data();
  TESGraphWindow plot(nullptr, "ES Graph", &pHead, nullptr);
  if (!plot.Create()) {
    state.SkipWithError("the plot window did not open");
    return;
  }
  const struct {
    GenerationAxis generations;
    FitnessAxis fitness;
  } kAxes[] = {
      {{GenerationAxisKind::LOGARITHMIC, 0}, FitnessAxis::UNIT},
      {{GenerationAxisKind::LAST, 10000}, FitnessAxis::FITTED},
      {{}, FitnessAxis::LOGARITHMIC},
  };
  plot.SetAxes(kAxes[state.range(1)].generations, kAxes[state.range(1)].fitness);
  plot.UpdateWindow();
  for (auto _ : state) {
    plot.Invalidate(false);
    plot.UpdateWindow();
  }
}
BENCHMARK(BM_PlotPaintOtherAxes)
    ->ArgsProduct({{1000, kMostDefaultRecords}, {0, 1, 2}})
    ->ArgNames({"records", "axes"})
    ->Unit(benchmark::kMicrosecond);

void BM_WalkPoints(benchmark::State& state) {
  std::vector<GenerationScore> scores = FallingScores(static_cast<int>(state.range(0)));
  const int64_t n = static_cast<int64_t>(scores.size());
  for (auto _ : state)
    for (unsigned char bVar : {2, 3, 1}) {
      int64_t i = 0;
      int iSum = 0;
      for (const GenerationScore* p = scores.data(); p != nullptr; p = p->pNext, i++)
        iSum += CurvePointX(i, n, kGraph) + CurvePointY(NormalizedCurveValue(ScoreValue(bVar, *p), 1.0, 0.0), kGraph);
      benchmark::DoNotOptimize(iSum);
    }
}
BENCHMARK(BM_WalkPoints)->Arg(1000)->Arg(kMostDefaultRecords)->Unit(benchmark::kMicrosecond);

void BM_IndexWholeList(benchmark::State& state) {
  std::vector<GenerationScore> scores = FallingScores(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ScoreCurves curves;
    curves.Sync(scores.data());
    benchmark::DoNotOptimize(curves.Count());
  }
}
BENCHMARK(BM_IndexWholeList)->Arg(kMostDefaultRecords)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks(argc, argv); }
