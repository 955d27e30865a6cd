// The colour scales of the generations and family-tree thumbnails: the
// bound's picture while every weight is within the bound, brightness that
// grows with the magnitude beyond it, a scale taken over what is in view,
// and the legend. Each test chooses its scale in the window's own menu:
// the choice is remembered in settings that tests running beside it share.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "family_tree_window.h"
#include "generation_window.h"
#include "lineage_fixture.h"
#include "platform/scroller.h"
#include "weight_colors.h"
#include "zoom_menu.h"

namespace {

// Gives every weight gene of the chromosome the value.
void SetWeights(Chromosome& c, double dWeight) {
  for (int k = 0; k < 9; k++) c.SetGene(k, dWeight);
}

void Choose(TFrameWindow& window, unsigned id) {
  ASSERT_TRUE(window.ChooseMenuItem(id));
  ProcessEvents();
  UpdateAll(window);
}

// A legend's label drew something besides the background right of its bar.
int LabelPixels(const TWindow& window, const WeightLegendShape& legend) {
  int iCount = 0;
  for (int y = legend.box.top; y < legend.box.bottom; y++)
    for (int x = legend.box.left; x < legend.box.right; x++)
      if (!(x >= legend.bar.left && x < legend.bar.right && y >= legend.bar.top && y < legend.bar.bottom))
        iCount += SurfacePixel(window, x, y) != kBackground;
  return iCount;
}

class LineageColoursTest : public ::testing::Test {
 protected:
  void TearDown() override {
    mpGenerations.reset();
    mpTree.reset();
    ProcessEvents();
  }

  void OpenGenerations(int iClientHeight = 0) {
    mpGenerations = std::make_unique<TGenerationWindow>(nullptr, "Generations", mList.Head(), &mNet, 1.0, nullptr);
    ASSERT_TRUE(mpGenerations->Create());
    ProcessEvents();
    if (iClientHeight > 0) SetClientSize(*mpGenerations, 392, iClientHeight);
    UpdateAll(*mpGenerations);
  }

  void OpenTree(Chromosome& c) {
    mpTree = std::make_unique<TFamilyTreeWindow>(nullptr, "Family Tree", mList.Head(), &c, &mNet, 1.0, nullptr);
    ASSERT_TRUE(mpTree->Create());
    ProcessEvents();
    UpdateAll(*mpTree);
  }

  // The first weight square of thumbnail n in row r, at 4 pixels per square
  // and no scrolling (yOffset: the scroll position).
  TColor Square(int r, int n, int yOffset = 0) const {
    return SurfacePixel(*mpGenerations, 33 + n * 23, 17 + r * 28 - yOffset);
  }

  Network mNet = LineageNetwork();
  SavedList mList;
  std::unique_ptr<TGenerationWindow> mpGenerations;
  std::unique_ptr<TFamilyTreeWindow> mpTree;
};

TEST_F(LineageColoursTest, WithinTheBoundEveryScaleDrawsTheBoundsPictureWithoutLegend) {
  mList.AddFullLineage(5, 4);
  SetWeights(mList.At(3, 2), -1.0);
  SetWeights(mList.At(4, 1), 0.99);
  OpenGenerations();
  Choose(*mpGenerations, ZoomMenu::COLOURS_BOUND);
  EXPECT_TRUE(mpGenerations->IsMenuItemChecked(ZoomMenu::COLOURS_BOUND));
  const QImage bound = SurfaceImage(*mpGenerations).copy();
  OpenTree(mList.At(5, 0));
  Choose(*mpTree, ZoomMenu::COLOURS_BOUND);
  const QImage boundTree = SurfaceImage(*mpTree).copy();
  for (unsigned id : {ZoomMenu::COLOURS_LOGARITHMIC, ZoomMenu::COLOURS_LINEAR}) {
    Choose(*mpGenerations, id);
    EXPECT_TRUE(mpGenerations->IsMenuItemChecked(id));
    EXPECT_FALSE(mpGenerations->IsMenuItemChecked(ZoomMenu::COLOURS_BOUND));
    EXPECT_EQ(SurfaceImage(*mpGenerations), bound) << id;
    EXPECT_FALSE(mpGenerations->Legend().bShown);
    Choose(*mpTree, id);
    EXPECT_EQ(SurfaceImage(*mpTree), boundTree) << id;
    EXPECT_FALSE(mpTree->Legend().bShown);
  }
}

TEST_F(LineageColoursTest, EvolvedThumbnailsGrowBrighterWithTheMagnitudeAndShowALegendBesideTheRows) {
  // The weights 9.8, -37.9 and 1653 of an evolved run, bound 1.
  mList.Add(0, {{-1, -1, 9.8}, {-1, -1, -37.9}, {-1, -1, 1653.0}, {-1, -1, 0.5}});
  OpenGenerations();
  Choose(*mpGenerations, ZoomMenu::COLOURS_LOGARITHMIC);
  const int i98 = Square(0, 0).Green();
  const int i379 = Square(0, 1).Red();
  const int i1653 = Square(0, 2).Green();
  EXPECT_EQ(Square(0, 1), TColor(i379, 0, 0));
  EXPECT_LT(Square(0, 3).Green(), i98);
  EXPECT_LT(i98, i379);
  EXPECT_LT(i379, i1653);
  EXPECT_EQ(i1653, 255);

  const WeightLegendShape legend = mpGenerations->Legend();
  ASSERT_TRUE(legend.bShown);
  EXPECT_EQ(legend.label, "±1653 log");
  EXPECT_GE(legend.box.left, 30 + 4 * 23) << "right of the row";
  EXPECT_EQ(SurfacePixel(*mpGenerations, legend.bar.left, legend.bar.top), TColor(255, 0, 0));
  EXPECT_EQ(SurfacePixel(*mpGenerations, legend.bar.right - 1, legend.bar.top), TColor(0, 255, 255));
  EXPECT_GT(LabelPixels(*mpGenerations, legend), 20);

  // The bound scale clips them all to full colour, none wrapped to dark,
  // and needs no legend.
  Choose(*mpGenerations, ZoomMenu::COLOURS_BOUND);
  EXPECT_EQ(Square(0, 0), TColor(0, 255, 255));
  EXPECT_EQ(Square(0, 1), TColor(255, 0, 0));
  EXPECT_EQ(Square(0, 2), TColor(0, 255, 255));
  EXPECT_FALSE(mpGenerations->Legend().bShown);
  EXPECT_EQ(LabelPixels(*mpGenerations, legend), 0);
}

// Rows wider than the window leave no room beside them: the legend stands
// in a strip along the bottom, which shows nothing of the rows under it,
// takes no clicks, and lets the last row be scrolled whole above it.
TEST_F(LineageColoursTest, RowsThatFillTheWidthPutTheLegendInAStripOfItsOwn) {
  const int kRows = 30;
  for (int g = 0; g < kRows; g++) {
    std::vector<SurvivorLineage> entries(20, SurvivorLineage{-1, -1, 1.0});
    entries[0].dWeight = 50.0;
    mList.Add(g, entries);
  }
  OpenGenerations(150);
  Choose(*mpGenerations, ZoomMenu::COLOURS_LOGARITHMIC);
  const TRect client = mpGenerations->GetClientRect();
  const WeightLegendShape legend = mpGenerations->Legend();
  ASSERT_TRUE(legend.bShown);
  const int iStripTop = legend.box.top - 1;
  EXPECT_GE(iStripTop, client.bottom - 24);
  int iRowPixels = 0;
  for (int y = iStripTop; y < client.bottom; y++)
    for (int x = 0; x < client.right; x++)
      if (!legend.box.Contains(TPoint(x, y))) iRowPixels += SurfacePixel(*mpGenerations, x, y) != kBackground;
  EXPECT_EQ(iRowPixels, 0) << "a thumbnail shows through the legend's strip";
  int iAbove = 0;
  for (int y = iStripTop - 28; y < iStripTop; y++) iAbove += SurfacePixel(*mpGenerations, 40, y) != kBackground;
  EXPECT_GT(iAbove, 0) << "the rows reach the strip";

  Click(*mpGenerations, TPoint(40, client.bottom - 3));
  EXPECT_EQ(mpGenerations->miSelectedNetwork, -1) << "a click on the strip selected a thumbnail";

  mpGenerations->Scroller->ScrollTo(0, mpGenerations->Scroller->YRange);
  UpdateAll(*mpGenerations);
  const long lScrolled = mpGenerations->Scroller->YPos * mpGenerations->Scroller->YUnit;
  // Rows start 10 pixels down, 28 apart, and are 17 pixels high with their
  // frames.
  const int iLastRowBottom = static_cast<int>(10 + (kRows - 1) * 28 + 17 - lScrolled);
  EXPECT_LE(iLastRowBottom, mpGenerations->Legend().box.top - 1) << "the last row is hidden by the strip";
  EXPECT_NE(SurfacePixel(*mpGenerations, 40, iLastRowBottom - 1), kBackground) << "the last row's frame";
}

TEST_F(LineageColoursTest, TheScaleFollowsTheRowsInViewOnly) {
  // Row 0 holds a weight of 1000, every later row weights of 5 and 1.
  for (int g = 0; g < 30; g++) mList.Add(g, {{-1, -1, g == 0 ? 1000.0 : 5.0}, {-1, -1, 1.0}});
  OpenGenerations(150);
  Choose(*mpGenerations, ZoomMenu::COLOURS_LOGARITHMIC);
  EXPECT_LT(Square(1, 0).Green(), 255) << "5 is far from the 1000 in view";
  EXPECT_EQ(mpGenerations->Legend().label, "±1000 log");

  // Scrolled past row 0, the largest weight in view is 5.
  mpGenerations->Scroller->ScrollTo(0, 28 * 10);
  ProcessEvents();
  UpdateAll(*mpGenerations);
  const int yOffset = static_cast<int>(mpGenerations->Scroller->YPos);
  ASSERT_GT(yOffset, 28);
  const int r = yOffset / 28 + 1;
  EXPECT_EQ(Square(r, 0, yOffset), TColor(0, 255, 255));
  EXPECT_LT(Square(r, 1, yOffset).Green(), 255);
  EXPECT_GT(Square(r, 1, yOffset).Green(), 96);
  EXPECT_EQ(mpGenerations->Legend().label, "±5 log");
}

TEST_F(LineageColoursTest, TheFamilyTreeScalesToItsIndividualsAndShowsTheLegendBesideTheRoot) {
  mList.Add(0, {{-1, -1, 9.8}, {-1, -1, -37.9}, {-1, -1, 500.0}});
  mList.Add(1, {{0, 1, 0.5}});
  OpenTree(mList.At(1, 0));
  Choose(*mpTree, ZoomMenu::COLOURS_LOGARITHMIC);
  // The 500 of generation 0 is no ancestor of the root: the scale ends at
  // the tree's largest weight.
  const WeightLegendShape legend = mpTree->Legend();
  ASSERT_TRUE(legend.bShown);
  EXPECT_EQ(legend.label, "±37.9 log");
  const TRect client = mpTree->GetClientRect();
  const int x0 = 10 + (client.Width() - 20) / 2;
  const int iRootTop = client.bottom - 10 - 16 + 1;
  EXPECT_LT(legend.box.right, x0 - 12) << "left of the root's frame";
  EXPECT_GE(legend.box.top, iRootTop) << "within the root's layer";
  EXPECT_GT(LabelPixels(*mpTree, legend), 20);
  // The parents: -37.9 at full red, 9.8 a darker cyan.
  const int iParentsTop = iRootTop - (16 + 21);
  const int iSpan = client.Width() - 20 + 1;
  const TColor left = SurfacePixel(*mpTree, x0 - iSpan / 4 - 11 + 3, iParentsTop + 15);
  const TColor right = SurfacePixel(*mpTree, x0 + iSpan / 4 - 11 + 3, iParentsTop + 15);
  EXPECT_EQ(left.Red(), 0);
  EXPECT_GT(left.Green(), 96);
  EXPECT_LT(left.Green(), 255);
  EXPECT_EQ(right, TColor(255, 0, 0));
}

}  // namespace
