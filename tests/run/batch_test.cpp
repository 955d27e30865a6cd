// A generation's children taken as one batch, on one or several threads,
// against the panel's one child per idle step.
#include <string>
#include <vector>

#include "run_description.h"
#include "run_fixture.h"

using BatchTest = RunFixture;

TEST_F(BatchTest, BatchesBreedTheRunOfSingleStepsWhateverTheThreadCount) {
  struct Case {
    int iMu, iLambda;
    bool bPlus;
    int iThreads;
    int iSingleStepsFirst;  // idle steps before the batches take over
  };
  const std::vector<Case> cases = {
      {4, 10, true, 1, 0},  {4, 10, true, 3, 0},   {4, 10, false, 2, 0}, {1, 7, true, 7, 0},
      {1, 7, false, 4, 0},  {4, 10, true, 3, 5},   {3, 3, false, 16, 2},
  };
  constexpr int kGenerations = 12;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mu " << c.iMu << " lambda " << c.iLambda << " plus " << c.bPlus << " threads "
                                    << c.iThreads << " single steps first " << c.iSingleStepsFirst);
    ConfigValues values;
    values.iMu = c.iMu;
    values.iLambda = c.iLambda;
    const std::string file = Write("default.cfg", ConfigText(values));
    // Fresh runs: a workspace child keeps the generation and index it was
    // last copied with, also over a new start-up.
    EvolutionRun single;
    EvolutionRun batched;
    ASSERT_EQ(single.StartUp(file.c_str()), 0);
    ASSERT_EQ(batched.StartUp(file.c_str()), 0);
    single.mbPlus = batched.mbPlus = c.bPlus;
    batched.SetEvaluationThreads(c.iThreads);

    single.StartRunning();
    for (int g = 0; g < kGenerations;) g += single.IdleStep() ? 1 : 0;
    batched.StartRunning();
    // A generation begun one child at a time (as after a pause in the
    // panel) is finished by a batch.
    for (int i = 0; i < c.iSingleStepsFirst; i++) ASSERT_FALSE(batched.IdleStep());
    int iSteps = 0;
    for (int g = 0; g < kGenerations; iSteps++) g += batched.BatchStep() ? 1 : 0;
    ExpectSameRun(batched, single);
    // START, the batch, MERGE, INDEX, SAVE, DONE.
    EXPECT_EQ(iSteps, kGenerations * 6 - (c.iSingleStepsFirst > 0 ? 1 : 0));
  }
}

// The recombination entries that give the segments these type codes.
std::string Recombination(int x, int s, int a) {
  const char* words[] = {"Discrete", "Discrete Population", "Averaged", "Averaged Population", "Weighted",
                         "Weighted Population"};
  return std::string("Recombination ") + words[x] + " X\nRecombination " + words[s] + " S\nRecombination " +
         words[a] + " A\n";
}

TEST_F(BatchTest, ThreadsFormEveryRecombinationTypeAndLayoutAsSingleSteps) {
  struct Layout {
    const char* pName;
    int iSigmas;
    bool bAngles;
  };
  const Layout layouts[] = {{"one step size", 1, false}, {"a step size per weight", 12, false},
                            {"rotation angles", 4, true}};
  constexpr int kGenerations = 8;
  for (const Layout& layout : layouts) {
    // Every type code in every segment.
    for (int t = 0; t < 6; t++) {
      for (const bool bPlus : {true, false}) {
        SCOPED_TRACE(testing::Message() << layout.pName << ", types " << t << (t + 1) % 6 << (t + 2) % 6
                                        << (bPlus ? ", plus" : ", comma"));
        ConfigValues values;
        values.iSigmas = layout.iSigmas;
        values.bAngles = layout.bAngles;
        values.recombination = Recombination(t, (t + 1) % 6, (t + 2) % 6);
        const std::string file = Write("default.cfg", ConfigText(values));
        EvolutionRun single;
        ASSERT_EQ(single.StartUp(file.c_str()), 0) << single.ConfigDiagnostics();
        ASSERT_EQ(single.mES.nsigma, layout.iSigmas);
        single.mbPlus = bPlus;
        single.StartRunning();
        for (int g = 0; g < kGenerations;) g += single.IdleStep() ? 1 : 0;
        for (const int iThreads : {2, 4, 8}) {
          SCOPED_TRACE(testing::Message() << iThreads << " threads");
          EvolutionRun batched;
          ASSERT_EQ(batched.StartUp(file.c_str()), 0);
          batched.mbPlus = bPlus;
          batched.SetEvaluationThreads(iThreads);
          batched.StartRunning();
          for (int g = 0; g < kGenerations;) g += batched.BatchStep() ? 1 : 0;
          ExpectSameRun(batched, single);
          if (HasFailure()) return;
        }
      }
    }
  }
}

TEST_F(BatchTest, StoppedRunTakesNoBatch) {
  Start();
  EXPECT_FALSE(mRun.BatchStep());
  EXPECT_EQ(mRun.mGenerationState, NO_STATE);
}
