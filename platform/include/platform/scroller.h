// TScroller: scrolls a window's client area in units of XUnit x YUnit pixels.
// Positions run from 0 to the ranges; the page is the client area measured in
// units. While a window has a scroller, its paint DC has its origin at the
// scroll position (XPos * XUnit, YPos * YUnit), so Paint draws in unscrolled
// coordinates; client DCs are not shifted. A change of position repaints the
// whole client area with erasing. The window's WS_VSCROLL and WS_HSCROLL
// styles show scroll bars that drive the scroller.
#pragma once

class TWindow;

class TScroller {
 public:
  TScroller(TWindow* window, int xUnit, int yUnit, long xRange, long yRange);

  TWindow* Window;
  int XUnit;
  int YUnit;
  long XRange;
  long YRange;
  long XPos = 0;
  long YPos = 0;
  int XPage = 1;
  int YPage = 1;

  void SetUnits(int xUnit, int yUnit);
  // Negative ranges count as 0; a position beyond a new range moves back to it.
  void SetRange(long xRange, long yRange);
  // Scrolls to the position, clamped into 0 ... range.
  void ScrollTo(long x, long y);
  // Recomputes the page from the window's client size.
  void SetPageSize();
  // True when the rectangle (in units) overlaps the visible page.
  bool IsVisibleRect(long x, long y, int xExt, int yExt) const;
};
