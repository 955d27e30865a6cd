// The message loop: idle calls while nothing waits, input handled between
// them, repaints merged, and the end of the loop when the main window closes.
#include "platform/application.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "gui_test_support.h"
#include "platform/button.h"
#include "platform/dc.h"
#include "platform/frame_window.h"

namespace {

// Calls its hook on every idle call; button 5 sets clicked.
class TLoopWindow : public TFrameWindow {
 public:
  TLoopWindow() : TFrameWindow(nullptr, "loop") {
    button = new TButton(this, 5, "Go", 10, 10, 60, 25);
  }
  bool IdleAction(long count) override { return onIdle(count); }
  void Paint(TDC&, bool, TRect&) override { ++paints; }
  void CmGo() { clicked = true; }
  static const TResponseTable& ResponseTable() {
    static const TResponseTable table(&TFrameWindow::ResponseTable,
                                      {OnCommand<&TLoopWindow::CmGo>(5)});
    return table;
  }
  const TResponseTable& GetResponseTable() const override { return ResponseTable(); }

  std::function<bool(long)> onIdle;
  int paints = 0;
  bool clicked = false;
  TButton* button;
};

class TLoopApp : public TApplication {
 public:
  explicit TLoopApp(TLoopWindow* window) : mWindow(window) {}
  void InitMainWindow() override { SetMainWindow(mWindow); }

 private:
  TLoopWindow* mWindow;
};

TEST(MessageLoop, IdleCallsCountUpUntilTheMainWindowCloses) {
  auto* w = new TLoopWindow;
  std::vector<long> seen;
  w->onIdle = [&seen, w](long count) {
    seen.push_back(count);
    if (count == 999) w->CloseWindow();
    return true;
  };
  TLoopApp app(w);
  EXPECT_EQ(app.Run(), 0);
  // The loop deleted the window; no idle call came after the close.
  ASSERT_EQ(seen.size(), 1000u);
  for (long i = 0; i < 1000; ++i) ASSERT_EQ(seen[i], i);
}

TEST(MessageLoop, InputIsHandledWhileIdleCallsContinueAndRestartsTheCount) {
  auto* w = new TLoopWindow;
  std::vector<long> counts;
  bool clickedBeforeEnd = false;
  w->onIdle = [&, w](long count) {
    counts.push_back(count);
    if (count == 10 && !w->clicked) {
      QWidget* target = WidgetOf(*w->button);
      QPointF p(5, 5);
      QPointF global = target->mapToGlobal(p);
      QCoreApplication::postEvent(
          target, new QMouseEvent(QEvent::MouseButtonPress, p, global, Qt::LeftButton,
                                  Qt::LeftButton, Qt::NoModifier));
      QCoreApplication::postEvent(
          target, new QMouseEvent(QEvent::MouseButtonRelease, p, global, Qt::LeftButton,
                                  Qt::NoButton, Qt::NoModifier));
    }
    if (w->clicked && count == 3) {
      clickedBeforeEnd = true;
      w->CloseWindow();
    }
    return true;
  };
  TLoopApp app(w);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_TRUE(clickedBeforeEnd);
  // After the click the count started again from 0.
  ASSERT_GE(counts.size(), 15u);
  EXPECT_EQ(counts.back(), 3);
}

TEST(MessageLoop, RepaintsRequestedByManyIdleCallsMergeIntoFew) {
  auto* w = new TLoopWindow;
  int paintsAtEnd = 0;
  w->onIdle = [&, w](long count) {
    w->Invalidate(false);
    if (count == 100000) {
      paintsAtEnd = w->paints;
      w->CloseWindow();
    }
    return true;
  };
  TLoopApp app(w);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_GE(paintsAtEnd, 1);
  EXPECT_LT(paintsAtEnd, 1000);
}

// Notes that an event reached it.
class TEventSink : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() != QEvent::User) return QObject::event(e);
    delivered = true;
    return true;
  }
  bool delivered = false;
};

TEST(MessageLoop, LoopSleepsWhenIdleActionIsDoneAndWakesForEvents) {
  // Idle actions that are always done. A second thread watches the count
  // over a quiet stretch, which it must not disturb, then posts an event; the
  // idle call after that event closes the window.
  auto* w = new TLoopWindow;
  TEventSink sink;
  std::atomic<int> calls = 0;
  int atQuietStart = -1;
  int atQuietEnd = -1;
  std::thread watcher;
  w->onIdle = [&, w](long) {
    if (++calls == 1) {
      watcher = std::thread([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        atQuietStart = calls;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        atQuietEnd = calls;
        QCoreApplication::postEvent(&sink, new QEvent(QEvent::User));
      });
    }
    if (sink.delivered) w->CloseWindow();
    return false;
  };
  // A loop that never wakes fails here instead of hanging. The timer goes
  // with the test, so it cannot wake a later test's loop.
  QTimer rescue;
  rescue.setSingleShot(true);
  QObject::connect(&rescue, &QTimer::timeout, [w] { w->CloseWindow(); });
  rescue.start(5000);
  TLoopApp app(w);
  EXPECT_EQ(app.Run(), 0);
  watcher.join();
  ASSERT_GE(atQuietStart, 1);
  EXPECT_EQ(atQuietEnd, atQuietStart);
  EXPECT_TRUE(sink.delivered);
  EXPECT_EQ(calls, atQuietEnd + 1);
  EXPECT_EQ(TApplication::Current(), nullptr);
}

// How far the clock of the next test's loops is ahead of the steady clock.
TIdleClock::duration gClockAhead{};

TEST(MessageLoop, AnIdleActionIsWokenAtTheTimeItAskedForThoughNoEventComes) {
  // The first idle call asks to be woken and reports that it is done; the
  // loop must make the second call by itself, at the time asked for or
  // later, as its clock tells: moments already past or reached wake at
  // once, and of several requests the earliest counts. The last case runs
  // the loop on a clock an hour ahead of the steady clock, which the
  // requests are made from: by the loop's clock the half-hour wake time has
  // come, so the loop must not sleep for it.
  using std::chrono::milliseconds;
  using std::chrono::minutes;
  const struct {
    const char* name;
    std::vector<TIdleClock::duration> requests;  // from the steady clock's time at the first call
    TIdleClock::duration clockAhead;
  } cases[] = {
      {"past", {-milliseconds(5)}, {}},
      {"reached", {milliseconds(0)}, {}},
      {"soon", {milliseconds(30)}, {}},
      {"earliest of two", {minutes(60), milliseconds(30)}, {}},
      {"on a clock that is ahead", {minutes(30)}, minutes(60)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* w = new TLoopWindow;
    TLoopApp app(w);
    gClockAhead = c.clockAhead;
    app.SetClock([] { return TIdleClock::now() + gClockAhead; });
    int calls = 0;
    TIdleTime earliest = TIdleTime::max();
    TIdleTime secondCall{};
    w->onIdle = [&](long) {
      if (++calls == 1) {
        const TIdleTime now = TIdleClock::now();
        for (TIdleClock::duration request : c.requests) {
          TApplication::WakeIdleAt(now + request);
          earliest = std::min(earliest, now + request);
        }
      } else {
        secondCall = app.Now();
        w->CloseWindow();
      }
      return false;
    };
    // A loop that sleeps past the wake time is ended here and fails.
    QTimer rescue;
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, [w] { w->CloseWindow(); });
    rescue.start(5000);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(calls, 2);
    EXPECT_GE(secondCall, earliest);
  }
  TApplication::SetClock(TIdleClock::now);  // the clock outlives the application
}

TEST(MessageLoop, RunWithoutMainWindowFails) {
  TApplication app;
  EXPECT_EQ(app.Run(), 1);
}

}  // namespace
