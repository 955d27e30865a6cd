// The list box: clicks select items as its style says, the parent hears of
// every change the user makes, and the items and selection outlive the
// widget.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "platform/frame_window.h"
#include "platform/list_box.h"

namespace {

// Logs the notifications of list box 10.
class TListLog : public TFrameWindow {
 public:
  TListLog() : TFrameWindow(nullptr, "list") {
    Attr.W = 300;
    Attr.H = 300;
  }
  void EvList(unsigned code) { codes.push_back(code); }
  static const TResponseTable& ResponseTable() {
    // Continues TFrameWindow's table and sends every notification code of control 10 to EvList.
    // The number must match the one MakeList gives its box.
    static const TResponseTable table(&TFrameWindow::ResponseTable,
                                      {OnChildNotifyAllCodes<&TListLog::EvList>(10)});
    return table;
  }
  const TResponseTable& GetResponseTable() const override { return ResponseTable(); }
  std::vector<unsigned> codes;
};

// A click in the middle of an item, as the user makes it.
void ClickItem(TListBox& box, int iIndex) {
  // The window must have been created, since the cast is unchecked. The item's rectangle is in
  // viewport coordinates, so the click goes to the viewport and not to the list itself.
  auto* list = static_cast<QListWidget*>(WidgetOf(box));
  const QRect item = list->visualItemRect(list->item(iIndex));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
  ProcessEvents();
}

// Call this before the window is created: style and items are set while the box has no widget yet.
// The window is the box's parent, and the tests do not delete the box.
TListBox* MakeList(TListLog& w, bool bMultiple) {
  auto* box = new TListBox(&w, 10, 10, 10, 200, 200);
  if (bMultiple) box->Attr.Style |= LBS_MULTIPLESEL;
  for (const char* pItem : {"sepal_length", "sepal_width", "Bl\xC3\xBCte", "species"}) box->AddString(pItem);
  return box;
}

TEST(ListBox, ClicksSelectAsTheStyleSaysAndEachChangeNotifiesTheParent) {
  struct Case {
    bool bMultiple;
    std::vector<int> clicks;
    std::vector<int> selected;
  };
  for (const Case& c : std::vector<Case>{
           {true, {1, 3}, {1, 3}},
           {true, {1, 3, 1}, {3}},  // a second click deselects
           {false, {1, 3}, {3}},
       }) {
    SCOPED_TRACE(c.bMultiple ? "multiple" : "single");
    TListLog w;
    TListBox* box = MakeList(w, c.bMultiple);
    ASSERT_TRUE(w.Create());
    for (int i : c.clicks) ClickItem(*box, i);
    EXPECT_EQ(box->GetSelIndexes(), c.selected);
    EXPECT_EQ(box->GetSelCount(), static_cast<int>(c.selected.size()));
    // One notification for each click, deselecting included: clicks on 1, 3 and 1 give three codes
    // though only item 3 stays selected.
    EXPECT_EQ(w.codes, std::vector<unsigned>(c.clicks.size(), LBN_SELCHANGE));
  }
}

TEST(ListBox, ItemsAndSelectionSetBeforeTheWidgetShowInItAndOutliveIt) {
  TListLog w;
  TListBox* box = MakeList(w, true);
  box->SetSel(3, true);
  box->SetSel(7, true);  // out of range: nothing
  ASSERT_TRUE(w.Create());
  auto* list = static_cast<QListWidget*>(WidgetOf(*box));
  ASSERT_EQ(list->count(), 4);
  // The box takes and returns UTF-8 bytes, while the widget holds the same text as Unicode.
  EXPECT_EQ(list->item(2)->text(), QStringLiteral("Bl\u00FCte"));
  EXPECT_TRUE(list->item(3)->isSelected());
  EXPECT_FALSE(list->item(0)->isSelected());
  box->SetSel(0, true);
  EXPECT_TRUE(list->item(0)->isSelected());
  EXPECT_TRUE(w.codes.empty()) << "changes from code are not the user's";
  // Only the Qt widget goes; the box answers from its own copy, including item 0, which was
  // selected while the widget existed.
  delete list;
  EXPECT_EQ(box->GetSelIndexes(), (std::vector<int>{0, 3}));
  EXPECT_EQ(box->GetString(2), "Bl\xC3\xBCte");
  // Index 4 is one past the last item and gives an empty string.
  EXPECT_EQ(box->GetString(4), "");
}

TEST(ListBox, SelectingInASingleSelectionListDeselectsTheOthers) {
  TListLog w;
  TListBox* box = MakeList(w, false);
  box->SetSel(1, true);
  box->SetSel(2, true);
  EXPECT_EQ(box->GetSelIndexes(), std::vector<int>{2});
  // Deselecting leaves nothing selected; item 1, replaced by item 2 before, does not come back.
  box->SetSel(2, false);
  EXPECT_EQ(box->GetSelCount(), 0);
}

}  // namespace
