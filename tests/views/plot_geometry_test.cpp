// The fitness plot's axes, marks and curve points as plain numbers.
#include "plot_geometry.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// A graph rectangle with its left edge at 40 and W pixels wide, H high.
TRect Graph(int iWidth, int iHeight) { return {40, 40, 40 + iWidth - 1, 40 + iHeight - 1}; }

struct Mark {
  int x;
  int64_t llLabel;
};

// Labels of no width, which never touch: the step is the one found.
int NoWidth(const std::string&) { return 0; }
// Labels as the plot's font draws them: 7 pixels a digit, 4 a space.
int TimesLike(const std::string& label) { return label == " " ? 4 : 7 * static_cast<int>(label.size()); }

std::vector<Mark> Marks(const TRect& graph, int32_t iLast, const LabelWidth& width = NoWidth) {
  std::vector<Mark> marks;
  for (const GenerationMark& m : GenerationMarks(graph, iLast, width)) marks.push_back({m.x, m.llLabel});
  return marks;
}

bool operator==(const Mark& a, const Mark& b) { return a.x == b.x && a.llLabel == b.llLabel; }

std::vector<std::string> Labels(const std::vector<FitnessMark>& marks) {
  std::vector<std::string> labels;
  for (const FitnessMark& m : marks) labels.push_back(m.label);
  return labels;
}

}  // namespace

TEST(PlotGeometryTest, GraphRectangleLeavesRoomForMarksAndCaptions) {
  EXPECT_EQ(PlotGraphRect({0, 0, 392, 248}), TRect(40, 40, 382, 188));
}

TEST(PlotGeometryTest, GenerationStepIsTheFirstOfOneFiveTenFiftyMoreThanFortyPixelsApart) {
  const struct {
    int iWidth;
    int32_t iLast;
    int32_t iScale;
    std::vector<Mark> marks;  // on a graph whose left edge is 40
  } cases[] = {
      // The mark of the last generation itself would stand at R + 1.
      {300, 100, 50, {{39, 0}, {190, 50}}},
      {300, 10, 5, {{39, 0}, {190, 5}}},
      {300, 5, 1, {{39, 0}, {100, 1}, {160, 2}, {220, 3}, {280, 4}}},
      {300, 1000, 500, {{39, 0}, {190, 500}}},
      {300, 0, 1, {{39, 0}}},
      {1, 0, 1, {{39, 0}}},
      // Generations beyond 16 bits are labelled in full.
      {300, 100000, 50000, {{39, 0}, {190, 50000}}},
      {300, 2000000000, 500000000, {{39, 0}, {115, 500000000}, {190, 1000000000}, {265, 1500000000}}},
  };
  for (const auto& c : cases) {
    const TRect graph = Graph(c.iWidth, 100);
    EXPECT_EQ(FindGenerationScale(c.iWidth, c.iLast).iScale, c.iScale) << c.iWidth << " " << c.iLast;
    EXPECT_EQ(Marks(graph, c.iLast), c.marks) << c.iWidth << " " << c.iLast;
  }
}

TEST(PlotGeometryTest, NarrowGraphsEndTheirSearchAndDrawNoMarksWithoutWidth) {
  const int32_t kMax = std::numeric_limits<int32_t>::max();
  for (int iWidth : {-30, -1, 0}) {
    for (int32_t iLast : {0, 1, 5000, kMax}) {
      EXPECT_TRUE(Marks(Graph(iWidth, 100), iLast).empty()) << iWidth << " " << iLast;
      EXPECT_GE(FindGenerationScale(iWidth, iLast).iScale, 1);
    }
  }
  // One pixel wide and two billion generations: steps of a billion, the
  // widest that 32 bits hold, and a few marks.
  const GenerationScale scale = FindGenerationScale(1, kMax);
  EXPECT_EQ(scale.iScale, 1000000000);
  EXPECT_GT(scale.fHSpacing, 0.0f);
  EXPECT_EQ(Marks(Graph(1, 100), kMax), (std::vector<Mark>{{39, 0}}));
  const std::vector<Mark> marks = Marks(Graph(7, 100), kMax);
  EXPECT_LE(marks.size(), 8u);
  for (const Mark& m : marks) EXPECT_LE(m.llLabel, kMax);
}

TEST(PlotGeometryTest, FitnessStepIsTheFirstOfOneHalfFifthTenthAtLeastTwentyPixelsApart) {
  const std::vector<std::string> kFifths = {"0", ".2", ".4", ".6", ".8", "1.0"};
  const std::vector<std::string> kTenths = {"0", ".1", ".2", ".3", ".4", ".5", ".6", ".7", ".8", ".9", "1.0"};
  const struct {
    int iHeight;
    float fScale;
    std::vector<std::string> labels;
  } cases[] = {
      {120, 0.2f, kFifths},
      {250, 0.1f, kTenths},
      {19, 1.0f, {"0", "1.0"}},
      {0, 1.0f, {"0", "1.0"}},
      {-40, 1.0f, {"0", "1.0"}},
      {39, 1.0f, {"0", "1.0"}},
      {40, 0.5f, {"0", ".5", "1.0"}},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(FindFitnessScale(c.iHeight), c.fScale) << c.iHeight;
    EXPECT_EQ(Labels(FitnessMarks(Graph(100, c.iHeight))), c.labels) << c.iHeight;
  }
  // 500 pixels: steps of .05, 21 marks, each labelled with the two
  // decimals the step needs.
  EXPECT_FLOAT_EQ(FindFitnessScale(500), 0.05f);
  const std::vector<FitnessMark> marks = FitnessMarks(Graph(100, 500));
  ASSERT_EQ(marks.size(), 21u);
  EXPECT_EQ(marks[1].label, ".05");
  EXPECT_EQ(marks[2].label, ".10");
  EXPECT_EQ(marks.back().label, "1.00");
}

TEST(PlotGeometryTest, NoTwoFitnessLabelsAreEqualAtAnyHeight) {
  for (int iHeight = 1; iHeight <= 2500; iHeight++) {
    const std::vector<std::string> labels = Labels(FitnessMarks(Graph(100, iHeight)));
    for (std::size_t k = 1; k < labels.size(); k++)
      ASSERT_NE(labels[k - 1], labels[k]) << iHeight << " pixels high, mark " << k;
  }
}

TEST(PlotGeometryTest, StepsNeedTheDecimalsOfTheirSmallestDigit) {
  const struct {
    double dStep;
    int iDecimals;
  } cases[] = {
      {1.0, 1}, {0.5f, 1}, {0.2f, 1}, {0.1f, 1}, {0.05f, 2}, {0.02f, 2}, {0.005f, 3}, {2.0, 1}, {1e-6, 6},
  };
  for (const auto& c : cases) EXPECT_EQ(StepDecimals(c.dStep), c.iDecimals) << c.dStep;
  EXPECT_EQ(FitnessLabel(0.05, 2), ".05");
  EXPECT_EQ(FitnessLabel(-0.25, 2), "-.25");
  EXPECT_EQ(FitnessLabel(2.5, 1), "2.5");
  EXPECT_EQ(FitnessLabel(0.0, 3), "0");
}

TEST(PlotGeometryTest, GenerationLabelsThatWouldTouchWidenTheStepThroughOneTwoFive) {
  const struct {
    int iWidth;
    int32_t iLast;
    std::vector<Mark> marks;
  } cases[] = {
      // The found step's labels stand a space apart or more: unchanged.
      {343, 40, {{39, 0}, {82, 5}, {125, 10}, {168, 15}, {211, 20}, {254, 25}, {297, 30}, {340, 35}}},
      {300, 100, {{39, 0}, {190, 50}}},
      {343, 80000,
       {{39, 0}, {82, 10000}, {125, 20000}, {168, 30000}, {211, 40000}, {254, 50000}, {297, 60000}, {340, 70000}}},
      {300, 2000000000, {{39, 0}, {115, 500000000}, {190, 1000000000}, {265, 1500000000}}},
      // Six digits and a space do not fit 45 pixels (42 + 4): steps of
      // 100,000.
      {343, 381000, {{39, 0}, {130, 100000}, {220, 200000}, {310, 300000}}},
      // Ten digits and a space do not fit 73 pixels: steps of a billion.
      {292, 2000000000, {{39, 0}, {186, 1000000000}}},
  };
  for (const auto& c : cases) {
    const std::vector<Mark> marks = Marks(Graph(c.iWidth, 100), c.iLast, TimesLike);
    EXPECT_EQ(marks, c.marks) << c.iWidth << " " << c.iLast;
    for (std::size_t k = 1; k < marks.size(); k++)
      EXPECT_GE(marks[k].x - marks[k - 1].x, TimesLike(std::to_string(marks[k - 1].llLabel)) + TimesLike(" "));
  }
  // Each step after 1, 2 or 5 times a power of ten.
  const int64_t kSteps[] = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};
  for (std::size_t k = 0; k + 1 < std::size(kSteps); k++) EXPECT_EQ(NextNiceStep(kSteps[k]), kSteps[k + 1]);
  EXPECT_EQ(NextNiceStep(1000000000), 2000000000);
}

TEST(PlotGeometryTest, FitnessMarksRunFromTheBottomUpInEvenSteps) {
  const TRect graph = Graph(100, 120);  // B = 159
  const std::vector<FitnessMark> marks = FitnessMarks(graph);
  ASSERT_EQ(marks.size(), 6u);
  for (std::size_t k = 0; k < marks.size(); k++)
    EXPECT_NEAR(marks[k].fY, 160.0f - 24.0f * k, 1e-3) << k;
  // A label of 20 by 16 pixels ends 8 left of the axis, centred on its mark.
  EXPECT_EQ(FitnessLabelOrigin(graph, 136.0f, 20, 16), TPoint(12, 128));
  EXPECT_EQ(FitnessCaptionOrigin(graph, 12), TPoint(12, 10));
  EXPECT_EQ(GenerationCaptionOrigin(graph, 61), TPoint(59, 184));
}

TEST(PlotGeometryTest, CurvePointsSpreadOverTheWidthWithoutOverflow) {
  const TRect rect(40, 40, 390, 215);
  EXPECT_EQ(CurvePointX(0, 7, rect), 40);
  EXPECT_EQ(CurvePointX(1, 7, rect), 90);  // (350 + 6) / 7
  EXPECT_EQ(CurvePointX(6, 7, rect), 340);
  // Half a million records across 5000 pixels pass 2^31 in the product.
  const TRect wide(40, 40, 5040, 600);
  int iPrevious = wide.left;
  for (int64_t i = 0; i < 500000; i += 997) {
    const int x = CurvePointX(i, 500000, wide);
    EXPECT_GE(x, iPrevious);
    EXPECT_LE(x, wide.right);
    iPrevious = x;
  }
  EXPECT_EQ(CurvePointX(499999, 500000, wide), wide.right);
}

TEST(PlotGeometryTest, ValuesAreClampedToTheEdgesAndNotANumberLiesAtTheBottom) {
  const double kInf = std::numeric_limits<double>::infinity();
  const struct {
    double dValue;
    double dNorm;
  } cases[] = {
      {0.25, 0.25}, {-0.5, 0.0}, {1.5, 1.0}, {0.0, 0.0}, {1.0, 1.0}, {kInf, 1.0}, {-kInf, 0.0}, {std::nan(""), 0.0},
  };
  for (const auto& c : cases) EXPECT_EQ(NormalizedCurveValue(c.dValue, 1.0, 0.0), c.dNorm) << c.dValue;
  EXPECT_EQ(NormalizedCurveValue(0.7, 0.5, 0.5), 0.0);
  EXPECT_EQ(NormalizedCurveValue(0.25, 0.0, 1.0), 0.75);  // a reversed range

  const TRect rect(40, 40, 390, 215);
  EXPECT_EQ(CurvePointY(0.0, rect), 215);
  EXPECT_EQ(CurvePointY(1.0, rect), 40);
  EXPECT_EQ(CurvePointY(0.5, rect), 127);  // 215 - 87.5, truncated
}

TEST(PlotGeometryTest, FitnessLabelsKeepTheirPointInADecimalCommaLocale) {
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale";
  const std::vector<std::string> labels = {FitnessLabel(0.0f), FitnessLabel(0.5f), FitnessLabel(1.0f),
                                           FitnessLabel(0.05f)};
  std::setlocale(LC_NUMERIC, previous.c_str());
  EXPECT_EQ(labels, (std::vector<std::string>{"0", ".5", "1.0", ".1"}));
}
