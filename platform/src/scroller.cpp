/*
 * Keeps a window's scroll position, range and page size in scroll units, clamps moves to the range
 * and has the window update its scroll bars and repaint.
 */
#include "platform/scroller.h"

#include <algorithm>

#include "platform/window.h"

TScroller::TScroller(TWindow* window, int xUnit, int yUnit, long xRange, long yRange)
    : Window(window),
      XUnit(std::max(xUnit, 1)),
      YUnit(std::max(yUnit, 1)),
      XRange(std::max(xRange, 0L)),
      YRange(std::max(yRange, 0L)) {}

void TScroller::SetUnits(int xUnit, int yUnit) {
  XUnit = std::max(xUnit, 1);
  YUnit = std::max(yUnit, 1);
  SetPageSize();
}

void TScroller::SetPageSize() {
  if (!Window) return;
  TRect client = Window->GetClientRect();
  // Counts whole units, at least one: a client 105 pixels wide with XUnit 10 gives a page of 10.
  XPage = std::max(client.Width() / XUnit, 1);
  YPage = std::max(client.Height() / YUnit, 1);
}

void TScroller::SetRange(long xRange, long yRange) {
  XRange = std::max(xRange, 0L);
  YRange = std::max(yRange, 0L);
  long x = std::min(XPos, XRange);
  long y = std::min(YPos, YRange);
  // A smaller range can leave the position past its end. ScrollTo then also syncs the bars, hence
  // the early return.
  if (x != XPos || y != YPos) {
    ScrollTo(x, y);
    return;
  }
  if (Window) Window->SyncScrollBars();
}

void TScroller::ScrollTo(long x, long y) {
  x = std::clamp(x, 0L, XRange);
  y = std::clamp(y, 0L, YRange);
  bool moved = x != XPos || y != YPos;
  XPos = x;
  YPos = y;
  if (!Window) return;
  // The window blocks the bars' signals while syncing, so a scroll started by a bar does not come
  // back here.
  Window->SyncScrollBars();
  if (moved) Window->Invalidate(true);
}

bool TScroller::IsVisibleRect(long x, long y, int xExt, int yExt) const {
  return x + xExt >= XPos && y + yExt >= YPos && x < XPos + XPage && y < YPos + YPage;
}
