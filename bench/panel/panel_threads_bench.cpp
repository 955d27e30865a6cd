// The control panel on several threads, on generated data that makes a
// child's scoring the bulk of the work.
//
// BM_PanelAgainstRunner/threads:T: children per second of the visible
// panel on T threads (the ES menu's choice, 0 for all cores, whose team
// leaves a processor to the message loop), driven by the real message
// loop, against the run core stepped as `korvan-run --threads T` steps it
// (BatchStep), on 569 samples of 30 inputs with a 30-4-1 network. The two
// take turns of half a second, the core first and last, one after the
// other, so that they never compete for the processors (the panel's batch
// thread and its OpenMP team end with the panel, the core's with its
// turn). A panel turn's ratio is against the mean of the core's turns on
// either side. Counters: ratio (the median turn's), and the lowest and
// highest ratio of a turn.
//
// BM_PanelOnTheExample/threads:T: children per second of the panel on
// examples/default.cfg (exclusive-or, 2-4-1), where a child is a
// microsecond's work: what several threads cost where they cannot help.
//
// BM_InterfaceLatency/threads:T: the panel runs on T threads on a problem
// whose child takes about 100 ms (30-380-1 on 30,000 samples; child_ms says
// what it took). A second thread posts an event to the message loop every
// 10 ms, as the window system posts a click or a repaint, and the delay
// until the loop delivers it is the latency: median, 99th percentile and
// largest over three seconds. On one thread a child is one idle call, so
// an event waits up to a child; on more the loop never waits for one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include "offscreen_benchmarks.h"
#include "timed_panel.h"

namespace {

using Clock = std::chrono::steady_clock;

// A problem of iSamples samples with iInputs inputs in [0, 1) from a fixed
// generator; the target is 1 where the first five inputs sum to more than
// 2.5. Written as <dir>/<name>.cfg and .ts; returns the configuration.
std::string WriteGeneratedProblem(const std::string& name, int iSamples, int iInputs, int iHidden, int iLambda) {
  std::error_code error;
  const std::filesystem::path dir = std::filesystem::temp_directory_path(error) / "korvan_bench_panel_threads";
  std::filesystem::create_directories(dir, error);
  const std::string stem = (dir / name).string();
  std::ofstream ts(stem + ".ts");
  ts << "Generated " << iSamples << " x " << iInputs << "\n" << iSamples << "\n" << iInputs << "\n1\n";
  uint32_t uState = 4711;
  std::vector<int> values(static_cast<std::size_t>(iInputs));
  for (int s = 0; s < iSamples; s++) {
    int iFirstFive = 0;
    for (int i = 0; i < iInputs; i++) {
      uState = uState * 1664525u + 1013904223u;
      values[static_cast<std::size_t>(i)] = static_cast<int>(uState >> 22);  // 0 ... 1023
      if (i < 5) iFirstFive += values[static_cast<std::size_t>(i)];
      ts << values[static_cast<std::size_t>(i)] / 1024.0 << " ";
    }
    ts << (iFirstFive > 5 * 512 ? 1 : 0) << "\n";
  }
  const int iWeights = iInputs * iHidden + iHidden;
  std::ofstream cfg(stem + ".cfg");
  cfg << "#ES#\nMaxEvals 1000000\nExperiments 1\nPrintFreq 10\nCutoff 0.001\n#\n"
      << "#Workspace#\nMu 10\nLambda " << iLambda << "\nSeed 4711\nVars " << iWeights << "\nSigmas " << iWeights
      << "\nLBSigma 0.001\nUBSigma 2.5\nRecombination Discrete X\nRecombination Averaged Population S\n#\n"
      << "#Parameters#\n1\nBinary\nFunction 0\n16 -1 1\n#########\n"
      << "#Network#\n1\nLearnRate 0.1\nMomentum 0.5\n\nTestFile " << name << ".ts\n"
      << "Input Linear " << iInputs << "\nHidden Sigmoid " << iHidden << "\nOutput Sigmoid 1\n";
  ts.close();
  cfg.close();
  return ts && cfg ? stem + ".cfg" : "";
}

const std::string& RunnerProblem() {
  static const std::string config = WriteGeneratedProblem("generated_569x30", 569, 30, 4, 70);
  return config;
}

const std::string& SlowChildProblem() {
  static const std::string config = WriteGeneratedProblem("generated_30000x30", 30000, 30, 380, 20);
  return config;
}

// The panel on iThreads threads, running from the loop's first turn for
// runTime; during() is called once it runs, atEnd() when the time is up.
// Returns children per second.
template <typename During, typename AtEnd>
double PanelRate(const std::string& config, int iThreads, std::chrono::milliseconds runTime, During during,
                 AtEnd atEnd) {
  TestNet = Network();
  TESMainWindow* pPanel = nullptr;
  long long llChildren = 0;
  double dSeconds = 0.0;
  TPanelApp app([&] {
    pPanel = new TESMainWindow(kPanelCaption, config.c_str());
    return pPanel;
  });
  QTimer::singleShot(0, [&] {
    // Taken as the menu takes it, without changing the user's remembered
    // choice.
    pPanel->TakeThreadChoice(iThreads);
    pPanel->HandleRunButtonMsg();
    during(*pPanel);
    const Clock::time_point start = Clock::now();
    const long long llStart = ChildrenSoFar(*pPanel);
    QTimer::singleShot(runTime, [&, start, llStart] {
      dSeconds = std::chrono::duration<double>(Clock::now() - start).count();
      llChildren = ChildrenSoFar(*pPanel) - llStart;
      atEnd();
      TApplication::Current()->MainWindowClosing();
    });
  });
  if (app.Run() != 0 || dSeconds <= 0.0) return -1.0;
  return static_cast<double>(llChildren) / dSeconds;
}

// The run core as korvan-run --threads steps it, for runTime, on a thread
// of its own that ends with the turn. libgomp counts the threads of every
// team still alive, and once they outnumber the processors it has all of
// them sleep as soon as they wait; a team kept from the core's turns would
// slow the panel's team down, which never happens in the program, where the
// panel's batch thread is the only one with a team.
double CoreRate(const std::string& config, int iThreads, std::chrono::milliseconds runTime) {
  double dRate = -1.0;
  std::thread turn([&] {
    TestNet = Network();
    EvolutionRun run;
    if (run.StartUp(config.c_str()) < 0) return;
    run.SetEvaluationThreads(iThreads);
    run.StartRunning();
    const long long llStart = ChildrenSoFar(run);
    const Clock::time_point start = Clock::now();
    while (Clock::now() - start < runTime) run.BatchStep();
    const double dSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    dRate = static_cast<double>(ChildrenSoFar(run) - llStart) / dSeconds;
  });
  turn.join();
  return dRate;
}

void BM_PanelAgainstRunner(benchmark::State& state) {
  const int iThreads = static_cast<int>(state.range(0));
  constexpr std::chrono::milliseconds kTurn{500};
  if (RunnerProblem().empty()) {
    state.SkipWithError("the generated problem could not be written");
    return;
  }
  // Each panel turn is set against the mean of the core's turns before and
  // after it, which takes out a drift of the machine's speed.
  double dCoreBefore = CoreRate(RunnerProblem(), iThreads, kTurn);
  double dPanel = 0.0, dCore = 0.0;
  std::vector<double> ratios;
  for (auto _ : state) {
    const double dPanelRate = PanelRate(RunnerProblem(), iThreads, kTurn, [](TESMainWindow&) {}, [] {});
    const double dCoreAfter = CoreRate(RunnerProblem(), iThreads, kTurn);
    if (dPanelRate <= 0.0 || dCoreBefore <= 0.0 || dCoreAfter <= 0.0) {
      state.SkipWithError("the panel or the core did not run");
      return;
    }
    dPanel += dPanelRate;
    dCore += dCoreAfter;
    ratios.push_back(dPanelRate / (0.5 * (dCoreBefore + dCoreAfter)));
    dCoreBefore = dCoreAfter;
    state.SetIterationTime(2.0 * std::chrono::duration<double>(kTurn).count());
  }
  state.counters["panel_children_per_second"] = dPanel / static_cast<double>(state.iterations());
  state.counters["core_children_per_second"] = dCore / static_cast<double>(state.iterations());
  std::sort(ratios.begin(), ratios.end());
  state.counters["ratio"] = ratios[ratios.size() / 2];
  state.counters["ratio_lowest"] = ratios.front();
  state.counters["ratio_highest"] = ratios.back();
}
BENCHMARK(BM_PanelAgainstRunner)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(4)
    ->Arg(8)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

void BM_PanelOnTheExample(benchmark::State& state) {
  const int iThreads = static_cast<int>(state.range(0));
  const std::string config = std::string(KORVAN_EXAMPLES_DIR) + "/default.cfg";
  constexpr std::chrono::milliseconds kRunTime{1500};
  double dRate = 0.0;
  for (auto _ : state) {
    const double dIteration = PanelRate(config, iThreads, kRunTime, [](TESMainWindow&) {}, [] {});
    if (dIteration <= 0.0) {
      state.SkipWithError("the panel did not run on the example");
      return;
    }
    dRate += dIteration;
    state.SetIterationTime(std::chrono::duration<double>(kRunTime).count());
  }
  state.counters["children_per_second"] = dRate / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PanelOnTheExample)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

// Receives the probe's events in the loop's thread and notes how long each
// waited since it was posted.
class TLatencyProbe : public QObject {
 public:
  static inline const QEvent::Type kProbe = static_cast<QEvent::Type>(QEvent::registerEventType());
  struct TProbeEvent : QEvent {
    explicit TProbeEvent(Clock::time_point sent) : QEvent(kProbe), mSent(sent) {}
    Clock::time_point mSent;
  };
  bool event(QEvent* pEvent) override {
    if (pEvent->type() != kProbe) return QObject::event(pEvent);
    if (!mbRecording) return true;
    mDelays.push_back(std::chrono::duration<double, std::milli>(Clock::now() - static_cast<TProbeEvent*>(pEvent)->mSent).count());
    return true;
  }
  std::vector<double> mDelays;
  // Off once the measured time is up: closing the panel waits for the part
  // in flight, and what is delivered after the loop is not its latency.
  bool mbRecording = true;
};

void BM_InterfaceLatency(benchmark::State& state) {
  const int iThreads = static_cast<int>(state.range(0));
  constexpr std::chrono::milliseconds kRunTime{3000};
  if (SlowChildProblem().empty()) {
    state.SkipWithError("the generated problem could not be written");
    return;
  }
  std::vector<double> delays;
  double dChildMs = 0.0;
  for (auto _ : state) {
    TLatencyProbe probe;
    std::atomic<bool> bSending{false}, bStop{false};
    std::thread sender([&] {
      while (!bStop) {
        if (bSending) QCoreApplication::postEvent(&probe, new TLatencyProbe::TProbeEvent(Clock::now()));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    });
    const double dRate = PanelRate(SlowChildProblem(), iThreads, kRunTime, [&](TESMainWindow& rPanel) {
      // One child of the run's first parent, alone, for the child's time.
      const Clock::time_point start = Clock::now();
      TestNet.NetEval(rPanel.mParent.pop[0]->chr, rPanel.mES.nvars);
      dChildMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      bSending = true;
    }, [&] { probe.mbRecording = false; });
    bStop = true;
    sender.join();
    QCoreApplication::sendPostedEvents(&probe);
    if (dRate < 0.0) {
      state.SkipWithError("the panel did not run");
      return;
    }
    delays.insert(delays.end(), probe.mDelays.begin(), probe.mDelays.end());
    state.SetIterationTime(std::chrono::duration<double>(kRunTime).count());
  }
  if (delays.empty()) {
    state.SkipWithError("no event came through");
    return;
  }
  std::sort(delays.begin(), delays.end());
  auto at = [&delays](double dShare) { return delays[static_cast<std::size_t>(dShare * (delays.size() - 1))]; };
  state.counters["child_ms"] = dChildMs;
  state.counters["latency_median_ms"] = at(0.5);
  state.counters["latency_p99_ms"] = at(0.99);
  state.counters["latency_max_ms"] = delays.back();
  state.counters["events"] = static_cast<double>(delays.size());
}
BENCHMARK(BM_InterfaceLatency)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(4)
    ->Arg(8)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks(argc, argv); }
