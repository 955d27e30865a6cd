/*
 * Computes where a plot's graph area, axis marks, labels, captions and curve points go, in pixels,
 * without drawing them. Both axes look for a step that leaves enough room between marks;
 * GenerationMarks then widens its step until the measured labels fit too, while FitnessMarks
 * relies on the spacing alone. Label widths come from the caller, so they must be measured in the
 * font used for drawing.
 */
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

// A 400 by 275 client gives (40, 40) to (390, 215). A client less than 50 wide gives right below
// left, for which GenerationMarks returns no marks.
TRect PlotGraphRect(const TRect& client) {
  return {client.left + kLeftMargin, client.top + kTopMargin, client.right - kRightMargin,
          client.bottom - kBottomMargin};
}

// With a width of 350 and a last generation of 1000, step 100 gives a spacing of 35, too little,
// and step 500 gives 175, which is taken.
GenerationScale FindGenerationScale(int iWidth, int64_t iLastGeneration) {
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

// Runs through 1, 2, 5, 10 in each decade: 200 becomes 500, and 500 becomes 1000.
int64_t NextNiceStep(int64_t llStep) {
  int64_t llPower = 1;
  while (llStep / llPower >= 10) llPower *= 10;
  const int64_t llMantissa = llStep / llPower;
  return llMantissa == 1 ? 2 * llPower : llMantissa == 2 ? 5 * llPower : 10 * llPower;
}

// Each label starts at its mark and must end a space's width before the next. The last one has no
// neighbour and is not tested, so a single mark fits.
bool GenerationLabelsFit(const std::vector<GenerationMark>& marks, const LabelWidth& labelWidth) {
  const int iGap = marks.size() > 1 ? labelWidth(" ") : 0;
  for (std::size_t k = 0; k + 1 < marks.size(); k++)
    if (marks[k + 1].x - marks[k].x < labelWidth(std::to_string(marks[k].llLabel)) + iGap) return false;
  return true;
}

namespace {

// The marks of one step: the first on the axis, one pixel left of where the
// cursor starts, then one a spacing further while the cursor stays within R.
std::vector<GenerationMark> MarksAtScale(const TRect& graph, const GenerationScale& scale) {
  std::vector<GenerationMark> marks;
  int x = graph.left - 1;
  float fXCursor = static_cast<float>(graph.left);
  int64_t llLabel = 0;
  while (static_cast<float>(graph.right) >= fXCursor) {
    marks.push_back({x, llLabel});
    const float fNext = fXCursor + scale.fHSpacing;
    // A spacing too small to change the float cursor would otherwise keep this loop running
    // without end.
    if (!(fNext > fXCursor)) break;
    fXCursor = fNext;
    x = static_cast<int>(fXCursor);
    llLabel += scale.iScale;
  }
  return marks;
}

}  // namespace

std::vector<GenerationMark> GenerationMarks(const TRect& graph, int64_t iLastGeneration,
                                            const LabelWidth& labelWidth) {
  const int iWidth = graph.right - graph.left + 1;
  if (iWidth <= 0) return {};
  GenerationScale scale = FindGenerationScale(iWidth, iLastGeneration);
  for (;;) {
    std::vector<GenerationMark> marks = MarksAtScale(graph, scale);
    if (iLastGeneration == 0 || GenerationLabelsFit(marks, labelWidth)) return marks;
    const int64_t llNext = NextNiceStep(scale.iScale);
    // The step must fit the 32-bit iScale, so at that limit the marks are returned even though
    // their labels do not fit.
    if (llNext > std::numeric_limits<int32_t>::max()) return marks;
    scale = {static_cast<int32_t>(llNext),
             static_cast<float>(static_cast<double>(iWidth) / (static_cast<double>(iLastGeneration) / llNext))};
  }
}

// For a height of 176, step 0.2 gives a spacing of 35.2 and step 0.1 only 17.6, so 0.2 is
// returned. A graph too low even for step 1 still gets 1.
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
  const int iDecimals = StepDecimals(fScale);
  std::vector<FitnessMark> marks;
  // The limit lies one step above 1, so the mark at 1 is kept even when the float sum lands
  // slightly over it.
  for (float fMark = 0.0f; static_cast<double>(fMark) < static_cast<double>(fScale) + 1.0; fMark += fScale) {
    const float fY = static_cast<float>(graph.bottom + 1) - static_cast<float>(iHeight) * fMark;
    marks.push_back({fY, FitnessLabel(fMark, iDecimals)});
  }
  return marks;
}

// A step of 0.2 needs 1 decimal and 0.05 needs 2. The tolerance is relative to the scaled step,
// and 17 decimals is the most returned.
int StepDecimals(double dStep) {
  // The step is a float sum of 1, 2 or 5 times a power of ten, so it is a
  // whole number of units of the right decimal only up to rounding.
  int iDecimals = 1;
  double dScaled = std::fabs(dStep) * 10.0;
  while (iDecimals < 17 && std::fabs(dScaled - std::round(dScaled)) > 1e-4 * dScaled) {
    iDecimals++;
    dScaled *= 10.0;
  }
  return iDecimals;
}

std::string FitnessLabel(double dMark, int iDecimals) {
  if (dMark == 0.0) return "0";
  // Fixed decimals in the C locale: the application adopts the user's,
  // whose decimal comma printf would take.
  char pText[400];
  // The largest double has 309 digits before the point, so with a sign, the point and 17 decimals
  // it still fits the buffer.
  char* pEnd = std::to_chars(pText, pText + sizeof pText, dMark, std::chars_format::fixed, iDecimals).ptr;
  std::string text(pText, pEnd);
  const std::size_t lDigit = text[0] == '-' ? 1 : 0;
  if (text.size() > lDigit + 1 && text[lDigit] == '0' && text[lDigit + 1] == '.') text.erase(lDigit, 1);
  return text;
}

// The label ends 8 pixels left of the graph; LayOutPlotScales reserves the same 8, so the two must
// change together.
TPoint FitnessLabelOrigin(const TRect& graph, float fY, int iWidth, int iHeight) {
  return {graph.left - 8 - iWidth, static_cast<int>(fY - iHeight / 2.0)};
}

TPoint GenerationCaptionOrigin(const TRect& graph, int iTextWidth) {
  const int iWidth = graph.right - graph.left + 1;
  return {graph.left + (iWidth - iTextWidth) / 2, graph.bottom + 25};
}

TPoint FitnessCaptionOrigin(const TRect& graph, int iTopLabelX) { return {iTopLabelX, graph.top - 30}; }

// Rounds up: over a width of 100, 3 records fall 0, 34 and 67 pixels from the left. The right edge
// belongs to i = n, and n must not be 0.
int CurvePointX(int64_t i, int64_t n, const TRect& rect) {
  return static_cast<int>((i * (rect.right - rect.left) + n - 1) / n + rect.left);
}

double NormalizedCurveValue(double dValue, double dMaxVal, double dMinVal) {
  if (std::isnan(dValue)) dValue = -std::numeric_limits<double>::infinity();
  double dNormValue = dMaxVal == dMinVal ? 0.0 : (dValue - dMinVal) / (dMaxVal - dMinVal);
  // Written as a negated test so that a NaN, as from infinity divided by infinity, also becomes 0.
  if (!(dNormValue > 0.0)) dNormValue = 0.0;
  if (dNormValue > 1.0) dNormValue = 1.0;
  return dNormValue;
}

int CurvePointY(double dNormValue, const TRect& rect) {
  return static_cast<int>(rect.bottom - (rect.bottom - rect.top) * dNormValue);
}
