// The control panel driven by the real message loop for a measured time:
// what the benchmarks of the visible program share.
#pragma once

#include <chrono>
#include <functional>
#include <utility>

#include "darrow_app.h"
#include "evolution_run.h"
#include "main_window.h"
#include "platform/application.h"

// Children produced since the run was reset: those of the completed
// generations and those of the generation in progress.
inline long long ChildrenSoFar(const EvolutionRun& rRun) {
  const bool bInGeneration = rRun.mGenerationState >= START && rRun.mGenerationState <= SAVE;
  return static_cast<long long>(rRun.mES.generation) * rRun.mES.lambda +
         (bInGeneration ? rRun.miChildrenGenerated : 0);
}

// The panel on a configuration; at its first idle call it calls Begin()
// and starts the clock, and once the run time has passed in the message
// loop it calls End() with the seconds passed and closes itself.
class TTimedPanel : public TESMainWindow {
 public:
  using Clock = std::chrono::steady_clock;

  TTimedPanel(const char* pConfig, std::chrono::milliseconds runTime)
      : TESMainWindow(kPanelCaption, pConfig), mRunTime(runTime) {}

  bool IdleAction(long lIdleCount) override {
    if (!mbStarted) {
      mbStarted = true;
      Begin();
      mStart = Clock::now();
    }
    const bool bMore = TESMainWindow::IdleAction(lIdleCount);
    // The clock is read only now and then, so that the measurement itself
    // does not slow the panel.
    if ((++mlCalls & 63) == 0 && Clock::now() - mStart >= mRunTime) {
      End(std::chrono::duration<double>(Clock::now() - mStart).count());
      TApplication::Current()->MainWindowClosing();
    }
    return bMore;
  }

 protected:
  virtual void Begin() = 0;
  virtual void End(double dSeconds) = 0;

 private:
  std::chrono::milliseconds mRunTime;
  bool mbStarted = false;
  Clock::time_point mStart;
  long mlCalls = 0;
};

// An application whose main window is the panel that pMake builds, or none
// when the panel's configuration is unusable (Run() then returns 1).
class TPanelApp : public TApplication {
 public:
  explicit TPanelApp(std::function<TESMainWindow*()> pMake) : mpMake(std::move(pMake)) {}
  void InitMainWindow() override {
    TESMainWindow* pPanel = mpMake();
    if (pPanel->ConfigUsable())
      SetMainWindow(pPanel);
    else
      delete pPanel;
  }

 private:
  std::function<TESMainWindow*()> mpMake;
};
