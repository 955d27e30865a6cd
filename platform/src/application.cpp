#include "platform/application.h"

#include <atomic>

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include "platform/frame_window.h"

namespace {

TApplication* gCurrent = nullptr;
TApplication::TClockFunction gClock = TIdleClock::now;
// Set by WakeIdleFromAnyThread; the loop looks at it after every delivery
// of events, so that a wake whose event was delivered before the loop
// decided to sleep is not lost.
std::atomic<bool> gWakeRequested{false};

int gArgc = 1;
char gProgramName[] = "korvan";
char* gArgv[] = {gProgramName, nullptr};

// Notes user input, which restarts the idle count.
class TInputWatch : public QObject {
 public:
  explicit TInputWatch(bool& seen) : mSeen(seen) {}
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseMove:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Wheel:
        mSeen = true;
        break;
      default:
        break;
    }
    return false;
  }

 private:
  bool& mSeen;
};

}  // namespace

struct TApplicationImpl {
  // Null when the program made its own QApplication before.
  std::unique_ptr<QApplication> ownedQt;
  std::unique_ptr<TInputWatch> inputWatch;
  bool inputSeen = false;
  // Ends a sleep at a requested wake time; its timeout is the event that
  // wakes the loop.
  QTimer wakeTimer;
};

TApplication::TApplication(const char* name, TModule*)
    : mImpl(std::make_unique<TApplicationImpl>()) {
  if (!QApplication::instance()) mImpl->ownedQt = std::make_unique<QApplication>(gArgc, gArgv);
  // The desktop matches the program's windows to its desktop entry by this
  // name (on Wayland there is no other way to tell).
  if (name && *name) {
    QGuiApplication::setApplicationName(QString::fromUtf8(name));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(name));
  }
}

TApplication::~TApplication() {
  if (gCurrent == this) gCurrent = nullptr;
}

TApplication* TApplication::Current() { return gCurrent; }

void TApplication::SetClock(TClockFunction clock) { gClock = clock; }

TIdleTime TApplication::Now() { return gClock(); }

void TApplication::InitMainWindow() {}

void TApplication::WakeIdleAt(TIdleTime when) {
  if (!gCurrent) return;
  if (!gCurrent->mWakeAt || when < *gCurrent->mWakeAt) gCurrent->mWakeAt = when;
}

void TApplication::WakeIdleFromAnyThread() {
  gWakeRequested.store(true);
  // The event only ends a sleep; the flag says what it meant.
  static const QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
  if (QCoreApplication* pQt = QCoreApplication::instance()) QCoreApplication::postEvent(pQt, new QEvent(kWakeEvent));
}

void TApplication::WindowDestroyed(TWindow* window) {
  if (window == mMainWindow) {
    mMainWindow = nullptr;
    mQuit = true;
  }
}

int TApplication::Run() {
  TApplication* previous = gCurrent;
  gCurrent = this;
  mQuit = false;
  InitMainWindow();
  int result = 1;
  if (mMainWindow && mMainWindow->Create()) {
    mImpl->inputWatch = std::make_unique<TInputWatch>(mImpl->inputSeen);
    QCoreApplication::instance()->installEventFilter(mImpl->inputWatch.get());
    MessageLoop();
    QCoreApplication::instance()->removeEventFilter(mImpl->inputWatch.get());
    result = 0;
  }
  // Children go with the main window; their widgets are released by Qt.
  delete mMainWindow;
  mMainWindow = nullptr;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  gCurrent = previous;
  return result;
}

void TApplication::MessageLoop() {
  long idleCount = 0;
  bool wantIdle = true;
  while (!mQuit) {
    // 1. Deliver the waiting input, posted events and paints.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (mQuit) break;
    if (mImpl->inputSeen) {
      mImpl->inputSeen = false;
      idleCount = 0;
      wantIdle = true;
    }
    if (gWakeRequested.exchange(false)) wantIdle = true;
    // 2. With nothing to do in idle time, sleep until something happens or
    //    a requested moment comes.
    if (!wantIdle) {
      Sleep();
      wantIdle = true;
      continue;
    }
    // 3. Idle calls for one time slice.
    const TIdleTime end = Now() + mIdleSlice;
    do {
      wantIdle = mMainWindow->IdleAction(idleCount++);
    } while (wantIdle && !mQuit && Now() < end);
  }
  mImpl->wakeTimer.stop();
  mWakeAt.reset();
}

void TApplication::Sleep() {
  const std::optional<TIdleTime> wakeAt = mWakeAt;
  mWakeAt.reset();
  if (wakeAt) {
    const TIdleTime now = Now();
    if (*wakeAt <= now) return;
    // Rounded up, so that the loop does not wake before the moment.
    mImpl->wakeTimer.setSingleShot(true);
    mImpl->wakeTimer.setTimerType(Qt::PreciseTimer);
    mImpl->wakeTimer.start(std::chrono::ceil<std::chrono::milliseconds>(*wakeAt - now));
  }
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  mImpl->wakeTimer.stop();
}
