/*
 * Checks that SetParentSigmas overwrites the sigmas of the parents and leaves weights and worth
 * alone.
 */
#include "run_fixture.h"

using ParentSigmasTest = RunFixture;

TEST_F(ParentSigmasTest, SetsEveryParentSigmaAndNothingElse) {
  Start();
  const int iVars = mRun.mES.nvars;
  const double dWeight = mRun.mParent.pop[1]->chr[0];
  const double dWorth = mRun.mParent.pop[1]->worth;

  mRun.SetParentSigmas(2.5);
  // Sigmas follow the weights in a chromosome: with 12 of each they are genes 12 to 23.
  for (int n = 0; n < mRun.mParent.size; n++)
    for (int m = iVars; m < iVars + mRun.mES.nsigma; m++) ASSERT_EQ(mRun.mParent.pop[n]->chr[m], 2.5);
  EXPECT_EQ(mRun.GetAverageSigma(), 2.5);
  EXPECT_EQ(mRun.mParent.pop[1]->chr[0], dWeight);
  EXPECT_EQ(mRun.mParent.pop[1]->worth, dWorth);

  mRun.SetParentSigmas(1.0);
  EXPECT_EQ(mRun.GetAverageSigma(), 1.0);
}
