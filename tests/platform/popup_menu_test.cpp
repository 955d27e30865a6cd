// Context menus: right-button messages, TPopupMenu's items and enablers,
// the choice sent as a command; and the minimum paint interval of windows
// invalidated more often than a screen refreshes.
#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <vector>

#include "gui_test_support.h"
#include "held_clock.h"
#include "platform/dc.h"
#include "platform/frame_window.h"
#include "platform/modal_answer.h"
#include "platform/popup_menu.h"

namespace {

// Menus are tested here without a user: AnswerNextModal queues a function that receives the
// request made by TrackPopupMenu and replies with the id to choose. The owner window's response
// table then decides whether that id is available, and the handlers log what was sent. The later
// tests count Paint calls while a held clock decides when the minimum interval has passed.
enum : unsigned { kOpen = 41, kDisabled = 42, kUnhandled = 43, kGreyed = 44 };

// Handles kOpen and kGreyed, disables kDisabled, knows nothing of
// kUnhandled; records right-button messages and commands.
class TMenuOwner : public TFrameWindow {
 public:
  TMenuOwner() : TFrameWindow(nullptr, "menu owner") {
    Attr.W = 200;
    Attr.H = 150;
  }
  void CmOpen() { commands.push_back(kOpen); }
  void CmGreyed() { commands.push_back(kGreyed); }
  // Has a handler although it must not run: the refusal then comes from the enabler and not from a
  // missing handler.
  void CmDisabled() { commands.push_back(kDisabled); }
  void CeDisabled(TCommandEnabler& ce) { ce.Enable(false); }
  void EvRButtonDown(unsigned modKeys, TPoint& point) { buttons.push_back({WM_RBUTTONDOWN, modKeys, point}); }
  void EvRButtonUp(unsigned modKeys, TPoint& point) { buttons.push_back({WM_RBUTTONUP, modKeys, point}); }
  void Paint(TDC&, bool, TRect&) override { ++paints; }

  static const TResponseTable& ResponseTable() {
    static const TResponseTable table(&TFrameWindow::ResponseTable,
                                      {
                                          OnCommand<&TMenuOwner::CmOpen>(kOpen),
                                          OnCommand<&TMenuOwner::CmGreyed>(kGreyed),
                                          OnCommand<&TMenuOwner::CmDisabled>(kDisabled),
                                          OnCommandEnable<&TMenuOwner::CeDisabled>(kDisabled),
                                          OnRButtonDown<&TMenuOwner::EvRButtonDown>(),
                                          OnRButtonUp<&TMenuOwner::EvRButtonUp>(),
                                      });
    return table;
  }
  const TResponseTable& GetResponseTable() const override { return ResponseTable(); }

  struct Button {
    unsigned message;
    unsigned modKeys;
    TPoint point;
  };
  std::vector<unsigned> commands;
  std::vector<Button> buttons;
  int paints = 0;
};

// Four items to choose from plus a separator, so the menu counts 5 entries while the request for
// an answer lists 4.
TPopupMenu FourItems() {
  TPopupMenu menu;
  menu.AppendMenu(MF_STRING, kOpen, "Open...");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, kDisabled, "Disabled");
  menu.AppendMenu(MF_STRING, kUnhandled, "Unhandled");
  // This id has a handler and no enabler, so the grey flag alone makes it unavailable.
  menu.AppendMenu(MF_STRING | MF_GRAYED, kGreyed, "Greyed");
  return menu;
}

class PopupMenuTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearModalAnswers(); }
  void TearDown() override {
    // An answer left over means that a menu expected to ask never did. Clearing afterwards keeps
    // it from answering a menu of the next test.
    EXPECT_EQ(PendingModalAnswers(), 0u);
    ClearModalAnswers();
  }
};

TEST_F(PopupMenuTest, RightButtonReachesItsHandlersWithThePoint) {
  TMenuOwner w;
  ASSERT_TRUE(w.Create());
  SendMouse(w, QEvent::MouseButtonPress, {30, 40}, Qt::RightButton, Qt::RightButton);
  // On release the button is already up, so the set of held buttons is empty. That is why
  // MK_RBUTTON is checked for the press alone.
  SendMouse(w, QEvent::MouseButtonRelease, {30, 40}, Qt::RightButton, Qt::NoButton);
  ASSERT_EQ(w.buttons.size(), 2u);
  EXPECT_EQ(w.buttons[0].message, WM_RBUTTONDOWN);
  EXPECT_EQ(w.buttons[0].modKeys & MK_RBUTTON, MK_RBUTTON);
  EXPECT_EQ(w.buttons[1].message, WM_RBUTTONUP);
  EXPECT_EQ(w.buttons[1].point, TPoint(30, 40));
  // The left button stays with its own messages.
  Click(w, {30, 40});
  EXPECT_EQ(w.buttons.size(), 2u);
}

TEST_F(PopupMenuTest, ShowsItemsAsTheEnablersSayWithoutSeparators) {
  TMenuOwner w;
  ASSERT_TRUE(w.Create());
  TModalRequest seen;
  AnswerNextModal([&seen](const TModalRequest& r) {
    seen = r;
    // Replying 0 chooses nothing, so the menu can be inspected without a command being sent.
    return TModalReply{0, ""};
  });
  TPopupMenu menu = FourItems();
  EXPECT_EQ(menu.GetMenuItemCount(), 5);
  EXPECT_EQ(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, {5, 5}, 0, w), 0);
  EXPECT_EQ(seen.kind, TModalKind::PopupMenu);
  // Must stop the test on failure, as the loop below indexes four items.
  ASSERT_EQ(seen.menuItems.size(), 4u);
  const struct {
    const char* text;
    unsigned id;
    bool enabled;
  } expected[] = {
      {"Open...", kOpen, true},
      {"Disabled", kDisabled, false},
      {"Unhandled", kUnhandled, false},
      {"Greyed", kGreyed, false},
  };
  for (std::size_t i = 0; i < 4; i++) {
    EXPECT_EQ(seen.menuItems[i].text, expected[i].text);
    EXPECT_EQ(seen.menuItems[i].id, expected[i].id);
    EXPECT_EQ(seen.menuItems[i].enabled, expected[i].enabled) << expected[i].text;
  }
  EXPECT_TRUE(w.commands.empty());
}

TEST_F(PopupMenuTest, OnlyAnAvailableChoiceIsSentOrReturned) {
  // The first two rows choose the same item: both return 41, but with TPM_RETURNCMD the caller
  // gets the id and the owner gets no command. The id 99 is not in the menu and 0 stands for no
  // choice; both give 0, as the unavailable items do.
  const struct {
    int iChoice;
    unsigned flags;
    int iReturned;
    bool bSent;
  } cases[] = {
      {kOpen, TPM_LEFTALIGN, kOpen, true},
      {kOpen, TPM_RETURNCMD, kOpen, false},
      {kDisabled, TPM_LEFTALIGN, 0, false},
      {kUnhandled, TPM_LEFTALIGN, 0, false},
      {kGreyed, TPM_LEFTALIGN, 0, false},
      {99, TPM_LEFTALIGN, 0, false},
      {0, TPM_LEFTALIGN, 0, false},
  };
  for (const auto& c : cases) {
    // A new window for each case, so that commands starts out empty.
    TMenuOwner w;
    ASSERT_TRUE(w.Create());
    const int iChoice = c.iChoice;
    AnswerNextModal([iChoice](const TModalRequest&) { return TModalReply{iChoice, ""}; });
    TPopupMenu menu = FourItems();
    EXPECT_EQ(menu.TrackPopupMenu(c.flags, {5, 5}, 0, w), c.iReturned) << "choice " << c.iChoice;
    EXPECT_EQ(w.commands, c.bSent ? std::vector<unsigned>{kOpen} : std::vector<unsigned>{})
        << "choice " << c.iChoice;
  }
}

TEST_F(PopupMenuTest, WithoutAnAnswerNothingIsChosen) {
  TMenuOwner w;
  ASSERT_TRUE(w.Create());
  TPopupMenu menu = FourItems();
  EXPECT_EQ(menu.TrackPopupMenu(TPM_LEFTALIGN, {5, 5}, 0, w), 0);
  EXPECT_TRUE(w.commands.empty());
}

TEST(MinPaintInterval, RepaintsComeAtMostOncePerIntervalAndUpdateWindowIsNotHeldBack) {
  // Time stands still until Advance is called, so a slow machine cannot let the 20 ms pass by
  // itself.
  THeldClock clock;
  constexpr std::chrono::milliseconds kInterval(20);
  TMenuOwner w;
  w.SetMinPaintInterval(kInterval);
  ASSERT_TRUE(w.Create());
  w.UpdateWindow();
  ProcessEvents();
  // Taken as a baseline, since the number of paints during creation does not matter here.
  const int iAfterFirst = w.paints;

  // Invalidated right after a paint: Qt is not asked yet, and the marks
  // made meanwhile wait for one paint, also when the window looks at the
  // clock again before the interval has passed.
  w.Invalidate(false);
  ProcessEvents();
  w.Invalidate(false);
  // Waiting for a further reading shows that the window did look at the clock and still held the
  // paint back. Without it, an unchanged count could just mean that nobody had looked yet. The
  // 5000 ms are an upper limit, not a delay.
  const long lReadings = clock.Readings();
  ASSERT_TRUE(QTest::qWaitFor([&] { return clock.Readings() > lReadings; }, 5000));
  ProcessEvents();
  EXPECT_EQ(w.paints, iAfterFirst);

  // Once the clock has passed the interval the next look repaints, once.
  clock.Advance(kInterval);
  // The repaint comes from the window's own later look, so it has to be waited for. The events
  // processed afterwards would reveal a second paint for the second mark.
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.paints > iAfterFirst; }, 5000));
  ProcessEvents();
  EXPECT_EQ(w.paints, iAfterFirst + 1);

  // A mark made after the interval is painted at the next look at the queue.
  clock.Advance(kInterval);
  w.Invalidate(false);
  ProcessEvents();
  EXPECT_EQ(w.paints, iAfterFirst + 2);

  // The clock has not moved since the last paint, so this mark would have to wait; UpdateWindow
  // paints it at once, without the event queue.
  w.Invalidate(false);
  w.UpdateWindow();
  EXPECT_EQ(w.paints, iAfterFirst + 3);
}

TEST(MinPaintInterval, WithoutAnIntervalEveryLookAtTheQueueRepaints) {
  TMenuOwner w;
  ASSERT_TRUE(w.Create());
  ProcessEvents();
  // Counts are relative to the paints of creation: with 1 paint before, the three rounds must give
  // 2, 3 and 4.
  const int iBefore = w.paints;
  for (int i = 1; i <= 3; i++) {
    w.Invalidate(false);
    ProcessEvents();
    EXPECT_EQ(w.paints, iBefore + i);
  }
}

}  // namespace
