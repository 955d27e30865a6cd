#include "family_tree_window.h"

#include <algorithm>
#include <cstdio>

#include "platform/dc.h"

void GetFamilyTreeTitle(char* pTitle, const Chromosome* pChromosome) {
  char pName[64];
  pChromosome->GetName(pName);
  std::snprintf(pTitle, 200, "Family Tree - %s", pName);
}

std::vector<std::string> GoneTreeText(const char* pName, TTreeGone gone) {
  const std::string first = std::string(pName) + " is no longer saved:";
  if (gone == TTreeGone::RESET) return {first, "the run was reset."};
  return {first, "the run dropped its generation", "to stay within its memory budget."};
}

std::string GoneTreeCaption(const char* pName) { return std::string("Family Tree - ") + pName + " (no longer saved)"; }

std::vector<TPoint> CentredTextLines(const TRect& rClient, const std::vector<TSize>& extents) {
  int iHeight = 0;
  for (const TSize& extent : extents) iHeight += extent.cy;
  std::vector<TPoint> origins;
  int y = rClient.top + (rClient.Height() - iHeight) / 2;
  for (const TSize& extent : extents) {
    origins.push_back({rClient.left + (rClient.Width() - extent.cx) / 2, y});
    y += extent.cy;
  }
  return origins;
}

const Chromosome* TFamilyTreeLayout::Find(int64_t iGeneration, int32_t iIndex) {
  if (iGeneration < 0) return nullptr;
  if (iGeneration < miOldestGeneration) miOldestGeneration = iGeneration;
  return mpRows->FindChromosome(iGeneration, iIndex);
}

const Chromosome* TFamilyTreeLayout::Resolve(const Chromosome* c) {
  // Iterative: a run with one parent collapses through every generation.
  std::vector<const Chromosome*> chain;
  const Chromosome* pResult = c;
  while (pResult != nullptr) {
    auto it = mResolved.find(pResult);
    if (it != mResolved.end()) {
      pResult = it->second;
      break;
    }
    if (pResult->miGeneration <= 0 || pResult->miWeightParent2 != -1) break;
    chain.push_back(pResult);
    pResult = Find(pResult->miGeneration - 1, pResult->miWeightParent1);
  }
  for (const Chromosome* pLink : chain) mResolved[pLink] = pResult;
  return pResult;
}

TFamilyTreeLayout::THeight TFamilyTreeLayout::Height(const Chromosome* c, int32_t iCap) {
  const auto key = std::make_pair(c, iCap);
  auto it = mHeights.find(key);
  if (it != mHeights.end()) return it->second;
  const Chromosome* pParents[2] = {Find(c->miGeneration - 1, c->miWeightParent1),
                                   Find(c->miGeneration - 1, c->miWeightParent2)};
  // Without a drawn parent the top is c itself, with a line for each
  // parent found even when that parent's slot stays empty.
  THeight result{0, pParents[0] != nullptr || pParents[1] != nullptr};
  bool bParentDrawn = false;
  if (iCap > 0)
    for (const Chromosome* pParent : pParents) {
      const Chromosome* pStand = pParent != nullptr ? Resolve(pParent) : nullptr;
      if (pStand == nullptr) continue;
      const THeight above = Height(pStand, iCap - 1);
      if (!bParentDrawn || above.iHeight + 1 > result.iHeight)
        result = {above.iHeight + 1, above.bLineAtTop};
      else if (above.iHeight + 1 == result.iHeight)
        result.bLineAtTop = result.bLineAtTop || above.bLineAtTop;
      bParentDrawn = true;
    }
  mHeights.emplace(key, result);
  return result;
}

void TFamilyTreeLayout::Walk(const Chromosome* c, int32_t x, int32_t y, int32_t iWidth, int32_t iDrawDepth,
                             int32_t iCurDepth) {
  if (iCurDepth > iDrawDepth) return;
  // 1. Single-parent collapse: the parent takes the child's place.
  c = Resolve(c);
  if (c == nullptr) return;
  // 2. Under 4 pixels of span every ancestor stands at x: all that shows at
  // the layer is one content-free frame and one vertical line, each there
  // when some ancestor puts it there.
  const int32_t k = iDrawDepth - iCurDepth;
  if (k > 0 && iWidth < 4) {
    const THeight height = Height(c, k + 1);
    if (height.iHeight >= k) mItems.push_back({false, x, y, 0, 0, miLayerPixels, c});
    if (height.iHeight > k || (height.iHeight == k && height.bLineAtTop))
      mItems.push_back({true, x, y - 1, x, y - 20, 0, nullptr});
    return;
  }
  const Chromosome* pParent1 = Find(c->miGeneration - 1, c->miWeightParent1);
  const Chromosome* pParent2 = Find(c->miGeneration - 1, c->miWeightParent2);
  const bool bDrawing = k == 0;
  if (bDrawing) mItems.push_back({false, x, y, 0, 0, miLayerPixels, c});
  // 3. The parent with the smaller weight-parent index stands on the left.
  const Chromosome* pLeft = pParent1;
  const Chromosome* pRight = pParent2;
  if (pParent1 == nullptr || (pParent2 != nullptr && c->miWeightParent1 >= c->miWeightParent2)) {
    pLeft = pParent2;
    pRight = pParent1;
  }
  const int32_t iQuarter = iWidth / 4;
  if (pLeft != nullptr) {
    if (bDrawing)
      mItems.push_back({true, x, y - 1, x - iQuarter, y - 20, 0, nullptr});
    else
      Walk(pLeft, x - iQuarter, y, iWidth / 2, iDrawDepth, iCurDepth + 1);
  }
  if (pRight != nullptr) {
    if (bDrawing)
      mItems.push_back({true, x, y - 1, x + iQuarter, y - 20, 0, nullptr});
    else
      Walk(pRight, x + iQuarter, y, iWidth / 2, iDrawDepth, iCurDepth + 1);
  }
}

void TFamilyTreeLayout::LayOut(const Chromosome* pRoot, const TRect& rDraw, TMatrixView& rMatrix,
                               const TGenerationRows& rRows) {
  mItems.clear();
  mResolved.clear();
  mHeights.clear();
  mpRows = &rRows;
  miOldestGeneration = INT32_MAX;
  const int32_t x0 = rDraw.left + (rDraw.right - rDraw.left) / 2;
  const int32_t iWidth = rDraw.right - rDraw.left + 1;
  int32_t iYCursor = rDraw.bottom;
  for (int32_t iDepth = 0;; iDepth++) {
    // a. Stop once the previous layer lies wholly above the top.
    if (iYCursor + rMatrix.GetHeight() + 1 < rDraw.top) break;
    // b. Shrink until the layer's 2^depth nodes fit (the power saturates).
    const int64_t lNodes = iDepth >= 31 ? INT32_MAX : int64_t{1} << iDepth;
    while (iWidth < lNodes * rMatrix.GetWidth() && rMatrix.GetPixelsPerSquare() > 0)
      rMatrix.SetPixelsPerSquare(rMatrix.GetPixelsPerSquare() - 1);
    // c. The layer's top: 21 pixels and the frame above the last.
    iYCursor = iDepth == 0 ? rDraw.bottom - rMatrix.GetHeight() + 1 : iYCursor - (rMatrix.GetHeight() + 21);
    miLayerPixels = rMatrix.GetPixelsPerSquare();
    Walk(pRoot, x0, iYCursor, iWidth, iDepth, 0);
  }
  rMatrix.SetPixelsPerSquare(4);
}

TFamilyTreeWindow::TFamilyTreeWindow(TWindow* pParent, const char* pTitle, TGeneration* pGenerationList,
                                     Chromosome* pSelectedNetwork, Network* pNetwork, double dMaxWeight,
                                     Parameter* pParam, EvolutionRun* pRun)
    : THeredityWindow(pParent, pTitle, pGenerationList, pNetwork, dMaxWeight, pParam, pRun),
      mpSelectedNetwork(pSelectedNetwork),
      miSelectedGeneration(pSelectedNetwork->miGeneration),
      miSelectedIndex(pSelectedNetwork->miIndex) {
  Attr.Style |= WS_VISIBLE | WS_OVERLAPPEDWINDOW;
  Attr.X = pParent != nullptr ? pParent->Attr.X + 478 : 475;
  Attr.Y = pParent != nullptr ? pParent->Attr.Y + 225 : 200;
  Attr.W = 275;
  Attr.H = 325;
  pSelectedNetwork->GetName(mpSelectedName);
}

void TFamilyTreeWindow::HistorySynced(const TRowsChange& change) {
  if (mpSelectedNetwork == nullptr) return;
  if (change.bRebuilt) {
    mGone = TTreeGone::RESET;
  } else if (change.iRemovedRows > 0 &&
             mRows.FindChromosome(miSelectedGeneration, miSelectedIndex) != mpSelectedNetwork) {
    mGone = TTreeGone::TRIMMED;
  } else {
    return;
  }
  mpSelectedNetwork = nullptr;
  mbGoneUnpainted = true;
  SetCaption(GoneTreeCaption(mpSelectedName).c_str());
  // While it had a tree the window could be as small as its user liked;
  // the text needs this much.
  SetMinClientSize(kMinClientWidth, kMinClientHeight);
}

void TFamilyTreeWindow::RefreshFromIdle() {
  const TRowsChange change = SyncHistory();
  // New generations do not change an ancestry; a trim changes it only when
  // it reached a generation the last paint read, or took the chromosome.
  if (change.bRebuilt || mbGoneUnpainted ||
      (change.iRemovedRows > 0 && change.iNewestRemovedGeneration >= mLayout.miOldestGeneration))
    Invalidate(true);
}

Chromosome* TFamilyTreeWindow::FindNetwork(int64_t iGeneration, int32_t iIndex) {
  if (iGeneration < 0) return nullptr;
  return mRows.FindChromosome(iGeneration, iIndex);
}

void TFamilyTreeWindow::Paint(TDC& dc, bool erase, TRect&) {
  NotePaint();
  SyncHistory();
  mLegend = WeightLegendShape();
  if (mpSelectedNetwork == nullptr) {
    // The tree went during this paint's sync: what the last paint drew
    // is still there.
    if (mbGoneUnpainted && !erase) dc.FillRect(GetClientRect(), TESWindow::mBackgroundFillBrush);
    mbGoneUnpainted = false;
    if (mGone != TTreeGone::NOT_GONE) DrawGoneText(dc);
    return;
  }
  TRect draw = GetClientRect();
  draw = TRect(draw.left + 10, draw.top + 10, draw.right - 10, draw.bottom - 10);
  if (draw.bottom < draw.top || draw.right < draw.left) return;
  DrawTree(dc, draw);
}

void TFamilyTreeWindow::DrawGoneText(TDC& dc) {
  dc.SelectObject(TFont("Times New Roman", 15, 0, 0, 0, FW_NORMAL));
  dc.SetBkColor(TESWindow::mBackgroundColor);
  dc.SetTextColor(TESWindow::mTextColor);
  const std::vector<std::string> lines = GoneTreeText(mpSelectedName, mGone);
  std::vector<TSize> extents;
  for (const std::string& line : lines) extents.push_back(dc.GetTextExtent(line.c_str()));
  const std::vector<TPoint> origins = CentredTextLines(GetClientRect(), extents);
  for (std::size_t i = 0; i < lines.size(); i++) dc.TextOut(origins[i], lines[i].c_str());
  dc.RestoreFont();
}

int TFamilyTreeWindow::DrawTree(TDC& dc, TRect& DrawRect) {
  mLayout.LayOut(mpSelectedNetwork, DrawRect, mMatrix, mRows);
  // The colour scale follows the individuals the tree shows with content.
  double dLargest = 0.0;
  for (const TTreeItem& item : mLayout.mItems)
    if (!item.bLine && item.iPixelsPerSquare > 0) dLargest = std::max(dLargest, mMatrix.LargestWeight(item.pChromosome));
  mMatrix.SetScale(ScaleFor(dLargest));
  const TBrush frameBrush(mBoxColor);
  dc.SelectObject(TPen(mParentHighlightColor));
  TRect rootFrame;
  for (const TTreeItem& item : mLayout.mItems) {
    if (item.bLine) {
      dc.MoveTo(item.x, item.y);
      dc.LineTo(item.x2, item.y2);
      continue;
    }
    if (mMatrix.GetPixelsPerSquare() != item.iPixelsPerSquare) mMatrix.SetPixelsPerSquare(item.iPixelsPerSquare);
    const int32_t W = mMatrix.GetWidth();
    const int32_t H = mMatrix.GetHeight();
    const TRect frame(item.x - W / 2 - 1, item.y, item.x + W / 2 + 1, item.y + H + 1);
    // The layout places the root (or its stand-in) first.
    if (&item == &mLayout.mItems.front()) rootFrame = frame;
    dc.FrameRect(frame, frameBrush);
    mMatrix.Paint(dc, item.x - W / 2, item.y + 1, item.pChromosome);
  }
  // The legend stands left of the chromosome at the bottom, where the tree
  // draws nothing else.
  const TRect client = GetClientRect();
  const TRect legendArea(client.left + 2, rootFrame.top, rootFrame.left - 2, client.bottom - 2);
  mLegend = DrawWeightLegend(dc, mMatrix.Scale(), legendArea, false, TPoint(0, 0), TESWindow::mBackgroundColor,
                             mBoxColor);
  // Every paint leaves the thumbnails at 4 pixels per square, whatever the
  // zoom: a zoom command sets the bottom layer's size for one paint only.
  mMatrix.SetPixelsPerSquare(4);
  return 0;
}

void TFamilyTreeWindow::EvSize(unsigned sizeType, TSize& size) {
  TWindow::EvSize(sizeType, size);
  if (sizeType != SIZE_MINIMIZED) Invalidate(true);
}

const TResponseTable& TFamilyTreeWindow::ResponseTable() {
  static const TResponseTable table(&THeredityWindow::ResponseTable, {OnSize<&TFamilyTreeWindow::EvSize>()});
  return table;
}
