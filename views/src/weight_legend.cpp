/*
 * Lays out and draws a small colour bar with a label, shown only when the scale reaches beyond its
 * bound and the area has room. The layout step works on numbers alone and returns a shape in the
 * area's coordinates. The drawing step measures the label, hands its size to the layout, and
 * paints the result shifted by an origin.
 */
#include "weight_legend.h"

#include <algorithm>

#include "weight_colors.h"

namespace {

constexpr int kBarWidth = 33;  // odd, so that the middle column is 0
constexpr int kBarHeight = 8;
constexpr int kGap = 4;      // between bar and label side by side
constexpr int kStackGap = 1;  // between bar and label under it
constexpr int kPadding = 2;  // around both

}  // namespace

TFont WeightLegendFont() { return TFont("Times New Roman", 15, 0, 0, 0, FW_NORMAL); }

WeightLegendShape LayOutWeightLegend(const WeightScale& scale, const std::string& label, const TSize& labelSize,
                                     const TRect& area, bool bRightAligned) {
  // The early returns hand back the shape as constructed; bShown is set only once both width and
  // height are known to fit.
  WeightLegendShape shape;
  if (!scale.BeyondBound()) return shape;
  // Bar and label side by side, or, where the area is too narrow for that,
  // the label under the bar.
  const int iTextHeight = static_cast<int>(labelSize.cy);
  bool bStacked = false;
  // With a label 60 wide this needs 2 + 33 + 4 + 60 + 2 = 101; stacked, the wider of bar and label
  // counts, so 2 + 60 + 2 = 64 is enough.
  int iWidth = kPadding + kBarWidth + kGap + labelSize.cx + kPadding;
  int iHeight = kPadding + std::max(kBarHeight, iTextHeight) + kPadding;
  if (area.Width() < iWidth) {
    bStacked = true;
    iWidth = kPadding + std::max(kBarWidth, static_cast<int>(labelSize.cx)) + kPadding;
    iHeight = kPadding + kBarHeight + kStackGap + iTextHeight + kPadding;
  }
  if (area.Width() < iWidth || area.Height() < iHeight) return shape;
  const int iLeft = bRightAligned ? area.right - iWidth : area.left;
  const int iTop = area.top + (area.Height() - iHeight) / 2;
  shape.bShown = true;
  shape.box = TRect(iLeft, iTop, iLeft + iWidth, iTop + iHeight);
  if (bStacked) {
    const int iBarLeft = bRightAligned ? shape.box.right - kPadding - kBarWidth : iLeft + kPadding;
    shape.bar = TRect(iBarLeft, iTop + kPadding, iBarLeft + kBarWidth, iTop + kPadding + kBarHeight);
    const int iTextLeft = bRightAligned ? shape.box.right - kPadding - labelSize.cx : iLeft + kPadding;
    shape.text = TPoint(iTextLeft, shape.bar.bottom + kStackGap);
  } else {
    // Bar and text are centred on the same line, so either may be the taller one.
    const int iMiddle = iTop + iHeight / 2;
    shape.bar = TRect(iLeft + kPadding, iMiddle - kBarHeight / 2, iLeft + kPadding + kBarWidth,
                      iMiddle - kBarHeight / 2 + kBarHeight);
    shape.text = TPoint(shape.bar.right + kGap, iMiddle - iTextHeight / 2);
  }
  // Column 0 gets the share -1, column 16 gets 0 and column 32 gets 1, so the bar runs from full
  // red through the middle to full green-blue.
  for (int x = 0; x < kBarWidth; ++x) shape.barColors.push_back(WeightToColor(-1.0 + 2.0 * x / (kBarWidth - 1)));
  shape.label = label;
  return shape;
}

WeightLegendShape DrawWeightLegend(TDC& dc, const WeightScale& scale, const TRect& area, bool bRightAligned,
                                   const TPoint& origin, const TColor& background, const TColor& textColor) {
  if (!scale.BeyondBound()) return WeightLegendShape();
  const std::string label = FullColourLabel(scale);
  // The font has to be selected before GetTextExtent, as the layout relies on the size of the
  // label as it will be drawn.
  dc.SelectObject(WeightLegendFont());
  WeightLegendShape shape = LayOutWeightLegend(scale, label, dc.GetTextExtent(label.c_str()), area, bRightAligned);
  if (shape.bShown) {
    // Only the painting is shifted; the returned shape stays without the origin.
    auto shifted = [&origin](TRect r) { return TRect(r.left + origin.x, r.top + origin.y, r.right + origin.x, r.bottom + origin.y); };
    dc.FillRect(shifted(shape.box), TBrush(background));
    for (int x = 0; x < static_cast<int>(shape.barColors.size()); ++x) {
      const TRect column(shape.bar.left + x, shape.bar.top, shape.bar.left + x + 1, shape.bar.bottom);
      dc.FillRect(shifted(column), TBrush(shape.barColors[x]));
    }
    dc.SetBkColor(background);
    dc.SetTextColor(textColor);
    dc.TextOut(shape.text.x + origin.x, shape.text.y + origin.y, label.c_str());
  }
  // Reached for a legend that didn't fit as well, since the font was selected before that was
  // known.
  dc.RestoreFont();
  return shape;
}
