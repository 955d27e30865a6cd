#include "score_curves.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "platform/dc.h"
#include "plot_geometry.h"

double ScoreValue(unsigned char bVar, const GenerationScore& rScore) {
  switch (bVar) {
    case 1:
      return rScore.dMin;
    case 2:
      return rScore.dMax;
    case 3:
      return rScore.dAverage;
    case 4:
      return rScore.dDiversity;
    default:
      return 0.0;
  }
}

void ScoreCurves::Sync(GenerationScore* pHead) {
  if (!mRecords.empty() && mRecords.front() != pHead) Clear();
  for (GenerationScore* p = mRecords.empty() ? pHead : mRecords.back()->pNext; p != nullptr; p = p->pNext)
    Append(p);
}

void ScoreCurves::Clear() {
  mRecords.clear();
  for (auto& levels : mLevels) levels.clear();
}

double ScoreCurves::Key(int iValue, std::size_t i) const {
  const double d = ScoreValue(static_cast<unsigned char>(iValue + 1), *mRecords[i]);
  return std::isnan(d) ? -std::numeric_limits<double>::infinity() : d;
}

void ScoreCurves::Append(GenerationScore* pScore) {
  const std::size_t i = mRecords.size();
  mRecords.push_back(pScore);
  // Only whole blocks are ever looked up: a block is made when its last
  // record arrives, and completes a block of the level above when it is
  // the second of a pair.
  const std::size_t n = i + 1;
  const std::size_t kBlock = std::size_t{1} << kFinestLevel;
  if (n % kBlock != 0) return;
  for (int v = 0; v < kValues; v++) {
    std::vector<std::vector<Range>>& levels = mLevels[v];
    Range block{Key(v, i), Key(v, i)};
    for (std::size_t j = n - kBlock; j < i; j++) block.Merge(Key(v, j));
    for (std::size_t l = 0;; l++) {
      if (l == levels.size()) levels.emplace_back();
      levels[l].push_back(block);
      if (levels[l].size() % 2 != 0) break;
      block.Merge(levels[l][levels[l].size() - 2]);
    }
  }
}

ScoreCurves::Range ScoreCurves::Query(int iValue, std::size_t lo, std::size_t hi) const {
  if (iValue < 0 || iValue >= kValues) return {0.0, 0.0};
  const std::vector<std::vector<Range>>& levels = mLevels[iValue];
  const int iTop = kFinestLevel + static_cast<int>(levels.size()) - 1;
  Range r{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  // From lo upwards, the largest aligned block that ends within hi, or a
  // single record where no block fits.
  for (std::size_t i = lo; i <= hi;) {
    const int iAligned = i == 0 ? 63 : std::countr_zero(i);
    const int iFits = static_cast<int>(std::bit_width(hi - i + 1)) - 1;
    const int k = std::min({iAligned, iFits, iTop});
    if (k >= kFinestLevel) {
      r.Merge(levels[k - kFinestLevel][i >> k]);
      i += std::size_t{1} << k;
    } else {
      r.Merge(Key(iValue, i));
      i++;
    }
  }
  return r;
}

template <class SameY>
std::size_t ScoreCurves::LastOther(int iValue, std::size_t lo, std::size_t hi, const SameY& sameY) const {
  const auto single = [&](std::size_t i) { return sameY(Range{Key(iValue, i), Key(iValue, i)}); };
  if (iValue < 0 || iValue >= kValues) return single(hi) ? lo - 1 : hi;
  const std::vector<std::vector<Range>>& levels = mLevels[iValue];
  const int iTop = kFinestLevel + static_cast<int>(levels.size()) - 1;
  // From hi downwards, the largest aligned block that starts within lo, or
  // a single record where no block fits; the first block not all alike
  // holds the answer, found by halving it, right half first.
  for (std::size_t end = hi + 1; end > lo;) {
    const int iAligned = std::countr_zero(end);
    const int iFits = static_cast<int>(std::bit_width(end - lo)) - 1;
    int k = std::min({iAligned, iFits, iTop});
    if (k < kFinestLevel) {
      if (!single(end - 1)) return end - 1;
      end--;
      continue;
    }
    std::size_t b = (end >> k) - 1;
    if (sameY(levels[k - kFinestLevel][b])) {
      end -= std::size_t{1} << k;
      continue;
    }
    for (; k > kFinestLevel; k--) b = sameY(levels[k - 1 - kFinestLevel][2 * b + 1]) ? 2 * b : 2 * b + 1;
    for (std::size_t i = ((b + 1) << k) - 1;; i--)
      if (!single(i)) return i;
  }
  return lo - 1;
}

void ScoreCurves::Columns(unsigned char bVar, double dMaxVal, double dMinVal, const TRect& rect,
                          std::vector<CurveColumn>& rColumns) const {
  rColumns.clear();
  const std::size_t n = mRecords.size();
  const int iValue = bVar - 1;
  const auto x = [&](std::size_t i) { return CurvePointX(static_cast<int64_t>(i), static_cast<int64_t>(n), rect); };
  const auto y = [&](double d) { return CurvePointY(NormalizedCurveValue(d, dMaxVal, dMinVal), rect); };
  const auto value = [&](std::size_t i) { return ScoreValue(bVar, *mRecords[i]); };
  for (std::size_t lo = 0; lo < n;) {
    // 1. The records on lo's column: x is monotonic in the index, so they
    //    run from lo to hi; found by doubling steps, then halving.
    const int iX = x(lo);
    std::size_t hi = lo;
    std::size_t step = 1;
    while (hi + step < n && x(hi + step) == iX) {
      hi += step;
      step *= 2;
    }
    for (std::size_t beyond = std::min(hi + step, n); beyond - hi > 1;) {
      const std::size_t mid = hi + (beyond - hi) / 2;
      (x(mid) == iX ? hi : beyond) = mid;
    }
    // 2. First, last, lowest and highest point; y is monotonic in the value.
    CurveColumn c{iX, y(value(lo)), y(value(hi)), 0, 0};
    const Range range = Query(iValue, lo, hi);
    c.yLow = std::min(y(range.dLow), y(range.dHigh));
    c.yHigh = std::max(y(range.dLow), y(range.dHigh));
    // 3. At the curve's end no line leaves the last point, and a line draws
    //    no pixel to a point at its own height. So the points of the final
    //    run at the last point's height add nothing, and the last point is
    //    drawn only where the curve came by it before that run.
    if (hi + 1 == n) {
      const auto sameY = [&](const Range& r) { return y(r.dLow) == c.yLast && y(r.dHigh) == c.yLast; };
      const std::size_t run = LastOther(iValue, lo, hi, sameY) + 1;
      if (run == lo) {
        c.yLow = c.yLast + 1;
        c.yHigh = c.yLast;
      } else {
        const Range before = Query(iValue, lo, run - 1);
        const int iLow = std::min(y(before.dLow), y(before.dHigh));
        const int iHigh = std::max(y(before.dLow), y(before.dHigh));
        c.yLow = std::min(iLow, c.yLast + 1);
        c.yHigh = std::max(iHigh, c.yLast - 1);
      }
    }
    rColumns.push_back(c);
    lo = hi + 1;
  }
}

void DrawCurveColumns(TDC& dc, const std::vector<CurveColumn>& columns) {
  for (std::size_t j = 0; j < columns.size(); j++) {
    const CurveColumn& c = columns[j];
    if (j > 0) {
      dc.MoveTo(columns[j - 1].x, columns[j - 1].yLast);
      dc.LineTo(c.x, c.yFirst);
    }
    if (c.yLow <= c.yHigh) {
      dc.MoveTo(c.x, c.yLow);
      dc.LineTo(c.x, c.yHigh + 1);
    }
  }
}
