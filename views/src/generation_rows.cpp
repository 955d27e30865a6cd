#include "generation_rows.h"

#include <algorithm>

namespace {

// The generation a record's row stands for, and whether all its survivors
// share it.
int32_t RowGeneration(const TGeneration& rRecord, bool& rbUniform) {
  rbUniform = rRecord.iSurvivors > 0;
  if (rRecord.iSurvivors <= 0) return -1;
  const int32_t iGeneration = rRecord.pSurvivors[0].miGeneration;
  for (int n = 1; n < rRecord.iSurvivors; n++)
    if (rRecord.pSurvivors[n].miGeneration != iGeneration) rbUniform = false;
  return iGeneration;
}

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
  mRows.clear();
  miEntries = 0;
}

TGeneration* TGenerationRows::Head() const {
  if (!mbAttached) return nullptr;
  return mpRun != nullptr ? mpRun->mpGenerationList : mpFixedHead;
}

void TGenerationRows::Rebuild() {
  mRows.clear();
  miEntries = 0;
  mbOrdered = true;
  if (mpRun != nullptr) miResetCount = mpRun->ResetCount();
  for (TGeneration* pRecord = Head(); pRecord != nullptr; pRecord = pRecord->pNext) Append(pRecord);
}

void TGenerationRows::Append(TGeneration* pRecord) {
  bool bUniform = false;
  const int32_t iGeneration = RowGeneration(*pRecord, bUniform);
  if (!bUniform || (!mRows.empty() && iGeneration <= mRows.back().iGeneration)) mbOrdered = false;
  mRows.push_back({pRecord, iGeneration, miEntries});
  miEntries += std::max<int32_t>(pRecord->iSurvivors, 0);
}

void TGenerationRows::Renumber(std::size_t iFrom) {
  int32_t iEntries = iFrom == 0 ? 0 : mRows[iFrom - 1].iFirstEntry + std::max<int32_t>(mRows[iFrom - 1].pRecord->iSurvivors, 0);
  for (std::size_t r = iFrom; r < mRows.size(); r++) {
    mRows[r].iFirstEntry = iEntries;
    iEntries += std::max<int32_t>(mRows[r].pRecord->iSurvivors, 0);
  }
  miEntries = iEntries;
}

TRowsChange TGenerationRows::Sync() {
  TRowsChange change;
  TGeneration* pHead = Head();
  if (pHead == nullptr || mRows.empty() || mRows.front().pRecord != pHead ||
      (mpRun != nullptr && mpRun->ResetCount() != miResetCount)) {
    const bool bHadRows = !mRows.empty();
    Rebuild();
    change.bRebuilt = bHadRows || !mRows.empty();
    return change;
  }
  // 1. A trim dropped the oldest records after the head: every row older
  // than the record now following the head is gone.
  if (mpRun != nullptr && mRows.size() > 1) {
    std::size_t iKeep = 1;
    if (pHead->pNext == nullptr) {
      iKeep = mRows.size();
    } else {
      bool bUniform = false;
      const int32_t iFirst = RowGeneration(*pHead->pNext, bUniform);
      while (iKeep < mRows.size() && mRows[iKeep].iGeneration < iFirst) iKeep++;
    }
    if (iKeep > 1) {
      change.iRemovedRows = static_cast<int32_t>(iKeep - 1);
      // The dropped rows' records are freed: count from the entry numbers.
      const int32_t iEnd = iKeep < mRows.size() ? mRows[iKeep].iFirstEntry : miEntries;
      change.iRemovedEntries = iEnd - mRows[1].iFirstEntry;
      change.iNewestRemovedGeneration = mRows[iKeep - 1].iGeneration;
      mRows.erase(mRows.begin() + 1, mRows.begin() + static_cast<std::ptrdiff_t>(iKeep));
      Renumber(1);
    }
  }
  // 2. Records appended since: the last row's record is still in the list.
  const std::size_t iBefore = mRows.size();
  for (TGeneration* pRecord = mRows.back().pRecord->pNext; pRecord != nullptr; pRecord = pRecord->pNext) Append(pRecord);
  change.iAddedRows = static_cast<int32_t>(mRows.size() - iBefore);
  return change;
}

int32_t TGenerationRows::RowOfEntry(int32_t iEntry) const {
  // The last row whose first entry is at or before iEntry; empty rows share
  // their first entry with the next row, which holds it.
  auto it = std::upper_bound(mRows.begin(), mRows.end(), iEntry,
                             [](int32_t i, const TGenerationRow& r) { return i < r.iFirstEntry; });
  return static_cast<int32_t>(it - mRows.begin()) - 1;
}

Chromosome* TGenerationRows::Entry(int32_t iEntry) const {
  const TGenerationRow& rRow = mRows[RowOfEntry(iEntry)];
  return &rRow.pRecord->pSurvivors[iEntry - rRow.iFirstEntry];
}

int32_t TGenerationRows::FindEntry(int32_t iGeneration, int32_t iIndex) const {
  auto searchRow = [&](const TGenerationRow& rRow) -> int32_t {
    for (int n = 0; n < rRow.pRecord->iSurvivors; n++) {
      const Chromosome& c = rRow.pRecord->pSurvivors[n];
      if (c.miGeneration == iGeneration && c.miIndex == iIndex) return rRow.iFirstEntry + n;
    }
    return -1;
  };
  if (mbOrdered) {
    auto it = std::lower_bound(mRows.begin(), mRows.end(), iGeneration,
                               [](const TGenerationRow& r, int32_t g) { return r.iGeneration < g; });
    return it == mRows.end() || it->iGeneration != iGeneration ? -1 : searchRow(*it);
  }
  for (const TGenerationRow& rRow : mRows) {
    const int32_t iEntry = searchRow(rRow);
    if (iEntry >= 0) return iEntry;
  }
  return -1;
}
