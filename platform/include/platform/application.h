// TApplication: the message loop with idle processing.
//
// Run() calls InitMainWindow(), creates the main window and loops until the
// main window closes. Each turn of the loop lets Qt deliver the input and
// paints that are waiting, then calls the main window's IdleAction() again and
// again, with a growing count, for a time slice of a few milliseconds or until
// it returns false; the count restarts at 0 after user input. When IdleAction
// returns false the loop sleeps until the next event. An idle call therefore
// costs one clock reading on top of the action itself, input waits at most one
// slice (plus the idle call that is running), and repaints requested during a
// slice are merged into one paint per window.
#pragma once

#include <chrono>
#include <memory>

struct TApplicationImpl;
class TFrameWindow;
class TWindow;

// Module handles are accepted where constructors take them, and not used.
class TModule {};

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

  // Length of one run of idle calls between two looks at the event queue.
  void SetIdleSlice(std::chrono::microseconds slice) { mIdleSlice = slice; }

  // Called by windows: the main window was asked to close, or was deleted.
  void MainWindowClosing() { mQuit = true; }
  void WindowDestroyed(TWindow* window);

 private:
  void MessageLoop();

  // The toolkit's application object and input watch (platform/src).
  std::unique_ptr<TApplicationImpl> mImpl;
  TFrameWindow* mMainWindow = nullptr;
  bool mQuit = false;
  std::chrono::microseconds mIdleSlice{4000};
};
