/*
 * Checks the mapping from numbers to colours by exact values and by a sweep: the sign of a weight
 * picks red or green with blue, its magnitude the brightness, while a sigma uses green alone.
 */
#include "weight_colors.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(WeightColorsTest, WeightShowsSignAndMagnitude) {
  struct Case {
    double dNormWeight;
    TColor expected;
  };
  // The expected values fit 96 + 159 * magnitude with the fraction dropped: 0.5 gives 175.5, so
  // 175. Zero takes the positive hue.
  const Case cases[] = {
      {0.0, TColor(0, 96, 96)},      {1.0, TColor(0, 255, 255)},   {-1.0, TColor(255, 0, 0)},
      {0.5, TColor(0, 175, 175)},    {-0.5, TColor(175, 0, 0)},    {-0.001, TColor(96, 0, 0)},
      // Beyond 1 the colour stays full: it is clipped, never wrapped to dark.
      {2.0, TColor(0, 255, 255)},    {-2.0, TColor(255, 0, 0)},    {1.0001, TColor(0, 255, 255)},
      {1e300, TColor(0, 255, 255)},  {-1e300, TColor(255, 0, 0)},  {-INFINITY, TColor(255, 0, 0)},
  };
  for (const Case& c : cases) EXPECT_EQ(WeightToColor(c.dNormWeight), c.expected) << c.dNormWeight;
}

TEST(WeightColorsTest, BrightnessNeverFallsAsTheMagnitudeGrows) {
  int iLast = 0;
  // Starts above zero because -0.0 has no red to compare with green.
  for (double d = 0.01; d <= 3.0; d += 0.01) {
    const int i = WeightToColor(-d).Red();
    EXPECT_GE(i, iLast) << d;
    EXPECT_EQ(WeightToColor(d).Green(), i) << d;
    iLast = i;
  }
  // A constant dark colour would pass the loop but fails here.
  EXPECT_EQ(iLast, 255);
}

TEST(WeightColorsTest, SigmaIsGreenClippedToItsRange) {
  EXPECT_EQ(SigmaToColor(0.0), TColor(0, 96, 0));
  EXPECT_EQ(SigmaToColor(1.0), TColor(0, 255, 0));
  EXPECT_EQ(SigmaToColor(2.0), TColor(0, 255, 0));
  // A negative sigma clips to zero's colour; its magnitude is not used.
  EXPECT_EQ(SigmaToColor(-1.0), TColor(0, 96, 0));
}

TEST(WeightColorsTest, ValuesNoIntensityHoldsGiveAColourInsteadOfUndefinedBehaviour) {
  // Black is darker than the 96 that zero gets.
  EXPECT_EQ(WeightToColor(std::nan("")), TColor(0, 0, 0));
  EXPECT_EQ(SigmaToColor(std::nan("")), TColor(0, 0, 0));
}
