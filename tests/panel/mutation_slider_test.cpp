/*
 * Checks the two conversions between a mutation sigma and a slider position from 0 to 1000, where
 * the position is sigma's share of the upper bound.
 */
#include <cmath>
#include <limits>

#include "mutation_slider.h"

#include <gtest/gtest.h>

TEST(MutationSliderTest, PositionShowsTheAverageSigmaAsAShareOfTheUpperBound) {
  struct Case {
    double dAverage, dUpper;
    int iPosition;
  };
  // Averages outside the range are clamped to its ends, 0.0009 of 1.0 comes to 0.9 and is cut to
  // 0, and a zero bound or NaN gives 0.
  const Case cases[] = {
      {0.0, 2.5, 0},     {0.625, 2.5, 250}, {1.25, 2.5, 500},
      {2.5, 2.5, 1000},  {7.0, 2.5, 1000},  {-1.0, 2.5, 0},
      {0.0009, 1.0, 0},  {1.0, 0.0, 0},     {std::numeric_limits<double>::quiet_NaN(), 2.5, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SliderPositionForSigma(c.dAverage, c.dUpper), c.iPosition) << c.dAverage << " of " << c.dUpper;
}

TEST(MutationSliderTest, PositionSetsAShareOfTheUpperBound) {
  struct Case {
    int iPosition;
    double dUpper, dSigma;
  };
  for (const Case& c : {Case{0, 2.5, 0.0}, Case{250, 2.0, 0.5}, Case{500, 2.5, 1.25}, Case{1000, 2.5, 2.5}})
    EXPECT_EQ(SigmaForSliderPosition(c.iPosition, c.dUpper), c.dSigma) << c.iPosition;
}
