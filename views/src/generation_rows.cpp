/*
 * Indexes a linked list of generation records, so that a flat entry number can be turned into a
 * row and a survivor, and a generation and index back into an entry number. The head row is kept
 * apart from the tail rows, because a trim removes records just behind it. Tail rows carry running
 * serial numbers, and dropping old rows only moves the base these are measured from. Sync brings
 * the rows in line with the list and has to run after the list changes and before rows are read,
 * since they point into its records.
 */
#include "generation_rows.h"

#include <algorithm>

namespace {

// The generation a record's row stands for, and whether all its survivors
// share it.
int64_t RowGeneration(const TGeneration& rRecord, bool& rbUniform) {
  rbUniform = rRecord.iSurvivors > 0;
  // Reported as not uniform, so one empty record is enough to make FindEntry scan instead of
  // search.
  if (rRecord.iSurvivors <= 0) return -1;
  const int64_t iGeneration = rRecord.pSurvivors[0].miGeneration;
  for (int n = 1; n < rRecord.iSurvivors; n++)
    if (rRecord.pSurvivors[n].miGeneration != iGeneration) rbUniform = false;
  return iGeneration;
}

int32_t Survivors(const TGeneration& rRecord) { return rRecord.iSurvivors > 0 ? rRecord.iSurvivors : 0; }

}  // namespace

void TGenerationRows::Attach(EvolutionRun* pRun, TGeneration* pHead) {
  mpRun = pRun;
  mpFixedHead = pHead;
  mbAttached = true;
  Rebuild();
}

void TGenerationRows::Detach() {
  mpRun = nullptr;
  mpFixedHead = nullptr;
  mbAttached = false;
  // With the attached flag cleared, Head gives null and the rebuild leaves no rows.
  Rebuild();
}

TGeneration* TGenerationRows::Head() const {
  if (!mbAttached) return nullptr;
  // With a run, the head is read afresh on each call, so Sync notices when the run starts another
  // list.
  return mpRun != nullptr ? mpRun->mpGenerationList : mpFixedHead;
}

void TGenerationRows::Rebuild() {
  mbHasHead = false;
  mTail.clear();
  mlTailBase = 0;
  mlSerialEnd = 0;
  mbOrdered = true;
  if (mpRun != nullptr) miResetCount = mpRun->ResetCount();
  for (TGeneration* pRecord = Head(); pRecord != nullptr; pRecord = pRecord->pNext) Append(pRecord);
}

void TGenerationRows::Append(TGeneration* pRecord) {
  bool bUniform = false;
  const int64_t iGeneration = RowGeneration(*pRecord, bUniform);
  // Once cleared, this stays false until the next Rebuild, even if the offending row is trimmed.
  if (!bUniform || (mbHasHead && iGeneration <= LastGeneration())) mbOrdered = false;
  if (!mbHasHead) {
    mHead = {pRecord, iGeneration, 0};
    mbHasHead = true;
    return;
  }
  // Tail rows of 4, 0 and 2 survivors get serials 0, 4 and 4, and the end becomes 6.
  mTail.push_back({pRecord, iGeneration, mlSerialEnd});
  mlSerialEnd += Survivors(*pRecord);
}

TRowsChange TGenerationRows::Sync() {
  TRowsChange change;
  TGeneration* pHead = Head();
  if (pHead == nullptr || !mbHasHead || mHead.pRecord != pHead ||
      (mpRun != nullptr && mpRun->ResetCount() != miResetCount)) {
    const bool bHadRows = mbHasHead;
    Rebuild();
    change.bRebuilt = bHadRows || mbHasHead;
    return change;
  }
  // 1. A trim dropped the oldest records after the head: every row older
  // than the record now following the head is gone. Their records are
  // freed, so only the rows' own numbers are read.
  if (mpRun != nullptr && !mTail.empty()) {
    bool bUniform = false;
    // With nothing after the head, the maximum makes every tail row count as older.
    const int64_t iFirst = pHead->pNext == nullptr ? INT64_MAX : RowGeneration(*pHead->pNext, bUniform);
    while (!mTail.empty() && mTail.front().iGeneration < iFirst) {
      change.iRemovedRows++;
      change.iNewestRemovedGeneration = mTail.front().iGeneration;
      mTail.pop_front();
    }
    // Dropping the 4-survivor row from serials 0, 4, 4 moves the base from 0 to 4, so 4 entries
    // are reported removed and no remaining row is rewritten.
    const int64_t lNewBase = mTail.empty() ? mlSerialEnd : mTail.front().lSerial;
    change.iRemovedEntries = static_cast<int32_t>(lNewBase - mlTailBase);
    mlTailBase = lNewBase;
  }
  // 2. Records appended since: the last row's record is still in the list.
  const int32_t iBefore = RowCount();
  for (TGeneration* pRecord = LastRecord()->pNext; pRecord != nullptr; pRecord = pRecord->pNext) Append(pRecord);
  change.iAddedRows = RowCount() - iBefore;
  return change;
}

TGenerationRow TGenerationRows::Row(int32_t iRow) const {
  if (iRow == 0) return mHead;
  const TTailRow& r = mTail[static_cast<std::size_t>(iRow - 1)];
  return {r.pRecord, r.iGeneration, HeadEntries() + static_cast<int32_t>(r.lSerial - mlTailBase)};
}

int32_t TGenerationRows::RowOfEntry(int32_t iEntry) const {
  if (iEntry < HeadEntries()) return 0;
  // The last row whose first entry is at or before iEntry; empty rows share
  // their first entry with the next row, which holds it.
  const int64_t lSerial = iEntry - HeadEntries() + mlTailBase;
  // With serials 0, 4, 4, serial 4 yields row 3, skipping the empty row 2. The distance needs no
  // plus one, as row 0 is the head.
  auto it = std::upper_bound(mTail.begin(), mTail.end(), lSerial,
                             [](int64_t l, const TTailRow& r) { return l < r.lSerial; });
  return static_cast<int32_t>(it - mTail.begin());
}

Chromosome* TGenerationRows::Entry(int32_t iEntry) const {
  const TGenerationRow row = Row(RowOfEntry(iEntry));
  return &row.pRecord->pSurvivors[iEntry - row.iFirstEntry];
}

int32_t TGenerationRows::FindEntry(int64_t iGeneration, int32_t iIndex) const {
  auto searchRow = [&](const TGenerationRow& rRow) -> int32_t {
    for (int n = 0; n < rRow.pRecord->iSurvivors; n++) {
      const Chromosome& c = rRow.pRecord->pSurvivors[n];
      if (c.miGeneration == iGeneration && c.miIndex == iIndex) return rRow.iFirstEntry + n;
    }
    return -1;
  };
  if (!mbHasHead) return -1;
  // Generations rise strictly here, so at most one row can match.
  if (mbOrdered) {
    if (mHead.iGeneration == iGeneration) return searchRow(mHead);
    auto it = std::lower_bound(mTail.begin(), mTail.end(), iGeneration,
                               [](const TTailRow& r, int64_t g) { return r.iGeneration < g; });
    if (it == mTail.end() || it->iGeneration != iGeneration) return -1;
    return searchRow(Row(static_cast<int32_t>(it - mTail.begin()) + 1));
  }
  // A mixed row's number is only its first survivor's, so every survivor is compared.
  for (int32_t r = 0; r < RowCount(); r++) {
    const int32_t iEntry = searchRow(Row(r));
    if (iEntry >= 0) return iEntry;
  }
  return -1;
}
