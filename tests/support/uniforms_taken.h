// Checks how many uniform deviates an operator took from the run's generator.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "random_number.h"

// Expects rn to stand right after the first `taken` uniform draws of a
// generator seeded with `seed`.
inline void ExpectUniformsTaken(RandomNumber& rn, int32_t seed, int taken) {
  RandomNumber twin;
  twin.SeedRandom(seed);
  for (int i = 0; i < taken; ++i) twin.Random();
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(rn.Random(), twin.Random()) << "the operator did not take " << taken << " draws";
}
