// Every field of two generators, so that a generator handed back by a
// faster copy, or left by a batch, is the one that drew one number after
// the other.
#pragma once

#include <gtest/gtest.h>

#include "random_number.h"

inline void ExpectSameGenerator(const RandomNumber& actual, const RandomNumber& expected) {
  EXPECT_EQ(actual.Seed, expected.Seed);
  EXPECT_EQ(actual.iy, expected.iy);
  EXPECT_EQ(actual.iset, expected.iset);
  EXPECT_EQ(actual.gset, expected.gset);
  EXPECT_EQ(actual.fac, expected.fac);
  EXPECT_EQ(actual.r, expected.r);
  EXPECT_EQ(actual.v1, expected.v1);
  EXPECT_EQ(actual.v2, expected.v2);
  for (int j = 1; j <= 97; ++j) EXPECT_EQ(actual.ir[j], expected.ir[j]) << "table entry " << j;
}
