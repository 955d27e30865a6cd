// The network view's layout: where nodes, lines, handles and bars go, which
// step size each weight shows, and what a drag does.
#include "network_view_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "activation.h"
#include "weight_colors.h"

namespace {

// Supplies ComputeNetworkGeometry with a network given by its layer sizes alone. The picture it
// returns points into this struct's own vectors, so the Picture has to outlive it, and another
// Get() or a resized vector can leave an earlier picture pointing at stale storage.
struct Picture {
  std::vector<int> sizes;
  std::vector<std::vector<double>> outputs;
  std::vector<double> weights;
  std::vector<double> sigmas;
  NetworkPicture Get(double dMaxWeight = 1.0, bool bShowSigmas = true) {
    // Outputs are rebuilt as zeros on each call, so a test that wants a node to fire must set its
    // output after Get(), not before.
    outputs.clear();
    int iWeights = 0;
    for (std::size_t l = 0; l < sizes.size(); ++l) {
      outputs.emplace_back(sizes[l], 0.0);
      // Neighbouring layers are fully connected: sizes 2, 3, 1 give 2 * 3 + 3 * 1 = 9 weights. The
      // last layer has no successor and adds none.
      if (l + 1 < sizes.size()) iWeights += sizes[l] * sizes[l + 1];
    }
    // Weights the test supplied keep their values; only the missing ones are filled with 0.5.
    weights.resize(iWeights, 0.5);
    NetworkPicture p;
    p.pLayerSizes = &sizes;
    p.pOutputs = &outputs;
    p.pWeights = weights.data();
    p.iWeights = iWeights;
    p.pStepSizes = sigmas.data();
    p.iStepSizes = static_cast<int>(sigmas.size());
    // The third argument, the largest weight, is 0, so full colour here depends on dMaxWeight
    // alone.
    p.scale = WeightScale(WeightScaleKind::BOUND, dMaxWeight, 0.0);
    p.bShowSigmas = bShowSigmas;
    return p;
  }
};

// The client rectangle of a default-sized view: band 227 wide, 184 high.
const TRect kClient(0, 0, 267, 279);

}  // namespace

TEST(NetworkViewGeometryTest, RowsAreCentredAndTheCircleFitsTheSmallerAxis) {
  struct Case {
    std::vector<int> sizes;
    TRect client;
    double dDiameter;  // min(H / (L + 2 (L - 1)), W / (M + 2 (M - 1)))
  };
  // kClient leaves 267 - 40 = 227 by 279 - 30 - 65 = 184. Layers 2, 3, 1 need 3 + 2 * 2 = 7
  // diameters either way, so the smaller side decides. Layers 4, 2 need 4 down and 10 across: 184
  // / 4 = 46 against 227 / 10 = 22.7, so the width limits.
  const std::vector<Case> cases = {
      {{2, 3, 1}, kClient, 184.0 / 7.0},             // band height limits
      {{2, 3, 1}, TRect(0, 0, 160, 400), 120.0 / 7}, // band width limits
      {{1, 1, 1}, kClient, 184.0 / 7.0},             // one column
      {{4, 2}, kClient, 184.0 / 4.0 < 227.0 / 10.0 ? 184.0 / 4.0 : 227.0 / 10.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sizes.size());
    Picture pic{c.sizes, {}, {}, {}};
    NetworkGeometry g;
    ComputeNetworkGeometry(pic.Get(), c.client, g);
    ASSERT_TRUE(g.bDrawn);
    EXPECT_FLOAT_EQ(g.fNodeRadius, static_cast<float>(c.dDiameter / 2.0));
    // The band starts 20 pixels in from the left; for kClient its centre is 20 + 227 / 2 = 133.5.
    // Node centres are whole pixels, hence the tolerance of 1 below.
    const double dCentre = 20 + (c.client.Width() - 40) / 2.0;
    // Every row's nodes lie symmetric about the band's centre line, the
    // first row one radius below the band's top, the last one above its bottom.
    int iNode = 0;
    // Nodes are numbered layer after layer, and iNode is the first of the current row. Node i is
    // paired with its mirror image n - 1 - i; the middle node of an odd row pairs with itself and
    // so must lie on the centre line.
    for (std::size_t l = 0; l < c.sizes.size(); ++l) {
      const int n = c.sizes[l];
      for (int i = 0; i < n; ++i) {
        const TPoint& a = g.nodes[iNode + i].center;
        const TPoint& b = g.nodes[iNode + n - 1 - i].center;
        EXPECT_NEAR((a.x + b.x) / 2.0, dCentre, 1.0) << "layer " << l;
        EXPECT_EQ(a.y, g.nodes[iNode].center.y);
      }
      iNode += n;
    }
    EXPECT_EQ(g.nodes.front().center.y, static_cast<int>(30 + g.fNodeRadius));
    EXPECT_NEAR(g.nodes.back().center.y, c.client.bottom - 65 - g.fNodeRadius, 1.0);
    if (c.sizes == std::vector<int>{1, 1, 1}) {
      for (const NodeShape& node : g.nodes) EXPECT_EQ(node.center.x, static_cast<int>(dCentre));
    }
  }
}

TEST(NetworkViewGeometryTest, LinesRunFromRimToRimAndEachNodesLinesComeBeforeItsRing) {
  Picture pic{{2, 3, 1}, {}, {}, {}};
  NetworkGeometry g;
  ComputeNetworkGeometry(pic.Get(), kClient, g);
  ASSERT_TRUE(g.bDrawn);
  // Weight 2 * m + k joins input k to hidden node m; 6 + m joins hidden m to the output.
  auto check = [&](int iWeight, int iFrom, int iTo) {
    const TDrawnWeight& e = g.weights[iWeight].ends;
    const TPoint& a = g.nodes[iFrom].center;
    const TPoint& b = g.nodes[iTo].center;
    // Both ends are rounded to whole pixels, so their distance from the centre may miss the radius
    // by more than one pixel.
    EXPECT_NEAR(std::hypot(e.P1.x - a.x, e.P1.y - a.y), g.fNodeRadius, 1.5) << iWeight;
    EXPECT_NEAR(std::hypot(e.P2.x - b.x, e.P2.y - b.y), g.fNodeRadius, 1.5) << iWeight;
    // Layers run downwards, so P1 is the end at the source node and P2 the end at the target.
    // Drags rely on this order to know where zero lies.
    EXPECT_LT(e.P1.y, e.P2.y);
  };
  for (int m = 0; m < 3; ++m)
    for (int k = 0; k < 2; ++k) check(2 * m + k, k, 2 + m);
  for (int m = 0; m < 3; ++m) check(6 + m, 2 + m, 5);
  // A node counts the lines that leave it: input 0 feeds three hidden nodes, while the output node
  // feeds none.
  EXPECT_EQ(g.nodes[0].iDrawnCount, 3);
  EXPECT_EQ(g.nodes[5].iDrawnCount, 0);
  // Input 0 comes first in the drawing order with its weights 2 * m + 0, which are not adjacent in
  // the weight array.
  EXPECT_EQ((std::vector<int>(g.drawOrder.begin(), g.drawOrder.begin() + 3)), (std::vector<int>{0, 2, 4}));
}

TEST(NetworkViewGeometryTest, TheColouredShareFollowsTheWeightClampedToTheMaximum) {
  const TPoint P1(10, 10), P2(10, 110);
  struct Case {
    double dNormWeight;
    int iHandleY;
    TColor color;
  };
  // The line is 100 pixels long, so the handle sits at 10 + 100 * |weight|, with the magnitude
  // capped at 1: 0.25 gives 35, and 2.0 stops at 110. The sign changes only the colour, not the
  // handle's place.
  const Case cases[] = {
      {0.0, 10, TColor(0, 96, 96)},  {0.25, 35, WeightToColor(0.25)}, {1.0, 110, TColor(0, 255, 255)},
      {-1.0, 110, TColor(255, 0, 0)}, {2.0, 110, TColor(0, 255, 255)}, {-2.0, 110, TColor(255, 0, 0)},
  };
  for (const Case& c : cases) {
    const WeightShape s = ComputeWeightShape(P1, P2, c.dNormWeight, 0.5, 2.0, 22.0, true);
    EXPECT_EQ(s.ends.PCenter, TPoint(10, c.iHandleY)) << c.dNormWeight;
    EXPECT_EQ(s.color, c.color) << c.dNormWeight;
  }
  // The bars lie across the line at the handle: gray 20 long, the sigma's share of it coloured.
  const WeightShape s = ComputeWeightShape(P1, P2, 0.5, 0.5, 2.0, 22.0, true);
  // A weight of 0.5 puts the handle at y = 60. The gray bar spans x = 0 to 20 around the line, and
  // a sigma of 0.5 colours the middle half, 5 to 15.
  EXPECT_TRUE(s.bBars);
  EXPECT_EQ(s.grayBarFrom, TPoint(0, 60));
  EXPECT_EQ(s.grayBarTo, TPoint(20, 60));
  EXPECT_EQ(s.sigmaBarFrom, TPoint(5, 60));
  EXPECT_EQ(s.sigmaBarTo, TPoint(15, 60));
  EXPECT_EQ(s.sigmaColor, SigmaToColor(0.5));
  EXPECT_FALSE(ComputeWeightShape(P1, P2, 0.5, 0.5, 2.0, 22.0, false).bBars);
  // A line of no length gets no bar (its direction is undefined).
  EXPECT_FALSE(ComputeWeightShape(P1, P1, 0.5, 0.5, 2.0, 22.0, true).bBars);
}

// The weights are 0.5 but the maximum is 0, and the largest sigma is 0 as well, so neither share
// can come from a plain division. Both must come out as zero: the handle stays at P1 and the sigma
// bar has no length.
TEST(NetworkViewGeometryTest, ZeroMaximumWeightAndZeroSigmasGiveNoColouredShareAndEmptyBars) {
  Picture pic{{1, 2}, {}, {}, {0.0, 0.0}};
  NetworkGeometry g;
  ComputeNetworkGeometry(pic.Get(0.0), kClient, g);
  ASSERT_TRUE(g.bDrawn);
  for (const WeightShape& s : g.weights) {
    EXPECT_EQ(s.ends.PCenter, s.ends.P1);
    EXPECT_EQ(s.sigmaBarFrom, s.sigmaBarTo);
    EXPECT_EQ(s.color, TColor(0, 96, 96));
  }
}

TEST(NetworkViewGeometryTest, EachWeightShowsTheStepSizeThatMutatesIt) {
  struct Case {
    int iWeight;
    int iStepSizes;
    int iExpected;
  };
  // With as many step sizes as weights, each weight has its own; a single one serves them all.
  // With three, weight 5 shows the last, index 2. With none the result is -1, which must not be
  // used as an index.
  const Case cases[] = {{0, 9, 0}, {8, 9, 8}, {0, 1, 0}, {8, 1, 0}, {5, 3, 2}, {1, 3, 1}, {4, 0, -1}};
  for (const Case& c : cases) EXPECT_EQ(StepSizeOfWeight(c.iWeight, c.iStepSizes), c.iExpected);

  // One step size for all weights: every bar is full; none: every bar is empty.
  for (const std::vector<double>& sigmas : {std::vector<double>{0.3}, std::vector<double>{}}) {
    Picture pic{{2, 3, 1}, {}, {}, sigmas};
    NetworkGeometry g;
    ComputeNetworkGeometry(pic.Get(), kClient, g);
    // Sigmas are shown relative to the largest one, so a lone 0.3 counts as 0.3 / 0.3 = 1.
    for (const WeightShape& s : g.weights) EXPECT_EQ(s.sigmaColor, SigmaToColor(sigmas.empty() ? 0.0 : 1.0));
  }
}

TEST(NetworkViewGeometryTest, DiscsGrowWithTheOutput) {
  Picture pic{{1, 1}, {}, {}, {}};
  NetworkPicture p = pic.Get();
  // Set after Get(), which would have reset it to zero; p sees the change because it points to
  // this vector.
  pic.outputs[1][0] = 1.0;
  NetworkGeometry g;
  ComputeNetworkGeometry(p, kClient, g);
  const double r = g.fNodeRadius;
  auto radius = [](const NodeShape& n) { return (n.disc.right - n.disc.left) / 2.0; };
  // The disc may take up r - 2 at most. An output of 0 still fills half of that radius: here r =
  // 184 / 4 / 2 = 23, so about 10.5 pixels.
  EXPECT_NEAR(radius(g.nodes[0]), (r - 2.0) / 2.0, 1.0);
  EXPECT_NEAR(radius(g.nodes[1]), Sigmoid(10.0) * (r - 2.0), 1.0);
  EXPECT_GT(radius(g.nodes[1]), r - 3.0);
}

TEST(NetworkViewGeometryTest, NothingIsDrawnBelowNinetyPixelsOrWhenTheWeightsDoNotFit) {
  Picture pic{{2, 3, 1}, {}, {}, {}};
  NetworkGeometry g;
  ComputeNetworkGeometry(pic.Get(), TRect(0, 0, 267, 89), g);
  EXPECT_FALSE(g.bDrawn);
  ComputeNetworkGeometry(pic.Get(), TRect(0, 0, 267, 90), g);
  EXPECT_FALSE(g.bDrawn);  // a band of no height has no room for a circle
  // At 100 pixels the band is 100 - 95 = 5 high, which leaves a diameter of 5 / 7 of a pixel:
  // tiny, but still drawn.
  ComputeNetworkGeometry(pic.Get(), TRect(0, 0, 267, 100), g);
  EXPECT_TRUE(g.bDrawn);
  NetworkPicture p = pic.Get();
  // Layers 2, 3, 1 need nine weights; one too few suppresses the whole drawing.
  p.iWeights = 8;
  ComputeNetworkGeometry(p, kClient, g);
  EXPECT_FALSE(g.bDrawn);
}

TEST(NetworkViewGeometryTest, ADragSetsTheWeightFromRimToRimWithItsSign) {
  const TDrawnWeight e{TPoint(10, 20), TPoint(30, 120), TPoint(20, 70)};
  struct Case {
    int y;
    int iSign;
    double dExpected;
  };
  // Only the pointer's height counts, measured from P1 at 20 to P2 at 120 and clamped to that
  // span. At y = 45 the share is 25 / 100, times the maximum 2.0 gives 0.5, and iSign makes it
  // -0.5.
  const Case cases[] = {{120, 1, 2.0}, {500, 1, 2.0}, {20, 1, 0.0}, {-40, 1, 0.0},
                        {70, 1, 1.0},  {120, -1, -2.0}, {45, -1, -0.5}};
  for (const Case& c : cases) {
    double d = 99.0;
    ASSERT_TRUE(DraggedWeight(e, c.y, 2.0, c.iSign, d));
    EXPECT_DOUBLE_EQ(d, c.dExpected) << c.y << " " << c.iSign;
  }
  double d = 99.0;
  // A horizontal line has no height to measure the drag against, so the call returns false and
  // leaves d as it was.
  EXPECT_FALSE(DraggedWeight(TDrawnWeight{TPoint(0, 50), TPoint(30, 50), TPoint(15, 50)}, 80, 2.0, 1, d));
  EXPECT_EQ(d, 99.0);
}

TEST(NetworkViewGeometryTest, HitTestsTakeTheFirstWithinTheirReach) {
  const std::vector<TPoint> centers = {TPoint(10, 10), TPoint(14, 10)};
  // The point is 2 pixels from both centres, so the lower index wins.
  EXPECT_EQ(FindNodeAt(centers, 5.0f, TPoint(12, 10)), 0);
  EXPECT_EQ(FindNodeAt(centers, 5.0f, TPoint(18, 10)), 1);
  EXPECT_EQ(FindNodeAt(centers, 5.0f, TPoint(5, 10)), -1);  // exactly the radius away
  EXPECT_EQ(FindNodeAt(centers, 0.0f, TPoint(10, 10)), -1);
  const std::vector<TDrawnWeight> weights = {{TPoint(), TPoint(), TPoint(50, 50)}};
  // Handles are hit from further away than nodes: with the same radius of 5, a distance of 9 still
  // hits and 10 does not.
  EXPECT_EQ(FindWeightAt(weights, 5.0f, TPoint(59, 50)), 0);
  EXPECT_EQ(FindWeightAt(weights, 5.0f, TPoint(60, 50)), -1);
}

TEST(NetworkViewGeometryTest, ADragThroughAScaleBeyondTheBoundReachesFullColourAndTheHandleFollows) {
  const TDrawnWeight e{TPoint(10, 20), TPoint(30, 120), TPoint(20, 70)};
  double d = 0.0;
  // Within the bound a scale drags exactly as the bound does.
  for (WeightScaleKind kind : {WeightScaleKind::LOGARITHMIC, WeightScaleKind::LINEAR}) {
    double dBound = 0.0;
    // The largest weight, 1.5, lies below the bound of 2.0, so both kinds must give exactly the
    // bound's result, -0.5 at y = 45.
    ASSERT_TRUE(DraggedWeight(e, 45, WeightScale(kind, 2.0, 1.5), -1, d));
    ASSERT_TRUE(DraggedWeight(e, 45, 2.0, -1, dBound));
    EXPECT_EQ(d, dBound);
  }
  struct Case {
    WeightScaleKind kind;
    int y;
    int iSign;
    double dExpected;  // NaN: only the handle is checked
  };
  // The scale now reaches 1653 although the bound is 1. Both ends are the same for either kind,
  // but halfway only the linear one gives an easily stated value, 1653 / 2 = 826.5.
  const Case cases[] = {
      {WeightScaleKind::LOGARITHMIC, 120, 1, 1653.0}, {WeightScaleKind::LOGARITHMIC, 20, 1, 0.0},
      {WeightScaleKind::LOGARITHMIC, 140, -1, -1653.0}, {WeightScaleKind::LINEAR, 70, 1, 826.5},
      {WeightScaleKind::LOGARITHMIC, 33, 1, std::nan("")}, {WeightScaleKind::LOGARITHMIC, 95, -1, std::nan("")},
      {WeightScaleKind::LINEAR, 101, 1, std::nan("")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    const WeightScale scale(c.kind, 1.0, 1653.0);
    ASSERT_TRUE(DraggedWeight(e, c.y, scale, c.iSign, d));
    if (!std::isnan(c.dExpected)) {
      EXPECT_NEAR(d, c.dExpected, 1e-9 * 1653.0);
    }
    EXPECT_EQ(d < 0.0, c.iSign < 0);
    // The weight's coloured share ends where the pointer is.
    const WeightShape shape = ComputeWeightShape(e.P1, e.P2, scale.Share(d), 0.0, 2.0, 10.0, false);
    // Feeding the dragged weight back through Share() must undo the drag's mapping, or the handle
    // would slip away from the pointer. A pointer beyond the line, such as y = 140, is compared
    // with the line's end at 120.
    EXPECT_NEAR(shape.ends.PCenter.y, std::clamp(c.y, 20, 120), 1);
  }
}
