/*
 * Checks that drawing through a UniformStream cannot be told from calling the generator directly.
 * The first three tests seed two generators alike, drive one by its own calls and the other
 * through a stream, and compare the values for exact equality. Return() must come before the
 * generators are compared, since the stream takes over the generator's state until then. The last
 * two tests run the integer shortcuts, InsideCircle and SlotOf, against their floating-point
 * formulas.
 */
#include "uniform_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "same_generator.h"

TEST(UniformStream, DrawsWhatRandomDrawsAndHandsTheGeneratorBack) {
  struct Case {
    int32_t seed;
    int iDrawnBefore;  // Random() calls before the stream takes over
    std::vector<int> chunks;  // Fill() sizes; 1 is a Next()
  };
  // Chunks that end inside and on the edge of a block of states computed
  // ahead, and a generator whose table is still to be built.
  const std::vector<Case> cases = {
      {1, 0, {5}},
      {4711, 3, {1, 15, 16, 17, 1, 1, 40}},
      {-77, 1000, {UniformStream::kAhead, UniformStream::kAhead * 3 + 1}},
      {2147483647, 7, {0, 2, 999}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "seed " << c.seed);
    RandomNumber sequential(c.seed);
    RandomNumber streamed(c.seed);
    for (int i = 0; i < c.iDrawnBefore; ++i) {
      sequential.Random();
      streamed.Random();
    }
    UniformStream stream(streamed);
    for (const int n : c.chunks) {
      // The extra last entry is a guard: states are never negative, so -1 survives only if nothing
      // was written past n. With n = 0 it is the sole entry, and Fill() must leave it alone.
      std::vector<int32_t> draws(static_cast<std::size_t>(n) + 1, -1);
      if (n == 1)
        draws[0] = stream.Next();
      else
        stream.Fill(draws.data(), n);
      for (int i = 0; i < n; ++i) ASSERT_EQ(draws[static_cast<std::size_t>(i)] / 714025.0, sequential.Random());
      EXPECT_EQ(draws.back(), -1) << "written beyond the chunk";
    }
    stream.Return();
    ExpectSameGenerator(streamed, sequential);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(streamed.Random(), sequential.Random());
  }
}

TEST(UniformStream, PolarPointsGiveTheDeviatesOfGauss) {
  for (const int32_t seed : {1, 31337}) {
    SCOPED_TRACE(seed);
    RandomNumber sequential(seed);
    RandomNumber streamed(seed);
    UniformStream stream(streamed);
    constexpr int kPoints = 3000;
    std::vector<int32_t> points(2 * kPoints);
    // Points outside the circle must be rejected just as Gauss() rejects them; one differing
    // decision would shift all later draws.
    stream.DrawPolarPoints(points.data(), kPoints);
    for (int p = 0; p < kPoints; ++p) {
      const double v1 = 2.0 * (points[2 * p] / 714025.0) - 1;
      const double v2 = 2.0 * (points[2 * p + 1] / 714025.0) - 1;
      const double fac = PolarFactor(v1 * v1 + v2 * v2);
      // Gauss() hands out v2 * fac first and keeps v1 * fac in gset for the next call, so the
      // order of these two checks matters.
      ASSERT_EQ(v2 * fac, sequential.Gauss()) << "point " << p;
      ASSERT_EQ(v1 * fac, sequential.Gauss()) << "point " << p;
    }
    EXPECT_EQ(stream.LastPointSecondDeviate(), sequential.gset);
    stream.Return();
    ExpectSameGenerator(streamed, sequential);
    EXPECT_EQ(streamed.Gauss(), sequential.Gauss());
  }
}

TEST(UniformStream, HandsBackAWaitingDeviateUntouchedWhenItDrewNoPoint) {
  RandomNumber sequential(9);
  RandomNumber streamed(9);
  sequential.Gauss();
  streamed.Gauss();
  UniformStream stream(streamed);
  EXPECT_EQ(stream.iset, 1);
  EXPECT_EQ(stream.gset, sequential.gset);
  stream.Next();
  sequential.Random();
  stream.Return();
  ExpectSameGenerator(streamed, sequential);
  EXPECT_EQ(streamed.Gauss(), sequential.Gauss());
}

// Both tests are monotone in |k2 - 357012| for a fixed k1, so agreeing on
// both edges of the circle for every k1 means agreeing on every pair.
TEST(UniformStream, IntegerCircleTestAgreesWithTheRealOneOnEveryPair) {
  auto InsideByReals = [](int32_t k1, int32_t k2) {
    const double v1 = 2.0 * (k1 / 714025.0) - 1;
    const double v2 = 2.0 * (k2 / 714025.0) - 1;
    return v1 * v1 + v2 * v2 < 1.0;
  };
  long lDisagreements = 0;
  int32_t firstK1 = -1;
  for (int32_t k1 = 0; k1 < 714025; ++k1) {
    // The exact edge: the k2 nearest the circle above and below the middle.
    const double dX = 2.0 * k1 - 714025;
    // With M = 714025, v1² + v2² < 1 means (2k1 - M)² + (2k2 - M)² < M². For k1 = 0 the half chord
    // is 0 and both edges truncate to 357012.
    const double dHalfChord = std::sqrt(std::fmax(0.0, 714025.0 * 714025.0 - dX * dX));
    const auto iUpper = static_cast<int32_t>((714025 + dHalfChord) / 2);
    const auto iLower = static_cast<int32_t>((714025 - dHalfChord) / 2);
    for (int32_t k2 = iUpper - 2; k2 <= iUpper + 2; ++k2) {
      // For k1 = 357012 the upper edge is 714024, so the window reaches 714026, past the last
      // state.
      if (k2 < 0 || k2 > 714024) continue;
      if (UniformStream::InsideCircle(k1, k2) != InsideByReals(k1, k2) && lDisagreements++ == 0) firstK1 = k1;
    }
    for (int32_t k2 = iLower - 2; k2 <= iLower + 2; ++k2) {
      if (k2 < 0 || k2 > 714024) continue;
      if (UniformStream::InsideCircle(k1, k2) != InsideByReals(k1, k2) && lDisagreements++ == 0) firstK1 = k1;
    }
  }
  EXPECT_EQ(lDisagreements, 0) << "first at k1 = " << firstK1;
}

TEST(UniformStream, SlotOfEveryEntryIsTheShuffleIndexOfTheGenerator) {
  int32_t firstWrong = -1;
  // Slots run from 1 to 97: k = 7361 still gives 1, k = 7362 gives 2 and k = 714024 gives 97.
  for (int32_t k = 0; k < 714025 && firstWrong < 0; ++k)
    if (UniformStream::SlotOf(static_cast<uint32_t>(k)) != static_cast<int>(1 + 97.0 * k / 714025.0)) firstWrong = k;
  EXPECT_EQ(firstWrong, -1);
}
