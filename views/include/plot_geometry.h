// Where the fitness plot puts its axes, marks and curve points, computed
// from the client rectangle and the data alone, so that the paint only walks
// these numbers and tests can check them without a window.
//
// The graph rectangle is the client area less 40 pixels on the left and at
// the top, 10 on the right and 60 at the bottom. With L, T, R, B its edges,
// W = R - L + 1 and H = B - T + 1. The generation axis is labelled in steps
// of 1, 5, 10, 50, ... generations, the smallest step whose marks are more
// than 40 pixels apart, widened through 1, 2, 5 times a power of ten while
// its labels would touch; the fitness axis spans 0 to 1 in steps of 1, .5,
// .2, .1, .05, ..., the smallest step whose marks are at least 20 pixels
// apart, each label with the decimals its step needs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/geometry.h"

TRect PlotGraphRect(const TRect& client);

struct GenerationScale {
  int32_t iScale;    // generations between two marks
  float fHSpacing;   // pixels between two marks
};

// The step for a graph W pixels wide whose last record has generation N.
// The search stops before the step would leave 32 bits (a tiny W with a
// large N), so it always ends.
GenerationScale FindGenerationScale(int iWidth, int64_t iLastGeneration);

struct GenerationMark {
  int x;             // the tick runs from (x, B + 2) to (x, B + 6), the label's top left is (x, B + 6)
  int64_t llLabel;   // the generation at the mark, in full
  friend bool operator==(const GenerationMark&, const GenerationMark&) = default;
};

// The width in pixels of a label as the paint's font draws it.
using LabelWidth = std::function<int(const std::string&)>;

// The next of the steps 1, 2, 5, 10, 20, 50, ... after llStep, which is one
// of them.
int64_t NextNiceStep(int64_t llStep);

// True when each label ends at least the width of a space before the next
// mark, so that labels stand apart as words do.
bool GenerationLabelsFit(const std::vector<GenerationMark>& marks, const LabelWidth& labelWidth);

// The first mark is at L - 1 with label 0, each further one a spacing to the
// right, while it stays within R. The step is FindGenerationScale's, or the
// next larger of 1, 2, 5, 10, ... under which the labels do not touch. A
// graph without width (W <= 0) gets no marks, and the marks stop where the
// spacing would not move them on.
std::vector<GenerationMark> GenerationMarks(const TRect& graph, int64_t iLastGeneration,
                                            const LabelWidth& labelWidth);

// The step of the fitness marks for a graph H pixels high.
float FindFitnessScale(int iHeight);

struct FitnessMark {
  float fY;            // the mark's height; its tick runs from (L - 5, (int)fY) to (L - 1, (int)fY)
  std::string label;   // "0", ".5", "1.0", ...
  friend bool operator==(const FitnessMark&, const FitnessMark&) = default;
};

// Marks from 0 upwards in steps of FindFitnessScale(H), bottom first,
// labelled with StepDecimals(step) decimals.
std::vector<FitnessMark> FitnessMarks(const TRect& graph);

// The decimals that tell apart the multiples of a step: at least 1, so that
// the unit step keeps its label 1.0.
int StepDecimals(double dStep);

// The label of a fitness mark: "0" for exactly 0, else the value with
// iDecimals decimals and without a leading zero (.5, 1.0, -.25).
std::string FitnessLabel(double dMark, int iDecimals = 1);

// Where a label of extent (iWidth, iHeight) goes: ending 8 pixels left of
// the axis, centred on the mark.
TPoint FitnessLabelOrigin(const TRect& graph, float fY, int iWidth, int iHeight);

// The "Generation" caption, centred under the graph; and the "fitness"
// caption above the graph at the x of the topmost fitness label.
TPoint GenerationCaptionOrigin(const TRect& graph, int iTextWidth);
TPoint FitnessCaptionOrigin(const TRect& graph, int iTopLabelX);

// Curve points. Record i of n lies at x = (i * (right - left) + n - 1) / n +
// left (the first on the left edge, the rest spread evenly), formed in 64
// bits so that long lists in wide windows do not overflow.
int CurvePointX(int64_t i, int64_t n, const TRect& rect);

// The value scaled so that dMinVal is 0 and dMaxVal is 1 (0 when they are
// equal), clamped to 0 ... 1. A value that is not a number counts as minus
// infinity, so it lies on the bottom edge like any value far below the range.
double NormalizedCurveValue(double dValue, double dMaxVal, double dMinVal);

// y of a normalised value: the bottom edge for 0, the top edge for 1.
int CurvePointY(double dNormValue, const TRect& rect);
