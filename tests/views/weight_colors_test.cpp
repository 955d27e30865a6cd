#include "weight_colors.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(WeightColorsTest, WeightShowsSignAndMagnitude) {
  struct Case {
    double dNormWeight;
    TColor expected;
  };
  const Case cases[] = {
      {0.0, TColor(0, 96, 96)},      {1.0, TColor(0, 255, 255)},   {-1.0, TColor(255, 0, 0)},
      {0.5, TColor(0, 175, 175)},    {-0.5, TColor(175, 0, 0)},    {-0.001, TColor(96, 0, 0)},
      // Beyond 1 the intensity wraps: 2 * 159 + 96 = 414, low bits 158.
      {2.0, TColor(0, 158, 158)},    {-2.0, TColor(158, 0, 0)},
  };
  for (const Case& c : cases) EXPECT_EQ(WeightToColor(c.dNormWeight), c.expected) << c.dNormWeight;
}

TEST(WeightColorsTest, SigmaIsGreenWithTheSameWrap) {
  EXPECT_EQ(SigmaToColor(0.0), TColor(0, 96, 0));
  EXPECT_EQ(SigmaToColor(1.0), TColor(0, 255, 0));
  EXPECT_EQ(SigmaToColor(2.0), TColor(0, 158, 0));
}

TEST(WeightColorsTest, ValuesNoIntensityHoldsGiveAColourInsteadOfUndefinedBehaviour) {
  EXPECT_EQ(WeightToColor(std::nan("")), TColor(0, 0, 0));
  EXPECT_EQ(WeightToColor(-1e300).Green(), 0);
  EXPECT_EQ(SigmaToColor(-1.0), TColor(0, 193, 0));  // -159 + 96 = -63, low bits 193
}
