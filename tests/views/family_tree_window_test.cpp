#include "family_tree_window.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <memory>
#include <random>

#include "lineage_fixture.h"
#include "platform/dc.h"
#include "weight_colors.h"
#include "zoom_menu.h"

namespace {

// The tree drawn by walking every node of every layer from the root again,
// each chromosome looked up by a search of the whole list: the picture the
// bounded layout must reproduce wherever this walk finishes.
class TPlainFamilyTree : public TFamilyTreeWindow {
 public:
  using TFamilyTreeWindow::TFamilyTreeWindow;

  void Paint(TDC& dc, bool, TRect&) override {
    TRect r = GetClientRect();
    r = TRect(r.left + 10, r.top + 10, r.right - 10, r.bottom - 10);
    if (r.bottom < r.top || r.right < r.left) return;
    const int x0 = r.left + (r.right - r.left) / 2;
    const int iWidth = r.right - r.left + 1;
    int iYCursor = r.bottom;
    for (int iDepth = 0;; iDepth++) {
      if (iYCursor + mMatrix.GetHeight() + 1 < r.top) break;
      const int iNodes = static_cast<int>(std::pow(2.0, iDepth));
      while (iWidth < iNodes * mMatrix.GetWidth() && mMatrix.GetPixelsPerSquare() > 0)
        mMatrix.SetPixelsPerSquare(mMatrix.GetPixelsPerSquare() - 1);
      iYCursor = iDepth == 0 ? r.bottom - mMatrix.GetHeight() + 1 : iYCursor - (mMatrix.GetHeight() + 21);
      Layer(dc, mpSelectedNetwork, x0, iYCursor, iWidth, iDepth, 0);
    }
    mMatrix.SetPixelsPerSquare(4);
  }

 private:
  Chromosome* Search(int iGeneration, int iIndex) {
    if (iGeneration < 0) return nullptr;
    for (TGeneration* g = mpGenerationList; g; g = g->pNext)
      for (int n = 0; n < g->iSurvivors; n++)
        if (g->pSurvivors[n].miGeneration == iGeneration && g->pSurvivors[n].miIndex == iIndex)
          return &g->pSurvivors[n];
    return nullptr;
  }

  int Layer(TDC& dc, Chromosome* c, int x, int y, int iWidth, int iDrawDepth, int iCurDepth) {
    if (iCurDepth > iDrawDepth) return 0;
    Chromosome* p1 = Search(c->miGeneration - 1, c->miWeightParent1);
    Chromosome* p2 = Search(c->miGeneration - 1, c->miWeightParent2);
    if (c->miGeneration > 0 && c->miWeightParent2 == -1) {
      if (p1 == nullptr) return -1;
      return Layer(dc, p1, x, y, iWidth, iDrawDepth, iCurDepth);
    }
    const int W = mMatrix.GetWidth();
    const int H = mMatrix.GetHeight();
    const bool bDrawing = iCurDepth == iDrawDepth;
    if (bDrawing) {
      dc.FrameRect(TRect(x - W / 2 - 1, y, x + W / 2 + 1, y + H + 1), TBrush(mBoxColor));
      mMatrix.Paint(dc, x - W / 2, y + 1, c);
    }
    Chromosome* pLeft = p1;
    Chromosome* pRight = p2;
    if (p1 && p2 && c->miWeightParent1 >= c->miWeightParent2) std::swap(pLeft, pRight);
    if (!pLeft) std::swap(pLeft, pRight);
    if (bDrawing) dc.SelectObject(TPen(mParentHighlightColor));
    if (pLeft) {
      if (bDrawing) {
        dc.MoveTo(x, y - 1);
        dc.LineTo(x - iWidth / 4, y - 20);
      }
      Layer(dc, pLeft, x - iWidth / 4, y, iWidth / 2, iDrawDepth, iCurDepth + 1);
    }
    if (pRight) {
      if (bDrawing) {
        dc.MoveTo(x, y - 1);
        dc.LineTo(x + iWidth / 4, y - 20);
      }
      Layer(dc, pRight, x + iWidth / 4, y, iWidth / 2, iDrawDepth, iCurDepth + 1);
    }
    return 0;
  }
};

class FamilyTreeTest : public ::testing::Test {
 protected:
  void TearDown() override {
    mpWindow.reset();
    ProcessEvents();
  }

  // A window on the chromosome with a client area of cw x ch (0: as built).
  template <class Window = TFamilyTreeWindow>
  std::unique_ptr<Window> OpenOn(Chromosome& c, int cw = 0, int ch = 0) {
    auto pWindow = std::make_unique<Window>(nullptr, "Family Tree", mList.Head(), &c, &mNet, 1.0, nullptr);
    EXPECT_TRUE(pWindow->Create());
    ProcessEvents();
    if (cw > 0) SetClientSize(*pWindow, cw, ch);
    pWindow->Invalidate(true);
    UpdateAll(*pWindow);
    return pWindow;
  }

  // The drawing area's centre and the top of layer 0 for thumbnails of
  // 16 + 2 pixels' height, in the window as built (267 x 279).
  static constexpr int kClientWidth = 267;
  static constexpr int kClientHeight = 279;
  static constexpr int kX0 = 10 + (kClientWidth - 20) / 2;
  static constexpr int kSpan = kClientWidth - 20 + 1;
  static constexpr int kLayer0Top = kClientHeight - 10 - 16 + 1;
  static TRect NodeFrame(int x, int iTop, int W = 22, int H = 16) {
    return TRect(x - W / 2 - 1, iTop, x + W / 2 + 1, iTop + H + 1);
  }

  Network mNet = LineageNetwork();
  SavedList mList;
  std::unique_ptr<TFamilyTreeWindow> mpWindow;
};

TEST(FamilyTreeTitleTest, NamesTheChromosome) {
  Chromosome c;
  c.miGeneration = 12;
  c.miIndex = 3;
  char pTitle[200];
  GetFamilyTreeTitle(pTitle, &c);
  EXPECT_STREQ(pTitle, "Family Tree - G12N3");
}

TEST_F(FamilyTreeTest, TheWindowIsPlacedAndCaptionedAsOpened) {
  mList.Add(0, {{}});
  mpWindow = OpenOn(mList.At(0, 0));
  EXPECT_EQ(mpWindow->GetClientRect(), TRect(0, 0, kClientWidth, kClientHeight));
  EXPECT_STREQ(mpWindow->GetCaption(), "Family Tree");
  EXPECT_EQ(mpWindow->Attr.X, 475);
  EXPECT_EQ(mpWindow->Attr.Y, 200);
}

TEST_F(FamilyTreeTest, GenerationZeroIsOneThumbnailAtTheBottomCentre) {
  mList.Add(0, {{-1, -1, 0.75}});
  mpWindow = OpenOn(mList.At(0, 0));
  EXPECT_EQ(FrameColor(*mpWindow, NodeFrame(kX0, kLayer0Top)), kWhite);
  EXPECT_EQ(SurfacePixel(*mpWindow, kX0 - 11 + 3, kLayer0Top + 1 + 14), WeightToColor(0.75));
  EXPECT_EQ(CountPixels(*mpWindow, kGreen), 0);
  EXPECT_EQ(CountPixels(*mpWindow, kWhite), 2 * 24 + 2 * 15);
}

TEST_F(FamilyTreeTest, TwoParentsStandAboveOrderedByIndex) {
  // The child names parent 2 first; parent 0, the smaller index, stands left.
  mList.Add(0, {{-1, -1, -0.5}, {-1, -1, 0.0}, {-1, -1, 0.5}});
  mList.Add(1, {{2, 0, 0.25}});
  mpWindow = OpenOn(mList.At(1, 0));
  const int iLayer1Top = kLayer0Top - (16 + 21);
  const int xLeft = kX0 - kSpan / 4;
  const int xRight = kX0 + kSpan / 4;
  EXPECT_EQ(FrameColor(*mpWindow, NodeFrame(xLeft, iLayer1Top)), kWhite);
  EXPECT_EQ(FrameColor(*mpWindow, NodeFrame(xRight, iLayer1Top)), kWhite);
  EXPECT_EQ(SurfacePixel(*mpWindow, xLeft - 11 + 3, iLayer1Top + 15), WeightToColor(-0.5));
  EXPECT_EQ(SurfacePixel(*mpWindow, xRight - 11 + 3, iLayer1Top + 15), WeightToColor(0.5));
  // The lines leave just above the child and end under the parents' frames.
  EXPECT_EQ(SurfacePixel(*mpWindow, kX0, kLayer0Top - 1), kGreen);
  int iGreenNearLeft = 0;
  int iGreenNearRight = 0;
  for (int x = 0; x < kClientWidth; x++) {
    iGreenNearLeft += SurfacePixel(*mpWindow, x, iLayer1Top + 17 + 1) == kGreen && std::abs(x - xLeft) < 3;
    iGreenNearRight += SurfacePixel(*mpWindow, x, iLayer1Top + 17 + 1) == kGreen && std::abs(x - xRight) < 3;
  }
  EXPECT_GT(iGreenNearLeft, 0);
  EXPECT_GT(iGreenNearRight, 0);
}

TEST_F(FamilyTreeTest, AChildWithOneWeightParentIsStoodInForByIt) {
  mList.Add(0, {{-1, -1, -0.5}, {-1, -1, 0.5}});
  mList.Add(1, {{0, 1, 0.25}});
  mList.Add(2, {{0, -1, 0.75}, {4, -1, 0.75}});
  mpWindow = OpenOn(mList.At(2, 0));
  // Generation 1 takes the root's place, its parents above it.
  EXPECT_EQ(SurfacePixel(*mpWindow, kX0 - 11 + 3, kLayer0Top + 15), WeightToColor(0.25));
  EXPECT_GT(CountPixels(*mpWindow, kGreen), 0);
  // A single parent that is not saved leaves the slot empty.
  auto pMissing = OpenOn(mList.At(2, 1));
  EXPECT_EQ(CountPixels(*pMissing, kWhite), 0);
  EXPECT_EQ(CountPixels(*pMissing, kBackground), kClientWidth * kClientHeight);
}

TEST_F(FamilyTreeTest, AZoomCommandSetsTheBottomLayerForOneRepaint) {
  mList.Add(0, {{}});
  mpWindow = OpenOn(mList.At(0, 0));
  mpWindow->ChooseMenuItem(ZoomMenu::ZOOM_200);
  ProcessEvents();
  UpdateAll(*mpWindow);
  // 8 pixels per square: 38 x 28.
  EXPECT_EQ(FrameColor(*mpWindow, NodeFrame(kX0, kClientHeight - 10 - 28 + 1, 38, 28)), kWhite);
  EXPECT_EQ(mpWindow->mMatrix.GetPixelsPerSquare(), 4);
  EXPECT_TRUE(mpWindow->IsMenuItemChecked(ZoomMenu::ZOOM_200));
  mpWindow->Invalidate(true);
  UpdateAll(*mpWindow);
  EXPECT_EQ(FrameColor(*mpWindow, NodeFrame(kX0, kLayer0Top)), kWhite);
  EXPECT_TRUE(mpWindow->IsMenuItemChecked(ZoomMenu::ZOOM_200));
}

TEST_F(FamilyTreeTest, LayersShrinkTheirSquaresDownToEmptyFrames) {
  // 21 pixels of span: 3 pixels per square at depth 0 (18 wide), 1 at
  // depth 1 (two of 10), none from depth 2 on: 2 x 2 white frames.
  mList.AddFullLineage(4, 2);
  mpWindow = OpenOn(mList.At(4, 0), 40, 300);
  const int x0 = 10 + 20 / 2;
  const int iTop0 = 290 - 13 + 1;        // height 3 * 3 + 4
  const int iTop1 = iTop0 - (7 + 21);    // height 3 + 4
  const int iTop2 = iTop1 - (1 + 21);
  EXPECT_EQ(FrameColor(*mpWindow, NodeFrame(x0, iTop0, 18, 13)), kWhite);
  EXPECT_EQ(FrameColor(*mpWindow, NodeFrame(x0 - 5, iTop1, 10, 7)), kWhite);
  EXPECT_EQ(FrameColor(*mpWindow, NodeFrame(x0 + 5, iTop1, 10, 7)), kWhite);
  for (int dx : {-5 - 2, -5 + 2, 5 - 2, 5 + 2})
    EXPECT_EQ(FrameColor(*mpWindow, TRect(x0 + dx - 1, iTop2, x0 + dx + 1, iTop2 + 2)), kWhite) << dx;
}

TEST_F(FamilyTreeTest, BoundedLayoutDrawsThePixelsOfTheFullWalk) {
  std::mt19937 random(4711);
  const TSize sizes[] = {{267, 279}, {60, 400}, {23, 200}, {22, 300}, {21, 500}, {400, 120}, {41, 700}, {150, 900}, {9, 9}};
  for (int iTrial = 0; iTrial < 6; iTrial++) {
    SavedList list;
    const int iMu = 3;
    for (int g = 0; g <= 12; g++) {
      std::vector<SurvivorLineage> row(iMu);
      for (int n = 0; n < iMu; n++) {
        row[n].dWeight = std::uniform_real_distribution<double>(-1.5, 1.5)(random);
        if (g == 0) continue;
        // Mostly two parents; some single, some not saved (index 7).
        const int iKind = std::uniform_int_distribution<int>(0, 9)(random);
        row[n].iParent1 = iKind == 0 ? 7 : std::uniform_int_distribution<int>(0, iMu - 1)(random);
        row[n].iParent2 = iKind <= 2 ? -1 : iKind == 3 ? 7 : std::uniform_int_distribution<int>(0, iMu - 1)(random);
      }
      list.Add(g, row);
    }
    for (TSize size : sizes) {
      Chromosome& root = list.At(12, iTrial % iMu);
      TFamilyTreeWindow bounded(nullptr, "Family Tree", list.Head(), &root, &mNet, 1.0, nullptr);
      TPlainFamilyTree plain(nullptr, "Family Tree", list.Head(), &root, &mNet, 1.0, nullptr);
      // The reference walk knows the bound scale only.
      bounded.CmColoursBound();
      for (TFamilyTreeWindow* w : {static_cast<TFamilyTreeWindow*>(&bounded), static_cast<TFamilyTreeWindow*>(&plain)}) {
        ASSERT_TRUE(w->Create());
        ProcessEvents();
        SetClientSize(*w, size.cx, size.cy);
        w->Invalidate(true);
        UpdateAll(*w);
      }
      EXPECT_EQ(SurfaceImage(bounded), SurfaceImage(plain)) << "trial " << iTrial << ", " << size.cx << " x " << size.cy;
    }
  }
}

TEST_F(FamilyTreeTest, ACompleteAncestryInATallWindowPaintsInBoundedTime) {
  // Forty-odd layers: the full walk would visit 2^40 nodes and overflow
  // the node count from depth 31.
  mList.AddFullLineage(80, 2);
  mpWindow = OpenOn(mList.At(80, 0), 267, 1000);
  // Layers reach the top margin: white frames within the top 40 pixels.
  int iTopWhite = 0;
  for (int y = 0; y < 40; y++)
    for (int x = 0; x < 267; x++) iTopWhite += SurfacePixel(*mpWindow, x, y) == kWhite;
  EXPECT_GT(iTopWhite, 0);
}

}  // namespace

TEST_F(FamilyTreeTest, ATreeWithoutItsChromosomeSaysWhyAndItsTextFitsTheSmallestWindow) {
  mList.Add(0, {{}, {}});
  mpWindow = OpenOn(mList.At(0, 1));
  // A tree may be sized as small as the user likes.
  WidgetOf(*mpWindow)->resize(60, 40);
  ProcessEvents();
  EXPECT_LT(mpWindow->GetClientRect().Width(), TFamilyTreeWindow::kMinClientWidth);
  // The run that held the list is gone, as after a reset.
  mpWindow->HistoryClosed();
  EXPECT_EQ(mpWindow->mpSelectedNetwork, nullptr);
  EXPECT_STREQ(mpWindow->GetCaption(), "Family Tree - G0N1 (no longer saved)");
  WidgetOf(*mpWindow)->resize(60, 40);
  ProcessEvents();
  UpdateAll(*mpWindow);
  const TRect client = mpWindow->GetClientRect();
  EXPECT_GE(client.Width(), TFamilyTreeWindow::kMinClientWidth);
  EXPECT_GE(client.Height(), TFamilyTreeWindow::kMinClientHeight);
  // Some text, and none of it cut at an edge.
  EXPECT_GT(CountPixels(*mpWindow, kWhite), 50);
  for (int y = 0; y < client.bottom; y++)
    for (int x : {0, client.right - 1}) ASSERT_NE(SurfacePixel(*mpWindow, x, y), kWhite) << x << ", " << y;
  for (int x = 0; x < client.right; x++)
    for (int y : {0, client.bottom - 1}) ASSERT_NE(SurfacePixel(*mpWindow, x, y), kWhite) << x << ", " << y;
  // The longer text of a trimmed tree fits the smallest client area too.
  TClientDC dc(*mpWindow);
  dc.SelectObject(TFont("Times New Roman", 15, 0, 0, 0, FW_NORMAL));
  int iHeight = 0;
  for (const std::string& line : GoneTreeText("G123456N19", TTreeGone::TRIMMED)) {
    const TSize extent = dc.GetTextExtent(line.c_str());
    EXPECT_LT(extent.cx, TFamilyTreeWindow::kMinClientWidth - 4) << line;
    iHeight += extent.cy;
  }
  EXPECT_LT(iHeight, TFamilyTreeWindow::kMinClientHeight - 4);
}
