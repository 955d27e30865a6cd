// Response tables: lookup order, chaining to the base table, child
// notifications, command enablers and the menus they drive.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "platform/frame_window.h"

namespace {

// The tests send commands, messages and notifications to a window and read from its log which
// handler ran. Lookup starts in the table returned by the virtual GetResponseTable, takes the
// first matching entry, and goes on to the base table if there is none: from TDerivedWindow to
// TBaseWindow to TFrameWindow. Enablers sit in the same tables and set the state of a
// TCommandEnabler, which in turn decides whether a menu item can be chosen. The handlers of both
// classes write to the one calls list, so its strings name the class as well as the command.
class TBaseWindow : public TFrameWindow {
 public:
  TBaseWindow() : TFrameWindow(nullptr, "base") {}
  void CmShared() { calls.push_back("base 101"); }
  void CmBaseOnly() { calls.push_back("base 103"); }
  void EvMouseMove(unsigned modKeys, TPoint& point) {
    calls.push_back("base move " + std::to_string(modKeys) + " " + std::to_string(point.x));
  }

  static const TResponseTable& ResponseTable() {
    // The base table is given as a function, so it is built when first asked for and does not
    // depend on the order in which static objects are initialised.
    static const TResponseTable table(&TFrameWindow::ResponseTable,
                                      {
                                          OnCommand<&TBaseWindow::CmShared>(101),
                                          OnCommand<&TBaseWindow::CmBaseOnly>(103),
                                          OnMouseMove<&TBaseWindow::EvMouseMove>(),
                                      });
    return table;
  }
  const TResponseTable& GetResponseTable() const override { return ResponseTable(); }

  std::vector<std::string> calls;
};

class TDerivedWindow : public TBaseWindow {
 public:
  // Not virtual: it merely hides the base method of that name. Which of the two runs for 101 is
  // settled by the table entry found first.
  void CmShared() { calls.push_back("derived 101"); }
  void CmFirst() { calls.push_back("first 102"); }
  void CmSecond() { calls.push_back("second 102"); }
  void EvChild(unsigned code) { calls.push_back("child " + std::to_string(code)); }
  void CeSave(TCommandEnabler& ce) { ce.Enable(mSaveEnabled); }
  void CeVolatility(TCommandEnabler& ce) {
    ce.SetCheck(mChecked ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
  }

  static const TResponseTable& ResponseTable() {
    // The order of entries matters: 102 is listed twice to show that the first one wins. 103 is
    // left out so that its lookup has to reach the base table.
    static const TResponseTable table(&TBaseWindow::ResponseTable,
                                      {
                                          OnCommand<&TDerivedWindow::CmShared>(101),
                                          OnCommand<&TDerivedWindow::CmFirst>(102),
                                          OnCommand<&TDerivedWindow::CmSecond>(102),
                                          OnChildNotifyAllCodes<&TDerivedWindow::EvChild>(216),
                                          OnCommandEnable<&TDerivedWindow::CeSave>(102),
                                          OnCommandEnable<&TDerivedWindow::CeVolatility>(105),
                                          OnCommand<&TDerivedWindow::CmShared>(105),
                                      });
    return table;
  }
  // Without this override the lookup would start at the base table and miss the entries above.
  const TResponseTable& GetResponseTable() const override { return ResponseTable(); }

  bool mSaveEnabled = false;
  bool mChecked = false;
};

TEST(ResponseTable, OwnEntriesComeFirstThenTheChainedTable) {
  struct Case {
    unsigned command;
    bool handled;
    // Null where no handler may run; the log must then stay empty.
    const char* call;
  };
  const Case cases[] = {
      {101, true, "derived 101"},  // the derived entry hides the base entry
      {102, true, "first 102"},    // the first of two matching entries wins
      {103, true, "base 103"},     // not in the derived table: found in the base
      {104, false, nullptr},       // in neither table
  };
  for (const Case& c : cases) {
    TDerivedWindow w;
    EXPECT_EQ(w.SendCommand(c.command), c.handled) << c.command;
    if (c.call)
      EXPECT_EQ(w.calls, std::vector<std::string>{c.call}) << c.command;
    else
      EXPECT_TRUE(w.calls.empty()) << c.command;
  }
}

TEST(ResponseTable, MessagesReachTheHandlerWithTheirArguments) {
  TDerivedWindow w;
  // The message is built by hand, so no created window is needed. The handler logs the keys and x:
  // MK_SHIFT is 4 and x is 7, giving "base move 4 7". The derived table has no entry for mouse
  // moves, so this one is found through the chain.
  TEventArgs move;
  move.message = WM_MOUSEMOVE;
  move.code = MK_SHIFT;
  move.point = TPoint(7, 9);
  EXPECT_TRUE(w.Dispatch(move));
  EXPECT_EQ(w.calls, std::vector<std::string>{"base move 4 7"});
}

TEST(ResponseTable, ChildEntryTakesEveryNotificationCodeOfThatChild) {
  TDerivedWindow w;
  TWindow child(nullptr);
  child.Attr.Id = 216;
  // The three codes are 5, 8 and 0. The click is among them to show that it also goes to the child
  // entry.
  for (unsigned code : {SB_THUMBTRACK, SB_ENDSCROLL, BN_CLICKED}) {
    TEventArgs note;
    note.message = WM_COMMAND;
    note.id = 216;
    note.code = code;
    note.child = &child;
    EXPECT_TRUE(w.Dispatch(note));
  }
  EXPECT_EQ(w.calls, (std::vector<std::string>{"child 5", "child 8", "child 0"}));
  // A menu command with the same number is not a notification of the child.
  EXPECT_FALSE(w.SendCommand(216));
}

TEST(ResponseTable, OnlyAButtonClickOfAChildCountsAsItsCommand) {
  TDerivedWindow w;
  TWindow child(nullptr);
  TEventArgs note;
  note.message = WM_COMMAND;
  note.id = 103;
  note.child = &child;
  // 103 has a command entry and no child entry. A change notification must not set off that
  // command; the same arguments with BN_CLICKED do.
  note.code = EN_CHANGE;
  EXPECT_FALSE(w.Dispatch(note));
  note.code = BN_CLICKED;
  EXPECT_TRUE(w.Dispatch(note));
  EXPECT_EQ(w.calls, std::vector<std::string>{"base 103"});
}

TEST(CommandEnabler, EnablerDecidesOtherwiseAHandlerMustExist) {
  TDerivedWindow w;
  struct Case {
    unsigned command;
    bool saveEnabled;
    bool enabled;
  };
  const Case cases[] = {
      {102, false, false},  // enabler says no although handlers exist
      {102, true, true},
      {103, false, true},   // no enabler, a handler in the base table
      {110, false, false},  // no enabler, no handler
  };
  for (const Case& c : cases) {
    // The window is shared by all cases, so the flag is set for each one. It matters for 102
    // alone, the command CeSave is bound to.
    w.mSaveEnabled = c.saveEnabled;
    TCommandEnabler ce(c.command);
    w.EvCommandEnable(ce);
    EXPECT_EQ(ce.IsEnabled(), c.enabled) << c.command;
  }
}

TEST(CommandEnabler, MenuItemsFollowTheEnablersWhenTheMenuIsShown) {
  TDerivedWindow w;
  // The menu is assigned before the window is created, and its items are then asked for by command
  // id.
  ASSERT_TRUE(w.AssignMenu(1));
  ASSERT_TRUE(w.Create());
  EXPECT_FALSE(w.IsMenuItemEnabled(102));
  EXPECT_FALSE(w.ChooseMenuItem(102));
  EXPECT_TRUE(w.calls.empty());

  w.mSaveEnabled = true;
  // Nothing refreshes the menu between setting the flag and this question, so asking for the state
  // must itself run the enabler.
  EXPECT_TRUE(w.IsMenuItemEnabled(102));
  EXPECT_TRUE(w.ChooseMenuItem(102));
  EXPECT_EQ(w.calls, std::vector<std::string>{"first 102"});

  EXPECT_FALSE(w.IsMenuItemChecked(105));
  w.mChecked = true;
  EXPECT_TRUE(w.IsMenuItemChecked(105));
  // 106 has neither an enabler nor a handler in the chain, so its item stays unavailable.
  EXPECT_FALSE(w.IsMenuItemEnabled(106));
}

TEST(Menus, ResourcesAreFoundByNumberAndByName) {
  TFrameWindow w(nullptr, "menus");
  EXPECT_TRUE(w.AssignMenu("ZOOM_MENU"));
  // A menu that is not found gives false and leaves the earlier one in place: the bar below still
  // shows the items of ZOOM_MENU.
  EXPECT_FALSE(w.AssignMenu("NO_SUCH_MENU"));
  EXPECT_FALSE(w.AssignMenu(99));
  ASSERT_TRUE(w.Create());
  QMenuBar* bar = MenuBarOf(w);
  ASSERT_NE(bar, nullptr);
  // Stops the test before the indexed accesses below if the bar has another number of menus.
  ASSERT_EQ(bar->actions().size(), 3);
  EXPECT_EQ(bar->actions()[0]->text(), "&Zoom");
  EXPECT_EQ(bar->actions()[2]->text(), "&Colours");
  EXPECT_EQ(bar->actions()[0]->menu()->actions().size(), 7);
  EXPECT_EQ(bar->actions()[1]->menu()->actions()[1]->text(), "&View Family Tree");
}

}  // namespace
