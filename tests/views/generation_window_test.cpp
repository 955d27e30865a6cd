#include "generation_window.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <memory>

#include "lineage_fixture.h"
#include "platform/dc.h"
#include "platform/scaled_images.h"
#include "platform/scroller.h"
#include "weight_colors.h"
#include "zoom_menu.h"

namespace {

// Counts its paints.
class TCountingGenerationWindow : public TGenerationWindow {
 public:
  using TGenerationWindow::TGenerationWindow;
  void Paint(TDC& dc, bool erase, TRect& rect) override {
    miPaints++;
    TGenerationWindow::Paint(dc, erase, rect);
  }
  int miPaints = 0;
};

class GenerationWindowTest : public ::testing::Test {
 protected:
  void TearDown() override {
    mpWindow.reset();
    ProcessEvents();
  }

  void Open(int iClientHeight = 0) {
    mpWindow = std::make_unique<TCountingGenerationWindow>(nullptr, "Generations", mList.Head(), &mNet, 1.0, nullptr);
    ASSERT_TRUE(mpWindow->Create());
    ProcessEvents();
    UpdateAll(*mpWindow);
    if (iClientHeight > 0) SetClientSize(*mpWindow, 392, iClientHeight);
  }

  // Thumbnail n of row r at 4 pixels per square: its white frame, and the
  // middle of its hit area.
  static TRect Frame(int r, int n) { return TRect(30 + n * 23, 10 + r * 28, 53 + n * 23, 27 + r * 28); }
  static TPoint Centre(int r, int n) { return TPoint(31 + n * 23 + 11, 11 + r * 28 + 8); }

  // Pixels of a colour in the 11-pixel gap above row r, where the lines to
  // its parents run.
  int GapPixels(int r, TColor color) const {
    int iCount = 0;
    for (int y = 10 + r * 28 - 11; y < 10 + r * 28; y++)
      for (int x = 30; x < 300; x++)
        if (SurfacePixel(*mpWindow, x, y) == color) iCount++;
    return iCount;
  }

  void ClickAt(TPoint point) {
    Click(*mpWindow, point);
    ProcessEvents();
  }

  Network mNet = LineageNetwork();
  SavedList mList;
  std::unique_ptr<TCountingGenerationWindow> mpWindow;
};

TEST_F(GenerationWindowTest, ThumbnailsAreFramedRowsOfWeightSquares) {
  mList.Add(0, {{-1, -1, 0.5}, {-1, -1, -0.25}});
  Open();
  EXPECT_EQ(FrameColor(*mpWindow, Frame(0, 0)), kWhite);
  EXPECT_EQ(FrameColor(*mpWindow, Frame(0, 1)), kWhite);
  // The picture's corner is the frame's: the first block (3 x 2 squares of
  // 4 pixels) starts 3 pixels in and ends on the line 16 - 1 pixels down.
  const struct {
    int x, y;
    TColor color;
  } pixels[] = {
      {33, 17, WeightToColor(0.5)}, {44, 24, WeightToColor(0.5)}, {33, 16, kBackground},
      {32, 17, kBackground},        {45, 20, kBackground},        {46, 20, kBackground},
      // The second block (1 x 3) 2 pixels to the right, 12 pixels high.
      {47, 13, WeightToColor(0.5)}, {50, 24, WeightToColor(0.5)}, {47, 12, kBackground},
      {33 + 23, 17, WeightToColor(-0.25)},
  };
  for (const auto& p : pixels) EXPECT_EQ(SurfacePixel(*mpWindow, p.x, p.y), p.color) << p.x << "," << p.y;
  EXPECT_EQ(mpWindow->miNetworkRects, 2);
}

TEST_F(GenerationWindowTest, OneSavedGenerationSelectsWithAYellowFrameAndNoLinks) {
  mList.Add(0, {{}, {}, {}});
  Open();
  const QImage before = SurfaceImage(*mpWindow).copy();
  ClickAt(Centre(0, 1));
  EXPECT_EQ(mpWindow->miSelectedNetwork, 1);
  EXPECT_EQ(FrameColor(*mpWindow, Frame(0, 1)), kYellow);
  EXPECT_EQ(CountPixels(*mpWindow, kGreen), 0);
  ClickAt(Centre(0, 1));
  EXPECT_EQ(mpWindow->miSelectedNetwork, -1);
  EXPECT_EQ(SurfaceImage(*mpWindow), before);
}

TEST_F(GenerationWindowTest, PointsOutsideEveryHitAreaSelectNothing) {
  mList.Add(0, {{}, {}});
  mList.Add(1, {{0, 1}, {0, 1}});
  Open();
  const TPoint misses[] = {
      {53, 19},  // the 1-pixel gap between two hit areas
      {30, 19},  // the frame left of the first hit area
      {40, 27},  // the frame below it
      {40, 33},  // the gap between two rows
      {76, 19},  // right of the last thumbnail
  };
  for (TPoint p : misses) {
    ClickAt(p);
    EXPECT_EQ(mpWindow->miSelectedNetwork, -1) << p.x << "," << p.y;
  }
  ClickAt(TPoint(52, 26));  // the last pixel of the first hit area
  EXPECT_EQ(mpWindow->miSelectedNetwork, 0);
}

TEST_F(GenerationWindowTest, SelectingTracesWeightParents) {
  struct Case {
    const char* pName;
    SurvivorLineage child;
    int iGreenLines;  // > 0: green lines expected
    int iWhiteLines;
    TColor frame0, frame1;  // frames of the parents afterwards
  };
  const Case cases[] = {
      {"two parents", {0, 1}, 1, 0, kGreen, kGreen},
      {"one weight parent", {1, -1}, 0, 1, kWhite, kGreen},
      {"a parent that is not saved", {5, -1}, 0, 0, kWhite, kWhite},
  };
  for (const Case& c : cases) {
    SavedList list;
    list.Add(0, {{}, {}});
    list.Add(1, {c.child});
    TGenerationWindow window(nullptr, "Generations", list.Head(), &mNet, 1.0, nullptr);
    ASSERT_TRUE(window.Create());
    ProcessEvents();
    UpdateAll(window);
    Click(window, Centre(1, 0));
    ProcessEvents();
    int iGreen = 0;
    int iWhite = 0;
    for (int y = 28; y < 38; y++)
      for (int x = 30; x < 100; x++) {
        iGreen += SurfacePixel(window, x, y) == kGreen;
        iWhite += SurfacePixel(window, x, y) == kWhite;
      }
    EXPECT_EQ(iGreen > 0, c.iGreenLines > 0) << c.pName;
    EXPECT_EQ(iWhite > 0, c.iWhiteLines > 0) << c.pName;
    EXPECT_EQ(FrameColor(window, Frame(0, 0)), c.frame0) << c.pName;
    EXPECT_EQ(FrameColor(window, Frame(0, 1)), c.frame1) << c.pName;
    EXPECT_EQ(FrameColor(window, Frame(1, 0)), kYellow) << c.pName;
  }
}

TEST_F(GenerationWindowTest, AParentSavedInSeveralRowsIsTracedToTheFirst) {
  mList.Add(0, {{}, {}});
  mList.Add(0, {{}, {}});
  mList.Add(1, {{0, 1}});
  Open();
  ClickAt(Centre(2, 0));
  EXPECT_EQ(FrameColor(*mpWindow, Frame(0, 0)), kGreen);
  EXPECT_EQ(FrameColor(*mpWindow, Frame(0, 1)), kGreen);
  // The lines cross the second row's thumbnails; their frames' corners
  // stay white.
  EXPECT_EQ(SurfacePixel(*mpWindow, Frame(1, 0).left, Frame(1, 0).top), kWhite);
  EXPECT_EQ(SurfacePixel(*mpWindow, Frame(1, 1).right - 1, Frame(1, 1).bottom - 1), kWhite);
}

TEST_F(GenerationWindowTest, MovingAndClearingTheSelectionErasesItsMarks) {
  mList.Add(0, {{}, {}, {}});
  mList.Add(1, {{0, 1}, {1, 2}, {2, -1}});
  Open();
  const QImage before = SurfaceImage(*mpWindow).copy();
  ClickAt(Centre(1, 0));
  ClickAt(Centre(1, 2));
  EXPECT_EQ(mpWindow->miSelectedNetwork, 5);
  EXPECT_EQ(FrameColor(*mpWindow, Frame(1, 0)), kWhite);
  EXPECT_EQ(FrameColor(*mpWindow, Frame(0, 0)), kWhite);
  EXPECT_EQ(FrameColor(*mpWindow, Frame(0, 1)), kWhite);
  EXPECT_EQ(FrameColor(*mpWindow, Frame(0, 2)), kGreen);
  EXPECT_EQ(GapPixels(1, kGreen), 0);
  EXPECT_GT(GapPixels(1, kWhite), 0);
  ClickAt(Centre(1, 2));
  EXPECT_EQ(mpWindow->miSelectedNetwork, -1);
  EXPECT_EQ(SurfaceImage(*mpWindow), before);
}

TEST_F(GenerationWindowTest, SixGenerationsOfAncestryAreTracedAndNotASeventh) {
  mList.AddFullLineage(10, 2);
  Open(10 + 11 * 28 + 45);
  ClickAt(Centre(10, 0));
  for (int r = 0; r < 10; r++)
    for (int n = 0; n < 2; n++)
      EXPECT_EQ(FrameColor(*mpWindow, Frame(r, n)), r >= 4 ? kGreen : kWhite) << "row " << r;
  // The gap above row r holds the lines from row r to row r - 1.
  EXPECT_GT(GapPixels(5, kGreen), 0);
  EXPECT_EQ(GapPixels(4, kGreen), 0);
}

TEST_F(GenerationWindowTest, ASelectionSurvivesRepaints) {
  mList.AddFullLineage(2, 2);
  Open();
  ClickAt(Centre(2, 1));
  const QImage selected = SurfaceImage(*mpWindow).copy();
  mpWindow->Invalidate(true);
  UpdateAll(*mpWindow);
  EXPECT_EQ(SurfaceImage(*mpWindow), selected);
}

TEST_F(GenerationWindowTest, RowsAreLabelledWithTheirGenerationNumber) {
  // Row 1 of a trimmed list holds generation 7: its label reads 7, as row 7
  // of the untrimmed list does, not 1.
  mList.Add(0, {{}});
  mList.Add(7, {{0, -1}});
  SavedList full;
  full.AddFullLineage(7, 1);
  Open();
  TGenerationWindow fullWindow(nullptr, "Generations", full.Head(), &mNet, 1.0, nullptr);
  fullWindow.Attr.H = 600;
  ASSERT_TRUE(fullWindow.Create());
  ProcessEvents();
  UpdateAll(fullWindow);
  auto label = [](const TWindow& w, int r) { return SurfaceImage(w).copy(0, 10 + r * 28, 30, 17); };
  EXPECT_EQ(label(*mpWindow, 1), label(fullWindow, 7));
  EXPECT_NE(label(*mpWindow, 1), label(fullWindow, 1));
  EXPECT_EQ(label(*mpWindow, 0), label(fullWindow, 0));
}

TEST_F(GenerationWindowTest, ALongRunsLabelsStandWholeBesideTheirThumbnails) {
  // A label of five digits is wider than the margin: the thumbnails move
  // right of it instead of covering it.
  mList.Add(0, {{}});
  mList.Add(80123, {{0, -1}});
  Open();
  const int iLeft = mpWindow->NetworkRect(0).x - 1;
  const QImage label = DrawOnSurface(60, 17, 1, TColor(0, 0, 96), [](TDC& dc) {
    dc.SelectObject(TFont("Times New Roman", 15, 0, 0, 0, FW_NORMAL));
    dc.SetBkColor(TColor(0, 0, 96));
    dc.SetTextColor(kWhite);
    dc.TextOut(0, 0, "80123");
  });
  int iLabelWidth = 0;
  for (int y = 0; y < label.height(); y++)
    for (int x = 0; x < label.width(); x++)
      if (label.pixel(x, y) == qRgb(255, 255, 255)) iLabelWidth = std::max(iLabelWidth, x + 1);
  ASSERT_GT(iLabelWidth, 23);
  EXPECT_GE(iLeft, 7 + iLabelWidth + 1);
  EXPECT_EQ(SurfaceImage(*mpWindow).copy(7, 38, iLabelWidth, 17), label.copy(0, 0, iLabelWidth, 17));
  EXPECT_EQ(FrameColor(*mpWindow, TRect(iLeft, 38, iLeft + 23, 55)), kWhite);
}

TEST_F(GenerationWindowTest, ARowThatWidensTheLabelMarginRepaintsTheRowsAsAFreshPaintDoes) {
  // The newest row's label decides the margin: crossing 1000, 10,000 and
  // 100,000 moves every thumbnail right, away from its old frame.
  const int kCrossings[] = {1000, 10000, 100000};
  for (int iGeneration : kCrossings) {
    SavedList list;
    list.Add(0, {{}, {}, {}});
    list.Add(iGeneration - 1, {{0, 1}, {1, 2}, {2, 0}});
    mpWindow = std::make_unique<TCountingGenerationWindow>(nullptr, "Generations", list.Head(), &mNet, 1.0, nullptr);
    ASSERT_TRUE(mpWindow->Create());
    ProcessEvents();
    UpdateAll(*mpWindow);
    const int iLeftBefore = mpWindow->NetworkRect(0).x;
    // The new row arrives as the run reports it: a repaint without erasing.
    list.Add(iGeneration, {{0, 1}, {1, 2}, {2, 0}});
    mpWindow->Invalidate(false);
    UpdateAll(*mpWindow);
    ASSERT_GT(mpWindow->NetworkRect(0).x, iLeftBefore) << iGeneration;
    const QImage grown = SurfaceImage(*mpWindow).copy();
    mpWindow->Invalidate(true);
    UpdateAll(*mpWindow);
    EXPECT_TRUE(grown == SurfaceImage(*mpWindow)) << "after row " << iGeneration;
    mpWindow.reset();
  }
}

TEST_F(GenerationWindowTest, ClientAreasTooSmallForTheMarginsDrawNothing) {
  mList.Add(0, {{}, {}});
  const TSize sizes[] = {{392, 54}, {39, 200}};
  for (TSize size : sizes) {
    TGenerationWindow window(nullptr, "Generations", mList.Head(), &mNet, 1.0, nullptr);
    ASSERT_TRUE(window.Create());
    ProcessEvents();
    SetClientSize(window, size.cx, size.cy);
    window.Invalidate(true);
    UpdateAll(window);
    EXPECT_EQ(CountPixels(window, kWhite), 0) << size.cx << " x " << size.cy;
  }
}

TEST_F(GenerationWindowTest, TheScrollRangeIsHowFarTheRowsReachBelowTheDrawingArea) {
  mList.AddFullLineage(9, 2);
  struct Case {
    int iClientHeight;
    long lRange;
  };
  // Ten rows advance 280 pixels; the drawing area is client height - 55 + 1.
  const Case cases[] = {{229, 280 - 175}, {335, 0}, {400, 0}};
  for (const Case& c : cases) {
    Open(c.iClientHeight);
    EXPECT_EQ(mpWindow->Scroller->YRange, c.lRange) << c.iClientHeight;
  }
}

TEST_F(GenerationWindowTest, NetworkItemsNeedASelection) {
  mList.Add(0, {{}, {}});
  Open();
  EXPECT_FALSE(mpWindow->IsMenuItemEnabled(ZoomMenu::EDIT_NETWORK));
  EXPECT_FALSE(mpWindow->IsMenuItemEnabled(ZoomMenu::VIEW_FAMILY_TREE));
  mpWindow->ChooseMenuItem(ZoomMenu::VIEW_FAMILY_TREE);
  ProcessEvents();
  EXPECT_EQ(mpWindow->miSelectedNetwork, -1);
  ClickAt(Centre(0, 0));
  EXPECT_TRUE(mpWindow->IsMenuItemEnabled(ZoomMenu::EDIT_NETWORK));
  EXPECT_TRUE(mpWindow->IsMenuItemEnabled(ZoomMenu::VIEW_FAMILY_TREE));
}

TEST_F(GenerationWindowTest, ZoomCommandsCheckTheirSizeAndRepaintOnlyOnChange) {
  mList.Add(0, {{}, {}});
  Open();
  auto checked = [&] {
    int iChecked = -1;
    for (unsigned id = ZoomMenu::ZOOM_25; id <= ZoomMenu::ZOOM_CUSTOM; id++)
      if (mpWindow->IsMenuItemChecked(id)) iChecked = static_cast<int>(id);
    return iChecked;
  };
  EXPECT_EQ(checked(), ZoomMenu::ZOOM_100);
  struct Step {
    unsigned iCommand;
    int iNewPaints;
    int iChecked;
    int iPixels;
  };
  const Step steps[] = {
      {ZoomMenu::ZOOM_100, 0, ZoomMenu::ZOOM_100, 4},  // the checked size again: no repaint
      {ZoomMenu::ZOOM_CUSTOM, 1, ZoomMenu::ZOOM_100, 4},  // Custom: repaints, nothing changes
      {ZoomMenu::ZOOM_CUSTOM, 1, ZoomMenu::ZOOM_100, 4},  // and again, as Custom never becomes the zoom
      {ZoomMenu::ZOOM_25, 1, ZoomMenu::ZOOM_25, 1},
      {ZoomMenu::ZOOM_800, 1, ZoomMenu::ZOOM_800, 32},
      {ZoomMenu::ZOOM_800, 0, ZoomMenu::ZOOM_800, 32},
  };
  for (const Step& s : steps) {
    const int iPaints = mpWindow->miPaints;
    mpWindow->ChooseMenuItem(s.iCommand);
    ProcessEvents();
    UpdateAll(*mpWindow);
    EXPECT_EQ(mpWindow->miPaints - iPaints, s.iNewPaints) << s.iCommand;
    EXPECT_EQ(checked(), s.iChecked) << s.iCommand;
    EXPECT_EQ(mpWindow->mMatrix.GetPixelsPerSquare(), s.iPixels) << s.iCommand;
  }
}

TEST_F(GenerationWindowTest, HitTestsAndCoordinatesReachPastSixteenBits) {
  // 3,400 generations of ten: 34,000 thumbnails, the last rows 95,000
  // pixels down.
  for (int g = 0; g < 3400; g++) {
    std::vector<SurvivorLineage> row(10);
    for (int n = 0; n < 10; n++)
      if (g > 0) row[n] = {n, (n + 1) % 10};
    mList.Add(g, row);
  }
  Open();
  EXPECT_EQ(mpWindow->miNetworkRects, 34000);
  mpWindow->Scroller->ScrollTo(0, mpWindow->Scroller->YRange);
  ProcessEvents();
  UpdateAll(*mpWindow);
  const long lTop = mpWindow->Scroller->YPos;
  const int iLastRowY = 10 + 3399 * 28 - static_cast<int>(lTop);
  // Four-digit labels are wider than the 30-pixel margin: the thumbnails
  // start after them.
  const int iLeft = mpWindow->NetworkRect(0).x - 1;
  EXPECT_GT(iLeft, 30);
  Click(*mpWindow, TPoint(iLeft + 1 + 9 * 23 + 11, iLastRowY + 9));
  ProcessEvents();
  ASSERT_EQ(mpWindow->miSelectedNetwork, 33999);
  const TNetworkRect r = mpWindow->NetworkRect(33999);
  EXPECT_EQ(r.pChromosome->miGeneration, 3399);
  EXPECT_EQ(r.y, 11 + 3399 * 28);
  EXPECT_EQ(FrameColor(*mpWindow, TRect(iLeft + 9 * 23, iLastRowY, iLeft + 23 + 9 * 23, iLastRowY + 17)),
            kYellow);
  EXPECT_EQ(FrameColor(*mpWindow, TRect(iLeft, iLastRowY - 28, iLeft + 23, iLastRowY - 11)), kGreen);
}

}  // namespace
