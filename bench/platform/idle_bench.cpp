// Cost of the message loop per idle call: a main window whose IdleAction only
// counts, run for a fixed number of calls. Items per second is idle calls per
// second; its inverse is the loop's overhead on every step of the evolution.
#include <benchmark/benchmark.h>

#include <QByteArray>

#include "platform/application.h"
#include "platform/frame_window.h"

namespace {

class TCountingWindow : public TFrameWindow {
 public:
  explicit TCountingWindow(long calls) : TFrameWindow(nullptr, "idle"), mCalls(calls) {}
  bool IdleAction(long) override {
    if (++mDone == mCalls) CloseWindow();
    return true;
  }

 private:
  long mCalls;
  long mDone = 0;
};

class TCountingApp : public TApplication {
 public:
  explicit TCountingApp(long calls) : mCalls(calls) {}
  void InitMainWindow() override { SetMainWindow(new TCountingWindow(mCalls)); }

 private:
  long mCalls;
};

void IdleLoop(benchmark::State& state) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const long calls = state.range(0);
  for (auto _ : state) {
    TCountingApp app(calls);
    benchmark::DoNotOptimize(app.Run());
  }
  state.SetItemsProcessed(state.iterations() * calls);
}

}  // namespace

BENCHMARK(IdleLoop)->Arg(1000000)->Unit(benchmark::kMillisecond);
