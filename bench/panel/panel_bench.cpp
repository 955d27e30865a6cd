// Children per second of a run on the example configuration, twice in one
// process: in the control panel, visible on the platform and driven by the
// real message loop (idle slices, input checks, status texts, repaints), and
// in the run core alone, stepped as korvan-run steps it. The closing line
// gives the panel's rate as a fraction of the core's.
//
// BM_InterleavedPanel measures the same ratio with the two taking turns,
// 50 ms each, within one message loop, so that a machine busy with other
// work slows both alike: with argument 1 the fitness plot is open on a
// statistics list filled to its budget, growing and repainted as the run
// asks. The panel benchmarks
// also report the share of one processor the program's thread used, running
// and paused (cpu_share: 1 is a whole core, 0 an idle program).
//
// BM_PacedPanel runs the panel at a chosen pace (10, 100 and 1000
// generations per second) and reports the generations it made per second
// and the processor time the whole process used, as a share of one core
// and per generation: the loop sleeps between generations, so the share
// grows with the pace and the time per generation stays about the same.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>

#include <QTimer>

#include "offscreen_benchmarks.h"
#include "plot_window.h"
#include "timed_panel.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::string kConfig = std::string(KORVAN_EXAMPLES_DIR) + "/default.cfg";
constexpr std::chrono::milliseconds kPanelRunTime{1500};

// Processor time of this thread, which runs the message loop.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct PanelMeasurement {
  long long llChildren = 0;
  double dSeconds = 0.0;
  double dCpuSeconds = 0.0;
};

// The panel with its Run button pressed at the first idle call.
class TRunningPanel : public TTimedPanel {
 public:
  explicit TRunningPanel(PanelMeasurement& rResult) : TTimedPanel(kConfig.c_str(), kPanelRunTime), mrResult(rResult) {}

 protected:
  void Begin() override {
    HandleRunButtonMsg();
    mdStartCpu = ThreadSeconds();
    mllStartChildren = ChildrenSoFar(*this);
  }
  void End(double dSeconds) override {
    mrResult.dSeconds = dSeconds;
    mrResult.dCpuSeconds = ThreadSeconds() - mdStartCpu;
    mrResult.llChildren = ChildrenSoFar(*this) - mllStartChildren;
  }

 private:
  PanelMeasurement& mrResult;
  double mdStartCpu = 0.0;
  long long mllStartChildren = 0;
};

void BM_VisiblePanel(benchmark::State& state) {
  long long llChildren = 0;
  double dSeconds = 0.0;
  double dCpuSeconds = 0.0;
  for (auto _ : state) {
    TestNet = Network();
    PanelMeasurement result;
    TPanelApp app([&] { return new TRunningPanel(result); });
    if (app.Run() != 0 || result.dSeconds <= 0.0) {
      state.SkipWithError("the panel did not run on the example configuration");
      return;
    }
    llChildren += result.llChildren;
    dSeconds += result.dSeconds;
    dCpuSeconds += result.dCpuSeconds;
    state.SetIterationTime(result.dSeconds);
  }
  state.counters["children_per_second"] = static_cast<double>(llChildren) / dSeconds;
  state.counters["cpu_share"] = dCpuSeconds / dSeconds;
}
BENCHMARK(BM_VisiblePanel)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_PausedPanel(benchmark::State& state) {
  double dSeconds = 0.0;
  double dCpuSeconds = 0.0;
  for (auto _ : state) {
    TestNet = Network();
    // The panel as it opens, paused, in the message loop for the same time.
    TPanelApp app([] { return new TESMainWindow(kPanelCaption, kConfig.c_str()); });
    Clock::time_point start;
    double dStartCpu = 0.0;
    // Measured from the first turn of the loop, after start-up.
    QTimer::singleShot(0, [&] {
      start = Clock::now();
      dStartCpu = ThreadSeconds();
      QTimer::singleShot(kPanelRunTime, [] { TApplication::Current()->MainWindowClosing(); });
    });
    if (app.Run() != 0) {
      state.SkipWithError("the panel did not open on the example configuration");
      return;
    }
    const double dIteration = std::chrono::duration<double>(Clock::now() - start).count();
    dSeconds += dIteration;
    dCpuSeconds += ThreadSeconds() - dStartCpu;
    state.SetIterationTime(dIteration);
  }
  state.counters["cpu_share"] = dCpuSeconds / dSeconds;
}
BENCHMARK(BM_PausedPanel)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

// Processor time of the whole process, whatever threads Qt may add.
double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_PacedPanel(benchmark::State& state) {
  const int iPace = static_cast<int>(state.range(0));
  constexpr std::chrono::milliseconds kPacedRunTime{2000};
  double dSeconds = 0.0;
  double dCpuSeconds = 0.0;
  long long llGenerations = 0;
  for (auto _ : state) {
    TestNet = Network();
    TESMainWindow* pPanel = nullptr;
    // The pace is set on the panel, not chosen in its menu, which would
    // change the user's remembered choice.
    TPanelApp app([&] {
      pPanel = new TESMainWindow(kPanelCaption, kConfig.c_str());
      pPanel->mPace.SetGenerationsPerSecond(iPace);
      return pPanel;
    });
    Clock::time_point start;
    double dStartCpu = 0.0;
    int64_t iStartGeneration = 0;
    int64_t iEndGeneration = 0;
    QTimer::singleShot(0, [&] {
      start = Clock::now();
      dStartCpu = ProcessSeconds();
      pPanel->HandleRunButtonMsg();
      iStartGeneration = pPanel->mES.generation;
      QTimer::singleShot(kPacedRunTime, [&] {
        iEndGeneration = pPanel->mES.generation;
        TApplication::Current()->MainWindowClosing();
      });
    });
    if (app.Run() != 0) {
      state.SkipWithError("the panel did not open on the example configuration");
      return;
    }
    const double dIteration = std::chrono::duration<double>(Clock::now() - start).count();
    dSeconds += dIteration;
    dCpuSeconds += ProcessSeconds() - dStartCpu;
    llGenerations += iEndGeneration - iStartGeneration;
    state.SetIterationTime(dIteration);
  }
  state.counters["generations_per_second"] = static_cast<double>(llGenerations) / dSeconds;
  state.counters["cpu_share"] = dCpuSeconds / dSeconds;
  state.counters["cpu_ms_per_generation"] = llGenerations > 0 ? 1000.0 * dCpuSeconds / llGenerations : 0.0;
}
BENCHMARK(BM_PacedPanel)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Fills the statistics list to its budget as a long run does, one record
// per generation number (with the current parents' scores), until the run
// thins it; the list then holds half its budget, every second generation,
// and grows by a record every second generation, as it does for most of a
// long run. Returns the number of records.
long FillStatistics(EvolutionRun& rRun) {
  const uint64_t llDeletions = rRun.ScoreListDeletions();
  while (rRun.ScoreListDeletions() == llDeletions) {
    rRun.mES.generation++;
    rRun.AddGenerationStats();
  }
  long lScores = 0;
  for (const GenerationScore* p = rRun.mpScoreList; p != nullptr; p = p->pNext) lScores++;
  return lScores;
}

struct InterleavedMeasurement {
  bool bWithPlot = false;
  long lScores = 0;  // statistics records when the plot opened
  long long llPanelChildren = 0;
  double dPanelSeconds = 0.0;
  long long llCoreChildren = 0;
  double dCoreSeconds = 0.0;
};

// The running panel and a second run core alone take turns: the panel runs
// in the message loop for a slice, then one idle call steps the core for a
// slice, and so on; each side counts its children over its own slices.
class TInterleavedPanel : public TESMainWindow {
 public:
  static constexpr std::chrono::milliseconds kSlice{50};
  static constexpr std::chrono::milliseconds kTotal{3000};

  explicit TInterleavedPanel(InterleavedMeasurement& rResult)
      : TESMainWindow(kPanelCaption, kConfig.c_str()), mrResult(rResult) {}

  bool IdleAction(long lIdleCount) override {
    if (!mbStarted) {
      mbStarted = true;
      if (mCore.StartUp(kConfig.c_str()) < 0) {
        TApplication::Current()->MainWindowClosing();
        return false;
      }
      mCore.StartRunning();
      if (mrResult.bWithPlot) {
        mrResult.lScores = FillStatistics(*this);
        HandlePlotButtonMsg();
        mpPlotWindow->UpdateWindow();
      }
      HandleRunButtonMsg();
      mStart = Clock::now();
      BeginPanelSlice();
    }
    const bool bMore = TESMainWindow::IdleAction(lIdleCount);
    if ((++mlCalls & 63) != 0 || Clock::now() - mSliceStart < kSlice) return bMore;
    // 1. The panel's slice ends.
    mrResult.dPanelSeconds += std::chrono::duration<double>(Clock::now() - mSliceStart).count();
    mrResult.llPanelChildren += ChildrenSoFar(*this) - mllSliceChildren;
    // 2. The core's slice, within this idle call.
    const long long llCoreStart = ChildrenSoFar(mCore);
    const Clock::time_point coreStart = Clock::now();
    do {
      for (int i = 0; i < 64; i++) mCore.IdleStep();
    } while (Clock::now() - coreStart < kSlice);
    mrResult.dCoreSeconds += std::chrono::duration<double>(Clock::now() - coreStart).count();
    mrResult.llCoreChildren += ChildrenSoFar(mCore) - llCoreStart;
    if (Clock::now() - mStart >= kTotal) TApplication::Current()->MainWindowClosing();
    BeginPanelSlice();
    return bMore;
  }

 private:
  void BeginPanelSlice() {
    mSliceStart = Clock::now();
    mllSliceChildren = ChildrenSoFar(*this);
  }

  InterleavedMeasurement& mrResult;
  EvolutionRun mCore;
  bool mbStarted = false;
  Clock::time_point mStart;
  Clock::time_point mSliceStart;
  long long mllSliceChildren = 0;
  long mlCalls = 0;
};

void BM_InterleavedPanel(benchmark::State& state) {
  InterleavedMeasurement total;
  for (auto _ : state) {
    TestNet = Network();
    InterleavedMeasurement result;
    result.bWithPlot = state.range(0) != 0;
    TPanelApp app([&] { return new TInterleavedPanel(result); });
    if (app.Run() != 0 || result.dPanelSeconds <= 0.0 || result.dCoreSeconds <= 0.0) {
      state.SkipWithError("the panel did not run on the example configuration");
      return;
    }
    total.lScores = result.lScores;
    total.llPanelChildren += result.llPanelChildren;
    total.dPanelSeconds += result.dPanelSeconds;
    total.llCoreChildren += result.llCoreChildren;
    total.dCoreSeconds += result.dCoreSeconds;
    state.SetIterationTime(result.dPanelSeconds + result.dCoreSeconds);
  }
  const double dPanel = static_cast<double>(total.llPanelChildren) / total.dPanelSeconds;
  const double dCore = static_cast<double>(total.llCoreChildren) / total.dCoreSeconds;
  state.counters["panel_children_per_second"] = dPanel;
  state.counters["core_children_per_second"] = dCore;
  state.counters["ratio"] = dPanel / dCore;
  if (state.range(0) != 0) state.counters["scores_at_start"] = static_cast<double>(total.lScores);
}
BENCHMARK(BM_InterleavedPanel)->Arg(0)->Arg(1)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_HeadlessCycle(benchmark::State& state) {
  TestNet = Network();
  EvolutionRun run;
  if (run.StartUp(kConfig.c_str()) < 0) {
    state.SkipWithError("the example configuration did not start");
    return;
  }
  run.StartRunning();
  const long long llStartChildren = ChildrenSoFar(run);
  const Clock::time_point start = Clock::now();
  for (auto _ : state) run.IdleStep();
  const double dSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  state.counters["children_per_second"] = static_cast<double>(ChildrenSoFar(run) - llStartChildren) / dSeconds;
}
BENCHMARK(BM_HeadlessCycle)->MinTime(1.5);

// Keeps each benchmark's rate for the closing comparison.
class TRateReporter : public benchmark::ConsoleReporter {
 public:
  TRateReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      auto it = run.counters.find("children_per_second");
      if (it != run.counters.end()) mRates[run.run_name.function_name] = it->second.value;
      auto ratio = run.counters.find("ratio");
      if (ratio != run.counters.end()) mRatios[run.run_name.args] = ratio->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> mRates;
  std::map<std::string, double> mRatios;  // of the interleaved runs, by argument
};

}  // namespace

int main(int argc, char** argv) {
  TRateReporter reporter;
  RunOffscreenBenchmarks(argc, argv, &reporter);
  const double dPanel = reporter.mRates["BM_VisiblePanel"];
  const double dHeadless = reporter.mRates["BM_HeadlessCycle"];
  if (dPanel > 0.0 && dHeadless > 0.0)
    std::printf("children per second: panel %.0f, headless %.0f, ratio %.3f\n", dPanel, dHeadless,
                dPanel / dHeadless);
  for (const auto& [args, dRatio] : reporter.mRatios)
    std::printf("children per second, taking turns: panel%s / core %.3f\n",
                args == "1" ? " with the plot on a full statistics list" : "", dRatio);
  return 0;
}
