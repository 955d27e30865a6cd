// TApplication: the message loop with idle processing.
//
// Run() calls InitMainWindow(), creates the main window and loops until the
// main window closes. Each turn of the loop lets Qt deliver the input and
// paints that are waiting, then calls the main window's IdleAction() again and
// again, with a growing count, for a time slice of a few milliseconds or until
// it returns false; the count restarts at 0 after user input. When IdleAction
// returns false the loop sleeps until the next event, or, when an idle action
// asked for it with WakeIdleAt(), until that moment at the latest. An idle
// call therefore costs one clock reading on top of the action itself, input
// waits at most one slice (plus the idle call that is running), and repaints
// requested during a slice are merged into one paint per window.
#pragma once

#include <chrono>
#include <memory>
#include <optional>

struct TApplicationImpl;
class TFrameWindow;
class TWindow;

// Module handles are accepted where constructors take them, and not used.
class TModule {};

// The clock of the message loop (idle slices and wake times) and of the
// windows' repaint pacing.
using TIdleClock = std::chrono::steady_clock;
using TIdleTime = TIdleClock::time_point;

class TApplication {
 public:
  // name, when given, is the program's name and the name of its desktop
  // entry (name.desktop), by which the desktop tells its windows apart.
  explicit TApplication(const char* name = nullptr, TModule* module = nullptr);
  virtual ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Builds the main window; the default builds none.
  virtual void InitMainWindow();
  // Runs the message loop; returns 0 after the main window closed, 1 when
  // InitMainWindow made no main window or it could not be created.
  int Run();

  void SetMainWindow(TFrameWindow* window) { mMainWindow = window; }
  TFrameWindow* GetMainWindow() const { return mMainWindow; }
  // The application whose loop is running, or null.
  static TApplication* Current();

  // For an idle action that has nothing to do until a known moment (the
  // next generation of a paced run, the next frame of a window): it calls
  // WakeIdleAt(when) and returns false. The loop then sleeps until the next
  // event or until its clock reaches when, whichever comes first, and calls
  // IdleAction again; it does not sleep at all when the clock is already
  // there. Of the requests made since the loop last slept the earliest
  // counts; a sleep uses it up. Without a running loop nothing happens.
  static void WakeIdleAt(TIdleTime when);
  // For an idle action that waits for work on another thread (the panel's
  // batch of children): the thread calls this when the work is done, and
  // the loop, also when it sleeps, makes its next idle calls at once. Safe
  // to call from any thread while the toolkit's application exists; no
  // polling, so an idle action may return false while it waits.
  static void WakeIdleFromAnyThread();
  // The program's clock, read by the loop and by the windows that pace
  // their repaints (TWindow::SetMinPaintInterval, the lineage windows); by
  // default the steady clock. A test may give its own, so that it decides
  // when a requested moment has come: the loop then sleeps for the
  // difference between that moment and the clock's time, and a held-back
  // repaint waits until the clock says its interval has passed. It stays
  // set after the application ends; a test sets TIdleClock::now back. A
  // plain function, since the loop reads it at every idle call.
  using TClockFunction = TIdleTime (*)();
  static void SetClock(TClockFunction clock);
  static TIdleTime Now();

  // Called by windows: the main window was asked to close, or was deleted.
  void MainWindowClosing() { mQuit = true; }
  void WindowDestroyed(TWindow* window);

 private:
  void MessageLoop();
  // Waits for the next event, or until the requested wake time.
  void Sleep();

  // The toolkit's application object and input watch (platform/src).
  std::unique_ptr<TApplicationImpl> mImpl;
  TFrameWindow* mMainWindow = nullptr;
  bool mQuit = false;
  // Length of one run of idle calls between two looks at the event queue.
  const std::chrono::microseconds mIdleSlice{4000};
  std::optional<TIdleTime> mWakeAt;  // the earliest request since the last sleep
};
