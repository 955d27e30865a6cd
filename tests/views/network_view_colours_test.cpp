// The network view's colour scales, legend, drags and training beyond the
// parameter bound, and its smallest size. Every test that depends on the
// scale chooses it in the window's own menu: the choice is remembered in
// settings that tests running beside this one share.
#include <gtest/gtest.h>

#include <QWidget>
#include <cmath>
#include <vector>

#include "network_view_menu.h"
#include "view_fixture.h"
#include "weight_colors.h"

namespace {

const TColor kBackground(0, 0, 96);
const TColor kGray(64, 64, 64);

// One input fanning out to three hidden nodes, which meet in one output:
// the three input lines never cross.
const std::string kFanSection = Section("identity.ts", "Input Linear 1\nHidden Sigmoid 3 \nOutput Sigmoid 1\n");

TPoint Between(const TPoint& a, const TPoint& b, double t) {
  return TPoint(static_cast<int>(a.x + t * (b.x - a.x)), static_cast<int>(a.y + t * (b.y - a.y)));
}

TColor AlongLine(const TKorvanWindow& view, int iWeight, double t) {
  const TDrawnWeight& w = view.WeightEndPoints()[iWeight];
  const TPoint p = Between(w.P1, w.P2, t);
  return SurfacePixel(view, p.x, p.y);
}

void Choose(TKorvanWindow& view, unsigned id) {
  ASSERT_TRUE(view.ChooseMenuItem(id));
  ProcessEvents();
  UpdateAll(view);
}

void Press(TKorvanWindow& view, TPoint p) { SendMouse(view, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton); }
void DragTo(TKorvanWindow& view, TPoint p) { SendMouse(view, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); }
// Presses weight iWeight's handle of a vertical line, a little towards the
// line's middle: a handle on a rim would otherwise select that node.
void PressHandle(TKorvanWindow& view, int iWeight) {
  const TDrawnWeight& w = view.WeightEndPoints()[iWeight];
  const int iStep = static_cast<int>(view.NodeRadius() * 0.6f);
  Press(view, TPoint(w.PCenter.x, w.PCenter.y + (w.PCenter.y < (w.P1.y + w.P2.y) / 2 ? iStep : -iStep)));
  ASSERT_EQ(view.SelectedWeight(), iWeight);
}
void Release(TKorvanWindow& view, TPoint p) { SendMouse(view, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); }

}  // namespace

using NetworkViewColoursTest = ViewFixture;

TEST_F(NetworkViewColoursTest, WithinTheBoundEveryScaleDrawsTheBoundsPictureWithoutLegend) {
  std::vector<double> genes;
  for (int i = 0; i < 18; ++i) genes.push_back(0.95 * std::sin(i + 1.0));
  TKorvanWindow* pView = Open(kXorSection, genes);
  Choose(*pView, NetworkViewMenu::COLOURS_BOUND);
  EXPECT_TRUE(pView->IsMenuItemChecked(NetworkViewMenu::COLOURS_BOUND));
  const QImage bound = SurfaceImage(*pView).copy();
  for (unsigned id : {NetworkViewMenu::COLOURS_LOGARITHMIC, NetworkViewMenu::COLOURS_LINEAR}) {
    Choose(*pView, id);
    EXPECT_TRUE(pView->IsMenuItemChecked(id));
    EXPECT_FALSE(pView->IsMenuItemChecked(NetworkViewMenu::COLOURS_BOUND));
    EXPECT_EQ(SurfaceImage(*pView), bound) << id;
    EXPECT_FALSE(pView->Legend().bShown);
  }
}

TEST_F(NetworkViewColoursTest, EvolvedWeightsGetBrightnessInTheOrderOfTheirMagnitudeAndALegend) {
  // The weights 9.8, -37.9 and 1653 of an evolved run, bound 1.
  TKorvanWindow* pView = Open(kFanSection, {9.8, -37.9, 1653.0, 0.5, 0.5, 0.5});
  Choose(*pView, NetworkViewMenu::VOLATILITY);  // no bars across the lines
  Choose(*pView, NetworkViewMenu::COLOURS_LOGARITHMIC);
  const int i98 = AlongLine(*pView, 0, 0.2).Green();
  const int i379 = AlongLine(*pView, 1, 0.2).Red();
  const int i1653 = AlongLine(*pView, 2, 0.2).Green();
  EXPECT_GT(i98, 96);
  EXPECT_LT(i98, i379);
  EXPECT_LT(i379, i1653);
  EXPECT_EQ(i1653, 255);
  EXPECT_EQ(AlongLine(*pView, 1, 0.2), TColor(i379, 0, 0));
  // The coloured share grows with the magnitude too: 9.8 covers 39 % of its
  // line, 1653 all of it.
  EXPECT_EQ(AlongLine(*pView, 0, 0.7), kGray);
  EXPECT_EQ(AlongLine(*pView, 2, 0.9), TColor(0, 255, 255));

  // The legend: a bar from full red to full cyan, and what full colour is.
  const WeightLegendShape& legend = pView->Legend();
  ASSERT_TRUE(legend.bShown);
  EXPECT_EQ(legend.label, "±1653 log");
  EXPECT_GE(legend.box.left, 150) << "right of the sample edit";
  EXPECT_LE(legend.box.bottom, 25) << "within the top strip";
  EXPECT_EQ(SurfacePixel(*pView, legend.bar.left, legend.bar.top), TColor(255, 0, 0));
  EXPECT_EQ(SurfacePixel(*pView, legend.bar.right - 1, legend.bar.bottom - 1), TColor(0, 255, 255));
  int iLabelPixels = 0;
  for (int y = legend.box.top; y < legend.box.bottom; ++y)
    for (int x = legend.bar.right; x < legend.box.right; ++x) iLabelPixels += SurfacePixel(*pView, x, y) != kBackground;
  EXPECT_GT(iLabelPixels, 20);

  // The bound scale clips every one of them to full colour, over the whole
  // line, and has no legend.
  const TRect legendBox = legend.box;
  Choose(*pView, NetworkViewMenu::COLOURS_BOUND);
  EXPECT_EQ(AlongLine(*pView, 0, 0.7), TColor(0, 255, 255));
  EXPECT_EQ(AlongLine(*pView, 1, 0.7), TColor(255, 0, 0));
  EXPECT_FALSE(pView->Legend().bShown);
  for (int y = legendBox.top; y < legendBox.bottom; ++y)
    for (int x = legendBox.left; x < legendBox.right; ++x) ASSERT_EQ(SurfacePixel(*pView, x, y), kBackground);
}

TEST_F(NetworkViewColoursTest, ADragBeyondTheBoundReachesTheLargestWeightWithTheLineUnderThePointer) {
  TKorvanWindow* pView = Open(kColumnSection, {1653.0, 0.5, 0.1, 0.1});
  Choose(*pView, NetworkViewMenu::COLOURS_LOGARITHMIC);
  const TDrawnWeight w = pView->WeightEndPoints()[1];
  PressHandle(*pView, 1);
  DragTo(*pView, TPoint(w.PCenter.x, w.P2.y + 30));
  EXPECT_NEAR(pView->Weights()[1], 1653.0, 1e-9);
  const int yMiddle = (w.P1.y + w.P2.y) / 2;
  DragTo(*pView, TPoint(w.PCenter.x, yMiddle));
  UpdateAll(*pView);
  EXPECT_GT(pView->Weights()[1], 1.0);
  EXPECT_NEAR(pView->WeightEndPoints()[1].PCenter.y, yMiddle, 1);

  // The largest weight itself: the scale stays that of the drag's start,
  // so its line still ends under the pointer.
  Release(*pView, w.PCenter);
  const TDrawnWeight w0 = pView->WeightEndPoints()[0];
  PressHandle(*pView, 0);
  const int yQuarter = w0.P1.y + (w0.P2.y - w0.P1.y) / 4;
  DragTo(*pView, TPoint(w0.PCenter.x, yQuarter));
  UpdateAll(*pView);
  EXPECT_NEAR(pView->WeightEndPoints()[0].PCenter.y, yQuarter, 1);
  Release(*pView, w0.PCenter);

  // On the bound scale a drag reaches the bound only.
  Choose(*pView, NetworkViewMenu::COLOURS_BOUND);
  const TDrawnWeight w1 = pView->WeightEndPoints()[1];
  PressHandle(*pView, 1);
  DragTo(*pView, TPoint(w1.PCenter.x, w1.P2.y + 30));
  EXPECT_EQ(pView->Weights()[1], 1.0);
  Release(*pView, w1.PCenter);
}

TEST_F(NetworkViewColoursTest, BackpropKeepsWeightsBeyondTheBoundsItStartedFrom) {
  // Bounds of 1, weights up to 6: clamping to the bounds would cut them.
  TKorvanWindow* pView = Open(kXorSection, {4.0, -4.0, 3.0, -3.0, 6.0, 6.0, 5.0, -5.0, 2.0});
  pView->ChooseMenuItem(NetworkViewMenu::BACKPROP);
  EXPECT_EQ(pView->TrainingReach(), 6.0);
  for (int i = 0; i < 20; ++i) pView->IdleAction(i);
  double dLargest = 0.0;
  for (int i = 0; i < pView->NumWeights(); ++i) {
    EXPECT_LE(std::fabs(pView->Weights()[i]), 6.0) << i;
    dLargest = std::max(dLargest, std::fabs(pView->Weights()[i]));
  }
  EXPECT_GT(dLargest, 4.0);
}

TEST_F(NetworkViewColoursTest, AtItsSmallestTheEditorStillDrawsAndItsTextsDoNotMeet) {
  TKorvanWindow* pView = Open(kXorSection, std::vector<double>(18, 0.2));
  WidgetOf(*pView)->resize(40, 30);
  Paint(*pView);
  const TRect client = pView->GetClientRect();
  EXPECT_GE(client.Width(), 160);
  EXPECT_GE(client.Height(), 130);
  EXPECT_GT(pView->NodeRadius(), 0.0f) << "the network is drawn";
  EXPECT_GE(client.bottom - 65, 25) << "the node panel stays below the sample controls";

  pView->ChooseMenuItem(NetworkViewMenu::BACKPROP);
  TBackpropWindow* pBackprop = pView->BackpropWindow();
  ASSERT_NE(pBackprop, nullptr);
  WidgetOf(*pBackprop)->resize(40, 30);
  ProcessEvents();
  // Every control, the widest text and the buttons, still whole.
  EXPECT_GE(pBackprop->GetClientRect().Width(), 250);
  EXPECT_GE(pBackprop->GetClientRect().Height(), 150);
}
