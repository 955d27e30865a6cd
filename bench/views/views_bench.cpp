// The network view's speed, in one program:
// - the paint of a 16-64-16 network (2,048 weights) in a visible view;
// - epochs per second on the 8-3-8 encoder with the backprop window open on
//   a view, driven by the real message loop under the control panel (run
//   paused, the view repainting as the loop lets it), against the epoch
//   alone (Network::BackProp on the same weights, kept within the same
//   bounds). The closing line gives
//   the window's rate as a fraction of the epoch's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>

#include "backprop_window.h"
#include "darrow_app.h"
#include "main_window.h"
#include "network_section.h"
#include "network_view.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::string kExamples = KORVAN_EXAMPLES_DIR;
const std::string kConfig = kExamples + "/default.cfg";
constexpr std::chrono::milliseconds kWindowRunTime{1500};

Network ReadSection(const std::string& text, const std::string& folder) {
  Network nn;
  std::istringstream in(text);
  ReadNetworkSection(in, nn, folder);
  return nn;
}

// A view's inputs: the network, a chromosome of weights in -1 ... 1 and one
// step size per weight, and a descriptor with bounds -1 ... 1.
struct ViewInputs {
  Network network;
  Chromosome chromosome;
  ParamInfo info;
  Parameter param;
  explicit ViewInputs(Network nn) : network(std::move(nn)), chromosome(2 * network.NumWeights()) {
    const int n = network.NumWeights();
    info.InitPInfo(n);
    for (int i = 0; i < n; ++i) info.SetValues(i, 16, -1.0, 1.0);
    param.pinfo = info.pinfo;
    param.SetNumParameters(n);
    for (int i = 0; i < 2 * n; ++i) chromosome.chr[i] = std::sin(0.7 * i + 0.3);
  }
  ~ViewInputs() { param.pinfo = nullptr; }
};

ViewInputs Encoder() {
  return ViewInputs(ReadSection("#########\n#Network#\n1\nLearnRate 0.5\nMomentum 0.5\n\nTestFile encoder838.ts\n"
                                "Input Linear 8\nHidden Sigmoid 3 \nOutput Sigmoid 8\n",
                                kExamples));
}

// --- Paint -------------------------------------------------------------------

void BM_Paint16x64x16(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "korvan-bench-views";
  std::filesystem::create_directories(folder);
  {
    std::ofstream set(folder / "wide.ts");
    set << "wide\n4\n16\n16\n";
    for (int s = 0; s < 4; ++s) {
      for (int i = 0; i < 32; ++i) set << ((i + s) % 3 == 0 ? 1 : 0) << ' ';
      set << '\n';
    }
  }
  ViewInputs inputs(ReadSection("#########\n#Network#\n1\nLearnRate 0.1\nMomentum 0.5\n\nTestFile wide.ts\n"
                                "Input Linear 16\nHidden Sigmoid 64 \nOutput Sigmoid 16\n",
                                folder.string()));
  if (inputs.network.NumWeights() != 2048) {
    state.SkipWithError("the 16-64-16 network did not load");
    return;
  }
  auto* pView = new TKorvanWindow(nullptr, &inputs.network, &inputs.chromosome, &inputs.param);
  pView->Attr.W = static_cast<int>(state.range(0));
  pView->Attr.H = static_cast<int>(state.range(1));
  pView->Create();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    pView->Invalidate(true);
    pView->UpdateWindow();
  }
  delete pView;
  std::filesystem::remove_all(folder);
}
// The view's own size and a large window.
BENCHMARK(BM_Paint16x64x16)->Args({275, 325})->Args({800, 600})->Unit(benchmark::kMillisecond)->MinTime(1.0);

// --- Backpropagation ---------------------------------------------------------

struct WindowMeasurement {
  long long llEpochs = 0;
  double dSeconds = 0.0;
  bool bStarted = false;
};

// The panel (paused) opens a view of the encoder with its backprop window at
// the first idle call and closes itself after a fixed time in the loop.
class TTimedPanel : public TESMainWindow {
 public:
  TTimedPanel(WindowMeasurement& rResult)
      : TESMainWindow(kPanelCaption, kConfig.c_str()), mrResult(rResult), mInputs(Encoder()) {}

  bool IdleAction(long lIdleCount) override {
    if (!mrResult.bStarted) {
      mrResult.bStarted = true;
      mpView = new TKorvanWindow(this, &mInputs.network, &mInputs.chromosome, &mInputs.param);
      mpView->Create();
      mpView->CmNetworkBackProp();
      mStart = Clock::now();
    }
    const bool bMore = TESMainWindow::IdleAction(lIdleCount);
    if ((++mlCalls & 63) == 0 && Clock::now() - mStart >= kWindowRunTime) {
      mrResult.dSeconds = std::chrono::duration<double>(Clock::now() - mStart).count();
      mrResult.llEpochs = mpView->BackpropWindow() != nullptr ? mpView->BackpropWindow()->Iteration() : 0;
      TApplication::Current()->MainWindowClosing();
    }
    return bMore;
  }

 private:
  WindowMeasurement& mrResult;
  ViewInputs mInputs;
  TKorvanWindow* mpView = nullptr;
  Clock::time_point mStart;
  long mlCalls = 0;
};

class TTimedApp : public TApplication {
 public:
  explicit TTimedApp(WindowMeasurement& rResult) : mrResult(rResult) {}
  void InitMainWindow() override {
    auto* pPanel = new TTimedPanel(mrResult);
    if (pPanel->ConfigUsable())
      SetMainWindow(pPanel);
    else
      delete pPanel;
  }

 private:
  WindowMeasurement& mrResult;
};

void BM_BackpropWindow(benchmark::State& state) {
  long long llEpochs = 0;
  double dSeconds = 0.0;
  for (auto _ : state) {
    TestNet = Network();
    WindowMeasurement result;
    TTimedApp app(result);
    if (app.Run() != 0 || result.dSeconds <= 0.0 || result.llEpochs <= 0) {
      state.SkipWithError("the backprop window did not run");
      return;
    }
    llEpochs += result.llEpochs;
    dSeconds += result.dSeconds;
    state.SetIterationTime(result.dSeconds);
  }
  state.counters["epochs_per_second"] = static_cast<double>(llEpochs) / dSeconds;
}
BENCHMARK(BM_BackpropWindow)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_BackPropAlone(benchmark::State& state) {
  ViewInputs inputs = Encoder();
  const int n = inputs.network.NumWeights();
  std::vector<double> weights(inputs.chromosome.chr, inputs.chromosome.chr + n);
  long long llEpochs = 0;
  const Clock::time_point start = Clock::now();
  // The weights stay within the bounds as the view keeps them, so that both
  // train along the same path (saturated nodes make an epoch cheaper).
  for (auto _ : state) {
    benchmark::DoNotOptimize(inputs.network.BackProp(weights.data(), n));
    for (double& w : weights) w = std::clamp(w, -1.0, 1.0);
    ++llEpochs;
  }
  const double dSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  state.counters["epochs_per_second"] = static_cast<double>(llEpochs) / dSeconds;
}
BENCHMARK(BM_BackPropAlone)->MinTime(1.5);

class TRateReporter : public benchmark::ConsoleReporter {
 public:
  TRateReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      auto it = run.counters.find("epochs_per_second");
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
  const double dWindow = reporter.mRates["BM_BackpropWindow"];
  const double dAlone = reporter.mRates["BM_BackPropAlone"];
  if (dWindow > 0.0 && dAlone > 0.0)
    std::printf("epochs per second: backprop window %.0f, BackProp alone %.0f, ratio %.3f\n", dWindow, dAlone,
                dWindow / dAlone);
  return 0;
}
