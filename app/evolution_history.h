// The two history lists of a run: one GenerationScore per completed
// generation (what the fitness plot draws and korvan-run prints) and one
// TGeneration per saved parent population (what the lineage views draw).
//
// Both lists are singly linked, oldest first, appended at the tail and owned
// by EvolutionRun; a reader never frees or changes a record. The run keeps
// both lists within a memory budget: the oldest saved generations (never
// generation 0, never the newest) are dropped first, and the statistics list
// is thinned to every second, fourth, ... generation when it outgrows its
// share. Records are therefore identified by their generation number, not
// by their position. A window that keeps pointers into the lists registers a
// HistoryListener and is told whenever records are deleted.
#pragma once

#include <cstddef>
#include <cstdint>

#include "chromosome.h"

struct GenerationScore {
  int32_t iGeneration;  // the generation the parents belong to
  double dDiversity;    // the parents' Diversity(), not square-rooted
  double dMin;          // square roots of the parents' worths (RMS errors)
  double dMax;
  double dAverage;      // root of the mean worth
  double dMedian;       // root of the worth at index n/2
  GenerationScore* pNext;
};

struct TGeneration {
  Chromosome* pSurvivors;  // copies of the parents, best first
  Chromosome* pDead;       // always null
  int16_t iSurvivors;
  int16_t iDead;           // always 0
  TGeneration* pNext;
};

// Notified by the run that owns the lists. Called between two steps of the
// cycle, never during one. A listener removes itself from the run before it
// is destroyed (or has been told HistoryClosed).
class HistoryListener {
 public:
  // Records were deleted (reset, trim or thinning): re-read the list heads
  // and forget every pointer into the old records.
  virtual void HistoryChanged() = 0;
  // The run is being destroyed: forget it and its lists.
  virtual void HistoryClosed() = 0;

 protected:
  ~HistoryListener() = default;
};

// Default memory budget of both lists together.
inline constexpr std::size_t kDefaultHistoryBudget = std::size_t{256} << 20;

// Approximate heap bytes one record occupies, allocator overhead included.
std::size_t ScoreRecordBytes();
std::size_t GenerationRecordBytes(const TGeneration& rGeneration);

// Releases a saved generation's chromosomes, arrays and the record itself.
void DeleteGenerationRecord(TGeneration* pGeneration);
