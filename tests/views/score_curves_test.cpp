// The fitness plot's curves drawn from the column summary of the index
// against the plain walk through every record, pixel for pixel: random lists
// of up to 100,000 records with values inside and outside 0 ... 1, in graph
// rectangles from wide to inverted, as records are appended and after the
// list was thinned.
#include "score_curves.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "platform/dc.h"
#include "platform/frame_window.h"

namespace {

const TColor kCurveColors[3] = {TColor(255, 0, 0), TColor(0, 0, 255), TColor(0, 255, 0)};
const unsigned char kCurveValues[3] = {2, 3, 1};  // the plot's order: max, average, min

// The curve as the plain algorithm draws it: a line from each record's
// point to the next, in list order.
void DrawWalk(TDC& dc, const GenerationScore* pList, unsigned char bVar, const TRect& rect) {
  int64_t n = 0;
  for (const GenerationScore* p = pList; p != nullptr; p = p->pNext) n++;
  int64_t i = 0;
  for (const GenerationScore* p = pList; p != nullptr; p = p->pNext, i++) {
    double v = ScoreValue(bVar, *p);
    if (std::isnan(v)) v = -std::numeric_limits<double>::infinity();
    const int x = static_cast<int>((i * (rect.right - rect.left) + n - 1) / n + rect.left);
    const double dNorm = std::min(std::max(v, 0.0), 1.0);
    const int y = static_cast<int>(rect.bottom - (rect.bottom - rect.top) * dNorm);
    if (i == 0)
      dc.MoveTo(x, y);
    else
      dc.LineTo(x, y);
  }
}

// The same walk for any mapping: records before mapping.first left out, the
// rest placed by generation or by position among them.
void DrawMappedWalk(TDC& dc, const GenerationScore* pList, unsigned char bVar, const CurveMapping& mapping,
                    const TRect& rect) {
  std::vector<const GenerationScore*> shown;
  std::size_t i = 0;
  for (const GenerationScore* p = pList; p != nullptr; p = p->pNext, i++)
    if (i >= mapping.first) shown.push_back(p);
  const int64_t n = static_cast<int64_t>(shown.size());
  for (int64_t k = 0; k < n; k++) {
    const int x = mapping.bByGeneration ? GenerationX(mapping.span, shown[k]->iGeneration, rect)
                                        : CurvePointX(k, n, rect);
    const int y = CurvePointY(NormalizedFitness(mapping.fitness, ScoreValue(bVar, *shown[k])), rect);
    if (k == 0)
      dc.MoveTo(x, y);
    else
      dc.LineTo(x, y);
  }
}

// Records in one vector, linked in order; addresses stay put while the
// vector does not grow past its reservation.
struct ScoreList {
  explicit ScoreList(std::size_t lCapacity) { records.reserve(lCapacity); }
  void Append(const GenerationScore& r) {
    records.push_back(r);
    records.back().pNext = nullptr;
    if (records.size() > 1) records[records.size() - 2].pNext = &records.back();
  }
  GenerationScore* Head() { return records.empty() ? nullptr : &records.front(); }
  std::vector<GenerationScore> records;
};

// Values of one kind: noise across and beyond 0 ... 1, a smooth falling
// error as a run gives, noise with infinities and not-a-number, a constant.
enum class Shape { Noise, Falling, Wild, Flat };

GenerationScore MakeScore(Shape shape, int i, std::mt19937& random) {
  std::uniform_real_distribution<double> noise(-0.5, 1.5);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const double kInf = std::numeric_limits<double>::infinity();
  double v[3];
  for (double& d : v) {
    switch (shape) {
      case Shape::Noise:
        d = noise(random);
        break;
      case Shape::Falling:
        d = 0.6 * std::exp(-i / 3000.0) + 0.02 * unit(random);
        break;
      case Shape::Wild: {
        const double r = unit(random);
        d = r < 0.05 ? std::nan("") : r < 0.1 ? kInf : r < 0.15 ? -kInf : r < 0.2 ? 1.0 : noise(random);
        break;
      }
      case Shape::Flat:
        d = 0.5;
        break;
    }
  }
  return GenerationScore{i + 1, unit(random), v[0], v[1], v[2], v[0], nullptr};
}

class ScoreCurvesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mCanvas.Attr.W = 708;
    mCanvas.Attr.H = 527;
    ASSERT_TRUE(mCanvas.Create());
    ASSERT_EQ(mCanvas.GetClientRect(), TRect(0, 0, 700, 500));
  }

  QImage Draw(const std::function<void(TDC&, int)>& drawCurve) {
    TClientDC dc(mCanvas);
    dc.FillRect(mCanvas.GetClientRect(), TBrush(TColor(0, 0, 0)));
    for (int c = 0; c < 3; c++) {
      dc.SelectObject(TPen(kCurveColors[c]));
      drawCurve(dc, c);
    }
    return SurfaceImage(mCanvas).copy();
  }

  // Both ways over each rectangle; a failure names the first pixel that differs.
  void ExpectSamePixels(ScoreCurves& rCurves, GenerationScore* pHead, const std::string& what) {
    for (const TRect& rect : kRects) {
      const QImage walk = Draw([&](TDC& dc, int c) { DrawWalk(dc, pHead, kCurveValues[c], rect); });
      std::vector<CurveColumn> columns[kScoreValues];
      rCurves.Columns(1.0, 0.0, rect, columns);
      const QImage summary = Draw([&](TDC& dc, int c) { DrawCurveColumns(dc, columns[kCurveValues[c] - 1]); });
      ExpectSameImage(walk, summary, what, rect);
    }
  }

  void ExpectSameMappedPixels(ScoreCurves& rCurves, GenerationScore* pHead, const CurveMapping& mapping,
                              const std::string& what) {
    for (const TRect& rect : kRects) {
      const QImage walk =
          Draw([&](TDC& dc, int c) { DrawMappedWalk(dc, pHead, kCurveValues[c], mapping, rect); });
      std::vector<CurveColumn> columns[kScoreValues];
      rCurves.Columns(mapping, rect, columns);
      const QImage summary = Draw([&](TDC& dc, int c) { DrawCurveColumns(dc, columns[kCurveValues[c] - 1]); });
      ExpectSameImage(walk, summary, what, rect);
    }
  }

  static void ExpectSameImage(const QImage& walk, const QImage& summary, const std::string& what,
                              const TRect& rect) {
    if (walk == summary) return;
    int iDiffering = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < walk.height(); y++)
      for (int x = 0; x < walk.width(); x++)
        if (walk.pixel(x, y) != summary.pixel(x, y) && iDiffering++ == 0) first = QPoint(x, y);
    ADD_FAILURE() << what << ", rect (" << rect.left << ", " << rect.top << ", " << rect.right << ", "
                  << rect.bottom << "): " << iDiffering << " pixels differ, the first at (" << first.x() << ", "
                  << first.y() << ")";
  }

  // Graph rectangles of a default plot, a large one, a short wide one, a
  // tall narrow one, and of windows so small that the rectangle has no
  // width or turns inside out.
  const std::vector<TRect> kRects = {
      {40, 40, 382, 188}, {40, 40, 690, 440}, {40, 40, 690, 90}, {40, 40, 60, 480},
      {40, 40, 40, 300},  {40, 40, 35, 300},  {40, 40, 300, 39}, {40, 40, 39, 30},
  };
  TFrameWindow mCanvas{nullptr, "curves"};
};

// One shape of values per instance.
class ColumnSummaryTest : public ScoreCurvesTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(ColumnSummaryTest, DrawsTheWalksPixelsForRandomLists) {
  std::mt19937 random(20261223 + static_cast<int>(GetParam()));
  const int kLengths[] = {0, 1, 2, 3, 7, 8, 9, 15, 16, 17, 33, 341, 342, 343, 700, 1051, 4099, 100000};
  for (int iLength : kLengths) {
    ScoreList list(iLength);
    for (int i = 0; i < iLength; i++) list.Append(MakeScore(GetParam(), i, random));
    ScoreCurves curves;
    curves.Sync(list.Head());
    ASSERT_EQ(curves.Count(), iLength);
    ExpectSamePixels(curves, list.Head(), std::to_string(iLength) + " records");
  }
}

TEST_P(ColumnSummaryTest, DrawsTheWalksPixelsForEveryAxisMapping) {
  std::mt19937 random(77 + static_cast<int>(GetParam()));
  const int kLengths[] = {1, 2, 9, 343, 4099, 100000};
  for (int iLength : kLengths) {
    ScoreList list(iLength);
    for (int i = 0; i < iLength; i++) list.Append(MakeScore(GetParam(), i, random));
    ScoreCurves curves;
    curves.Sync(list.Head());
    const int32_t iLast = list.records.back().iGeneration;
    const GenerationSpan log = ShownGenerations({GenerationAxisKind::LOGARITHMIC, 0}, iLast);
    const GenerationSpan window = ShownGenerations({GenerationAxisKind::LAST, 1000}, iLast);
    const std::size_t lWindowStart = curves.FirstAfter(static_cast<int64_t>(window.dFrom));
    const std::size_t lMiddle = static_cast<std::size_t>(iLength / 2);
    const struct {
      const char* what;
      CurveMapping mapping;
    } cases[] = {
        {"log generations", {0, true, log, {}}},
        {"the last 1000, fitted", {lWindowStart, true, window, {false, 0.2, 0.7}}},
        {"by position from the middle, log fitness", {lMiddle, false, {}, {true, -3.0, 0.0}}},
    };
    for (const auto& c : cases) {
      const std::string what = std::string(c.what) + ", " + std::to_string(iLength);
      ExpectSameMappedPixels(curves, list.Head(), c.mapping, what);
    }
  }
}

TEST_P(ColumnSummaryTest, ValuesShownAreThoseOfTheRecordsInRange) {
  std::mt19937 random(5 + static_cast<int>(GetParam()));
  ScoreList list(5000);
  for (int i = 0; i < 5000; i++) list.Append(MakeScore(GetParam(), i, random));
  ScoreCurves curves;
  curves.Sync(list.Head());
  std::uniform_int_distribution<std::size_t> index(0, 4999);
  for (int k = 0; k < 200; k++) {
    std::size_t lo = index(random);
    std::size_t hi = index(random);
    if (lo > hi) std::swap(lo, hi);
    const double kInf = std::numeric_limits<double>::infinity();
    ShownValues expected{kInf, -kInf, kInf};
    for (std::size_t i = lo; i <= hi; i++)
      for (unsigned char bVar : kCurveValues) {
        double d = ScoreValue(bVar, list.records[i]);
        if (d > 0.0 && d < expected.dLowestPositive) expected.dLowestPositive = d;
        if (std::isnan(d)) d = -kInf;
        expected.dLow = std::min(expected.dLow, d);
        expected.dHigh = std::max(expected.dHigh, d);
      }
    const ShownValues values = curves.Values(lo, hi);
    EXPECT_EQ(values.dLow, expected.dLow) << lo << " ... " << hi;
    EXPECT_EQ(values.dHigh, expected.dHigh) << lo << " ... " << hi;
    EXPECT_EQ(values.dLowestPositive, expected.dLowestPositive) << lo << " ... " << hi;
  }
  // Generations rise by one from 1: the records after generation g start at g.
  for (int64_t g : {-1, 0, 1, 2500, 4999, 5000, 7000})
    EXPECT_EQ(curves.FirstAfter(g), static_cast<std::size_t>(std::clamp<int64_t>(g, 0, 5000))) << g;
}

TEST_P(ColumnSummaryTest, TheValidationCurveDrawsTheWalksPixelsAndCountsInTheValuesShown) {
  std::mt19937 random(31 + static_cast<int>(GetParam()));
  for (int iLength : {2, 9, 343, 4099}) {
    ScoreList list(iLength);
    for (int i = 0; i < iLength; i++) {
      GenerationScore score = MakeScore(GetParam(), i, random);
      score.dValidation = MakeScore(GetParam(), i, random).dMax;
      list.Append(score);
    }
    ScoreCurves curves;
    curves.Sync(list.Head());
    EXPECT_TRUE(curves.HoldsValidation());
    for (const TRect& rect : kRects) {
      const QImage walk = Draw([&](TDC& dc, int c) {
        if (c == 0) DrawWalk(dc, list.Head(), kValidationValue, rect);
      });
      std::vector<CurveColumn> columns[kScoreValues];
      curves.Columns(1.0, 0.0, rect, columns);
      const QImage summary = Draw([&](TDC& dc, int c) {
        if (c == 0) DrawCurveColumns(dc, columns[kValidationValue - 1]);
      });
      ExpectSameImage(walk, summary, std::to_string(iLength) + " validated records", rect);
    }
    // The values shown over the whole list take in the validation errors.
    const double kInf = std::numeric_limits<double>::infinity();
    ShownValues expected{kInf, -kInf, kInf};
    for (const GenerationScore& r : list.records)
      for (double d : {r.dMin, r.dMax, r.dAverage, r.dValidation}) {
        if (d > 0.0 && d < expected.dLowestPositive) expected.dLowestPositive = d;
        if (std::isnan(d)) d = -kInf;
        expected.dLow = std::min(expected.dLow, d);
        expected.dHigh = std::max(expected.dHigh, d);
      }
    const ShownValues values = curves.Values(0, static_cast<std::size_t>(iLength) - 1);
    EXPECT_EQ(values.dLow, expected.dLow) << iLength;
    EXPECT_EQ(values.dHigh, expected.dHigh) << iLength;
    EXPECT_EQ(values.dLowestPositive, expected.dLowestPositive) << iLength;
  }
  // Records without a validation error hold none for the plot to draw.
  ScoreList plain(3);
  for (int i = 0; i < 3; i++) plain.Append(MakeScore(GetParam(), i, random));
  ScoreCurves curves;
  curves.Sync(plain.Head());
  EXPECT_FALSE(curves.HoldsValidation());
}

INSTANTIATE_TEST_SUITE_P(Shapes, ColumnSummaryTest,
                         ::testing::Values(Shape::Noise, Shape::Falling, Shape::Wild, Shape::Flat));

TEST_F(ScoreCurvesTest, IndexFollowsAppendsAndStartsOverAfterThinning) {
  std::mt19937 random(4711);
  const int kTotal = 100000;
  ScoreList list(kTotal);
  ScoreCurves curves;
  curves.Sync(list.Head());
  EXPECT_EQ(curves.Count(), 0);
  EXPECT_EQ(curves.Last(), nullptr);
  // Appended in uneven steps, as generations complete between paints.
  for (int iTarget : {1, 2, 17, 64, 65, 1000, 1023, 1025, 33333, kTotal}) {
    while (static_cast<int>(list.records.size()) < iTarget) list.Append(MakeScore(Shape::Falling, list.records.size(), random));
    curves.Sync(list.Head());
    ASSERT_EQ(curves.Count(), iTarget);
    EXPECT_EQ(curves.Last(), &list.records.back());
    ExpectSamePixels(curves, list.Head(), "after appending up to " + std::to_string(iTarget));
  }

  // Thinning to every second record keeps the head: the owner of the list
  // clears the index, which then reads the list anew.
  for (std::size_t k = 0; k + 2 < list.records.size(); k += 2) list.records[k].pNext = &list.records[k + 2];
  list.records[list.records.size() - 2 - list.records.size() % 2].pNext = nullptr;
  curves.Clear();
  curves.Sync(list.Head());
  EXPECT_EQ(curves.Count(), kTotal / 2);
  ExpectSamePixels(curves, list.Head(), "after thinning");

  // A list with another head is read from its start.
  ScoreList other(300);
  for (int i = 0; i < 300; i++) other.Append(MakeScore(Shape::Noise, i, random));
  curves.Sync(other.Head());
  EXPECT_EQ(curves.Count(), 300);
  ExpectSamePixels(curves, other.Head(), "after a new head");
}

}  // namespace
