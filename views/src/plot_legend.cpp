#include "plot_legend.h"

#include <algorithm>

namespace {

// Gap between the box and the graph's edges, and inside the box around its
// rows.
constexpr int kMargin = 4;
constexpr int kPadding = 3;
// The colour sample of a row and the gap between it and the name.
constexpr int kLineLength = 14;
constexpr int kLineGap = 4;

}  // namespace

LegendLayout LayOutPlotLegend(const TRect& graph, const std::vector<int>& textWidths, int iTextHeight) {
  LegendLayout legend{{0, 0, 0, 0}, {}};
  if (textWidths.empty()) return legend;
  const int iWidest = *std::max_element(textWidths.begin(), textWidths.end());
  const int iWidth = 2 * kPadding + kLineLength + kLineGap + iWidest;
  const int iHeight = 2 * kPadding + iTextHeight * static_cast<int>(textWidths.size());
  // The box must leave room around it inside the graph.
  if (iWidth + 2 * kMargin > graph.right - graph.left || iHeight + 2 * kMargin > graph.bottom - graph.top)
    return legend;
  const int iRight = graph.right - kMargin;
  const int iTop = graph.top + kMargin;
  legend.box = {iRight - iWidth, iTop, iRight, iTop + iHeight};
  const int iLineLeft = legend.box.left + kPadding;
  for (std::size_t i = 0; i < textWidths.size(); i++) {
    const int iRowTop = iTop + kPadding + iTextHeight * static_cast<int>(i);
    const TPoint text{iLineLeft + kLineLength + kLineGap, iRowTop};
    legend.rows.push_back({iLineLeft, iLineLeft + kLineLength, iRowTop + iTextHeight / 2, text});
  }
  return legend;
}
