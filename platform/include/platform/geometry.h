// Points, sizes and rectangles in integer pixel coordinates. A rectangle
// covers left <= x < right and top <= y < bottom: its right and bottom edges
// are outside it.
#pragma once

struct TSize {
  int cx = 0;
  int cy = 0;

  constexpr TSize() = default;
  constexpr TSize(int cx, int cy) : cx(cx), cy(cy) {}
  friend constexpr bool operator==(const TSize&, const TSize&) = default;
};

struct TPoint {
  int x = 0;
  int y = 0;

  constexpr TPoint() = default;
  constexpr TPoint(int x, int y) : x(x), y(y) {}
  constexpr TPoint operator+(const TSize& s) const { return {x + s.cx, y + s.cy}; }
  constexpr TPoint operator-(const TSize& s) const { return {x - s.cx, y - s.cy}; }
  friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  constexpr TRect() = default;
  constexpr TRect(int left, int top, int right, int bottom)
      : left(left), top(top), right(right), bottom(bottom) {}
  constexpr TRect(const TPoint& topLeft, const TSize& size)
      : left(topLeft.x), top(topLeft.y), right(topLeft.x + size.cx), bottom(topLeft.y + size.cy) {}

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr TSize Size() const { return {Width(), Height()}; }
  constexpr TPoint TopLeft() const { return {left, top}; }
  constexpr TPoint BottomRight() const { return {right, bottom}; }
  // True when the rectangle covers no pixel.
  constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
  constexpr bool Contains(const TPoint& p) const {
    return left <= p.x && p.x < right && top <= p.y && p.y < bottom;
  }
  constexpr TRect OffsetBy(int dx, int dy) const {
    return {left + dx, top + dy, right + dx, bottom + dy};
  }
  friend constexpr bool operator==(const TRect&, const TRect&) = default;
};
