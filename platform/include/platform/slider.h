// THSlider: a horizontal slider drawn by the platform: a grooved track on the
// background the parent's WM_CTLCOLOR handler gives scroll bars (button face
// otherwise), optional tick marks every TicGap positions, and the thumb
// bitmap. Pressing or dragging the mouse moves the thumb under the pointer and
// notifies the parent with SB_THUMBTRACK; releasing sends SB_THUMBPOSITION and
// SB_ENDSCROLL. With Snap on, positions snap to the nearest tick.
#pragma once

#include "platform/control.h"

struct TBitmapResource;

class THSlider : public TControl {
 public:
  THSlider(TWindow* parent, int id, int x, int y, int w, int h, int thumbResId = IDB_HSLIDERTHUMB,
           TModule* module = nullptr);

  void SetRange(int min, int max);
  void GetRange(int& min, int& max) const;
  // Clamped into the range; repaints, does not notify.
  void SetPosition(int position);
  int GetPosition() const { return mPosition; }
  void SetRuler(int ticGap, bool snap = false);
  int GetTicGap() const { return mTicGap; }
  bool GetSnap() const { return mSnap; }

  // The position a press at client x selects.
  int PositionAt(int x) const;
  // Left edge of the thumb in client coordinates.
  int ThumbLeft() const;
  int ThumbWidth() const;

  void Paint(TDC& dc, bool erase, TRect& rect) override;

 protected:
  void DefaultMouse(unsigned message, unsigned modKeys, const TPoint& point) override;

 private:
  void Track(int x, unsigned code);

  const TBitmapResource* mThumb;
  int mMin = 0;
  int mMax = 100;
  int mPosition = 0;
  int mTicGap = 0;
  bool mSnap = false;
  bool mTracking = false;
};
