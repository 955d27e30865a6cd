/*
 * Pins the random generator by exact values and by comparing it with a second generator in a known
 * state. Uniform deviates are multiples of 1/714025, and the integer, real, biased and Gaussian
 * draws are derived from them. Tests that count draws run two equally seeded generators side by
 * side, since one extra draw would shift all later results.
 */
#include "random_number.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

RandomNumber Seeded(int32_t seed) {
  RandomNumber rn;
  rn.SeedRandom(seed);
  return rn;
}

TEST(RandomNumber, KnownUniformSequenceForSeedOneAndMinusOne) {
  const double expected[] = {157787 / 714025.0, 119308 / 714025.0, 399988 / 714025.0,
                             163260 / 714025.0, 327917 / 714025.0};
  // The sign of the seed makes no difference: 1 and -1 start the same sequence.
  for (int32_t seed : {1, -1}) {
    RandomNumber rn = Seeded(seed);
    for (double value : expected) EXPECT_EQ(rn.Random(), value) << "seed " << seed;
  }
}

TEST(RandomNumber, IntegerDrawsExcludeTheUpperBound) {
  RandomNumber rn = Seeded(1);
  // Each value is the integer part of 10u: 157787 / 714025 is about 0.221 and gives 2, the next is
  // about 0.167 and gives 1.
  const int expected[] = {2, 1, 5, 2, 4, 0, 0, 9, 6, 4};
  for (int value : expected) EXPECT_EQ(rn.Random(10, 0), value);
}

TEST(RandomNumber, EmptyIntegerRangeYieldsItsBoundAndStillDraws) {
  RandomNumber rn = Seeded(1);
  RandomNumber reference = Seeded(1);
  EXPECT_EQ(rn.Random(5, 5), 5);
  // Skips one deviate in the reference, because the empty range above consumed one.
  reference.Random();
  EXPECT_EQ(rn.Random(), reference.Random());
}

TEST(RandomNumber, RealDrawTakesTheUpperBoundFirst) {
  RandomNumber rn = Seeded(1);
  EXPECT_DOUBLE_EQ(rn.Random(3.0, 1.0), 1.0 + 2.0 * 157787 / 714025.0);
  // Swapped bounds still give a value between them.
  const double swapped = rn.Random(1.0, 3.0);
  EXPECT_DOUBLE_EQ(swapped, 3.0 - 2.0 * 119308 / 714025.0);
}

TEST(RandomNumber, GaussKnownSequenceTakesTheStoredDeviateWithoutDrawing) {
  RandomNumber rn = Seeded(1);
  EXPECT_NEAR(rn.Gauss(), -0.574980, 5e-7);
  // Deviates are made in pairs. The second call returns the stored half, so the state must not
  // move until the third call.
  const int32_t stateAfterPair = rn.GetSeed();
  EXPECT_NEAR(rn.Gauss(), -0.481904, 5e-7);
  EXPECT_EQ(rn.GetSeed(), stateAfterPair);
  EXPECT_NEAR(rn.Gauss(), -1.496186, 5e-7);
}

TEST(RandomNumber, ScaledGaussSharesTheStoredDeviate) {
  RandomNumber plain = Seeded(7);
  plain.Gauss();
  const double second = plain.Gauss();
  RandomNumber scaled = Seeded(7);
  // Uses up the first of the pair, so the scaled call below receives the stored second one.
  scaled.Gauss();
  EXPECT_EQ(scaled.Gauss(1.5, 2.0), second * 2.0 + 1.5);
}

TEST(RandomNumber, ReseedingRestartsAndDropsThePendingDeviate) {
  RandomNumber rn = Seeded(42);
  const double first = rn.Gauss();
  rn.SeedRandom(42);
  // iset 0 means no deviate is pending. Otherwise the next call would return the second half of
  // the old pair.
  EXPECT_EQ(rn.iset, 0);
  EXPECT_EQ(rn.Gauss(), first);
}

TEST(RandomNumber, BiasRandom) {
  RandomNumber rn = Seeded(3);
  RandomNumber reference = Seeded(3);
  EXPECT_EQ(rn.BiasRandom(10, 1.0), reference.Random() * 10);
  // bias 2: 10 * (2 - sqrt(4 - 4u)) / 2, drawn from the next uniform.
  const double u = reference.Random();
  // Larger bias favours small results: u = 0.75 would give 10 * (2 - 1) / 2 = 5.
  EXPECT_DOUBLE_EQ(rn.BiasRandom(10, 2.0), 10 * (2 - std::sqrt(4 - 4.0 * u)) / 2.0);
}

TEST(RandomNumber, RandomSequenceIsAnArrangement) {
  RandomNumber rn = Seeded(5);
  for (int len : {1, 2, 7, 50}) {
    std::vector<int> temp(len), seq(len);
    RandomSequence(temp.data(), seq.data(), len, rn);
    // Lengths 1 and 2 have a fixed result, whatever the generator state.
    if (len == 1) {
      EXPECT_EQ(seq, std::vector<int>{0});
    } else if (len == 2) {
      EXPECT_EQ(seq, (std::vector<int>{0, 1}));
    }
    // After sorting, an arrangement of 0 to len - 1 has each index at its own place; a repeat or a
    // gap would show.
    std::sort(seq.begin(), seq.end());
    for (int i = 0; i < len; ++i) EXPECT_EQ(seq[i], i) << "len " << len;
  }
}

TEST(RandomNumber, SeedAndDrawsStayInRange) {
  // The smallest 32-bit integer, which has no positive counterpart in that type, must still lead
  // to a state from 0 to 714024.
  RandomNumber rn = Seeded(-2147483647 - 1);
  for (int i = 0; i < 1000; ++i) {
    const double u = rn.Random();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
    ASSERT_GE(rn.GetSeed(), 0);
    ASSERT_LT(rn.GetSeed(), 714025);
  }
}

}  // namespace
