// A generation's children taken as one batch, on one or several threads,
// against the panel's one child per idle step.
#include <string>
#include <vector>

#include "run_fixture.h"

namespace {

// Everything of one chromosome that a later generation or a view can see,
// as text, so that two runs compare in one expectation with a readable
// difference.
std::string Describe(const Chromosome& c) {
  std::string text = "G" + std::to_string(c.miGeneration) + "N" + std::to_string(c.miIndex) + " parents " +
                     std::to_string(c.miWeightParent1) + "," + std::to_string(c.miWeightParent2) + "," +
                     std::to_string(c.miSigmaParent1) + "," + std::to_string(c.miSigmaParent2) + " worth ";
  char number[32];
  std::snprintf(number, sizeof number, "%a", c.worth);
  text += number;
  for (int i = 0; i < c.len; i++) {
    std::snprintf(number, sizeof number, " %a", c.chr[i]);
    text += number;
  }
  return text;
}

// The saved generations, the statistics records, the children of the last
// generation with their statistics, and the generator's state.
std::vector<std::string> Describe(const EvolutionRun& rRun) {
  std::vector<std::string> lines;
  for (const TGeneration* p = rRun.mpGenerationList; p != nullptr; p = p->pNext)
    for (int i = 0; i < p->iSurvivors; i++) lines.push_back(Describe(p->pSurvivors[i]));
  char number[160];
  for (const GenerationScore* p = rRun.mpScoreList; p != nullptr; p = p->pNext) {
    std::snprintf(number, sizeof number, "score %d %a %a %a %a %a", p->iGeneration, p->dMin, p->dMax, p->dAverage,
                  p->dMedian, p->dDiversity);
    lines.push_back(number);
  }
  for (int c = 0; c < rRun.mChild.size; c++) {
    lines.push_back("child " + Describe(*rRun.mChild.pop[c]));
    std::snprintf(number, sizeof number, "child sample %a", rRun.mChild.stats.GetSample(c));
    lines.push_back(number);
  }
  // The workspace as the next generation, a checkpoint or a single step
  // finds it: every field of the generator, the effective step sizes and
  // the records of the last parents chosen.
  const RandomNumber& rn = rRun.mES.rn;
  std::snprintf(number, sizeof number, "generator %d %d %d %a %a %a %a %a", rn.Seed, rn.iy, rn.iset, rn.gset, rn.fac,
                rn.r, rn.v1, rn.v2);
  lines.push_back(number);
  std::string table = "table";
  for (int j = 1; j <= 97; j++) table += " " + std::to_string(rn.ir[j]);
  lines.push_back(table);
  std::string sigmas = "effective step sizes";
  for (int i = 0; i < rRun.mES.nsigma; i++) {
    std::snprintf(number, sizeof number, " %a", rRun.mES.tmpsigma[i]);
    sigmas += number;
  }
  lines.push_back(sigmas);
  for (const Chromosome& rParent : rRun.mES.parent) {
    std::snprintf(number, sizeof number, "workspace parent %d %d %a", rParent.miIndex, rParent.miGeneration,
                  rParent.worth);
    lines.push_back(number);
  }
  return lines;
}

// Line by line, stopping at the first difference.
void ExpectSameRun(const EvolutionRun& rActual, const EvolutionRun& rExpected) {
  const std::vector<std::string> actual = Describe(rActual);
  const std::vector<std::string> expected = Describe(rExpected);
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); i++) {
    if (actual[i] != expected[i]) {
      ADD_FAILURE() << "line " << i << " differs:\n  " << actual[i] << "\nexpected\n  " << expected[i];
      return;
    }
  }
}

}  // namespace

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
