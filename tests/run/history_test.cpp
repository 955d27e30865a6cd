/*
 * Tests what an EvolutionRun keeps of its past: a linked list of saved generations, a linked list
 * of statistics, and the listeners told when records are deleted. The tests start the fixture's
 * run, drive it with CompleteGeneration and Reset, and look at the lists through Saved and Scores.
 * A completed generation appends to both lists, while a reset or a tight budget deletes from them.
 * The vectors hold pointers to the run's own records, so they must be taken anew after a call that
 * may delete some.
 */
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <vector>

#include "run_fixture.h"

namespace {

std::vector<const TGeneration*> Saved(const EvolutionRun& rRun) {
  std::vector<const TGeneration*> records;
  for (const TGeneration* p = rRun.mpGenerationList; p != nullptr; p = p->pNext) records.push_back(p);
  return records;
}

std::vector<const GenerationScore*> Scores(const EvolutionRun& rRun) {
  std::vector<const GenerationScore*> records;
  for (const GenerationScore* p = rRun.mpScoreList; p != nullptr; p = p->pNext) records.push_back(p);
  return records;
}

// Checks the lengths first so that the loop cannot read past the shorter chromosome. Genes must
// match exactly, without a tolerance, because a saved record is expected to be a copy; worth is
// left to the caller.
bool SameGenes(const Chromosome& a, const Chromosome& b) {
  if (a.len != b.len) return false;
  for (int i = 0; i < a.len; i++)
    if (a.chr[i] != b.chr[i]) return false;
  return true;
}

// Resident memory of this process.
std::size_t ResidentBytes() {
  // The second number in statm is the resident size in pages, so 1000 pages of 4096 bytes give
  // 4096000 bytes. Starting from 0 makes a failed open yield 0 rather than garbage.
  std::size_t lPages = 0, lResident = 0;
  std::ifstream("/proc/self/statm") >> lPages >> lResident;
  return lResident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Counts the two notifications apart, so that a test can tell deleted records from the end of a
// run.
class CountingListener : public HistoryListener {
 public:
  void HistoryChanged() override { miChanged++; }
  void HistoryClosed() override { miClosed++; }
  int miChanged = 0;
  int miClosed = 0;
};

}  // namespace

using HistoryTest = RunFixture;

TEST_F(HistoryTest, ResetKeepsOnlyTheSortedInitialParentsAsGenerationZero) {
  Start();
  // Gives the reset something to delete: one statistics record and generation 1.
  CompleteGeneration();
  mRun.Reset();

  EXPECT_EQ(mRun.mpScoreList, nullptr);
  const std::vector<const TGeneration*> saved = Saved(mRun);
  ASSERT_EQ(saved.size(), 1u);
  const TGeneration& rZero = *saved[0];
  ASSERT_EQ(rZero.iSurvivors, mRun.mES.mu);
  EXPECT_EQ(rZero.pDead, nullptr);
  EXPECT_EQ(rZero.iDead, 0);
  for (int i = 0; i < rZero.iSurvivors; i++) {
    const Chromosome& c = rZero.pSurvivors[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(c.miGeneration, 0);
    EXPECT_EQ(c.miIndex, i);
    // The value -1 stands for no parent, since initial parents are not bred; it cannot be mistaken
    // for a parent's index, which starts at 0.
    EXPECT_EQ(c.miWeightParent1, -1);
    EXPECT_EQ(c.miWeightParent2, -1);
    EXPECT_EQ(c.miSigmaParent1, -1);
    EXPECT_EQ(c.miSigmaParent2, -1);
    EXPECT_TRUE(SameGenes(c, *mRun.mParent.pop[i]));
    EXPECT_EQ(c.worth, mRun.mParent.pop[i]->worth);
    if (i > 0) {
      // Parents are sorted by ascending worth, the smallest error first; equal neighbours are
      // allowed.
      EXPECT_LE(rZero.pSurvivors[i - 1].worth, c.worth);
    }
  }
  EXPECT_EQ(mRun.mES.generation, 0);
  EXPECT_FALSE(mRun.Running());
}

TEST_F(HistoryTest, ThreeGenerationsSaveFourRecordsAndThreeScores) {
  Start();
  for (int g = 0; g < 3; g++) CompleteGeneration();

  const std::vector<const TGeneration*> saved = Saved(mRun);
  // The initial parents count as generation 0, so three completed generations make four records.
  // They get no statistics record, which is why scores[k] below belongs to generation k + 1.
  ASSERT_EQ(saved.size(), 4u);
  for (int k = 0; k < 4; k++)
    for (int i = 0; i < saved[k]->iSurvivors; i++) {
      const Chromosome& c = saved[k]->pSurvivors[i];
      EXPECT_EQ(c.miGeneration, k);
      EXPECT_EQ(c.miIndex, i);
      if (k > 0) {
        EXPECT_GE(c.miWeightParent1, 0);
        EXPECT_LT(c.miWeightParent1, mRun.mES.mu);
      }
    }
  for (int i = 0; i < mRun.mES.mu; i++) EXPECT_TRUE(SameGenes(saved[3]->pSurvivors[i], *mRun.mParent.pop[i]));

  const std::vector<const GenerationScore*> scores = Scores(mRun);
  ASSERT_EQ(scores.size(), 3u);
  for (int k = 0; k < 3; k++) EXPECT_EQ(scores[k]->iGeneration, k + 1);

  // The last record describes the current parents as root-mean-square errors.
  const GenerationScore& rLast = *scores[2];
  const Population& rParents = mRun.mParent;
  const int n = rParents.size;
  double dSum = 0.0;
  for (int i = 0; i < n; i++) dSum += rParents.pop[i]->worth;
  // The parents are sorted by worth, so the first gives the minimum, the last the maximum and
  // index n / 2 the median; with mu 4 that is pop[2], the upper of the two middle ones.
  EXPECT_EQ(rLast.dMin, std::sqrt(rParents.pop[0]->worth));
  EXPECT_EQ(rLast.dMax, std::sqrt(rParents.pop[n - 1]->worth));
  EXPECT_EQ(rLast.dMedian, std::sqrt(rParents.pop[n / 2]->worth));
  // The root is taken of the mean worth, not the mean of the roots: worths 1 and 9 give sqrt(5),
  // about 2.24, and not 2. The comparison tolerates a few units in the last place, so the order of
  // summing may differ.
  EXPECT_DOUBLE_EQ(rLast.dAverage, std::sqrt(dSum / n));
  EXPECT_EQ(rLast.dDiversity, static_cast<double>(mRun.mParent.Diversity()));
  EXPECT_EQ(mRun.LatestScore().iGeneration, 3);
  EXPECT_EQ(mRun.LatestScore().dMin, rLast.dMin);
}

TEST_F(HistoryTest, BudgetDropsTheOldestSavedGenerationsButKeepsGenerationZero) {
  Start();
  // Room for five saved generations and a dozen statistics records.
  const std::size_t lRecord = GenerationRecordBytes(*mRun.mpGenerationList);
  // An eighth of the budget goes to the statistics and the rest to saved generations. With a
  // record of 1400 bytes the budget is 8800: 1100 for statistics and 7700, or 5.5 records, for
  // generations, so five fit.
  const std::size_t lBudget = lRecord * 8 * 11 / 14;
  mRun.SetHistoryBudget(lBudget);
  for (int g = 0; g < 40; g++) CompleteGeneration();

  const std::vector<const TGeneration*> saved = Saved(mRun);
  ASSERT_GE(saved.size(), 2u);
  EXPECT_LE(saved.size(), 5u);
  EXPECT_EQ(saved.front()->pSurvivors[0].miGeneration, 0);
  EXPECT_EQ(saved.back()->pSurvivors[0].miGeneration, 40);
  // After generation 0 the saved ones run without a gap up to the newest. With five records, k = 1
  // expects 40 - 3 = 37, so the list holds generations 0, 37, 38, 39 and 40.
  for (std::size_t k = 1; k < saved.size(); k++)
    EXPECT_EQ(saved[k]->pSurvivors[0].miGeneration, 40 - static_cast<int>(saved.size() - 1 - k));

  // The statistics stay an evenly spaced sample of the whole run.
  const std::vector<const GenerationScore*> scores = Scores(mRun);
  ASSERT_GE(scores.size(), 2u);
  EXPECT_LE(scores.size() * ScoreRecordBytes(), lBudget / 8);
  // The records kept are multiples of the stride, so the first one's generation is the stride
  // itself.
  const int iStride = scores[0]->iGeneration;
  EXPECT_GT(iStride, 1);
  for (std::size_t k = 0; k < scores.size(); k++) EXPECT_EQ(scores[k]->iGeneration, iStride * (k + 1));
  // The last sample may lag behind the run by less than one stride. LatestScore must therefore not
  // depend on the list to report generation 40.
  EXPECT_GT(scores.back()->iGeneration, 40 - iStride);
  EXPECT_EQ(mRun.LatestScore().iGeneration, 40);
}

TEST_F(HistoryTest, ListenersLearnOfResetsTrimsAndTheEndOfTheRun) {
  Start();
  CountingListener listener;
  CountingListener removed;
  mRun.AddHistoryListener(&listener);
  mRun.AddHistoryListener(&removed);
  mRun.RemoveHistoryListener(&removed);

  CompleteGeneration();
  EXPECT_EQ(listener.miChanged, 0);  // appending deletes nothing
  mRun.Reset();
  EXPECT_EQ(listener.miChanged, 1);
  CompleteGeneration();
  CompleteGeneration();
  mRun.SetHistoryBudget(1);  // trims to generation 0 and the newest
  EXPECT_EQ(listener.miChanged, 3);  // saved generations trimmed, scores thinned
  // One byte is less than any record takes, yet two generations stay: the budget never removes
  // generation 0 or the newest.
  EXPECT_EQ(Saved(mRun).size(), 2u);
  EXPECT_EQ(removed.miChanged, 0);

  {
    // The inner run ends with this block, and its destructor tells the listener that the history
    // is closed.
    EvolutionRun other;
    other.AddHistoryListener(&listener);
  }
  EXPECT_EQ(listener.miClosed, 1);
  EXPECT_EQ(removed.miClosed, 0);
  // The listener is destroyed before the fixture's run, which would otherwise call a dead object
  // when it ends.
  mRun.RemoveHistoryListener(&listener);
}

TEST_F(HistoryTest, AListenerThatLeavesWhileTheRunTellsIsNotToldAgainAndOthersAreNotSkipped) {
  // A window closing in its handler takes another window with it.
  struct Closing : HistoryListener {
    EvolutionRun* pRun = nullptr;
    HistoryListener* pAlsoGone = nullptr;
    int miChanged = 0;
    void HistoryChanged() override {
      miChanged++;
      pRun->RemoveHistoryListener(this);
      pRun->RemoveHistoryListener(pAlsoGone);
    }
    void HistoryClosed() override {}
  };
  Start();
  CountingListener gone, stays;
  Closing closing;
  closing.pRun = &mRun;
  closing.pAlsoGone = &gone;
  // The order matters: closing is told first and removes both itself and gone, the next in line,
  // while stays behind them must still get its turn.
  mRun.AddHistoryListener(&closing);
  mRun.AddHistoryListener(&gone);
  mRun.AddHistoryListener(&stays);
  mRun.Reset();
  mRun.Reset();
  EXPECT_EQ(closing.miChanged, 1);
  EXPECT_EQ(gone.miChanged, 0);
  // The first reset reaches closing and stays, the second only stays.
  EXPECT_EQ(stays.miChanged, 2);
  mRun.RemoveHistoryListener(&stays);
}

TEST_F(HistoryTest, MemoryFreedByAResetOrALargeTrimGoesBackToTheSystem) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator keeps freed memory in quarantine";
#endif
  ConfigValues values;
  values.hiddenLayer = "Sigmoid 500";  // 1500 weights: 24 kB of genes per chromosome
  const struct {
    const char* pWay;
    std::function<void(EvolutionRun&)> free;
  } ways[] = {
      {"reset", [](EvolutionRun& rRun) { rRun.Reset(); }},
      {"a smaller budget", [](EvolutionRun& rRun) { rRun.SetHistoryBudget(std::size_t{1} << 20); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.pWay);
    Start(values);
    // The 12 configured variables do not match the 1500 weights, so each weight gets its own step
    // size: 1500 + 1500 genes.
    ASSERT_EQ(mRun.mES.clen, 3000);
    const std::size_t lBefore = ResidentBytes();
    // About 64 MB of saved generations, below the populations built next.
    for (int g = 0; g < 700; g++) mRun.SaveCurrentGeneration();
    // Puts live memory above the saved generations. An allocator that only shrinks the heap from
    // its top could then not give the freed records back.
    mRun.InitES();
    const std::size_t lFull = ResidentBytes();
    // Makes sure the history really took memory; without that growth the check below would prove
    // nothing.
    ASSERT_GT(lFull, lBefore + (std::size_t{48} << 20));
    way.free(mRun);
    const std::size_t lAfter = ResidentBytes();
    // At most a quarter of the growth may remain: going from 20 MB to 84 MB, the process must come
    // down below 36 MB.
    EXPECT_LT(lAfter, lBefore + (lFull - lBefore) / 4)
        << "before " << (lBefore >> 20) << " MB, full " << (lFull >> 20) << " MB, after " << (lAfter >> 20) << " MB";
    // Undoes the small budget, which would leave a following round with hardly any history to
    // free.
    mRun.SetHistoryBudget(kDefaultHistoryBudget);
  }
}

TEST_F(HistoryTest, ScoreListDeletionsCountResetsAndThinningsButNotTrimsOfSavedGenerations) {
  Start();
  // Room for 60 statistics records, and for fewer saved generations than
  // the 45 run first.
  const std::size_t lBudget = 8 * 60 * ScoreRecordBytes();
  ASSERT_LT((lBudget - lBudget / 8) / GenerationRecordBytes(*mRun.mpGenerationList), 45u);
  mRun.SetHistoryBudget(lBudget);
  const uint64_t llStart = mRun.ScoreListDeletions();

  for (int g = 0; g < 45; g++) CompleteGeneration();
  // Saved generations have been trimmed by now, so the unchanged count below shows that such trims
  // are not counted.
  EXPECT_LT(Saved(mRun).size(), 46u);
  EXPECT_EQ(Scores(mRun).size(), 45u);
  EXPECT_EQ(mRun.ScoreListDeletions(), llStart);

  // The 61st record halves the list.
  for (int g = 45; g < 61; g++) CompleteGeneration();
  // Thinning keeps every second record, generations 2, 4 and so on up to 60; generation 61 falls
  // between two samples.
  EXPECT_EQ(Scores(mRun).size(), 30u);
  EXPECT_EQ(mRun.ScoreListDeletions(), llStart + 1);

  mRun.Reset();
  EXPECT_EQ(mRun.ScoreListDeletions(), llStart + 2);
}

// A run without history lists is the same run: every generation's record
// equals the kept run's, the parents are the same, and nothing is saved,
// also across a reset.
TEST_F(HistoryTest, ARunThatKeepsNoHistoryRunsTheSameWithEmptyLists) {
  Start();
  EvolutionRun bare;
  // Reads the file that Start wrote, seed included, so both runs begin alike.
  ASSERT_EQ(bare.StartUp((mDir / "default.cfg").c_str()), 0);
  CountingListener listener;
  bare.AddHistoryListener(&listener);
  // Start-up has already saved generation 0, and dropping it causes the single notification; the
  // statistics list is still empty.
  bare.KeepHistory(false);
  EXPECT_EQ(listener.miChanged, 1) << "the lists it emptied";
  EXPECT_EQ(bare.mpGenerationList, nullptr);
  bare.StartRunning();
  for (int g = 1; g <= 30; g++) {
    SCOPED_TRACE(g);
    CompleteGeneration();
    // CompleteGeneration drives only the fixture's run, so this one is stepped by hand. The two
    // take turns, so neither may disturb the other's sequence of random numbers.
    while (!bare.IdleStep()) {
    }
    const GenerationScore& rKept = mRun.LatestScore();
    const GenerationScore& rBare = bare.LatestScore();
    EXPECT_EQ(rBare.iGeneration, g);
    EXPECT_EQ(rBare.dMin, rKept.dMin);
    EXPECT_EQ(rBare.dMax, rKept.dMax);
    EXPECT_EQ(rBare.dAverage, rKept.dAverage);
    EXPECT_EQ(rBare.dMedian, rKept.dMedian);
    EXPECT_EQ(rBare.dDiversity, rKept.dDiversity);
  }
  for (int i = 0; i < mRun.mES.mu; i++) EXPECT_TRUE(SameGenes(*bare.mParent.pop[i], *mRun.mParent.pop[i]));
  EXPECT_EQ(bare.mpScoreList, nullptr);
  EXPECT_EQ(bare.mpGenerationList, nullptr);
  bare.Reset();
  EXPECT_EQ(bare.mpGenerationList, nullptr);
  // The listener was declared after the run and is destroyed before it, so it has to leave first.
  bare.RemoveHistoryListener(&listener);
}
