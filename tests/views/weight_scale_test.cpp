// The weight colour scales: exactly the bound's picture while every weight
// lies within the bound, told-apart magnitudes beyond it, never NaN, and a
// drag mapping that inverts the share.
#include "weight_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "weight_colors.h"

namespace {

// Tests that loop over this list cover a new kind only once it is added here.
const WeightScaleKind kKinds[] = {WeightScaleKind::LOGARITHMIC, WeightScaleKind::LINEAR, WeightScaleKind::BOUND};

// The comparison is exact, with no tolerance, so within the bound Share must give the very double
// that w / b gives. The first case has its largest weight equal to the bound, which still counts
// as within it. With bound -2 the magnitude decides, since 1.5 lies within 2, and Share(1.5) is
// -0.75.
TEST(WeightScaleTest, WithinTheBoundEveryKindIsExactlyTheWeightOverTheBound) {
  struct Case {
    double dBound;
    double dLargest;
    std::vector<double> weights;
  };
  const Case cases[] = {
      {1.0, 1.0, {0.0, 0.3, -0.7, 1.0, -1.0, 0.1}},
      {2.0, 1.9, {1.9, -0.33, 0.01, -1.9}},
      {0.3, 0.0, {0.0}},
      {-2.0, 1.5, {1.5, -0.5}},  // a negative bound flips the colours, as w / b does
  };
  for (const Case& c : cases)
    for (WeightScaleKind kind : kKinds) {
      const WeightScale scale(kind, c.dBound, c.dLargest);
      EXPECT_FALSE(scale.BeyondBound());
      for (double w : c.weights) EXPECT_EQ(scale.Share(w), w / c.dBound) << w << " / " << c.dBound;
    }
}

// The logarithmic figures follow (1 + ln(w/b)) / (1 + ln(L/b)) beyond the bound b, with L the
// largest weight, and (w/b) / (1 + ln(L/b)) within it. The divisor here is 1 + ln 1653 = 8.41034,
// so 9.8 gives 3.28238 / 8.41034 = 0.390279 and 0.5 gives 0.0594506. LINEAR divides by 1653, and
// BOUND clamps w / b to one.
TEST(WeightScaleTest, BeyondTheBoundEachKindGivesItsShare) {
  struct Case {
    WeightScaleKind kind;
    double dWeight;
    double dShare;
  };
  // Bound 1, largest weight 1653: 9.8, -37.9 and 1653 from an evolved run.
  const Case cases[] = {
      {WeightScaleKind::LOGARITHMIC, 9.8, 0.390279},   {WeightScaleKind::LOGARITHMIC, -37.9, -0.551101},
      {WeightScaleKind::LOGARITHMIC, 1653.0, 1.0},     {WeightScaleKind::LOGARITHMIC, 0.5, 0.0594506},
      {WeightScaleKind::LOGARITHMIC, 1000.0, 0.940241}, {WeightScaleKind::LINEAR, 9.8, 0.00592861},
      {WeightScaleKind::LINEAR, -37.9, -0.0229280},    {WeightScaleKind::LINEAR, 1653.0, 1.0},
      {WeightScaleKind::BOUND, 9.8, 1.0},               {WeightScaleKind::BOUND, -37.9, -1.0},
      {WeightScaleKind::BOUND, 0.5, 0.5},
  };
  for (const Case& c : cases) {
    const WeightScale scale(c.kind, 1.0, 1653.0);
    EXPECT_NEAR(scale.Share(c.dWeight), c.dShare, 1e-6) << static_cast<int>(c.kind) << ": " << c.dWeight;
  }
  EXPECT_TRUE(WeightScale(WeightScaleKind::LOGARITHMIC, 1.0, 1653.0).BeyondBound());
  // BOUND clamps instead of stretching, so it does not report weights beyond the bound even with a
  // largest weight of 1653.
  EXPECT_FALSE(WeightScale(WeightScaleKind::BOUND, 1.0, 1653.0).BeyondBound());
}

// Positive weights are read from the green channel and negative ones from the red, so brightness
// is compared across signs. The shares behind the order are 0.119 for 1, 0.390 for 9.8, 0.551 for
// 37.9 and 1 for 1653.
TEST(WeightScaleTest, TheLogarithmicDefaultTellsTheIssuesWeightsApartInBrightness) {
  const WeightScale scale(WeightScaleKind::LOGARITHMIC, 1.0, 1653.0);
  const int i98 = WeightToColor(scale.Share(9.8)).Green();
  const int i379 = WeightToColor(scale.Share(-37.9)).Red();
  const int i1653 = WeightToColor(scale.Share(1653.0)).Green();
  EXPECT_LT(WeightToColor(scale.Share(1.0)).Green(), i98);
  EXPECT_LT(i98, i379);
  EXPECT_LT(i379, i1653);
  EXPECT_EQ(i1653, 255);
  // 10 and 1000 differ by far more than a shade.
  EXPECT_GT(WeightToColor(scale.Share(1000.0)).Green() - WeightToColor(scale.Share(10.0)).Green(), 60);
}

// One-sided difference quotients stand in for the slopes. Both should be near 1 / (b (1 + ln(500 /
// b))), about 0.0767 for b = 2, so the linear and logarithmic parts meet without a kink.
TEST(WeightScaleTest, TheLogarithmicShareIsContinuousWithAContinuousSlopeAtTheBound) {
  const double b = 2.0;
  const WeightScale scale(WeightScaleKind::LOGARITHMIC, b, 500.0);
  const double e = 1e-6;
  const double dBelow = (scale.Share(b) - scale.Share(b - e)) / e;
  const double dAbove = (scale.Share(b + e) - scale.Share(b)) / e;
  EXPECT_NEAR(dAbove, dBelow, dBelow * 1e-4);
  // The step e alone moves the share by about 8e-8, well inside the tolerance, so this checks odd
  // symmetry at the negative bound.
  EXPECT_NEAR(scale.Share(-b - e), -scale.Share(b), 1e-6);
}

TEST(WeightScaleTest, SharesStayWithinOneAndAreNeverNaN) {
  const double kInf = std::numeric_limits<double>::infinity();
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double dWeight;
    double dShare;
  };
  // NaN has no sign to clamp to and gets the neutral 0, while infinities and weights past the
  // largest saturate at full colour. The two largest weights, 0.5 and 100, put the scale within
  // and beyond its bound of 1.
  const Case cases[] = {{kNaN, 0.0}, {kInf, 1.0}, {-kInf, -1.0}, {1e308, 1.0}, {-5000.0, -1.0}};
  for (WeightScaleKind kind : kKinds)
    for (double dLargest : {0.5, 100.0})
      for (const Case& c : cases)
        EXPECT_EQ(WeightScale(kind, 1.0, dLargest).Share(c.dWeight), c.dShare)
            << static_cast<int>(kind) << ", " << dLargest << ": " << c.dWeight;
  // A bound of 0 measures nothing: every share is 0, on every scale.
  for (WeightScaleKind kind : kKinds) {
    const WeightScale scale(kind, 0.0, 7.0);
    EXPECT_EQ(scale.Share(3.0), 0.0);
    EXPECT_FALSE(scale.BeyondBound());
  }
}

// One infinity taken as the largest would flatten the finite weights' shares, so the result is
// 37.9, the magnitude of a negative entry. A count of 0 gives 0.
TEST(WeightScaleTest, TheLargestMagnitudeLeavesNonFiniteWeightsOut) {
  const double kInf = std::numeric_limits<double>::infinity();
  const std::vector<double> weights = {0.5, -37.9, std::nan(""), kInf, -kInf, 9.8};
  EXPECT_EQ(LargestMagnitude(weights.data(), static_cast<int>(weights.size())), 37.9);
  EXPECT_EQ(LargestMagnitude(weights.data(), 0), 0.0);
}

// Under the logarithmic scale with largest 1653 the linear part ends at share 1 / 8.41 = 0.119. So
// 0.05 inverts through it, to 0.42, while 0.39 inverts through the exponential, to about 9.78.
TEST(WeightScaleTest, MagnitudeAtInvertsTheShareUpToFullColour) {
  for (WeightScaleKind kind : kKinds)
    for (double dLargest : {0.8, 1653.0}) {
      const WeightScale scale(kind, 1.0, dLargest);
      for (double f : {0.0, 0.05, 0.39, 0.5, 0.9, 1.0})
        EXPECT_NEAR(scale.Share(scale.MagnitudeAt(f)), f, 1e-12) << static_cast<int>(kind) << ", " << dLargest;
      EXPECT_NEAR(scale.MagnitudeAt(1.0), scale.FullColour(), scale.FullColour() * 1e-12);
    }
  EXPECT_EQ(WeightScale(WeightScaleKind::LOGARITHMIC, 1.0, 1653.0).FullColour(), 1653.0);
  EXPECT_EQ(WeightScale(WeightScaleKind::BOUND, 1.0, 1653.0).FullColour(), 1.0);
}

// Four significant digits show 29.8437 as 29.84, yet 12345.6 keeps its whole part as 12346, and
// 2.5e7 turns to an exponent. The log suffix marks the logarithmic scale.
TEST(WeightScaleTest, TheLabelSaysWhatFullColourIsWhateverTheLocale) {
  struct Case {
    WeightScaleKind kind;
    double dLargest;
    const char* pLabel;
  };
  const Case cases[] = {
      {WeightScaleKind::LOGARITHMIC, 869.0, "±869 log"},
      {WeightScaleKind::LINEAR, 1653.2, "±1653"},
      {WeightScaleKind::LINEAR, 29.8437, "±29.84"},
      {WeightScaleKind::LINEAR, 12345.6, "±12346"},
      {WeightScaleKind::LOGARITHMIC, 2.5e7, "±2.5e+07 log"},
  };
  for (const Case& c : cases) EXPECT_EQ(FullColourLabel(WeightScale(c.kind, 1.0, c.dLargest)), c.pLabel);
}

}  // namespace
