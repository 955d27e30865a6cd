// How the panel splits a generation's children into parts for the batch
// thread, and when its loop polls for a part instead of sleeping.
#include "child_batch_parts.h"

#include <gtest/gtest.h>

namespace {

struct PartCase {
  const char* what;
  double dSecondsPerChild;  // below 0: nothing measured
  int iFirst;
  int iLambda;
  int iThreads;
  // One past the last child of the part, so a part from 0 to 8 holds children 0 to 7.
  int iEnd;
};

// A negative time leaves the object without a measurement, while 0.0 counts as one: ten children
// that took no time.
ChildBatchParts MeasuredAt(double dSecondsPerChild) {
  ChildBatchParts parts;
  if (dSecondsPerChild >= 0.0) parts.Measured(10, 10 * dSecondsPerChild);
  return parts;
}

}  // namespace

// Both 4 children of 5 ms and 20 of 1 ms fill 20 ms. Whole rounds of 8 bring 20 down to 16, less
// than a round is raised to one, and the end is cut at iLambda: 66 + 8 = 74 becomes 70. At 1e-300
// s the count must be limited before it becomes an int, as converting an out-of-range double is
// undefined.
TEST(ChildBatchParts, APartFillsItsTimeInWholeRoundsOfThreadsAndNeverPassesTheGeneration) {
  const PartCase cases[] = {
      {"unmeasured: one child per thread", -1.0, 0, 70, 8, 8},
      {"unmeasured near the end", -1.0, 66, 70, 8, 70},
      {"quick children: the whole rest", 1e-5, 10, 70, 8, 70},
      {"instant children: the whole rest", 0.0, 0, 70, 4, 70},
      {"5 ms children: 4 fit, one round of 4", 0.005, 0, 70, 4, 4},
      {"1 ms children: 20 fit, rounds of 8 give 16", 0.001, 0, 70, 8, 16},
      {"slow children: still a child per thread", 0.1, 0, 20, 8, 8},
      {"slow children at the end", 0.1, 16, 20, 8, 20},
      {"so quick the count would overflow an int", 1e-300, 0, 70, 8, 70},
  };
  for (const PartCase& c : cases)
    EXPECT_EQ(MeasuredAt(c.dSecondsPerChild).NextEnd(c.iFirst, c.iLambda, c.iThreads), c.iEnd) << c.what;
}

// What decides is the time of the whole part, seconds per child times the count passed in.
TEST(ChildBatchParts, TheLoopPollsOnlyForAPartKnownToBeShort) {
  EXPECT_FALSE(MeasuredAt(-1.0).WorthPolling(8)) << "nothing measured yet";
  EXPECT_TRUE(MeasuredAt(1e-5).WorthPolling(70)) << "a 0.7 ms generation";
  EXPECT_FALSE(MeasuredAt(1e-4).WorthPolling(70)) << "a 7 ms generation";
  EXPECT_FALSE(MeasuredAt(0.1).WorthPolling(8)) << "slow children";
}
