// The lineage windows on a running panel: opened by the Generation button
// and View > Generations, following the run live, and safe through trims and
// resets of the saved generations while they are open.
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "family_tree_window.h"
#include "display_frame.h"
#include "generation_window.h"
#include "held_clock.h"
#include "network_view.h"
#include "panel_fixture.h"
#include "panel_menu.h"
#include "platform/frame_window.h"
#include "zoom_menu.h"

namespace {

class LineageWindowsTest : public PanelFixture {
 protected:
  THeldClock mClock;

  template <class Window>
  std::vector<Window*> Windows() const {
    std::vector<Window*> found;
    for (TWindow* c = mpPanel->GetFirstChild(); c != nullptr; c = c->Next())
      if (auto* w = dynamic_cast<Window*>(c)) found.push_back(w);
    return found;
  }

  // Idle calls as the message loop makes them, with the run held and the
  // windows' refresh interval passed on the clock, then the repaints they
  // asked for.
  void IdleAndRepaint() {
    const bool bRunning = mpPanel->Running();
    mpPanel->PauseRunning();
    mClock.Advance(kDisplayFrame);
    Idle(64);
    ProcessEvents();
    UpdateAll(*mpPanel);
    if (bRunning) mpPanel->StartRunning();
  }

  // Clicks over the whole drawing area of every lineage window.
  void ClickEverywhere() {
    for (THeredityWindow* w : Windows<THeredityWindow>()) {
      const TRect client = w->GetClientRect();
      for (int y = 5; y < client.bottom; y += 13)
        for (int x = 5; x < client.right; x += 17) ::Click(*w, TPoint(x, y));
      ProcessEvents();
    }
  }

  // The window's client area with nothing but these lines of text, each
  // centred across it and all together from top to bottom, as an empty
  // family tree explains itself.
  static QImage TextAlone(const TWindow& rWindow, const std::vector<std::string>& lines) {
    const TRect client = rWindow.GetClientRect();
    TFrameWindow sample(nullptr, "text");
    sample.Attr.W = rWindow.Attr.W;
    sample.Attr.H = rWindow.Attr.H;
    EXPECT_TRUE(sample.Create());
    ProcessEvents();
    TClientDC dc(sample);
    dc.FillRect(client, TBrush(TColor(0, 0, 96)));
    dc.SelectObject(TFont("Times New Roman", 15, 0, 0, 0, FW_NORMAL));
    dc.SetBkColor(TColor(0, 0, 96));
    dc.SetTextColor(TColor(255, 255, 255));
    int iHeight = 0;
    for (const std::string& line : lines) iHeight += dc.GetTextExtent(line.c_str()).cy;
    int y = (client.Height() - iHeight) / 2;
    for (const std::string& line : lines) {
      const TSize extent = dc.GetTextExtent(line.c_str());
      dc.TextOut((client.Width() - extent.cx) / 2, y, line.c_str());
      y += extent.cy;
    }
    return SurfaceImage(sample).copy(0, 0, client.Width(), client.Height());
  }

  // The example's network has layers of 2, 4 and 1 nodes: thumbnails of
  // 26 x 20 at 4 pixels per square, 27 and 32 pixels apart.
  static TPoint Centre(int r, int n) { return TPoint(31 + n * 27 + 13, 11 + r * 32 + 10); }
  static TPoint FrameCorner(int r, int n) { return TPoint(30 + n * 27, 10 + r * 32); }
};

TEST_F(LineageWindowsTest, GenerationButtonAndViewMenuEachOpenAnotherWindow) {
  Open();
  Click(mpPanel->mpGenerationButton);
  mpPanel->ChooseMenuItem(PanelMenu::GENERATIONS);
  ProcessEvents();
  const auto windows = Windows<TGenerationWindow>();
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_STREQ(windows[0]->GetCaption(), "Generations");
  EXPECT_EQ(windows[0]->Attr.X, mpPanel->Attr.X + 53);
  EXPECT_EQ(windows[0]->Attr.Y, mpPanel->Attr.Y + 225);
  UpdateAll(*mpPanel);
  EXPECT_EQ(windows[0]->miNetworkRects, 4);
}

TEST_F(LineageWindowsTest, TheWindowFollowsTheRunAndAClickTracesAncestry) {
  Open();
  Click(mpPanel->mpGenerationButton);
  TGenerationWindow* pWindow = Windows<TGenerationWindow>().at(0);
  mpPanel->HandleRunButtonMsg();
  for (int i = 0; i < 5; i++) CompleteGeneration();
  IdleAndRepaint();
  EXPECT_EQ(pWindow->miNetworkRects, 6 * 4);
  ::Click(*pWindow, Centre(5, 0));
  ProcessEvents();
  ASSERT_EQ(pWindow->miSelectedNetwork, 20);
  EXPECT_EQ(SurfacePixel(*pWindow, FrameCorner(5, 0).x, FrameCorner(5, 0).y), TColor(255, 255, 0));
  // Its parents in row 4 carry green frames.
  int iGreenFrames = 0;
  for (int n = 0; n < 4; n++)
    iGreenFrames += SurfacePixel(*pWindow, FrameCorner(4, n).x, FrameCorner(4, n).y) == TColor(0, 255, 0);
  EXPECT_GE(iGreenFrames, 1);

  pWindow->ChooseMenuItem(ZoomMenu::VIEW_FAMILY_TREE);
  ProcessEvents();
  const auto trees = Windows<TFamilyTreeWindow>();
  ASSERT_EQ(trees.size(), 1u);
  EXPECT_STREQ(trees[0]->GetCaption(), "Family Tree - G5N0");
  EXPECT_EQ(trees[0]->Attr.X, mpPanel->Attr.X + 478);
  EXPECT_FALSE(trees[0]->IsMenuItemEnabled(ZoomMenu::EDIT_NETWORK));
  EXPECT_FALSE(trees[0]->IsMenuItemEnabled(ZoomMenu::VIEW_FAMILY_TREE));

  // Edit Network and a double-click each open a network editor on their
  // thumbnail; a double-click selects it whatever the click before did.
  pWindow->ChooseMenuItem(ZoomMenu::EDIT_NETWORK);
  ProcessEvents();
  ASSERT_EQ(Windows<TKorvanWindow>().size(), 1u);
  SendMouse(*pWindow, QEvent::MouseButtonDblClick, Centre(4, 3), Qt::LeftButton, Qt::LeftButton);
  SendMouse(*pWindow, QEvent::MouseButtonRelease, Centre(4, 3), Qt::LeftButton, Qt::NoButton);
  ProcessEvents();
  EXPECT_EQ(pWindow->miSelectedNetwork, 4 * 4 + 3);
  EXPECT_EQ(Windows<TKorvanWindow>().size(), 2u);
}

TEST_F(LineageWindowsTest, TrimsAndResetsWithEveryWindowOpenTouchNoFreedRecord) {
  Open();
  Click(mpPanel->mpGenerationButton);
  Click(mpPanel->mpGenerationButton);
  auto generationWindows = Windows<TGenerationWindow>();
  TGenerationWindow* pWindow = generationWindows.at(0);
  mpPanel->HandleRunButtonMsg();
  for (int i = 0; i < 5; i++) CompleteGeneration();
  IdleAndRepaint();
  ::Click(*pWindow, Centre(5, 1));
  ::Click(*generationWindows[1], Centre(4, 2));
  ProcessEvents();
  pWindow->ChooseMenuItem(ZoomMenu::VIEW_FAMILY_TREE);
  generationWindows[1]->ChooseMenuItem(ZoomMenu::VIEW_FAMILY_TREE);
  ProcessEvents();
  ASSERT_EQ(Windows<TFamilyTreeWindow>().size(), 2u);
  TFamilyTreeWindow* pTree = Windows<TFamilyTreeWindow>().at(0);
  ASSERT_NE(pTree->mpSelectedNetwork, nullptr);

  // 1. A trim to generation 0 and the two newest: the selection (generation
  // 5) moves up to row 2, the other window's (generation 4) stays.
  const std::size_t lRecord = GenerationRecordBytes(*mpPanel->mpGenerationList);
  mpPanel->SetHistoryBudget(lRecord * 3 * 8 / 7 + lRecord / 2);
  IdleAndRepaint();
  EXPECT_EQ(pWindow->miNetworkRects, 3 * 4);
  EXPECT_EQ(pWindow->miSelectedNetwork, 2 * 4 + 1);
  EXPECT_EQ(generationWindows[1]->miSelectedNetwork, 1 * 4 + 2);
  EXPECT_NE(pTree->mpSelectedNetwork, nullptr);
  ClickEverywhere();

  // 2. The run goes on, trimming every generation: the selected records go,
  // and with them the selections and the family trees' drawings.
  for (int i = 0; i < 4; i++) {
    CompleteGeneration();
    ClickEverywhere();
  }
  generationWindows[1]->CloseWindow();
  ProcessEvents();
  for (int i = 0; i < 3; i++) CompleteGeneration();
  IdleAndRepaint();
  pTree->Invalidate(true);
  UpdateAll(*mpPanel);
  EXPECT_EQ(pTree->mpSelectedNetwork, nullptr);
  EXPECT_STREQ(pTree->GetCaption(), "Family Tree - G5N1 (no longer saved)");
  EXPECT_TRUE(SurfaceImage(*pTree) == TextAlone(*pTree, {"G5N1 is no longer saved:", "the run dropped its generation",
                                                          "to stay within its memory budget."}));
  ClickEverywhere();

  // 3. A reset replaces the list; a window opened on the new run's
  // generation 0 is unaffected by what went before.
  mpPanel->HandleResetButtonMsg();
  ::Click(*pWindow, Centre(0, 3));
  ProcessEvents();
  EXPECT_EQ(pWindow->miNetworkRects, 4);
  EXPECT_EQ(pWindow->miSelectedNetwork, 3);
  pWindow->ChooseMenuItem(ZoomMenu::VIEW_FAMILY_TREE);
  ClickEverywhere();
  IdleAndRepaint();
  mpPanel->HandleRunButtonMsg();
  for (int i = 0; i < 3; i++) {
    CompleteGeneration();
    ClickEverywhere();
  }
  mpPanel->HandleResetButtonMsg();
  for (THeredityWindow* w : Windows<THeredityWindow>()) {
    for (unsigned id = ZoomMenu::ZOOM_25; id <= ZoomMenu::ZOOM_CUSTOM; id++) w->ChooseMenuItem(id);
    w->ChooseMenuItem(ZoomMenu::EDIT_NETWORK);
    w->ChooseMenuItem(ZoomMenu::VIEW_FAMILY_TREE);
  }
  ProcessEvents();
  ClickEverywhere();
  IdleAndRepaint();
  for (TFamilyTreeWindow* t : Windows<TFamilyTreeWindow>()) {
    EXPECT_EQ(t->mpSelectedNetwork, nullptr);
    EXPECT_NE(t->mGone, TTreeGone::NOT_GONE) << t->GetCaption();
  }
  // The tree opened on the new run's generation 0 says why after this reset.
  TFamilyTreeWindow* pNewest = Windows<TFamilyTreeWindow>().back();
  EXPECT_EQ(pNewest->mGone, TTreeGone::RESET);
  EXPECT_STREQ(pNewest->GetCaption(), "Family Tree - G0N3 (no longer saved)");
  pNewest->Invalidate(true);
  UpdateAll(*pNewest);
  EXPECT_TRUE(SurfaceImage(*pNewest) == TextAlone(*pNewest, {"G0N3 is no longer saved:", "the run was reset."}));
}

}  // namespace
