// TGenerationRows: an index over a saved-generation list, one row per saved
// generation in list order, for windows that look survivors up by position
// or by name (generation and index) many times per paint.
//
// It follows either a run's live list, which a reset replaces and a trim
// shortens after generation 0, or a fixed list that only grows at its end.
// Sync() brings the rows up to date touching only records still in the
// list: after a reset (the run's ResetCount changed) it rebuilds from the
// head; after a trim it drops the rows older than the oldest record after
// the head, relying on the run dropping records oldest first. Between syncs
// no row may be read, since its record may have been freed. A sync costs
// what changed, not the length of the history.
#pragma once

#include <cstdint>
#include <deque>

#include "evolution_run.h"
#include "history_lists.h"

struct TGenerationRow {
  TGeneration* pRecord;
  int64_t iGeneration;  // the miGeneration of its first survivor; -1 without survivors
  int32_t iFirstEntry;  // position of its first survivor among all rows' survivors
};

// What a Sync() changed.
struct TRowsChange {
  bool bRebuilt = false;            // every earlier row and entry is gone
  int32_t iRemovedRows = 0;         // rows dropped after row 0 (a trim)
  int32_t iRemovedEntries = 0;      // their survivors; later entries moved down by this
  int64_t iNewestRemovedGeneration = -1;
  int32_t iAddedRows = 0;           // rows appended at the end

  bool Any() const { return bRebuilt || iRemovedRows > 0 || iAddedRows > 0; }
};

class TGenerationRows {
 public:
  // Follows pRun's list when pRun is given, otherwise the fixed list pHead.
  void Attach(EvolutionRun* pRun, TGeneration* pHead);
  // Forgets the list (the run is gone); every later Sync finds no rows.
  void Detach();
  TRowsChange Sync();

  int32_t RowCount() const { return mbHasHead ? 1 + static_cast<int32_t>(mTail.size()) : 0; }
  int32_t EntryCount() const { return mbHasHead ? HeadEntries() + static_cast<int32_t>(mlSerialEnd - mlTailBase) : 0; }
  TGenerationRow Row(int32_t iRow) const;
  int32_t RowOfEntry(int32_t iEntry) const;
  Chromosome* Entry(int32_t iEntry) const;
  // The first entry in list order whose chromosome has that generation and
  // index, or -1.
  int32_t FindEntry(int64_t iGeneration, int32_t iIndex) const;
  Chromosome* FindChromosome(int64_t iGeneration, int32_t iIndex) const {
    const int32_t iEntry = FindEntry(iGeneration, iIndex);
    return iEntry < 0 ? nullptr : Entry(iEntry);
  }

 private:
  // A row after the head, numbered by a count of entries that only grows
  // until the next rebuild, so dropping rows renumbers nothing.
  struct TTailRow {
    TGeneration* pRecord;
    int64_t iGeneration;
    int64_t lSerial;
  };

  TGeneration* Head() const;
  void Rebuild();
  void Append(TGeneration* pRecord);
  int32_t HeadEntries() const { return mHead.pRecord->iSurvivors > 0 ? mHead.pRecord->iSurvivors : 0; }
  int64_t LastGeneration() const { return mTail.empty() ? mHead.iGeneration : mTail.back().iGeneration; }
  TGeneration* LastRecord() const { return mTail.empty() ? mHead.pRecord : mTail.back().pRecord; }

  EvolutionRun* mpRun = nullptr;
  TGeneration* mpFixedHead = nullptr;
  uint32_t miResetCount = 0;
  bool mbAttached = false;
  bool mbHasHead = false;
  TGenerationRow mHead{};
  std::deque<TTailRow> mTail;
  int64_t mlTailBase = 0;  // serial of the first tail row's first entry
  int64_t mlSerialEnd = 0;
  // Every row holds survivors of one generation and the generations rise
  // strictly down the list (as the run saves them): lookups by name may then
  // search the rows by generation.
  bool mbOrdered = true;
};
