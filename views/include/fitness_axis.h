// The fitness plot's choices for its fitness axis, and where each puts
// values and marks, from the values shown and the graph rectangle alone.
//
// The unit axis is the plot's own: 0 to 1 (plot_geometry.h). The fitted
// axis spans the values shown, widened to whole steps of 1, 2, 5 times a
// power of ten; the logarithmic axis spans whole powers of ten around the
// positive values shown, with marks at powers of ten, and draws a value of 0
// (or below) on its bottom edge. Either keeps its marks at least 20 pixels
// apart.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "plot_geometry.h"

enum class FitnessAxis : uint8_t { UNIT, FITTED, LOGARITHMIC };

// The choice as the settings keep it: "unit", "fitted" or "log"; anything
// else reads as the unit axis.
std::string FitnessAxisSetting(FitnessAxis axis);
FitnessAxis ParseFitnessAxisSetting(const std::string& text);

// The values at the graph's bottom and top edge; on a logarithmic span
// their logarithms (base 10).
struct FitnessSpan {
  bool bLog = false;
  double dLow = 0.0;
  double dHigh = 1.0;
  friend bool operator==(const FitnessSpan&, const FitnessSpan&) = default;
};

// The value's height on the span: 0 at the bottom, 1 at the top, clamped.
// Not a number lies at the bottom, and so do 0 and below on a logarithmic
// span.
double NormalizedFitness(const FitnessSpan& span, double dValue);

// What the curves shown hold: their lowest and highest value (not a number
// counting as minus infinity) and their smallest value above 0 (infinity
// when none is).
struct ShownValues {
  double dLow;
  double dHigh;
  double dLowestPositive;
};

struct FitnessScale {
  FitnessSpan span;
  std::vector<FitnessMark> marks;  // bottom first, as FitnessMarks places them
  friend bool operator==(const FitnessScale&, const FitnessScale&) = default;
};

// The span and marks of an axis over the graph. The unit axis ignores the
// values; a fitted axis over values that are not all finite falls back to
// it.
FitnessScale LayOutFitnessAxis(FitnessAxis axis, const ShownValues& values, const TRect& graph);

// The label of the mark at 10^iExponent: 1, 10, 100, 1000, .1, .01, .001,
// and 1e4, 1e-4 and so on beyond.
std::string DecadeLabel(int iExponent);
