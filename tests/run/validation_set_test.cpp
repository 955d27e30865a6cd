// The run's validation set: the error it records after each generation, that
// it changes nothing else of the run, its refusals, what becomes of it when
// the problem or the network changes, and the held-out split.
#include "validation_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "run_fixture.h"

namespace {

// Every record of the statistics list, in order.
std::vector<GenerationScore> Records(const EvolutionRun& rRun) {
  std::vector<GenerationScore> records;
  for (const GenerationScore* p = rRun.mpScoreList; p != nullptr; p = p->pNext) records.push_back(*p);
  return records;
}

// The generator's whole state, to tell whether anything drew from it.
bool SameGenerator(const RandomNumber& a, const RandomNumber& b) {
  return a.Seed == b.Seed && a.iy == b.iy && a.iset == b.iset && a.gset == b.gset &&
         std::memcmp(a.ir, b.ir, sizeof a.ir) == 0;
}

class ValidationSetTest : public RunFixture {
 protected:
  void RunGenerations(int iCount) {
    for (int i = 0; i < iCount; i++) CompleteGeneration();
  }
};

}  // namespace

TEST_F(ValidationSetTest, TheTrainingSetAsValidationSetGivesTheBestParentsTrainingError) {
  // The same samples and the same formula as the fitness: every record's
  // validation error is its min, bit for bit.
  Start();
  ASSERT_EQ(mRun.LoadValidationSet(Write("same.ts", kXorTrainingSet).c_str()), 0);
  RunGenerations(20);
  const std::vector<GenerationScore> records = Records(mRun);
  ASSERT_EQ(records.size(), 20u);
  for (const GenerationScore& r : records) EXPECT_EQ(r.dValidation, r.dMin) << "generation " << r.iGeneration;
  EXPECT_EQ(mRun.LatestScore().dValidation, records.back().dValidation);
}

TEST_F(ValidationSetTest, TheErrorIsTheRootOfTheMeanSquaredErrorOverTheHeldOutSamples) {
  // Samples 1 and 3 of exclusive-or only: the root of the mean of the two
  // samples' squared errors, with the best parent's weights.
  Start();
  ASSERT_EQ(mRun.LoadValidationSet(Write("two.ts", "two\n2\n2\n1\n0 1 1\n1 1 0\n").c_str()), 0);
  RunGenerations(5);
  const Chromosome& rBest = *mRun.mParent.pop[0];
  const int n = TestNet.NumWeights();
  const double dExpected =
      std::sqrt((TestNet.RunSample(rBest.chr, n, 1) + TestNet.RunSample(rBest.chr, n, 3)) / 2);
  EXPECT_EQ(mRun.LatestScore().dValidation, dExpected);
  EXPECT_NE(mRun.LatestScore().dValidation, mRun.LatestScore().dMin);
}

TEST_F(ValidationSetTest, ARunWithAValidationSetIsTheRunWithout) {
  // Nothing of the run changes: every statistic and the generator are as
  // in the same run without one, and without one the error is not a number.
  Start();
  RunGenerations(30);
  const std::vector<GenerationScore> plain = Records(mRun);
  const RandomNumber plainGenerator = mRun.mES.rn;
  for (const GenerationScore& r : plain) EXPECT_TRUE(std::isnan(r.dValidation));

  EvolutionRun validated;
  TestNet = Network();
  ASSERT_EQ(validated.StartUp((mDir / "default.cfg").c_str()), 0);
  const TrainingSet held{"held", 2, 1, {{0.5, 0.5}}, {{1}}, {}, {}};
  ASSERT_EQ(validated.SetValidationSet(ValidationSet("held", held)), "");
  validated.StartRunning();
  for (int iDone = 0; iDone < 30;)
    if (validated.IdleStep()) iDone++;
  const std::vector<GenerationScore> withSet = Records(validated);
  ASSERT_EQ(withSet.size(), plain.size());
  for (std::size_t i = 0; i < plain.size(); i++) {
    const GenerationScore& a = plain[i];
    const GenerationScore& b = withSet[i];
    EXPECT_TRUE(a.iGeneration == b.iGeneration && a.dMin == b.dMin && a.dMax == b.dMax &&
                a.dAverage == b.dAverage && a.dMedian == b.dMedian && a.dDiversity == b.dDiversity)
        << "generation " << a.iGeneration;
    EXPECT_FALSE(std::isnan(b.dValidation));
  }
  EXPECT_TRUE(SameGenerator(validated.mES.rn, plainGenerator));
}

TEST_F(ValidationSetTest, ASetThatDoesNotLoadOrFitIsRefusedWithTheRunAsItWas) {
  const struct {
    const char* pName;
    std::string text;  // empty: no such file
    const char* pReason;
  } kCases[] = {
      {"three_inputs.ts", "p\n1\n3\n1\n0 0 0 1\n",
       "its samples have 3 inputs and 1 output, but the problem's have 2 inputs and 1 output"},
      {"two_outputs.ts", "p\n1\n2\n2\n0 0 1 1\n", "its samples have 2 inputs and 2 outputs"},
      {"empty.ts", "p\n0\n2\n1\n", "it holds no samples"},
      {"comma.ts", "p\n1\n2\n1\n0,5 0 1\n", "line 5, value 1 is not a number: 0,5"},
      {"missing.ts", "", "the file cannot be opened"},
  };
  Start();
  RunGenerations(3);
  for (const auto& c : kCases) {
    const std::string file = c.text.empty() ? (mDir / c.pName).string() : Write(c.pName, c.text);
    std::string reason;
    EXPECT_EQ(mRun.LoadValidationSet(file.c_str(), &reason), -1) << c.pName;
    EXPECT_NE(reason.find("Validation set " + file + ": "), std::string::npos) << reason;
    EXPECT_NE(reason.find(c.pReason), std::string::npos) << reason;
    EXPECT_EQ(mRun.GetValidationSet(), nullptr) << c.pName;
    EXPECT_EQ(mRun.mES.generation, 3) << c.pName << ": the run goes on";
  }
}

TEST_F(ValidationSetTest, ChangesOfNetworkAndProblemKeepASetThatStillFitsAndDropOneThatDoesNot) {
  Start();
  ASSERT_EQ(mRun.LoadValidationSet(Write("held.ts", kXorTrainingSet).c_str()), 0);
  // Two hidden layers of 3: the set is measured with the new network's
  // weights (with the old one's it would not run at all).
  ASSERT_EQ(mRun.ApplyNetworkArchitecture(2, "3"), "");
  RunGenerations(2);
  EXPECT_EQ(mRun.LatestScore().dValidation, mRun.LatestScore().dMin);
  // Another problem of two inputs and one output: the set stays.
  ASSERT_EQ(mRun.LoadProblem(Write("and.ts", "and\n4\n2\n1\n0 0 0\n0 1 0\n1 0 0\n1 1 1\n").c_str()), 0);
  ASSERT_NE(mRun.GetValidationSet(), nullptr);
  RunGenerations(2);
  EXPECT_FALSE(std::isnan(mRun.LatestScore().dValidation));
  EXPECT_NE(mRun.LatestScore().dValidation, mRun.LatestScore().dMin) << "and is not exclusive-or";
  // A problem of three inputs: the set no longer fits and is dropped.
  ASSERT_EQ(mRun.LoadProblem(Write("parity.ts", "parity\n2\n3\n1\n0 0 0 0\n1 1 1 1\n").c_str()), 0);
  EXPECT_EQ(mRun.GetValidationSet(), nullptr);
  RunGenerations(1);
  EXPECT_TRUE(std::isnan(mRun.LatestScore().dValidation));
}

TEST(HeldOutSamplesTest, TheSplitHoldsOutTheRoundedShareInFileOrderTheSameForTheSameSeed) {
  const struct {
    int iSamples;
    double dFraction;
    int32_t iSeed;
    std::size_t lHeld;
  } kCases[] = {
      {150, 0.2, 4711, 30}, {150, 0.2, -4711, 30}, {4, 0.25, 1, 1}, {4, 0.125, 1, 1}, {4, 0.1, 1, 0},
      {10, 0.95, 7, 10},    {1, 0.5, 3, 1},        {32767, 0.5, 2, 16384},
  };
  for (const auto& c : kCases) {
    const std::vector<int> held = HeldOutSamples(c.iSamples, c.dFraction, c.iSeed);
    EXPECT_EQ(held.size(), c.lHeld) << c.iSamples << " x " << c.dFraction;
    EXPECT_TRUE(std::is_sorted(held.begin(), held.end()));
    EXPECT_EQ(std::set<int>(held.begin(), held.end()).size(), held.size()) << "no sample twice";
    for (int s : held) EXPECT_TRUE(s >= 0 && s < c.iSamples) << s;
    EXPECT_EQ(HeldOutSamples(c.iSamples, c.dFraction, c.iSeed), held);
  }
  // A seed and its negative seed the generator alike; other seeds split
  // otherwise.
  EXPECT_EQ(HeldOutSamples(150, 0.2, 4711), HeldOutSamples(150, 0.2, -4711));
  EXPECT_NE(HeldOutSamples(150, 0.2, 4711), HeldOutSamples(150, 0.2, 4712));
}

TEST_F(ValidationSetTest, HoldingOutMovesTheSamplesFromTheTrainingSetWithoutDrawingFromTheRunsGenerator) {
  Write("eight.ts", "eight\n8\n2\n1\n0 0 0\n0 1 1\n1 0 2\n1 1 3\n2 0 4\n2 1 5\n3 0 6\n3 1 7\n");
  ConfigValues values;
  values.trainingSet = "eight.ts";
  ASSERT_EQ(mRun.LoadConfigFile(Write("default.cfg", ConfigText(values)).c_str()), 0);
  ASSERT_EQ(mRun.BindStrategy(), 0);
  const RandomNumber before = mRun.mES.rn;
  ASSERT_EQ(mRun.HoldOutTrainingSamples(0.25, 99), "");
  EXPECT_TRUE(SameGenerator(mRun.mES.rn, before));
  // The targets number the samples: the held-out ones are gone from the
  // training set, which keeps the others in file order.
  const std::vector<int> held = HeldOutSamples(8, 0.25, 99);
  ASSERT_EQ(held.size(), 2u);
  std::vector<int> training;
  for (int s = 0; s < 8; s++)
    if (std::find(held.begin(), held.end(), s) == held.end()) training.push_back(s);
  ASSERT_EQ(TestNet.GetNumSamples(), 6);
  for (int s = 0; s < 6; s++) EXPECT_EQ(TestNet.GetSampleOutputs(s)[0], training[static_cast<std::size_t>(s)]);
  ASSERT_NE(mRun.GetValidationSet(), nullptr);
  EXPECT_EQ(mRun.GetValidationSet()->Samples(), 2);
  // Holding out none or all of the samples is refused with nothing changed.
  for (double dFraction : {0.05, 0.99}) {
    EXPECT_NE(mRun.HoldOutTrainingSamples(dFraction, 99).find("would be"), std::string::npos) << dFraction;
    EXPECT_EQ(TestNet.GetNumSamples(), 6);
    EXPECT_EQ(mRun.GetValidationSet()->Samples(), 2);
  }
}
