// The lineage windows on the example configuration with the saved-generation
// list filled to its budget (tens of thousands of generations, trimmed every
// generation from then on):
// - a generations-window paint, each after one more generation and its trim;
// - a family-tree paint of a complete ancestry in a window 1,000 pixels tall;
// - a click that selects a thumbnail and traces its ancestry;
// and the visible panel's run speed with one generations window and one
// family tree open, against the run core's in the same process, both filled
// to a smaller budget so that the run trims every generation; it prints the
// panel's rate as a fraction of the core's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "family_tree_window.h"
#include "generation_window.h"
#include "offscreen_benchmarks.h"
#include "timed_panel.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::string kConfig = std::string(KORVAN_EXAMPLES_DIR) + "/default.cfg";
constexpr std::chrono::milliseconds kPanelRunTime{1500};
// For the panel's speed: some 18,000 generations, so that the run trims
// every generation of the measurement while the family tree's ancestry,
// drawn from the newest generation when the measurement starts, stays.
constexpr std::size_t kTrimmingBudget = std::size_t{48} << 20;

// Generations until the first trim: the list then stays at its budget.
void FillToBudget(EvolutionRun& rRun) {
  struct TTrimWatch : HistoryListener {
    bool bTrimmed = false;
    void HistoryChanged() override { bTrimmed = true; }
    void HistoryClosed() override {}
  } watch;
  rRun.AddHistoryListener(&watch);
  while (!watch.bTrimmed) rRun.Generation();
  rRun.RemoveHistoryListener(&watch);
}

// A run whose saved-generation list has reached the default budget.
EvolutionRun* FullRun() {
  static std::unique_ptr<EvolutionRun> pRun;
  if (pRun) return pRun.get();
  TestNet = Network();
  pRun = std::make_unique<EvolutionRun>();
  if (pRun->StartUp(kConfig.c_str()) < 0) return nullptr;
  FillToBudget(*pRun);
  return pRun.get();
}

int32_t SavedGenerations(const EvolutionRun& rRun) {
  int32_t iCount = 0;
  for (const TGeneration* g = rRun.mpGenerationList; g; g = g->pNext) iCount++;
  return iCount;
}

void BM_GenerationsPaintAtBudget(benchmark::State& state) {
  EvolutionRun* pRun = FullRun();
  if (pRun == nullptr) return state.SkipWithError("the example configuration did not start");
  TGenerationWindow window(nullptr, "Generations", pRun->mpGenerationList, &TestNet, pRun->mES.param.GetUpper(0),
                           &pRun->mES.param, pRun);
  window.Create();
  window.UpdateWindow();
  for (auto _ : state) {
    state.PauseTiming();
    pRun->Generation();
    state.ResumeTiming();
    window.Invalidate(true);
    window.UpdateWindow();
  }
  state.counters["saved_generations"] = SavedGenerations(*pRun);
  state.counters["thumbnails"] = window.miNetworkRects;
}
BENCHMARK(BM_GenerationsPaintAtBudget)->Unit(benchmark::kMillisecond);

void BM_FamilyTreePaintCompleteAncestry(benchmark::State& state) {
  EvolutionRun* pRun = FullRun();
  if (pRun == nullptr) return state.SkipWithError("the example configuration did not start");
  TGeneration* pNewest = pRun->mpGenerationList;
  while (pNewest->pNext != nullptr) pNewest = pNewest->pNext;
  TFamilyTreeWindow window(nullptr, "Family Tree", pRun->mpGenerationList, &pNewest->pSurvivors[0], &TestNet,
                           pRun->mES.param.GetUpper(0), &pRun->mES.param, pRun);
  window.Attr.H = 1000 + 46;  // frame, caption and menu bar around 1,000 pixels
  window.Create();
  window.UpdateWindow();
  for (auto _ : state) {
    window.Invalidate(true);
    window.UpdateWindow();
  }
  state.counters["client_height"] = window.GetClientRect().Height();
}
BENCHMARK(BM_FamilyTreePaintCompleteAncestry)->Unit(benchmark::kMillisecond);

void BM_ClickSelectsAndTraces(benchmark::State& state) {
  EvolutionRun* pRun = FullRun();
  if (pRun == nullptr) return state.SkipWithError("the example configuration did not start");
  TGenerationWindow window(nullptr, "Generations", pRun->mpGenerationList, &TestNet, pRun->mES.param.GetUpper(0),
                           &pRun->mES.param, pRun);
  window.Attr.H = 800;
  window.Create();
  window.UpdateWindow();
  // Two thumbnails of row 7, whose ancestry reaches back six rows: each
  // click erases the other's marks and draws its own.
  const int W = window.mMatrix.GetWidth();
  const int H = window.mMatrix.GetHeight();
  TPoint points[2] = {TPoint(31 + W / 2, 11 + 7 * (H + 12) + H / 2), TPoint(31 + (W + 1) + W / 2, 11 + 7 * (H + 12) + H / 2)};
  int i = 0;
  for (auto _ : state) window.EvLButtonDown(0, points[i++ & 1]);
  if (window.miSelectedNetwork < 0) state.SkipWithError("the clicks selected nothing");
}
BENCHMARK(BM_ClickSelectsAndTraces)->Unit(benchmark::kMicrosecond);

struct PanelMeasurement {
  long long llChildren = 0;
  double dSeconds = 0.0;
};

// The panel running with a generations window and a family tree open.
class TLineagePanel : public TTimedPanel {
 public:
  TLineagePanel(PanelMeasurement& rResult, bool bOpenWindows)
      : TTimedPanel(kConfig.c_str(), kPanelRunTime), mrResult(rResult), mbOpenWindows(bOpenWindows) {}

 protected:
  void Begin() override {
    SetHistoryBudget(kTrimmingBudget);
    FillToBudget(*this);
    if (mbOpenWindows) OpenWindows();
    HandleRunButtonMsg();
    mllStartChildren = ChildrenSoFar(*this);
  }
  void End(double dSeconds) override {
    mrResult.dSeconds = dSeconds;
    mrResult.llChildren = ChildrenSoFar(*this) - mllStartChildren;
  }

 private:
  void OpenWindows() {
    HandleGenerationButtonMsg();
    TGeneration* pNewest = mpGenerationList;
    while (pNewest->pNext != nullptr) pNewest = pNewest->pNext;
    char pTitle[200];
    GetFamilyTreeTitle(pTitle, &pNewest->pSurvivors[0]);
    (new TFamilyTreeWindow(this, pTitle, mpGenerationList, &pNewest->pSurvivors[0], &TestNet, mES.param.GetUpper(0),
                           &mES.param, this))
        ->Create();
  }

  PanelMeasurement& mrResult;
  bool mbOpenWindows;
  long long mllStartChildren = 0;
};

// Children per second of the panel, with or without the lineage windows.
double PanelRate(bool bOpenWindows) {
  TestNet = Network();
  PanelMeasurement result;
  TPanelApp app([&] { return new TLineagePanel(result, bOpenWindows); });
  if (app.Run() != 0 || result.dSeconds <= 0.0) return 0.0;
  return static_cast<double>(result.llChildren) / result.dSeconds;
}

// Children per second of the run core, stepped as korvan-run steps it, for
// as long as the panel ran, on a run filled to the same budget.
double CoreRate(std::chrono::duration<double> seconds) {
  TestNet = Network();
  EvolutionRun run;
  if (run.StartUp(kConfig.c_str()) < 0) return 0.0;
  run.SetHistoryBudget(kTrimmingBudget);
  FillToBudget(run);
  run.StartRunning();
  const long long llStartChildren = ChildrenSoFar(run);
  const Clock::time_point start = Clock::now();
  long lSteps = 0;
  while ((++lSteps & 1023) != 0 || Clock::now() - start < seconds) run.IdleStep();
  const double dSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  return static_cast<double>(ChildrenSoFar(run) - llStartChildren) / dSeconds;
}

// The panel with the lineage windows, the panel without them and the core
// in turn, each iteration one of each, so that all three see the same load
// of a shared machine.
void BM_VisiblePanelWithLineageAgainstCore(benchmark::State& state) {
  double dWith = 0.0;
  double dWithout = 0.0;
  double dCore = 0.0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    const double dRate = PanelRate(true);
    if (dRate <= 0.0) return state.SkipWithError("the panel did not run");
    dWith += dRate;
    dWithout += PanelRate(false);
    dCore += CoreRate(kPanelRunTime);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
  state.counters["panel_with_lineage"] = dWith / state.iterations();
  state.counters["panel_without"] = dWithout / state.iterations();
  state.counters["core"] = dCore / state.iterations();
  std::printf("children per second: panel with lineage windows %.0f, without %.0f, core %.0f; ratio to the core %.3f, "
              "to the panel without them %.3f\n",
              dWith / state.iterations(), dWithout / state.iterations(), dCore / state.iterations(), dWith / dCore,
              dWith / dWithout);
}
BENCHMARK(BM_VisiblePanelWithLineageAgainstCore)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks(argc, argv); }
