// Menu items with keyboard shortcuts and separators: the menu bar shows
// them, a key press sends the item's command while the window is active,
// and the item's enabler decides at the time of the key press.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "korvan_resources.h"
#include "platform/frame_window.h"
#include "platform/resources.h"

namespace {

// These tests drive a window's menu through real Qt key events. The fixture installs a small menu
// resource, TShortcutWindow assigns that menu by number in its constructor, and its command
// handlers append their ids to calls, so the list shows which commands arrived and in what order.
// The resource therefore has to be installed before a window is constructed, and the window has to
// be active before a key is pressed.
enum : unsigned { CM_GO = 301, CM_SAVE = 302, CM_PLAIN = 303 };

// Kept at namespace scope because the fixture installs it by address. The separator takes a place
// of its own in the popup, so Save is at index 2 there.
const std::vector<TMenuResource> kMenus = {
    {7,
     nullptr,
     {{"&Run",
       {{"&Go", CM_GO, "F5"}, kMenuSeparator, {"&Save", CM_SAVE, "Ctrl+Shift+S"}, {"&Plain", CM_PLAIN}}}}},
};

class TShortcutWindow : public TFrameWindow {
 public:
  TShortcutWindow() : TFrameWindow(nullptr, "shortcuts") { AssignMenu(7); }
  void CmGo() { calls.push_back(CM_GO); }
  void CmSave() { calls.push_back(CM_SAVE); }
  void CmPlain() { calls.push_back(CM_PLAIN); }
  // Reads the flag each time it is asked, so a test can change the answer between two key presses.
  void CeSave(TCommandEnabler& ce) { ce.Enable(saveEnabled); }

  static const TResponseTable& ResponseTable() {
    static const TResponseTable table(&TFrameWindow::ResponseTable,
                                      {OnCommand<&TShortcutWindow::CmGo>(CM_GO),
                                       OnCommand<&TShortcutWindow::CmSave>(CM_SAVE),
                                       OnCommand<&TShortcutWindow::CmPlain>(CM_PLAIN),
                                       OnCommandEnable<&TShortcutWindow::CeSave>(CM_SAVE)});
    return table;
  }
  const TResponseTable& GetResponseTable() const override { return ResponseTable(); }

  std::vector<unsigned> calls;
  bool saveEnabled = true;
};

// The test's own menu resource, and Korvan's again afterwards.
class MenuShortcuts : public ::testing::Test {
 protected:
  void SetUp() override { InstallResources({&kMenus, nullptr, nullptr}); }
  void TearDown() override { InstallKorvanResources(); }

  // A created window that is the active one, as a user's click makes it.
  void Show(TShortcutWindow& w) {
    ASSERT_TRUE(w.Create());
    Activate(w);
  }
  void Activate(TShortcutWindow& w) {
    QWidget* frame = WidgetOf(w);
    frame->activateWindow();
    // Activation is completed by the window system some time after the request, and a shortcut of
    // an inactive window does not fire.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
  }
  void Press(TShortcutWindow& w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(WidgetOf(w), key, modifiers);
    ProcessEvents();
  }
};

TEST_F(MenuShortcuts, TheMenuShowsSeparatorsAndShortcuts) {
  TShortcutWindow w;
  Show(w);
  QMenuBar* bar = MenuBarOf(w);
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->actions().size(), 1);
  std::vector<std::string> shown;
  for (QAction* item : bar->actions()[0]->menu()->actions()) {
    const std::string text = item->text().toStdString() + "|" + item->shortcut().toString().toStdString();
    shown.push_back(item->isSeparator() ? "-" : text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"&Go|F5", "-", "&Save|Ctrl+Shift+S", "&Plain|"}));
  EXPECT_EQ(w.MenuItemShortcut(CM_GO), "F5");
  EXPECT_EQ(w.MenuItemShortcut(CM_PLAIN), "");
}

TEST_F(MenuShortcuts, AShortcutKeySendsItsCommandAsChoosingTheItemDoes) {
  TShortcutWindow w;
  Show(w);
  Press(w, Qt::Key_F5);
  Press(w, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  // Ctrl+S lacks the Shift of Save's shortcut, so it must leave no entry: the list below has three
  // ids for four attempts.
  Press(w, Qt::Key_S, Qt::ControlModifier);  // no item has it
  EXPECT_TRUE(w.ChooseMenuItem(CM_PLAIN));
  EXPECT_EQ(w.calls, (std::vector<unsigned>{CM_GO, CM_SAVE, CM_PLAIN}));
}

TEST_F(MenuShortcuts, TheEnablerDecidesAtTheKeyPressNotWhenThePopupLastShowed) {
  TShortcutWindow w;
  Show(w);
  QMenu* popup = MenuBarOf(w)->actions()[0]->menu();
  // The popup opens while Save is not available, and closes.
  w.saveEnabled = false;
  popup->popup(QPoint(0, 0));
  ProcessEvents();
  EXPECT_FALSE(popup->actions()[2]->isEnabled()) << "shown greyed";
  popup->close();
  ProcessEvents();
  // An open popup may have taken the activation, which the shortcut needs.
  Activate(w);
  Press(w, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(w.calls.empty()) << "not available: nothing sent";
  EXPECT_FALSE(w.ChooseMenuItem(CM_SAVE));

  // The popup is not opened again, so its item was last shown greyed. The key press gets through
  // because the enabler is asked anew.
  w.saveEnabled = true;
  Press(w, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(w.calls, std::vector<unsigned>{CM_SAVE});
}

}  // namespace
