#include "fitness_axis.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kMinMarkSpacing = 20.0;
// Powers of ten a double holds as normal numbers, with room to spare.
constexpr int kLowestExponent = -300;
constexpr int kHighestExponent = 300;

// A mark at that fraction of the graph's height above its bottom, placed
// as FitnessMarks places the unit axis' marks.
FitnessMark MarkAt(const TRect& graph, double dFraction, std::string label) {
  const int iHeight = graph.bottom - graph.top + 1;
  const float fY = static_cast<float>(graph.bottom + 1) - static_cast<float>(iHeight * dFraction);
  return {fY, std::move(label)};
}

// The step m * 10^e, divided rather than multiplied for negative e so that
// 0.1 is the double nearest a tenth.
double NiceStep(int iMantissa, int iExponent) {
  return iExponent >= 0 ? iMantissa * std::pow(10.0, iExponent) : iMantissa / std::pow(10.0, -iExponent);
}

// Integer division rounding down or up, for exponents of either sign.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && a < 0); }
int64_t CeilDiv(int64_t a, int64_t b) { return a / b + (a % b != 0 && a > 0); }

FitnessScale FittedScale(double dLow, double dHigh, const TRect& graph) {
  const int iHeight = graph.bottom - graph.top + 1;
  // A flat curve gets room around it: a tenth of its value, or 0 to 1 at 0.
  if (dHigh <= dLow) {
    const double dRoom = dLow == 0.0 ? 1.0 : std::fabs(dLow) * 0.1;
    dHigh = dLow + dRoom;
    if (dLow != 0.0) dLow -= dRoom;
  }
  // The smallest step of 1, 2, 5 times a power of ten whose marks, over the
  // values widened to whole steps, are at least 20 pixels apart; or one
  // step over everything.
  const int iMantissas[3] = {1, 2, 5};
  int iExponent = static_cast<int>(std::floor(std::log10(dHigh - dLow))) - 4;
  for (int i = 0;; i = (i + 1) % 3) {
    const double dStep = NiceStep(iMantissas[i], iExponent);
    const double dFirst = std::floor(dLow / dStep);
    double dLast = std::ceil(dHigh / dStep);
    if (dLast == dFirst) dLast += 1.0;
    const double dIntervals = dLast - dFirst;
    if (iHeight / dIntervals >= kMinMarkSpacing || dIntervals <= 1.0) {
      FitnessScale scale{{false, dFirst * dStep, dLast * dStep}, {}};
      const int iDecimals = StepDecimals(dStep);
      for (double k = 0.0; k <= dIntervals; k += 1.0)
        scale.marks.push_back(MarkAt(graph, k / dIntervals, FitnessLabel((dFirst + k) * dStep, iDecimals)));
      return scale;
    }
    if (i == 2) iExponent++;
  }
}

FitnessScale LogScale(const ShownValues& values, const TRect& graph) {
  const int iHeight = graph.bottom - graph.top + 1;
  // 1. Whole decades around the positive values; one below the top when
  // there are none.
  int iHigh = 0;
  if (values.dHigh > 0.0)
    iHigh = std::isfinite(values.dHigh) ? static_cast<int>(std::ceil(std::log10(values.dHigh)))
                                        : kHighestExponent;
  iHigh = std::clamp(iHigh, kLowestExponent + 1, kHighestExponent);
  int iLow = iHigh - 1;
  if (std::isfinite(values.dLowestPositive))
    iLow = static_cast<int>(std::floor(std::log10(values.dLowestPositive)));
  iLow = std::clamp(iLow, kLowestExponent, iHigh - 1);
  // 2. Marks every 1, 2, 5, 10, ... decades, the first step whose marks,
  // over the span widened to whole steps, are at least 20 pixels apart.
  for (int64_t llStep = 1;; llStep = NextNiceStep(llStep)) {
    const int64_t kFirst = FloorDiv(iLow, llStep);
    int64_t kLast = CeilDiv(iHigh, llStep);
    if (kLast == kFirst) kLast++;
    const int64_t llIntervals = kLast - kFirst;
    if (iHeight / static_cast<double>(llIntervals) >= kMinMarkSpacing || llIntervals <= 1) {
      const FitnessSpan span{true, static_cast<double>(kFirst * llStep), static_cast<double>(kLast * llStep)};
      FitnessScale scale{span, {}};
      for (int64_t k = 0; k <= llIntervals; k++)
        scale.marks.push_back(MarkAt(graph, static_cast<double>(k) / llIntervals,
                                     DecadeLabel(static_cast<int>((kFirst + k) * llStep))));
      return scale;
    }
  }
}

}  // namespace

std::string FitnessAxisSetting(FitnessAxis axis) {
  switch (axis) {
    case FitnessAxis::FITTED:
      return "fitted";
    case FitnessAxis::LOGARITHMIC:
      return "log";
    case FitnessAxis::UNIT:
      break;
  }
  return "unit";
}

FitnessAxis ParseFitnessAxisSetting(const std::string& text) {
  if (text == "fitted") return FitnessAxis::FITTED;
  if (text == "log") return FitnessAxis::LOGARITHMIC;
  return FitnessAxis::UNIT;
}

double NormalizedFitness(const FitnessSpan& span, double dValue) {
  if (!span.bLog) return NormalizedCurveValue(dValue, span.dHigh, span.dLow);
  if (!(dValue > 0.0)) return 0.0;
  return NormalizedCurveValue(std::log10(dValue), span.dHigh, span.dLow);
}

FitnessScale LayOutFitnessAxis(FitnessAxis axis, const ShownValues& values, const TRect& graph) {
  if (axis == FitnessAxis::LOGARITHMIC) return LogScale(values, graph);
  if (axis == FitnessAxis::FITTED && std::isfinite(values.dHigh - values.dLow))
    return FittedScale(values.dLow, values.dHigh, graph);
  return {FitnessSpan{}, FitnessMarks(graph)};
}

std::string DecadeLabel(int iExponent) {
  if (iExponent >= 0 && iExponent <= 3) return std::string("1") + std::string(iExponent, '0');
  if (iExponent < 0 && iExponent >= -3) return "." + std::string(-iExponent - 1, '0') + "1";
  return "1e" + std::to_string(iExponent);
}
