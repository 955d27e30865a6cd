#include "plot_geometry.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr int kLeftMargin = 40;
constexpr int kTopMargin = 40;
constexpr int kRightMargin = 10;
constexpr int kBottomMargin = 60;

constexpr float kMinGenerationSpacing = 40.0f;
constexpr float kMinFitnessSpacing = 20.0f;

}  // namespace

TRect PlotGraphRect(const TRect& client) {
  return {client.left + kLeftMargin, client.top + kTopMargin, client.right - kRightMargin,
          client.bottom - kBottomMargin};
}

GenerationScale FindGenerationScale(int iWidth, int32_t iLastGeneration) {
  // A last generation of 0 leaves room for the first mark only.
  if (iLastGeneration == 0) return {1, static_cast<float>(iWidth + 1)};
  // The steps alternate between times 5 and times 2: 1, 5, 10, 50, 100, ...
  int64_t llScale = 1;
  bool bTimesTwo = false;
  for (;;) {
    const float fHSpacing =
        static_cast<float>(static_cast<double>(iWidth) / (static_cast<double>(iLastGeneration) / llScale));
    if (fHSpacing > kMinGenerationSpacing) return {static_cast<int32_t>(llScale), fHSpacing};
    const int64_t llNext = llScale * (bTimesTwo ? 2 : 5);
    if (llNext > std::numeric_limits<int32_t>::max()) return {static_cast<int32_t>(llScale), fHSpacing};
    llScale = llNext;
    bTimesTwo = !bTimesTwo;
  }
}

std::vector<GenerationMark> GenerationMarks(const TRect& graph, int32_t iLastGeneration) {
  std::vector<GenerationMark> marks;
  const int iWidth = graph.right - graph.left + 1;
  if (iWidth <= 0) return marks;
  const GenerationScale scale = FindGenerationScale(iWidth, iLastGeneration);
  // The first mark stands on the axis, one pixel left of where the cursor
  // starts.
  int x = graph.left - 1;
  float fXCursor = static_cast<float>(graph.left);
  int64_t llLabel = 0;
  while (static_cast<float>(graph.right) >= fXCursor) {
    marks.push_back({x, llLabel});
    const float fNext = fXCursor + scale.fHSpacing;
    if (!(fNext > fXCursor)) break;
    fXCursor = fNext;
    x = static_cast<int>(fXCursor);
    llLabel += scale.iScale;
  }
  return marks;
}

float FindFitnessScale(int iHeight) {
  // The steps are divided by 2, 2.5 and 2 in turn: 1, .5, .2, .1, .05, ...
  static const float kScaleDivisors[3] = {2.0f, 2.5f, 2.0f};
  float fScale = 1.0f;
  float fLastScale = 1.0f;
  for (int i = 0;; i++) {
    const float fVSpacing = static_cast<float>(iHeight) / (1.0f / fScale);
    if (fVSpacing < kMinFitnessSpacing) return fLastScale;
    fLastScale = fScale;
    fScale = fScale / kScaleDivisors[i % 3];
  }
}

std::vector<FitnessMark> FitnessMarks(const TRect& graph) {
  const int iHeight = graph.bottom - graph.top + 1;
  const float fScale = FindFitnessScale(iHeight);
  std::vector<FitnessMark> marks;
  for (float fMark = 0.0f; static_cast<double>(fMark) < static_cast<double>(fScale) + 1.0; fMark += fScale) {
    const float fY = static_cast<float>(graph.bottom + 1) - static_cast<float>(iHeight) * fMark;
    marks.push_back({fY, FitnessLabel(fMark)});
  }
  return marks;
}

std::string FitnessLabel(float fMark) {
  if (fMark == 0.0f) return "0";
  // "%.1f" in the C locale: the application adopts the user's, whose
  // decimal comma printf would take.
  char pText[64];
  char* pEnd = std::to_chars(pText, pText + sizeof pText, static_cast<double>(fMark), std::chars_format::fixed, 1).ptr;
  const std::string text(pText, pEnd);
  return text[0] == '0' ? text.substr(1) : text;
}

TPoint FitnessLabelOrigin(const TRect& graph, float fY, int iWidth, int iHeight) {
  return {graph.left - 8 - iWidth, static_cast<int>(fY - iHeight / 2.0)};
}

TPoint GenerationCaptionOrigin(const TRect& graph, int iTextWidth) {
  const int iWidth = graph.right - graph.left + 1;
  return {graph.left + (iWidth - iTextWidth) / 2, graph.bottom + 25};
}

TPoint FitnessCaptionOrigin(const TRect& graph, int iTopLabelX) { return {iTopLabelX, graph.top - 30}; }

int CurvePointX(int64_t i, int64_t n, const TRect& rect) {
  return static_cast<int>((i * (rect.right - rect.left) + n - 1) / n + rect.left);
}

double NormalizedCurveValue(double dValue, double dMaxVal, double dMinVal) {
  if (std::isnan(dValue)) dValue = -std::numeric_limits<double>::infinity();
  double dNormValue = dMaxVal == dMinVal ? 0.0 : (dValue - dMinVal) / (dMaxVal - dMinVal);
  if (!(dNormValue > 0.0)) dNormValue = 0.0;
  if (dNormValue > 1.0) dNormValue = 1.0;
  return dNormValue;
}

int CurvePointY(double dNormValue, const TRect& rect) {
  return static_cast<int>(rect.bottom - (rect.bottom - rect.top) * dNormValue);
}
