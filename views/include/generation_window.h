// TGenerationWindow: the lineage of the run. Every saved generation is a row
// of weight-matrix thumbnails, one per survivor, the oldest generation at the
// top, labelled with its generation number. A click selects a thumbnail (a
// second click deselects it) and traces its weight ancestry up to six
// generations back: lines up to its weight parents (green for two parents,
// white for one), green frames on the ancestors. A double-click opens the
// network editor on it. Scrolls vertically.
//
// Paint draws only the rows that the scroll position shows, so its cost does
// not grow with the history; the geometry comes from the functions below.
#pragma once

#include <cstdint>

#include "heredity_window.h"

// The area the rows are drawn in: the client rectangle less 30 pixels on the
// left, 10 at the top and right and 45 at the bottom. False when nothing is
// left of it.
bool GenerationDrawRect(const TRect& rClient, TRect& rDraw);

// Where a paint places the rows: thumbnails W + 1 apart, rows H + 12 apart,
// starting at the drawing area's top-left corner.
THitLayout GenerationLayout(const TRect& rDraw, int32_t iWidth, int32_t iHeight);

// The vertical scroll range for iRows rows: how far the rows reach below the
// drawing area, 0 when they fit.
int32_t GenerationScrollRange(const THitLayout& rLayout, int32_t iRows, const TRect& rDraw);

// The rows a page of the scroller can show, first and one past the last, for
// rows whose frames are iHeight + 1 tall; the paint tests each against the
// scroller.
void GenerationRowsNear(const THitLayout& rLayout, int32_t iHeight, int32_t iRows, long lPageTop, long lPageHeight,
                        int32_t& rFirst, int32_t& rEnd);

class TGenerationWindow : public THeredityWindow {
 public:
  TGenerationWindow(TWindow* pParent, const char* pTitle, TGeneration* pGenerationList, Network* pNetwork,
                    double dMaxWeight, Parameter* pParam, EvolutionRun* pRun = nullptr);

  void Paint(TDC& dc, bool erase, TRect& rect) override;
  void EvLButtonDown(unsigned modKeys, TPoint& point);
  void EvLButtonDblClk(unsigned modKeys, TPoint& point);
  void DrawParentLinks(int32_t iNetwork, bool bErase, int iDepth);
  void EvSize(unsigned sizeType, TSize& size);

  static const TResponseTable& ResponseTable();
  const TResponseTable& GetResponseTable() const override { return ResponseTable(); }

  int16_t miMaxTreeDepth;

  static TColor mLabelColor;

 private:
  // Moves the selection to iNetwork (-1: none), erasing the old marks.
  void Select(int32_t iNetwork);
  // Fills the legend strip along the bottom of the client area and draws
  // the legend in it, on dc whose origin lies at origin of the client area.
  void DrawLegendStrip(TDC& dc, const TPoint& origin);

  // Where the rows leave no room for the legend beside them, the strip that
  // holds it (client coordinates); empty otherwise.
  TRect mLegendStrip;
};
