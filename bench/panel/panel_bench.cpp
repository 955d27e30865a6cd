// Children per second of a run on the example configuration, twice in one
// process: in the control panel, visible on the platform and driven by the
// real message loop (idle slices, input checks, status texts, repaints), and
// in the run core alone, stepped as korvan-run steps it. The closing line
// gives the panel's rate as a fraction of the core's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include <QApplication>

#include "darrow_app.h"
#include "main_window.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::string kConfig = std::string(KORVAN_EXAMPLES_DIR) + "/default.cfg";
constexpr std::chrono::milliseconds kPanelRunTime{1500};

// Children produced since the run was reset: those of the completed
// generations and those of the generation in progress.
long long ChildrenSoFar(const EvolutionRun& rRun) {
  const bool bInGeneration = rRun.mGenerationState >= START && rRun.mGenerationState <= SAVE;
  return static_cast<long long>(rRun.mES.generation) * rRun.mES.lambda +
         (bInGeneration ? rRun.miChildrenGenerated : 0);
}

struct PanelMeasurement {
  long long llChildren = 0;
  double dSeconds = 0.0;
  bool bStarted = false;
};

// The panel with its Run button pressed at the first idle call; it closes
// itself after a fixed time in the message loop.
class TTimedPanel : public TESMainWindow {
 public:
  TTimedPanel(PanelMeasurement& rResult) : TESMainWindow(kPanelCaption, kConfig.c_str()), mrResult(rResult) {}

  bool IdleAction(long lIdleCount) override {
    if (!mrResult.bStarted) {
      mrResult.bStarted = true;
      HandleRunButtonMsg();
      mStart = Clock::now();
      mllStartChildren = ChildrenSoFar(*this);
    }
    const bool bMore = TESMainWindow::IdleAction(lIdleCount);
    // The clock is read only now and then, so that the measurement itself
    // does not slow the panel.
    if ((++mlCalls & 63) == 0 && Clock::now() - mStart >= kPanelRunTime) {
      mrResult.dSeconds = std::chrono::duration<double>(Clock::now() - mStart).count();
      mrResult.llChildren = ChildrenSoFar(*this) - mllStartChildren;
      TApplication::Current()->MainWindowClosing();
    }
    return bMore;
  }

 private:
  PanelMeasurement& mrResult;
  Clock::time_point mStart;
  long long mllStartChildren = 0;
  long mlCalls = 0;
};

class TTimedApp : public TApplication {
 public:
  explicit TTimedApp(PanelMeasurement& rResult) : mrResult(rResult) {}
  void InitMainWindow() override {
    auto* pPanel = new TTimedPanel(mrResult);
    if (pPanel->ConfigUsable())
      SetMainWindow(pPanel);
    else
      delete pPanel;
  }

 private:
  PanelMeasurement& mrResult;
};

void BM_VisiblePanel(benchmark::State& state) {
  long long llChildren = 0;
  double dSeconds = 0.0;
  for (auto _ : state) {
    TestNet = Network();
    PanelMeasurement result;
    TTimedApp app(result);
    if (app.Run() != 0 || result.dSeconds <= 0.0) {
      state.SkipWithError("the panel did not run on the example configuration");
      return;
    }
    llChildren += result.llChildren;
    dSeconds += result.dSeconds;
    state.SetIterationTime(result.dSeconds);
  }
  state.counters["children_per_second"] = static_cast<double>(llChildren) / dSeconds;
}
BENCHMARK(BM_VisiblePanel)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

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
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> mRates;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  benchmark::Initialize(&argc, argv);
  TRateReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const double dPanel = reporter.mRates["BM_VisiblePanel"];
  const double dHeadless = reporter.mRates["BM_HeadlessCycle"];
  if (dPanel > 0.0 && dHeadless > 0.0)
    std::printf("children per second: panel %.0f, headless %.0f, ratio %.3f\n", dPanel, dHeadless,
                dPanel / dHeadless);
  return 0;
}
