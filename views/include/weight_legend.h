// The small legend a window draws when its colour scale goes beyond the
// parameter bound: a colour bar from full negative (red, left) through 0 to
// full positive (cyan, right) and, right of it, what full colour is
// ("±869", with " log" on the logarithmic scale). On the bound scale, and while
// every weight lies within the bound, nothing is drawn, so the picture stays
// that of the bound scale.
#pragma once

#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/dc.h"
#include "platform/geometry.h"
#include "weight_scale.h"

struct WeightLegendShape {
  bool bShown = false;
  TRect box;                      // the whole legend, filled with the background first
  TRect bar;                      // one column per entry of barColors
  std::vector<TColor> barColors;  // left to right
  TPoint text;                    // top-left corner of the label
  std::string label;
};

// The font of the label.
TFont WeightLegendFont();

// The legend inside area, against its right edge (or its left), centred
// vertically, for a label of labelSize in the legend font: the label right
// of the bar, or under it where the area is too narrow for that. Not shown
// when the scale does not go beyond the bound or when area cannot hold it.
WeightLegendShape LayOutWeightLegend(const WeightScale& scale, const std::string& label, const TSize& labelSize,
                                     const TRect& area, bool bRightAligned);

// Lays out and draws the legend of scale in area (client coordinates) on dc,
// whose logical origin lies at origin of the client area (the scroll
// offset of a scrolled window); returns what was drawn.
WeightLegendShape DrawWeightLegend(TDC& dc, const WeightScale& scale, const TRect& area, bool bRightAligned,
                                   const TPoint& origin, const TColor& background, const TColor& textColor);
