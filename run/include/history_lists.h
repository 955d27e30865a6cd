// The two history lists of a run: one GenerationScore per completed
// generation (what the fitness plot draws and korvan-run prints) and one
// TGeneration per saved parent population (what the lineage views draw).
//
// Both lists are singly linked, oldest first, appended at the tail and owned
// by EvolutionRun; a reader never frees or changes a record. The run keeps
// both lists within a memory budget (SetHistoryBudget), seven eighths of it
// for the saved generations and one eighth for the statistics. Saved
// generations over their share are dropped oldest first, except generation 0
// and the newest; statistics over their share are thinned to every second,
// fourth, ... generation, so they stay an evenly spaced sample of the whole
// run. Records are therefore identified by their generation number, not by
// their position. A window that keeps pointers into the lists registers a
// HistoryListener and is told whenever records are deleted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#include "chromosome.h"

struct GenerationScore {
  int64_t iGeneration;  // the generation the parents belong to
  double dDiversity;    // the parents' Diversity(), not square-rooted
  double dMin;          // square roots of the parents' worths (RMS errors)
  double dMax;
  double dAverage;      // root of the mean worth
  double dMedian;       // root of the worth at index n/2
  GenerationScore* pNext;
  // The best parent's root-mean-square error on the run's validation set;
  // not a number when the run has none.
  double dValidation = std::numeric_limits<double>::quiet_NaN();
};

struct TGeneration {
  Chromosome* pSurvivors;  // copies of the parents, best first
  Chromosome* pDead;       // always null
  int16_t iSurvivors;
  int16_t iDead;           // always 0
  TGeneration* pNext;
};

// Notified by the run that owns the lists, from inside the operation that
// deleted records (a reset, the save or statistics step of a generation):
// a listener takes note (for instance invalidates its window) and changes
// nothing in the run. It removes itself from the run before it is
// destroyed, unless it was told HistoryClosed.
class HistoryListener {
 public:
  // Records were deleted (reset, trim or thinning): re-read the list heads.
  // Records still in the lists keep their addresses, so a pointer stays
  // good exactly when its record can still be found there.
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
