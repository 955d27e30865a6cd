// The fitness plot's legend: which colour is which curve. The plot shows it
// only while it draws the validation curve, in the graph's top right corner;
// without that curve the plot is the three curves alone.
//
// A framed box holds one row per curve, top down: a short line in the
// curve's colour, then its name. Computed from the graph rectangle and the
// names' extents alone, so that the paint only walks it.
#pragma once

#include <vector>

#include "platform/geometry.h"

struct LegendRow {
  int iLineLeft;   // the line runs from (iLineLeft, iLineY) to (iLineRight, iLineY)
  int iLineRight;
  int iLineY;
  TPoint text;     // the name's top left corner
};

struct LegendLayout {
  TRect box;  // filled and framed; empty when the legend does not fit the graph
  std::vector<LegendRow> rows;
};

// Rows for names iTextWidths wide and iTextHeight high, in that order. A
// graph too small to hold the box with room around it gets no legend.
LegendLayout LayOutPlotLegend(const TRect& graph, const std::vector<int>& textWidths, int iTextHeight);
