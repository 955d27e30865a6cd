/*
 * Steps a run through its generation cycle and checks what each stage leaves behind. An idle step
 * does one piece of work and returns true only when it completes a generation: one step opens it,
 * one breeds each child, and merging, indexing, saving and closing follow. Most tests drive this
 * through StartRunning and IdleStep, while the merge test plants known members and enters the
 * cycle at MERGE. Members are told apart by their genes, compared exactly, which works because the
 * same configuration and seed breed the same run.
 */
#include <vector>

#include "run_fixture.h"

namespace {

// Returns a copy, so the values stay comparable after later steps have overwritten the chromosome.
std::vector<double> Genes(const Chromosome& c) { return std::vector<double>(c.chr, c.chr + c.len); }

// Overwrites the member at place iPlace with worth dWorth and the marker in
// its first gene.
void Plant(Population& rPop, int iPlace, double dWorth, double dMarker) {
  // Starts from the present member so that its length and remaining genes stay as they are; only
  // the worth and the first gene differ.
  Chromosome c;
  c = *rPop.pop[iPlace];
  c.worth = dWorth;
  c.chr[0] = dMarker;
  rPop.AddMember(iPlace, c);
}

}  // namespace

using CycleTest = RunFixture;

// Start sets the run up but does not set it running, so idle steps must neither open a generation
// nor count one.
TEST_F(CycleTest, StoppedRunTakesNoStep) {
  Start();
  for (int i = 0; i < 20; i++) EXPECT_FALSE(mRun.IdleStep());
  EXPECT_EQ(mRun.mGenerationState, NO_STATE);
  EXPECT_EQ(mRun.mES.generation, 0);
}

TEST_F(CycleTest, GenerationCompletesOnTheLambdaPlusFifthIdleStep) {
  struct Case {
    int iMu, iLambda;
    bool bPlus;
  };
  // For lambda 10 the first 14 steps return false and the 15th returns true. The 3, 3 comma case
  // has just enough children to replace the parents.
  for (const Case& c : {Case{4, 10, true}, Case{4, 10, false}, Case{1, 7, true}, Case{3, 3, false}}) {
    SCOPED_TRACE(testing::Message() << "mu " << c.iMu << " lambda " << c.iLambda << " plus " << c.bPlus);
    ConfigValues values;
    values.iMu = c.iMu;
    values.iLambda = c.iLambda;
    Start(values);
    mRun.mbPlus = c.bPlus;
    ASSERT_TRUE(mRun.RunAllowed());
    mRun.StartRunning();
    for (int i = 1; i < c.iLambda + 5; i++) ASSERT_FALSE(mRun.IdleStep()) << "step " << i;
    // The score is still missing one step before the end; it must be there once the last step has
    // returned.
    EXPECT_EQ(mRun.mpScoreList, nullptr);
    EXPECT_TRUE(mRun.IdleStep());
    EXPECT_EQ(mRun.mES.generation, 1);
    EXPECT_EQ(mRun.mGenerationState, NO_STATE);
    ASSERT_NE(mRun.mpScoreList, nullptr);
    EXPECT_EQ(mRun.mpScoreList->iGeneration, 1);
  }
}

TEST_F(CycleTest, PauseAndResumeContinueWithTheNextChild) {
  Start();
  mRun.StartRunning();
  for (int i = 0; i < 5; i++) mRun.IdleStep();  // START and four children
  ASSERT_EQ(mRun.miChildrenGenerated, 4);
  // Copies of the first four children, to show later that resuming did not breed them again.
  std::vector<std::vector<double>> produced;
  for (int j = 0; j < 4; j++) produced.push_back(Genes(*mRun.mChild.pop[j]));

  mRun.PauseRunning();
  for (int i = 0; i < 5; i++) EXPECT_FALSE(mRun.IdleStep());
  EXPECT_EQ(mRun.miChildrenGenerated, 4);
  // The pause keeps the state as well as the child count, which is what lets the run resume in the
  // middle of a generation.
  EXPECT_EQ(mRun.mGenerationState, GENERATE_CHILD);

  mRun.StartRunning();
  mRun.IdleStep();
  EXPECT_EQ(mRun.miChildrenGenerated, 5);
  for (int j = 0; j < 4; j++) EXPECT_EQ(Genes(*mRun.mChild.pop[j]), produced[j]);
  CompleteGeneration();
  std::vector<std::vector<double>> paused;
  for (int i = 0; i < mRun.mES.mu; i++) paused.push_back(Genes(*mRun.mParent.pop[i]));

  // The same seed without the pause breeds the same parents.
  EvolutionRun straight;
  // Starting this run sets up the shared network again, so the first run's generation is finished
  // and its parents copied before this point.
  ASSERT_EQ(straight.StartUp((mDir / "default.cfg").string().c_str()), 0);
  straight.StartRunning();
  while (!straight.IdleStep()) {
  }
  for (int i = 0; i < straight.mES.mu; i++) EXPECT_EQ(Genes(*straight.mParent.pop[i]), paused[i]);
}

TEST_F(CycleTest, CommaSelectionNeedsAtLeastAsManyChildrenAsParents) {
  struct Case {
    int iMu, iLambda;
    bool bPlus, bAllowed;
  };
  // Comma selection fills the parent places from the children alone, so 3 children cannot fill 4
  // places. Plus selection lets the old parents compete too, so the same numbers are allowed
  // there.
  for (const Case& c : {Case{4, 3, false, false}, Case{4, 4, false, true}, Case{4, 3, true, true}}) {
    SCOPED_TRACE(testing::Message() << "mu " << c.iMu << " lambda " << c.iLambda << " plus " << c.bPlus);
    ConfigValues values;
    values.iMu = c.iMu;
    values.iLambda = c.iLambda;
    Start(values);
    mRun.mbPlus = c.bPlus;
    EXPECT_EQ(mRun.RunAllowed(), c.bAllowed);
    if (c.bAllowed) {
      EXPECT_EQ(CompleteGeneration(), c.iLambda + 5);
    }
  }
}

TEST_F(CycleTest, MergeSelectsTheNextParents) {
  struct Case {
    const char* pName;
    bool bPlus;
    std::vector<double> parentWorths, childWorths;
    std::vector<double> expectedMarkers;  // parents 1, 2, ...; children 10, 11, ...
  };
  // A lower worth is better. In the second case 0.05, 0.1 and 0.15 are the best three of five,
  // giving child 10, parent 1, child 11. In the comma case the children's 0.4 and 0.5 win,
  // although both parents are better.
  const std::vector<Case> cases = {
      {"plus: a tie displaces the worst parent, a worse child nothing", true, {0.1, 0.2, 0.3}, {0.3, 0.5}, {1, 2, 10}},
      {"plus: better children take their ranked places", true, {0.1, 0.2, 0.3}, {0.05, 0.15}, {10, 1, 11}},
      {"comma: the best children replace all parents", false, {0.1, 0.2}, {0.5, 0.4, 0.6}, {11, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pName);
    ConfigValues values;
    values.iMu = static_cast<int>(c.parentWorths.size());
    values.iLambda = static_cast<int>(c.childWorths.size());
    Start(values);
    for (std::size_t i = 0; i < c.parentWorths.size(); i++)
      Plant(mRun.mParent, static_cast<int>(i), c.parentWorths[i], 1.0 + i);
    // The parents go into the merge ranked. The children are left in the order planted, so the
    // merge has to find the best ones itself.
    mRun.mParent.Sort();
    for (std::size_t j = 0; j < c.childWorths.size(); j++)
      Plant(mRun.mChild, static_cast<int>(j), c.childWorths[j], 10.0 + j);
    mRun.mbPlus = c.bPlus;
    // Enters the cycle directly at the merge, so that no breeding overwrites the planted members.
    mRun.mGenerationState = MERGE;

    EXPECT_EQ(mRun.GenerationCycle(), 0);
    std::vector<double> markers;
    for (int i = 0; i < mRun.mParent.size; i++) markers.push_back(mRun.mParent.pop[i]->chr[0]);
    EXPECT_EQ(markers, c.expectedMarkers);
    // The merge must also refresh the parents' statistics, not just their order.
    EXPECT_EQ(mRun.mParent.stats.Min(), mRun.mParent.pop[0]->worth);
    EXPECT_EQ(mRun.mGenerationState, INDEX);
  }
}

TEST_F(CycleTest, SingleParentChildStartsAsItsCopy) {
  for (bool bPlus : {true, false}) {
    SCOPED_TRACE(bPlus ? "plus" : "comma");
    ConfigValues values;
    values.iMu = 1;
    values.iLambda = 5;
    values.dLBSigma = 0.0;
    Start(values);
    mRun.mbPlus = bPlus;
    mRun.SetParentSigmas(0.0);  // mutation then leaves the weights alone
    const std::vector<double> parent = Genes(*mRun.mParent.pop[0]);

    mRun.StartRunning();
    mRun.IdleStep();  // START
    mRun.IdleStep();  // the first child
    const Chromosome& rChild = *mRun.mChild.pop[0];
    EXPECT_EQ(Genes(rChild), parent);
    EXPECT_EQ(rChild.miWeightParent1, 0);
    // -1 stands for no second parent, as there is only one to breed from.
    EXPECT_EQ(rChild.miWeightParent2, -1);
    EXPECT_EQ(rChild.worth, mRun.mParent.pop[0]->worth);
    CompleteGeneration();
    // With step sizes of zero the children equal the parent, so its genes survive under either
    // selection.
    EXPECT_EQ(Genes(*mRun.mParent.pop[0]), parent);
  }
}

TEST_F(CycleTest, GenerationNumbersUseAllThirtyTwoBits) {
  Start();
  // 40000 is above 32767, the largest signed 16-bit value; stored in such a field, 40001 would
  // come back as -25535.
  mRun.mES.generation = 40000;
  CompleteGeneration();
  EXPECT_EQ(mRun.mParent.pop[0]->miGeneration, 40001);
  EXPECT_EQ(mRun.LatestScore().iGeneration, 40001);
  ASSERT_NE(mRun.mpScoreList, nullptr);
  EXPECT_EQ(mRun.mpScoreList->iGeneration, 40001);
  // The head of the list is the entry saved at the start, so the completed generation is the one
  // after it.
  EXPECT_EQ(mRun.mpGenerationList->pNext->pSurvivors[0].miGeneration, 40001);
}

TEST_F(CycleTest, UnknownStateIsRefused) {
  Start();
  mRun.mGenerationState = NO_STATE;
  EXPECT_EQ(mRun.GenerationCycle(), -1);
  EXPECT_EQ(mRun.mGenerationState, NO_STATE);
  // The refused call does no harm to the run: from the same state, Generation carries out a whole
  // generation in one call.
  EXPECT_EQ(mRun.Generation(), 0);
  EXPECT_EQ(mRun.mES.generation, 1);
}
