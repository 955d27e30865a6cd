/*
 * Draws a slider on its own surface and handles its dragging. Mouse messages reach Track, which
 * turns x into a position, repaints if it changed and notifies the parent; SetPosition changes it
 * without notifying. ThumbLeft and PositionAt map in opposite directions over the same track, the
 * client width less the thumb width, so the drawn thumb and the mouse agree.
 */
#include "platform/slider.h"

#include <algorithm>

#include "platform/dc.h"
#include "platform/resources.h"

namespace {

// Stands in when the thumb bitmap resource is missing.
constexpr int kPlainThumbWidth = 11;

}  // namespace

THSlider::THSlider(TWindow* parent, int id, int x, int y, int w, int h, int thumbResId,
                   TModule* module)
    : TControl(parent, id, nullptr, x, y, w, h, module), mThumb(FindBitmapResource(thumbResId)) {}

void THSlider::SetRange(int min, int max) {
  mMin = min;
  mMax = std::max(min, max);
  // Passing the current position back in clamps it to the new range.
  SetPosition(mPosition);
}

void THSlider::GetRange(int& min, int& max) const {
  min = mMin;
  max = mMax;
}

void THSlider::SetPosition(int position) {
  position = std::clamp(position, mMin, mMax);
  if (position == mPosition) return;
  mPosition = position;
  Invalidate(false);
}

void THSlider::SetRuler(int ticGap, bool snap) {
  mTicGap = std::max(ticGap, 0);
  mSnap = snap;
  Invalidate(false);
}

int THSlider::ThumbWidth() const { return mThumb ? mThumb->Width() : kPlainThumbWidth; }

int THSlider::ThumbLeft() const {
  int track = GetClientRect().Width() - ThumbWidth();
  if (track <= 0 || mMax == mMin) return 0;
  // With a range of 0 to 100, a client 211 wide and a thumb of 11, the track is 200 and position
  // 25 puts the thumb at 50. The product is formed in 64 bits so that it does not overflow.
  return static_cast<int>(static_cast<long long>(mPosition - mMin) * track / (mMax - mMin));
}

int THSlider::PositionAt(int x) const {
  int track = GetClientRect().Width() - ThumbWidth();
  if (track <= 0) return mMin;
  // The mouse holds the thumb by its centre, so half the thumb width comes off x. In the same
  // slider x 56 gives offset 51.
  long long offset = std::clamp(x - ThumbWidth() / 2, 0, track);
  // Adding half the track rounds to the nearest position: (51 * 100 + 100) / 200 is 26.
  int position = mMin + static_cast<int>((offset * (mMax - mMin) + track / 2) / track);
  // Goes to the nearest tick counted from mMin: with a gap of 10, position 26 becomes 30. The
  // clamp below is needed when that tick lies past mMax, as 30 does in a range of 0 to 25.
  if (mSnap && mTicGap > 0) position = mMin + (position - mMin + mTicGap / 2) / mTicGap * mTicGap;
  return std::clamp(position, mMin, mMax);
}

void THSlider::Paint(TDC& dc, bool, TRect&) {
  TRect client = GetClientRect();
  TColor background = GetSysColor(COLOR_BTNFACE);
  TColor bk, text;
  // The background passed in last is replaced only if the parent supplies a brush, so the system
  // colour serves as the default.
  QueryControlColors(CTLCOLOR_SCROLLBAR, bk, text, background);
  dc.FillRect(client, TBrush(background));

  // A sunken groove across the middle, between the thumb's end positions.
  int half = ThumbWidth() / 2;
  int middle = client.Height() / 2;
  dc.FillRect(TRect(half, middle - 1, client.right - half, middle),
              TBrush(GetSysColor(COLOR_BTNSHADOW)));
  dc.FillRect(TRect(half, middle, client.right - half, middle + 1),
              TBrush(GetSysColor(COLOR_BTNHIGHLIGHT)));

  // The range test also guards the division below. Ticks are offset by half a thumb, to stand
  // under the thumb's centre.
  if (mTicGap > 0 && mMax > mMin) {
    int track = client.Width() - ThumbWidth();
    for (int p = mMin; p <= mMax; p += mTicGap) {
      int x = half + static_cast<int>(static_cast<long long>(p - mMin) * track / (mMax - mMin));
      dc.FillRect(TRect(x, client.bottom - 3, x + 1, client.bottom), TBrush(TColor(0, 0, 0)));
    }
  }

  int left = ThumbLeft();
  if (!mThumb) {
    dc.FillRect(TRect(left, 0, left + kPlainThumbWidth, client.bottom),
                TBrush(TColor(192, 192, 192)));
    dc.FrameRect(TRect(left, 0, left + kPlainThumbWidth, client.bottom), TBrush(TColor(0, 0, 0)));
    return;
  }
  int top = (client.Height() - mThumb->Height()) / 2;
  // Pixels that are not opaque are skipped, which leaves the groove visible around the thumb.
  for (int y = 0; y < mThumb->Height(); ++y)
    for (int x = 0; x < mThumb->Width(); ++x)
      if (mThumb->IsOpaque(x, y)) dc.SetPixel(left + x, top + y, mThumb->Pixel(x, y));
}

void THSlider::Track(int x, unsigned code) {
  int position = PositionAt(x);
  if (position != mPosition) {
    mPosition = position;
    Invalidate(false);
  }
  // Sent even if the position stayed the same, so the parent hears of each press and release.
  NotifyParent(code);
}

void THSlider::DefaultMouse(unsigned message, unsigned, const TPoint& point) {
  switch (message) {
    case WM_LBUTTONDOWN:
    // The surface widget reports the second press of a double click only as this message, so it
    // has to start a drag as well.
    case WM_LBUTTONDBLCLK:
      mTracking = true;
      Track(point.x, SB_THUMBTRACK);
      break;
    case WM_MOUSEMOVE:
      if (mTracking) Track(point.x, SB_THUMBTRACK);
      break;
    case WM_LBUTTONUP:
      if (!mTracking) break;
      mTracking = false;
      // The parent gets the final position first and the end of the scroll after it.
      Track(point.x, SB_THUMBPOSITION);
      NotifyParent(SB_ENDSCROLL);
      break;
    default:
      break;
  }
}
