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
    case kValidationValue:
      return rScore.dValidation;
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
  mlValidationRecords = 0;
  mLevels.clear();
  mPositiveLevels.clear();
  mllVersion++;
}

ScoreCurves::Ranges ScoreCurves::Keys(std::size_t i) const {
  const GenerationScore& r = *mRecords[i];
  // In the order of ScoreValue's numbers.
  const double values[kScoreValues] = {r.dMin, r.dMax, r.dAverage, r.dDiversity, r.dValidation};
  Ranges keys;
  for (int v = 0; v < kScoreValues; v++) {
    const double d = std::isnan(values[v]) ? -std::numeric_limits<double>::infinity() : values[v];
    keys.value[v] = {d, d};
  }
  return keys;
}

void ScoreCurves::Append(GenerationScore* pScore) {
  mRecords.push_back(pScore);
  mllVersion++;
  if (!std::isnan(pScore->dValidation)) mlValidationRecords++;
  // Only whole blocks are ever looked up: a block is made when its last
  // record arrives, and completes a block of the level above when it is
  // the second of a pair.
  const std::size_t n = mRecords.size();
  const std::size_t kBlock = std::size_t{1} << kFinestLevel;
  if (n % kBlock != 0) return;
  Ranges block = Keys(n - kBlock);
  double dPositive = LowestPositive(n - kBlock);
  for (std::size_t j = n - kBlock + 1; j < n; j++) {
    block.Merge(Keys(j));
    dPositive = std::min(dPositive, LowestPositive(j));
  }
  for (std::size_t l = 0;; l++) {
    if (l == mLevels.size()) {
      mLevels.emplace_back();
      mPositiveLevels.emplace_back();
    }
    mLevels[l].push_back(block);
    mPositiveLevels[l].push_back(dPositive);
    if (mLevels[l].size() % 2 != 0) break;
    block.Merge(mLevels[l][mLevels[l].size() - 2]);
    dPositive = std::min(dPositive, mPositiveLevels[l][mPositiveLevels[l].size() - 2]);
  }
}

double ScoreCurves::LowestPositive(std::size_t i) const {
  const GenerationScore& r = *mRecords[i];
  double dLowest = std::numeric_limits<double>::infinity();
  for (double d : {r.dMin, r.dMax, r.dAverage, r.dValidation})
    if (d > 0.0 && d < dLowest) dLowest = d;
  return dLowest;
}

template <class Block, class Single>
void ScoreCurves::Cover(std::size_t lo, std::size_t hi, const Block& block, const Single& single) const {
  const int iTop = kFinestLevel + static_cast<int>(mLevels.size()) - 1;
  for (std::size_t i = lo; i <= hi;) {
    const int iAligned = std::countr_zero(i);
    const int iFits = static_cast<int>(std::bit_width(hi - i + 1)) - 1;
    const int k = std::min({iAligned, iFits, iTop});
    if (k >= kFinestLevel) {
      block(k - kFinestLevel, i >> k);
      i += std::size_t{1} << k;
    } else {
      single(i);
      i++;
    }
  }
}

ScoreCurves::Ranges ScoreCurves::Query(std::size_t lo, std::size_t hi) const {
  Ranges r = Keys(lo);
  Cover(
      lo + 1, hi, [&](int l, std::size_t b) { r.Merge(mLevels[l][b]); },
      [&](std::size_t i) { r.Merge(Keys(i)); });
  return r;
}

void ScoreCurves::Prefetch(std::size_t lo, std::size_t hi) const {
  __builtin_prefetch(mRecords[lo]);
  __builtin_prefetch(mRecords[hi]);
  Cover(
      lo + 1, hi, [&](int l, std::size_t b) { __builtin_prefetch(&mLevels[l][b]); },
      [&](std::size_t i) { __builtin_prefetch(mRecords[i]); });
}

std::size_t ScoreCurves::FirstAfter(int64_t llGeneration) const {
  return static_cast<std::size_t>(
      std::partition_point(mRecords.begin(), mRecords.end(),
                           [&](const GenerationScore* p) { return p->iGeneration <= llGeneration; }) -
      mRecords.begin());
}

ShownValues ScoreCurves::Values(std::size_t lo, std::size_t hi) const {
  const Ranges r = Query(lo, hi);
  // In the order of ScoreValue's numbers: the minimum, maximum and average,
  // and the validation error unless none of the records holds one.
  ShownValues values{r.value[0].dLow, r.value[0].dHigh, LowestPositive(lo)};
  const int iValidation = kValidationValue - 1;
  for (int v : {1, 2, iValidation}) {
    if (v == iValidation && r.value[v].dHigh == -std::numeric_limits<double>::infinity()) continue;
    values.dLow = std::min(values.dLow, r.value[v].dLow);
    values.dHigh = std::max(values.dHigh, r.value[v].dHigh);
  }
  double& rPositive = values.dLowestPositive;
  Cover(
      lo + 1, hi, [&](int l, std::size_t b) { rPositive = std::min(rPositive, mPositiveLevels[l][b]); },
      [&](std::size_t i) { rPositive = std::min(rPositive, LowestPositive(i)); });
  return values;
}

template <class SameY>
std::size_t ScoreCurves::LastOther(int v, std::size_t lo, std::size_t hi, const SameY& sameY) const {
  const auto single = [&](std::size_t i) { return sameY(Keys(i).value[v]); };
  const int iTop = kFinestLevel + static_cast<int>(mLevels.size()) - 1;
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
    if (sameY(mLevels[k - kFinestLevel][b].value[v])) {
      end -= std::size_t{1} << k;
      continue;
    }
    for (; k > kFinestLevel; k--)
      b = sameY(mLevels[k - 1 - kFinestLevel][2 * b + 1].value[v]) ? 2 * b : 2 * b + 1;
    for (std::size_t i = ((b + 1) << k) - 1;; i--)
      if (!single(i)) return i;
  }
  return lo - 1;
}

void ScoreCurves::Columns(double dMaxVal, double dMinVal, const TRect& rect,
                          std::vector<CurveColumn> (&rColumns)[kScoreValues]) const {
  CurveMapping mapping;
  mapping.fitness = {false, dMinVal, dMaxVal};
  Columns(mapping, rect, rColumns);
}

void ScoreCurves::Columns(const CurveMapping& mapping, const TRect& rect,
                          std::vector<CurveColumn> (&rColumns)[kScoreValues]) const {
  for (std::vector<CurveColumn>& columns : rColumns) columns.clear();
  const std::size_t n = mRecords.size();
  const std::size_t start = std::min(mapping.first, n);
  const int64_t llShown = static_cast<int64_t>(n - start);
  const int64_t iWidth = rect.right - rect.left;
  const auto x = [&](std::size_t i) {
    return mapping.bByGeneration ? GenerationX(mapping.span, mRecords[i]->iGeneration, rect)
                                 : CurvePointX(static_cast<int64_t>(i - start), llShown, rect);
  };
  const auto y = [&](double d) { return CurvePointY(NormalizedFitness(mapping.fitness, d), rect); };
  // By position, left to right, x - left <= c exactly for the records
  // i - start <= c * shown / w.
  const bool bByPosition = !mapping.bByGeneration && iWidth >= 0;
  const auto lastOnColumn = [&](int iX) {
    if (iWidth == 0) return n - 1;
    const auto lOffset = static_cast<std::size_t>((iX - rect.left) * llShown / iWidth);
    return start + std::min<std::size_t>(n - 1 - start, lOffset);
  };
  // Lists without a validation error leave its columns empty, as it is not
  // drawn.
  const int iValues = HoldsValidation() ? kScoreValues : kValidationValue - 1;
  for (std::size_t lo = start; lo < n;) {
    // 1. The records on lo's column run from lo to hi, x being monotonic in
    //    the index: by position in closed form, else found by doubling
    //    steps, then halving.
    const int iX = x(lo);
    std::size_t hi = lo;
    if (bByPosition) {
      hi = lastOnColumn(iX);
    } else {
      std::size_t step = 1;
      while (hi + step < n && x(hi + step) == iX) {
        hi += step;
        step *= 2;
      }
      for (std::size_t beyond = std::min(hi + step, n); beyond - hi > 1;) {
        const std::size_t mid = hi + (beyond - hi) / 2;
        (x(mid) == iX ? hi : beyond) = mid;
      }
    }
    // The next column's records and blocks are on their way meanwhile.
    if (hi + 1 < n && bByPosition && iWidth > 0) {
      const std::size_t next = hi + 1;
      Prefetch(next, lastOnColumn(x(next)));
    }
    // 2. First, last, lowest and highest point of each curve; y is monotonic
    //    in the value.
    const Ranges first = Keys(lo);
    const Ranges last = Keys(hi);
    const Ranges range = Query(lo, hi);
    for (int v = 0; v < iValues; v++) {
      CurveColumn c{iX, y(first.value[v].dLow), y(last.value[v].dLow), 0, 0};
      c.yLow = std::min(y(range.value[v].dLow), y(range.value[v].dHigh));
      c.yHigh = std::max(y(range.value[v].dLow), y(range.value[v].dHigh));
      // 3. At the curve's end no line leaves the last point, and a line
      //    draws no pixel to a point at its own height. So the points of
      //    the final run at the last point's height add nothing, and the
      //    last point is drawn only where the curve came by it before that
      //    run.
      if (hi + 1 == n) {
        const auto sameY = [&](const Range& r) { return y(r.dLow) == c.yLast && y(r.dHigh) == c.yLast; };
        const std::size_t run = LastOther(v, lo, hi, sameY) + 1;
        if (run == lo) {
          c.yLow = c.yLast + 1;
          c.yHigh = c.yLast;
        } else {
          const Range before = Query(lo, run - 1).value[v];
          const int iLow = std::min(y(before.dLow), y(before.dHigh));
          const int iHigh = std::max(y(before.dLow), y(before.dHigh));
          c.yLow = std::min(iLow, c.yLast + 1);
          c.yHigh = std::max(iHigh, c.yLast - 1);
        }
      }
      rColumns[v].push_back(c);
    }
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
