// Device contexts: drawing onto a window's surface in the conventions of the
// original graphics interface, without antialiasing, so every picture is
// exact:
// - FillRect and FrameRect cover left <= x < right, top <= y < bottom;
//   FrameRect draws a one-pixel border inside that rectangle.
// - LineTo draws from the current position up to, not including, its end
//   point, which becomes the current position.
// - Ellipse fills the ellipse inscribed in its box (right and bottom
//   excluded) with the brush and outlines it inside the box with the pen.
// - TextOut draws with its top-left corner at (x, y); in the default opaque
//   mode the text's cell is first filled with the background colour.
// Coordinates are logical: device position = logical position - window origin
// (the paint DC of a scrolled window has its origin at the scroll position).
// On a high-density screen a device position covers several pixels of the
// window's surface; lines, ellipses and text are then drawn at the surface's
// resolution, so they come out finer, not enlarged.
// A device context keeps copies of the pen, brush and font selected into it.
#pragma once

#include <string>

#include "platform/color.h"
#include "platform/gdi_objects.h"
#include "platform/geometry.h"

struct TSurface;
class TWindow;

class TDC {
 public:
  virtual ~TDC() = default;
  TDC(const TDC&) = delete;
  TDC& operator=(const TDC&) = delete;

  // Each Set returns the previous value.
  TColor SetBkColor(TColor color);
  TColor GetBkColor() const { return mBkColor; }
  TColor SetTextColor(TColor color);
  TColor GetTextColor() const { return mTextColor; }
  // OPAQUE or TRANSPARENT.
  int SetBkMode(int mode);
  int GetBkMode() const { return mBkMode; }
  TPoint SetWindowOrg(const TPoint& origin);
  TPoint GetWindowOrg() const { return mOrigin; }

  void SelectObject(const TPen& pen) { mPen = pen; }
  void SelectObject(const TBrush& brush) { mBrush = brush; }
  void SelectObject(const TFont& font) { mFont = font; }
  // WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN, BLACK_PEN or NULL_PEN.
  void SelectStockObject(int index);
  // Back to the defaults: black 1-pixel pen, white brush, the system font.
  void RestorePen();
  void RestoreBrush();
  void RestoreFont();
  void RestoreObjects();

  void MoveTo(int x, int y) { mPosition = {x, y}; }
  void MoveTo(const TPoint& p) { mPosition = p; }
  TPoint GetCurrentPosition() const { return mPosition; }
  void LineTo(int x, int y);
  void LineTo(const TPoint& p) { LineTo(p.x, p.y); }
  // Lines through the points in order, each excluding its end point.
  void Polyline(const TPoint* points, int count);
  void Ellipse(int left, int top, int right, int bottom);
  void Ellipse(const TRect& r) { Ellipse(r.left, r.top, r.right, r.bottom); }
  void FillRect(const TRect& rect, const TBrush& brush);
  void FrameRect(const TRect& rect, const TBrush& brush);
  // count -1 draws up to the terminating null.
  void TextOut(int x, int y, const char* text, int count = -1);
  void TextOut(const TPoint& p, const char* text, int count = -1) {
    TextOut(p.x, p.y, text, count);
  }
  // Width of the text and height of the font's character cell.
  TSize GetTextExtent(const char* text, int count = -1) const;
  TColor GetPixel(int x, int y) const;
  void SetPixel(int x, int y, TColor color);

 protected:
  // A device context on surface (null: one that only measures), drawing
  // only inside clip (device coordinates).
  TDC(TSurface* surface, const TRect& clip);

 private:
  void Plot(int x, int y, TColor color);
  void Fill(TRect deviceRect, TColor color);

  TSurface* mSurface;
  TRect mClip;
  TPoint mOrigin;
  TPoint mPosition;
  TPen mPen{TColor(0, 0, 0)};
  TBrush mBrush{TColor(255, 255, 255)};
  TFont mFont{"MS Sans Serif", 16, 0, 0, 0, FW_BOLD};
  TColor mBkColor{255, 255, 255};
  TColor mTextColor{0, 0, 0};
  int mBkMode = OPAQUE;
};

// Draws on a window's client area outside of Paint; what it draws appears on
// screen at the next opportunity. On a window that is not created it only
// measures.
class TClientDC : public TDC {
 public:
  explicit TClientDC(TWindow& window);
  explicit TClientDC(TWindow* window);
  ~TClientDC() override;

 private:
  TWindow* mWindow;
};

// The device context the platform passes to Paint(), clipped to the area
// being repainted.
class TPaintDC : public TDC {
 public:
  TPaintDC(TWindow& window, const TRect& clip);
};

// Measures text on the screen, for windows that do not exist yet.
class TScreenDC : public TDC {
 public:
  TScreenDC();
};

// The free functions that WM_CTLCOLOR handlers call on the control's DC.
inline TColor SetBkColor(TDC* dc, TColor color) { return dc->SetBkColor(color); }
inline TColor SetTextColor(TDC* dc, TColor color) { return dc->SetTextColor(color); }
