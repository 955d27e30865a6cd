#include "generation_window.h"

#include <algorithm>
#include <cstdio>

#include "platform/dc.h"
#include "platform/scroller.h"

TColor TGenerationWindow::mLabelColor(255, 255, 255);

namespace {

// The legend's height in its font, with a pixel to spare.
constexpr int kLegendStripHeight = 22;

}  // namespace

bool GenerationDrawRect(const TRect& rClient, TRect& rDraw) {
  rDraw = TRect(rClient.left + 30, rClient.top + 10, rClient.right - 10, rClient.bottom - 45);
  return rDraw.bottom >= rDraw.top && rDraw.right >= rDraw.left;
}

THitLayout GenerationLayout(const TRect& rDraw, int32_t iWidth, int32_t iHeight) {
  return THitLayout{true, rDraw.left, rDraw.top, iWidth + 1, iHeight + 12};
}

int32_t GenerationScrollRange(const THitLayout& rLayout, int32_t iRows, const TRect& rDraw) {
  const int64_t lReach = static_cast<int64_t>(iRows) * rLayout.iPitchY - (rDraw.bottom - rDraw.top + 1);
  return static_cast<int32_t>(std::clamp<int64_t>(lReach, 0, INT32_MAX));
}

void GenerationRowsNear(const THitLayout& rLayout, int32_t iHeight, int32_t iRows, long lPageTop, long lPageHeight,
                        int32_t& rFirst, int32_t& rEnd) {
  // Row r covers iTop + r * pitch ... + iHeight + 1; one row of slack on
  // each side keeps the scroller's own test the one that decides.
  const long lFirst = (lPageTop - rLayout.iTop - iHeight - 1) / rLayout.iPitchY - 1;
  const long lEnd = (lPageTop + lPageHeight - rLayout.iTop) / rLayout.iPitchY + 2;
  rFirst = static_cast<int32_t>(std::clamp<long>(lFirst, 0, iRows));
  rEnd = static_cast<int32_t>(std::clamp<long>(lEnd, rFirst, iRows));
}

TGenerationWindow::TGenerationWindow(TWindow* pParent, const char* pTitle, TGeneration* pGenerationList,
                                     Network* pNetwork, double dMaxWeight, Parameter* pParam, EvolutionRun* pRun)
    : THeredityWindow(pParent, pTitle, pGenerationList, pNetwork, dMaxWeight, pParam, pRun), miMaxTreeDepth(6) {
  Attr.Style |= WS_VISIBLE | WS_OVERLAPPEDWINDOW | WS_VSCROLL;
  Attr.X = pParent != nullptr ? pParent->Attr.X + 53 : 50;
  Attr.Y = pParent != nullptr ? pParent->Attr.Y + 225 : 200;
  Attr.W = 400;
  Attr.H = 275;
  Scroller = new TScroller(this, 1, 1, 100, 100);
}

void TGenerationWindow::Paint(TDC& dc, bool, TRect& rect) {
  NotePaint();
  TRect draw;
  if (!GenerationDrawRect(GetClientRect(), draw)) return;
  SyncHistory();
  const TBrush frameBrush(mBoxColor);
  dc.SelectObject(TFont("Times New Roman", 15, 0, 0, 0, FW_NORMAL));
  dc.SetBkColor(TESWindow::mBackgroundColor);
  dc.SetTextColor(mLabelColor);
  // The labels stand in the margin left of the thumbnails. A long run's
  // numbers are wider than that margin: the thumbnails then start after the
  // widest label, the newest row's, so that none covers a label.
  const int iLabelX = draw.left - 23;
  if (mRows.RowCount() > 0) {
    char pWidest[24];
    std::snprintf(pWidest, sizeof pWidest, "%lld", static_cast<long long>(mRows.Row(mRows.RowCount() - 1).iGeneration));
    draw.left = std::max(draw.left, iLabelX + dc.GetTextExtent(pWidest).cx + 2);
  }

  const int32_t W = mMatrix.GetWidth();
  const int32_t H = mMatrix.GetHeight();
  const TPoint offset = ScrollOffset();
  const TRect client = GetClientRect();
  // A repaint for new rows does not erase: when the margin moved, the old
  // frames would stay inside the thumbnails drawn beside them. A paint of
  // part of the window cannot reach the rest, which is painted anew next.
  if (mHitLayout.bValid && mHitLayout.iLeft != draw.left) {
    const TRect visible = client.OffsetBy(offset.x, offset.y);
    dc.FillRect(visible, TESWindow::mBackgroundFillBrush);
    if (rect.left > visible.left || rect.top > visible.top || rect.right < visible.right ||
        rect.bottom < visible.bottom)
      Invalidate(true);
  }
  mHitLayout = GenerationLayout(draw, W, H);
  miNetworkRects = mRows.EntryCount();

  int32_t iFirst = 0;
  int32_t iEnd = 0;
  GenerationRowsNear(mHitLayout, H, mRows.RowCount(), Scroller->YPos * Scroller->YUnit,
                     static_cast<long>(Scroller->YPage) * Scroller->YUnit, iFirst, iEnd);
  auto rowShown = [&](int32_t r) {
    const int32_t iYCursor = draw.top + r * mHitLayout.iPitchY;
    return Scroller->IsVisibleRect(draw.left / Scroller->XUnit, iYCursor / Scroller->YUnit, (W + 1) / Scroller->XUnit,
                                   (H + 1) / Scroller->YUnit);
  };
  // The colour scale follows the thumbnails in view only, so that a paint
  // costs what it shows, however long the history.
  double dLargest = 0.0;
  int32_t iRowsRight = draw.left;
  for (int32_t r = iFirst; r < iEnd; r++) {
    if (!rowShown(r)) continue;
    const TGenerationRow rRow = mRows.Row(r);
    int32_t iXCursor = draw.left;
    for (int n = 0; n < rRow.pRecord->iSurvivors && iXCursor - offset.x < client.right; n++, iXCursor += W + 1)
      dLargest = std::max(dLargest, mMatrix.LargestWeight(&rRow.pRecord->pSurvivors[n]));
    iRowsRight = std::max(iRowsRight, iXCursor);
  }
  mMatrix.SetScale(ScaleFor(dLargest));
  // The last legend goes first: this one may be narrower, or not drawn.
  if (mLegend.bShown)
    dc.FillRect(TRect(mLegend.box.left + offset.x, mLegend.box.top + offset.y, mLegend.box.right + offset.x,
                      mLegend.box.bottom + offset.y),
                TBrush(TESWindow::mBackgroundColor));
  for (int32_t r = iFirst; r < iEnd; r++) {
    const int32_t iYCursor = draw.top + r * mHitLayout.iPitchY;
    if (!rowShown(r)) continue;
    const TGenerationRow rRow = mRows.Row(r);
    if (rRow.iGeneration >= 0) {
      char pLabel[24];
      std::snprintf(pLabel, sizeof pLabel, "%lld", static_cast<long long>(rRow.iGeneration));
      const TSize extent = dc.GetTextExtent(pLabel);
      dc.TextOut(iLabelX, iYCursor + (H - extent.cy) / 2, pLabel);
    }
    int32_t iXCursor = draw.left;
    for (int n = 0; n < rRow.pRecord->iSurvivors && iXCursor - offset.x < client.right; n++) {
      dc.FrameRect(TRect(iXCursor, iYCursor, iXCursor + W + 1, iYCursor + H + 1), frameBrush);
      mMatrix.Paint(dc, iXCursor, iYCursor, &rRow.pRecord->pSurvivors[n]);
      iXCursor += W + 1;
    }
  }
  dc.RestoreFont();
  // The legend stands in the bottom corner right of the rows, where nothing
  // else is drawn; where the rows leave no room for it, in a strip along the
  // bottom that covers the rows' ends like a status line (drawn last, over
  // the lineage marks). The scroll range grows by the strip, so the last row
  // can still be seen whole above it.
  const TRect corner(iRowsRight - offset.x + 2, client.bottom - 45, client.right - 2, client.bottom - 2);
  mLegend = DrawWeightLegend(dc, mMatrix.Scale(), corner, true, offset, TESWindow::mBackgroundColor, mLabelColor);
  mLegendStrip = TRect();
  if (!mLegend.bShown && mMatrix.Scale().BeyondBound())
    mLegendStrip = TRect(0, client.bottom - kLegendStripHeight, client.right, client.bottom);

  if (miSelectedNetwork != -1) {
    DrawHighlight(miSelectedNetwork, mSelectedHighlightColor);
    DrawParentLinks(miSelectedNetwork, false, 0);
  }
  if (!mLegendStrip.IsEmpty()) DrawLegendStrip(dc, offset);
  Scroller->SetRange(100, GenerationScrollRange(mHitLayout, mRows.RowCount(), draw) + mLegendStrip.Height());
}

void TGenerationWindow::DrawLegendStrip(TDC& dc, const TPoint& origin) {
  const TRect& strip = mLegendStrip;
  dc.FillRect(TRect(strip.left + origin.x, strip.top + origin.y, strip.right + origin.x, strip.bottom + origin.y),
              TBrush(TESWindow::mBackgroundColor));
  const TRect area(strip.left, strip.top, strip.right - 2, strip.bottom);
  mLegend = DrawWeightLegend(dc, mMatrix.Scale(), area, true, origin, TESWindow::mBackgroundColor, mLabelColor);
}

void TGenerationWindow::Select(int32_t iNetwork) {
  if (miSelectedNetwork != -1) {
    DrawHighlight(miSelectedNetwork, mBoxColor);
    DrawParentLinks(miSelectedNetwork, true, 0);
  }
  miSelectedNetwork = iNetwork;
  if (iNetwork != -1) {
    DrawHighlight(iNetwork, mSelectedHighlightColor);
    DrawParentLinks(iNetwork, false, 0);
  }
  if (!mLegendStrip.IsEmpty()) {
    TClientDC dc(*this);
    DrawLegendStrip(dc, TPoint(0, 0));
  }
}

void TGenerationWindow::EvLButtonDown(unsigned, TPoint& point) {
  Refresh();
  if (mLegendStrip.Contains(point)) return;
  const int32_t i = FindNetworkRect(point);
  if (i == -1) return;
  Select(i == miSelectedNetwork ? -1 : i);
}

void TGenerationWindow::EvLButtonDblClk(unsigned, TPoint& point) {
  Refresh();
  if (mLegendStrip.Contains(point)) return;
  const int32_t i = FindNetworkRect(point);
  if (i == -1) return;
  DrawHighlight(i, mSelectedHighlightColor);
  DrawParentLinks(i, false, 0);
  miSelectedNetwork = i;
  CmEditNetwork();
}

void TGenerationWindow::DrawParentLinks(int32_t iNetwork, bool bErase, int iDepth) {
  if (iNetwork == -1 || iDepth >= miMaxTreeDepth) return;
  const TNetworkRect child = NetworkRect(iNetwork);
  const Chromosome& c = *child.pChromosome;
  if (c.miGeneration == 0) return;
  const int32_t p1 = FindNetworkRect(c.miGeneration - 1, c.miWeightParent1);
  const int32_t p2 = FindNetworkRect(c.miGeneration - 1, c.miWeightParent2);

  const TPoint offset = ScrollOffset();
  const int32_t W = mMatrix.GetWidth();
  const int32_t H = mMatrix.GetHeight();
  const TPen greenPen(mParentHighlightColor);
  const TPen whitePen(mBoxColor);
  const TPen backgroundPen(TESWindow::mBackgroundColor);
  const TPoint childAnchor(child.x - offset.x + W / 2 - 1, child.y - offset.y - 2);
  auto link = [&](int32_t iParent, const TPen& pen) {
    const TNetworkRect parent = NetworkRect(iParent);
    TClientDC dc(*this);
    dc.SelectObject(bErase ? backgroundPen : pen);
    dc.MoveTo(childAnchor);
    dc.LineTo(parent.x - offset.x + W / 2 - 1, parent.y - offset.y + H + 1);
    DrawHighlight(iParent, bErase ? mBoxColor : mParentHighlightColor);
  };
  if (p1 != -1) link(p1, c.miWeightParent2 != -1 ? greenPen : whitePen);
  if (p2 != -1) link(p2, greenPen);
  DrawParentLinks(p1, bErase, iDepth + 1);
  DrawParentLinks(p2, bErase, iDepth + 1);
}

void TGenerationWindow::EvSize(unsigned sizeType, TSize& size) {
  TWindow::EvSize(sizeType, size);
  if (sizeType != SIZE_MINIMIZED) Invalidate(false);
}

const TResponseTable& TGenerationWindow::ResponseTable() {
  static const TResponseTable table(&THeredityWindow::ResponseTable,
                                    {
                                        OnSize<&TGenerationWindow::EvSize>(),
                                        OnLButtonDown<&TGenerationWindow::EvLButtonDown>(),
                                        OnLButtonDblClk<&TGenerationWindow::EvLButtonDblClk>(),
                                    });
  return table;
}
