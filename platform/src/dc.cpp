#include "platform/dc.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTextLayout>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "font_map.h"
#include "platform/window.h"
#include "text_codec.h"
#include "window_impl.h"

namespace {

QString ToQString(const char* text, int count) {
  if (!text) return {};
  int n = count < 0 ? static_cast<int>(std::strlen(text)) : count;
  return ToQt(text, n);
}

TRect Intersect(const TRect& a, const TRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

}  // namespace

TDC::TDC(TSurface* surface, const TRect& clip) : mSurface(surface), mClip(clip) {
  if (!mSurface) return;
  mClip = Intersect(mClip, TRect(0, 0, mSurface->Width(), mSurface->Height()));
  mScale = mSurface->scale;
  mSurfaceClip = TRect(mClip.left * mScale, mClip.top * mScale, mClip.right * mScale,
                       mClip.bottom * mScale);
}

TColor TDC::SetBkColor(TColor color) {
  TColor old = mBkColor;
  mBkColor = color;
  return old;
}

TColor TDC::SetTextColor(TColor color) {
  TColor old = mTextColor;
  mTextColor = color;
  return old;
}

int TDC::SetBkMode(int mode) {
  int old = mBkMode;
  mBkMode = mode;
  return old;
}

TPoint TDC::SetWindowOrg(const TPoint& origin) {
  TPoint old = mOrigin;
  mOrigin = origin;
  return old;
}

void TDC::SelectStockObject(int index) {
  switch (index) {
    case WHITE_BRUSH:
      mBrush = TBrush(TColor(255, 255, 255));
      break;
    case BLACK_BRUSH:
      mBrush = TBrush(TColor(0, 0, 0));
      break;
    case NULL_BRUSH:
      mBrush = TBrush::Hollow();
      break;
    case WHITE_PEN:
      mPen = TPen(TColor(255, 255, 255));
      break;
    case BLACK_PEN:
      mPen = TPen(TColor(0, 0, 0));
      break;
    case NULL_PEN:
      mPen = TPen(TColor(0, 0, 0), 1, PS_NULL);
      break;
    default:
      break;
  }
}

void TDC::RestorePen() { mPen = TPen(TColor(0, 0, 0)); }
void TDC::RestoreBrush() { mBrush = TBrush(TColor(255, 255, 255)); }
void TDC::RestoreFont() { mFont = TFont("MS Sans Serif", 16, 0, 0, 0, FW_BOLD); }

void TDC::RestoreObjects() {
  RestorePen();
  RestoreBrush();
  RestoreFont();
}

// Every drawing call below works in the surface's own pixels: logical
// coordinates times the surface's scale.

void TDC::Plot(int x, int y, TColor color) {
  if (!mSurface || !mClip.Contains({x, y})) return;
  Fill({x, y, x + 1, y + 1}, color);
}

void TDC::Fill(TRect r, TColor color) {
  if (!mSurface) return;
  r = Intersect(r, mClip);
  if (r.IsEmpty()) return;
  const int scale = mScale;
  const QRgb value = qRgb(color.Red(), color.Green(), color.Blue());
  for (int y = r.top * scale; y < r.bottom * scale; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(mSurface->image.scanLine(y));
    std::fill(line + r.left * scale, line + r.right * scale, value);
  }
}

void TDC::LineTo(int x, int y) {
  const TPoint from = mPosition;
  mPosition = {x, y};
  if (mPen.GetStyle() == PS_NULL || !mSurface) return;
  // Bresenham from the current position between the centres of the logical
  // end pixels, in surface pixels; the end point itself is not drawn. At
  // scale 1 these are the logical pixels themselves.
  const int scale = mScale;
  const int centre = scale / 2;
  int x0 = (from.x - mOrigin.x) * scale + centre;
  int y0 = (from.y - mOrigin.y) * scale + centre;
  int x1 = (x - mOrigin.x) * scale + centre;
  int y1 = (y - mOrigin.y) * scale + centre;
  // Views draw thousands of lines per paint: the surface's rows are looked
  // up once per line, not once per pixel.
  const QRgb value = qRgb(mPen.GetColor().Red(), mPen.GetColor().Green(), mPen.GetColor().Blue());
  uchar* const bits = mSurface->image.bits();
  const qsizetype stride = mSurface->image.bytesPerLine();
  // A pen wider than one pixel stamps a square of its width around each
  // point: logical pixels -(w / 2) to w - w / 2 - 1 of it.
  const int w = mPen.GetWidth() * scale;
  const int first = -(mPen.GetWidth() / 2) * scale - centre;
  const TRect& clip = mSurfaceClip;
  auto stamp = [&](int cx, int cy) {
    // Most lines are one pixel wide: one test and one store.
    if (w == 1) {
      if (cx >= clip.left && cx < clip.right && cy >= clip.top && cy < clip.bottom)
        reinterpret_cast<QRgb*>(bits + cy * stride)[cx] = value;
      return;
    }
    const int left = std::max(cx + first, clip.left);
    const int right = std::min(cx + first + w, clip.right);
    const int top = std::max(cy + first, clip.top);
    const int bottom = std::min(cy + first + w, clip.bottom);
    for (int py = top; py < bottom; ++py) {
      QRgb* line = reinterpret_cast<QRgb*>(bits + py * stride);
      for (int px = left; px < right; ++px) line[px] = value;
    }
  };
  int dx = std::abs(x1 - x0);
  int dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1;
  int sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  // Each step moves one pixel along the major axis, so the end is
  // max(dx, -dy) steps away; the line stops as it enters the end point's
  // logical pixel, scale - 1 steps before that.
  for (int steps = std::max(dx, -dy) - (scale - 1); steps > 0; --steps) {
    stamp(x0, y0);
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void TDC::Polyline(const TPoint* points, int count) {
  if (count < 1) return;
  MoveTo(points[0]);
  for (int i = 1; i < count; ++i) LineTo(points[i]);
}

void TDC::Ellipse(int left, int top, int right, int bottom) {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  if (right - left <= 0 || bottom - top <= 0 || !mSurface) return;
  // The ellipse is formed in surface pixels, so a finer surface gets a
  // smoother outline.
  const int scale = mScale;
  left = (left - mOrigin.x) * scale;
  right = (right - mOrigin.x) * scale;
  top = (top - mOrigin.y) * scale;
  bottom = (bottom - mOrigin.y) * scale;
  const int width = right - left;
  const int height = bottom - top;

  // 1. Per row, the span of pixels whose centres lie inside the ellipse
  //    inscribed in the box.
  double a = width / 2.0;
  double b = height / 2.0;
  double cx = left + a;
  double cy = top + b;
  std::vector<int> spanStart(height), spanEnd(height);
  for (int row = 0; row < height; ++row) {
    double dy = (top + row + 0.5 - cy) / b;
    spanStart[row] = spanEnd[row] = left;
    for (int x = left; x < right; ++x) {
      double dx = (x + 0.5 - cx) / a;
      if (dx * dx + dy * dy <= 1.0) {
        if (spanEnd[row] == spanStart[row]) spanStart[row] = x;
        spanEnd[row] = x + 1;
      }
    }
  }
  auto inside = [&](int x, int y) {
    int row = y - top;
    return row >= 0 && row < height && x >= spanStart[row] && x < spanEnd[row] &&
           spanStart[row] < spanEnd[row];
  };
  const TRect& clip = mSurfaceClip;
  auto plot = [&](int x, int y, TColor color) {
    if (clip.Contains({x, y}))
      reinterpret_cast<QRgb*>(mSurface->image.scanLine(y))[x] =
          qRgb(color.Red(), color.Green(), color.Blue());
  };

  // 2. The outline is every inside pixel within the pen's width of the
  //    outside, along a row or a column; the rest is filled with the brush.
  bool hasPen = mPen.GetStyle() != PS_NULL;
  int w = hasPen ? mPen.GetWidth() * scale : 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = spanStart[y - top]; x < spanEnd[y - top]; ++x) {
      bool outline = false;
      for (int k = 1; k <= w && !outline; ++k)
        outline = !inside(x - k, y) || !inside(x + k, y) || !inside(x, y - k) || !inside(x, y + k);
      if (outline)
        plot(x, y, mPen.GetColor());
      else if (!mBrush.IsHollow())
        plot(x, y, mBrush.GetColor());
    }
  }
}

void TDC::FillRect(const TRect& rect, const TBrush& brush) {
  if (brush.IsHollow()) return;
  Fill(rect.OffsetBy(-mOrigin.x, -mOrigin.y), brush.GetColor());
}

void TDC::FrameRect(const TRect& rect, const TBrush& brush) {
  if (brush.IsHollow() || rect.IsEmpty()) return;
  TRect r = rect.OffsetBy(-mOrigin.x, -mOrigin.y);
  TColor c = brush.GetColor();
  Fill({r.left, r.top, r.right, r.top + 1}, c);
  Fill({r.left, r.bottom - 1, r.right, r.bottom}, c);
  Fill({r.left, r.top, r.left + 1, r.bottom}, c);
  Fill({r.right - 1, r.top, r.right, r.bottom}, c);
}

void TDC::TextOut(int x, int y, const char* text, int count) {
  if (!mSurface) return;
  QString s = ToQString(text, count);
  const TMappedFont& mapped = MapFont(mFont);
  int dx = x - mOrigin.x;
  int dy = y - mOrigin.y;
  if (mBkMode == OPAQUE)
    Fill({dx, dy, dx + mapped.metrics.horizontalAdvance(s), dy + mapped.cellHeight}, mBkColor);
  if (mClip.IsEmpty()) return;
  QPainter painter(&mSurface->image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setClipRect(mClip.left, mClip.top, mClip.Width(), mClip.Height());
  painter.setFont(mapped.font);
  painter.setPen(QColor(mTextColor.Red(), mTextColor.Green(), mTextColor.Blue()));
  if (mScale == 1) {
    painter.drawText(dx, dy + mapped.ascent, s);
    return;
  }
  // On a finer surface the glyphs are drawn at its resolution but keep the
  // places the text has at one pixel per logical pixel: glyph advances at the
  // finer size differ a little, and text that grew or shrank along its length
  // would no longer fit the boxes measured for it.
  QTextLayout layout(s, mapped.font);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  const QPointF origin(dx, dy + mapped.ascent - line.ascent());
  for (const QGlyphRun& run : line.glyphRuns()) painter.drawGlyphRun(origin, run);
}

TSize TDC::GetTextExtent(const char* text, int count) const {
  const TMappedFont& mapped = MapFont(mFont);
  return {mapped.metrics.horizontalAdvance(ToQString(text, count)), mapped.cellHeight};
}

TColor TDC::GetPixel(int x, int y) const {
  x -= mOrigin.x;
  y -= mOrigin.y;
  if (!mSurface || x < 0 || y < 0 || x >= mSurface->Width() || y >= mSurface->Height())
    return TColor(0, 0, 0);
  QRgb v = mSurface->image.pixel(x * mScale, y * mScale);
  return TColor(qRed(v), qGreen(v), qBlue(v));
}

void TDC::SetPixel(int x, int y, TColor color) { Plot(x - mOrigin.x, y - mOrigin.y, color); }

TClientDC::TClientDC(TWindow& window) : TClientDC(&window) {}

TClientDC::TClientDC(TWindow* window)
    : TDC(window && window->IsWindow() ? &TWindowImpl::Of(*window).surface : nullptr,
          TRect(0, 0, 1 << 30, 1 << 30)),
      mWindow(window) {}

TClientDC::~TClientDC() {
  if (mWindow && TWindowImpl::Of(*mWindow).client) TWindowImpl::Of(*mWindow).client->update();
}

TPaintDC::TPaintDC(TWindow& window, const TRect& clip)
    : TDC(&TWindowImpl::Of(window).surface, clip) {}

TScreenDC::TScreenDC() : TDC(nullptr, TRect()) {}
