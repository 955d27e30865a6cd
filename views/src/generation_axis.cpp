#include "generation_axis.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr double kMinMarkSpacing = 40.0;
constexpr const char* kLastPrefix = "last";
// Beyond every span of 32-bit generation numbers.
constexpr int64_t kLargestStep = int64_t{10000000000};

// 10^e for the exponents a generation number can have.
int64_t PowerOfTen(int64_t llExponent) {
  int64_t llPower = 1;
  for (int64_t e = 0; e < llExponent; e++) llPower *= 10;
  return llPower;
}

// Marks at the multiples k * llStep of the span's unit (generations, or
// decades on a logarithmic span) that lie within it.
std::vector<GenerationMark> MarksAtStep(const GenerationSpan& span, const TRect& graph, int64_t llStep) {
  std::vector<GenerationMark> marks;
  const int64_t kFirst = static_cast<int64_t>(std::ceil(span.dFrom / llStep));
  const int64_t kLast = static_cast<int64_t>(std::floor(span.dTo / llStep + 1e-9));
  for (int64_t k = kFirst; k <= kLast; k++) {
    const int64_t llGeneration = span.bLog ? PowerOfTen(k * llStep) : k * llStep;
    marks.push_back({GenerationX(span, llGeneration, graph), llGeneration});
  }
  return marks;
}

}  // namespace

std::string GenerationAxisSetting(const GenerationAxis& axis) {
  switch (axis.kind) {
    case GenerationAxisKind::LOGARITHMIC:
      return "log";
    case GenerationAxisKind::LAST:
      return kLastPrefix + std::to_string(axis.iWindow);
    case GenerationAxisKind::LINEAR:
      break;
  }
  return "linear";
}

GenerationAxis ParseGenerationAxisSetting(const std::string& text) {
  if (text == "log") return {GenerationAxisKind::LOGARITHMIC, 0};
  const std::string prefix = kLastPrefix;
  if (text.compare(0, prefix.size(), prefix) == 0) {
    int32_t iWindow = 0;
    const char* pEnd = text.data() + text.size();
    const auto result = std::from_chars(text.data() + prefix.size(), pEnd, iWindow);
    if (result.ec == std::errc() && result.ptr == pEnd && iWindow >= 1)
      return {GenerationAxisKind::LAST, iWindow};
  }
  return {};
}

GenerationSpan ShownGenerations(const GenerationAxis& axis, int64_t iLastGeneration) {
  const double dLast = std::max<double>(iLastGeneration, 0.0);
  if (axis.kind == GenerationAxisKind::LOGARITHMIC) return {true, 0.0, std::log10(std::max(dLast, 10.0))};
  // A run shorter than its window fills the window's width as it grows.
  const double dFrom = std::max(dLast - std::max(axis.iWindow, 1), 0.0);
  return {false, dFrom, std::max(dLast, dFrom + 1.0)};
}

int64_t GenerationsBefore(const GenerationAxis& axis, const GenerationSpan& span) {
  if (axis.kind != GenerationAxisKind::LAST || span.dFrom <= 0.0) return -1;
  return static_cast<int64_t>(span.dFrom);
}

int GenerationX(const GenerationSpan& span, int64_t llGeneration, const TRect& rect) {
  double dPosition = static_cast<double>(llGeneration);
  if (span.bLog) dPosition = llGeneration >= 1 ? std::log10(dPosition) : span.dFrom;
  const double dNorm = std::clamp((dPosition - span.dFrom) / (span.dTo - span.dFrom), 0.0, 1.0);
  return rect.left + static_cast<int>(dNorm * (rect.right - rect.left));
}

std::vector<GenerationMark> SpanMarks(const GenerationSpan& span, const TRect& graph,
                                      const LabelWidth& labelWidth) {
  const int iWidth = graph.right - graph.left;
  if (iWidth <= 0) return {};
  // The smallest step of 1, 2, 5, 10, ... units whose marks are more than
  // 40 pixels apart, widened while the labels touch, as long as a mark
  // remains.
  const double dPixelsPerUnit = iWidth / (span.dTo - span.dFrom);
  int64_t llStep = 1;
  while (llStep * dPixelsPerUnit <= kMinMarkSpacing && llStep < kLargestStep) llStep = NextNiceStep(llStep);
  std::vector<GenerationMark> marks = MarksAtStep(span, graph, llStep);
  while (marks.size() > 1 && !GenerationLabelsFit(marks, labelWidth)) {
    llStep = NextNiceStep(llStep);
    std::vector<GenerationMark> wider = MarksAtStep(span, graph, llStep);
    if (wider.empty()) break;
    marks = std::move(wider);
  }
  return marks;
}
