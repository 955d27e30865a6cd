// ScoreCurves: the statistics list indexed so that the fitness plot draws
// its curves at a cost that does not grow with the list.
//
// A curve is the polyline through the records in list order, record i of n
// at x = CurvePointX(i, n, rect); with more records than pixel columns many
// records share a column. Such a run of records draws, within its column,
// every pixel between the highest and the lowest of its points, and is joined
// to the next column by one line from its last point to the next column's
// first. So a column is drawn from four numbers: its first and last point and
// its highest and lowest. Only the curve's end differs, since a line draws
// neither its end point nor anything between two points at the same height:
// the last point is drawn only where the curve came by it before reaching
// its height for the last time.
//
// The index keeps the records' addresses and, for each value, the minimum
// and maximum over aligned blocks of 8, 16, 32, ... records (and the
// smallest positive value of the curves, for a logarithmic axis), made as
// the records are appended, so that a column's numbers take a few block
// lookups whatever its length. Columns are found by position when the axis
// places records by position, else by searching the generation numbers,
// which rise along the list. The index holds pointers into the list: after
// records were deleted it must be cleared before it is used again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fitness_axis.h"
#include "generation_axis.h"
#include "history_lists.h"
#include "platform/geometry.h"

class TDC;

// The values a record holds for the plot: 1 dMin, 2 dMax, 3 dAverage,
// 4 dDiversity as GetVar numbers them, and 5 dValidation, the held-out
// error, which only the plot's own validation curve reads.
inline constexpr int kScoreValues = 5;
inline constexpr unsigned char kValidationValue = 5;

// One value of a record: bVar 1 to kScoreValues as above, any other 0.0.
double ScoreValue(unsigned char bVar, const GenerationScore& rScore);

// What a curve draws in one pixel column.
struct CurveColumn {
  int x;
  int yFirst;  // the column's first and last point
  int yLast;
  int yLow;    // the column's pixels run from yLow to yHigh; none when yLow > yHigh
  int yHigh;
};

// Where the curves' points go.
struct CurveMapping {
  std::size_t first = 0;       // the records before it are not drawn
  bool bByGeneration = false;  // x from the generation over span; else by position among the records drawn
  GenerationSpan span;
  FitnessSpan fitness;         // y of the values
  friend bool operator==(const CurveMapping&, const CurveMapping&) = default;
};

class ScoreCurves {
 public:
  // Indexes the records appended after the last record indexed, or the
  // whole list from pHead when pHead is not the head indexed so far.
  void Sync(GenerationScore* pHead);
  void Clear();

  int Count() const { return static_cast<int>(mRecords.size()); }
  // The last record indexed, or null.
  GenerationScore* Last() const { return mRecords.empty() ? nullptr : mRecords.back(); }
  // Changes whenever the records indexed change.
  uint64_t Version() const { return mllVersion; }
  // Whether a record indexed holds a validation error.
  bool HoldsValidation() const { return mlValidationRecords > 0; }

  // The columns of the curves of all values over rect, dMinVal at the bottom
  // edge and dMaxVal at the top, in list order: rColumns[bVar - 1] for value
  // bVar. Computed together, since the curves share their columns' records;
  // the validation error's only when a record holds one (else empty).
  void Columns(double dMaxVal, double dMinVal, const TRect& rect,
               std::vector<CurveColumn> (&rColumns)[kScoreValues]) const;
  // The same for any mapping; records by generation need rising generations.
  void Columns(const CurveMapping& mapping, const TRect& rect,
               std::vector<CurveColumn> (&rColumns)[kScoreValues]) const;

  // The first record whose generation is above llGeneration (Count() when
  // none is), for generations that rise along the list.
  std::size_t FirstAfter(int64_t llGeneration) const;
  // The values of the curves drawn (minimum, maximum, average, and the
  // validation error where records lo ... hi hold one) over those records.
  ShownValues Values(std::size_t lo, std::size_t hi) const;

 private:
  static constexpr int kFinestLevel = 3;  // the smallest block: 2^3 records

  struct Range {
    double dLow;
    double dHigh;
    void Merge(const Range& r) {
      if (r.dLow < dLow) dLow = r.dLow;
      if (r.dHigh > dHigh) dHigh = r.dHigh;
    }
  };
  // The ranges of all values over a set of records.
  struct Ranges {
    Range value[kScoreValues];
    void Merge(const Ranges& r) {
      for (int v = 0; v < kScoreValues; v++) value[v].Merge(r.value[v]);
    }
  };

  void Append(GenerationScore* pScore);
  // The values of record i as the blocks order them: not-a-number as minus
  // infinity.
  Ranges Keys(std::size_t i) const;
  // Calls block(level, b) for the largest aligned blocks that cover records
  // lo ... hi from lo upwards, and single(i) for a record no block fits.
  template <class Block, class Single>
  void Cover(std::size_t lo, std::size_t hi, const Block& block, const Single& single) const;
  // Lowest and highest key of each value over records lo ... hi.
  Ranges Query(std::size_t lo, std::size_t hi) const;
  // The smallest value above 0 of the plotted curves of record i, or
  // infinity.
  double LowestPositive(std::size_t i) const;
  // Asks the processor to load what Query(lo, hi) will read.
  void Prefetch(std::size_t lo, std::size_t hi) const;
  // The last of records lo ... hi for which sameY, given the lowest and
  // highest key of value v over a set of records, is false; lo - 1 when
  // there is none.
  template <class SameY>
  std::size_t LastOther(int v, std::size_t lo, std::size_t hi, const SameY& sameY) const;

  std::vector<GenerationScore*> mRecords;
  uint64_t mllVersion = 0;
  std::size_t mlValidationRecords = 0;
  // mLevels[l][b] covers records b * 2^k ... (b + 1) * 2^k - 1 with
  // k = kFinestLevel + l; only whole blocks are there.
  std::vector<std::vector<Ranges>> mLevels;
  // The same blocks' smallest value above 0 of the plotted curves.
  std::vector<std::vector<double>> mPositiveLevels;
};

// Draws the columns with the DC's pen: exactly the pixels of the polyline
// through every record.
void DrawCurveColumns(TDC& dc, const std::vector<CurveColumn>& columns);
