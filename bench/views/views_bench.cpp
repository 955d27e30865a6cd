// The network view's speed, in one program:
// - the paint of a 16-64-16 network (2,048 weights) in a visible view;
// - epochs per second on the 8-3-8 encoder with the backprop window open on
//   a view, driven by the real message loop under the control panel (run
//   paused, the view repainting as the loop lets it), against the epoch
//   alone (Network::BackProp on the same weights from the same start, kept
//   within the same bounds, as many epochs); the ratio counter gives the
//   window's rate as a fraction of the epoch's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "backprop_window.h"
#include "network_section.h"
#include "network_view.h"
#include "offscreen_benchmarks.h"
#include "timed_panel.h"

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
};

// The panel (paused) opens a view of the encoder with its backprop window at
// the first idle call.
class TBackpropPanel : public TTimedPanel {
 public:
  explicit TBackpropPanel(WindowMeasurement& rResult)
      : TTimedPanel(kConfig.c_str(), kWindowRunTime), mrResult(rResult), mInputs(Encoder()) {}

 protected:
  void Begin() override {
    mpView = new TKorvanWindow(this, &mInputs.network, &mInputs.chromosome, &mInputs.param);
    mpView->Create();
    mpView->CmNetworkBackProp();
  }
  void End(double dSeconds) override {
    mrResult.dSeconds = dSeconds;
    mrResult.llEpochs = mpView->BackpropWindow() != nullptr ? mpView->BackpropWindow()->Iteration() : 0;
  }

 private:
  WindowMeasurement& mrResult;
  ViewInputs mInputs;
  TKorvanWindow* mpView = nullptr;
};

// Epochs per second of BackProp alone over as many epochs as the window
// managed, from the same start, the weights kept within the same bounds:
// both train along the same path (saturated nodes make an epoch cheaper).
double AloneEpochsPerSecond(long long llEpochs) {
  ViewInputs inputs = Encoder();
  const int n = inputs.network.NumWeights();
  std::vector<double> weights(inputs.chromosome.chr, inputs.chromosome.chr + n);
  const Clock::time_point start = Clock::now();
  for (long long e = 0; e < llEpochs; ++e) {
    benchmark::DoNotOptimize(inputs.network.BackProp(weights.data(), n));
    for (double& w : weights) w = std::clamp(w, -1.0, 1.0);
  }
  return static_cast<double>(llEpochs) / std::chrono::duration<double>(Clock::now() - start).count();
}

// Each iteration runs the window, then the epochs alone right after it, so
// that both see the same machine.
void BM_BackpropWindowAgainstAlone(benchmark::State& state) {
  double dWindow = 0.0;
  double dAlone = 0.0;
  for (auto _ : state) {
    TestNet = Network();
    WindowMeasurement result;
    TPanelApp app([&] { return new TBackpropPanel(result); });
    if (app.Run() != 0 || result.dSeconds <= 0.0 || result.llEpochs <= 0) {
      state.SkipWithError("the backprop window did not run");
      return;
    }
    dWindow += static_cast<double>(result.llEpochs) / result.dSeconds;
    dAlone += AloneEpochsPerSecond(result.llEpochs);
    state.SetIterationTime(result.dSeconds);
  }
  const double dRuns = static_cast<double>(state.iterations());
  state.counters["window_epochs_per_second"] = dWindow / dRuns;
  state.counters["alone_epochs_per_second"] = dAlone / dRuns;
  state.counters["ratio"] = dWindow / dAlone;
}
BENCHMARK(BM_BackpropWindowAgainstAlone)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks(argc, argv); }
