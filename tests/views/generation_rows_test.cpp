#include "generation_rows.h"

#include <gtest/gtest.h>

#include "../run/run_fixture.h"

namespace {

class GenerationRowsTest : public RunFixture {
 protected:
  // Every entry of the rows is the survivor the list holds at that place,
  // and is found again by its name.
  void ExpectRowsMatchTheList(const TGenerationRows& rows) {
    int32_t iEntry = 0;
    int32_t iRow = 0;
    for (TGeneration* g = mRun.mpGenerationList; g != nullptr; g = g->pNext, iRow++) {
      ASSERT_LT(iRow, rows.RowCount());
      EXPECT_EQ(rows.Row(iRow).pRecord, g);
      EXPECT_EQ(rows.Row(iRow).iFirstEntry, iEntry);
      for (int n = 0; n < g->iSurvivors; n++, iEntry++) {
        EXPECT_EQ(rows.Entry(iEntry), &g->pSurvivors[n]) << iEntry;
        EXPECT_EQ(rows.RowOfEntry(iEntry), iRow) << iEntry;
        EXPECT_EQ(rows.FindEntry(g->pSurvivors[n].miGeneration, n), iEntry) << iEntry;
      }
    }
    EXPECT_EQ(rows.RowCount(), iRow);
    EXPECT_EQ(rows.EntryCount(), iEntry);
  }
};

TEST_F(GenerationRowsTest, FollowTheRunThroughGrowthTrimsAndResets) {
  Start();
  TGenerationRows rows;
  rows.Attach(&mRun, mRun.mpGenerationList);
  for (int i = 0; i < 10; i++) CompleteGeneration();
  TRowsChange change = rows.Sync();
  EXPECT_EQ(change.iAddedRows, 10);
  EXPECT_FALSE(change.bRebuilt);
  ExpectRowsMatchTheList(rows);

  // Down to generation 0 and the newest three: rows 1 ... 7 go.
  const std::size_t lRecord = GenerationRecordBytes(*mRun.mpGenerationList);
  mRun.SetHistoryBudget(lRecord * 4 * 8 / 7 + lRecord / 2);
  change = rows.Sync();
  EXPECT_EQ(change.iRemovedRows, 7);
  EXPECT_EQ(change.iRemovedEntries, 7 * 4);
  EXPECT_EQ(change.iNewestRemovedGeneration, 7);
  ExpectRowsMatchTheList(rows);
  EXPECT_EQ(rows.FindEntry(5, 0), -1);

  // Trims with every generation, several between two syncs: generations 11
  // and 12 came and went unseen; the rows hold 0 and 13 ... 15.
  for (int i = 0; i < 5; i++) CompleteGeneration();
  change = rows.Sync();
  EXPECT_EQ(change.iRemovedRows, 3);
  EXPECT_EQ(change.iAddedRows, 3);
  EXPECT_EQ(rows.Row(1).iGeneration, 13);
  ExpectRowsMatchTheList(rows);
  EXPECT_FALSE(rows.Sync().Any());

  // A reset, and a run back past the generations the old rows held.
  mRun.SetHistoryBudget(kDefaultHistoryBudget);
  mRun.Reset();
  for (int i = 0; i < 16; i++) CompleteGeneration();
  change = rows.Sync();
  EXPECT_TRUE(change.bRebuilt);
  ExpectRowsMatchTheList(rows);
}

}  // namespace
