// TScrollBar: a scroll bar control. The user's scrolling moves the position
// within the range (by LineMagnitude for the arrows, PageMagnitude for the
// trough) and then notifies the parent with the scroll code (SB_LINEDOWN,
// SB_PAGEUP, SB_THUMBTRACK, ...), so a handler reads the new position; the end
// of a drag sends SB_ENDSCROLL. SetPosition moves it without notifying.
#pragma once

#include "platform/control.h"

class TScrollBar : public TControl {
 public:
  // A height (or, for a vertical bar, width) of 0 takes the standard 17 pixels.
  TScrollBar(TWindow* parent, int id, int x, int y, int w, int h, bool isHScrollBar,
             TModule* module = nullptr);
  TScrollBar(TWindow* parent, int resourceId, TModule* module = nullptr);

  int LineMagnitude = 1;
  int PageMagnitude = 10;

  void SetRange(int min, int max);
  void GetRange(int& min, int& max) const;
  // Clamped into the range.
  void SetPosition(int position);
  int GetPosition() const { return mPosition; }

 private:
  // Has Create() build the control's own widget rather than a surface.
  void InstallWidgetBuilder();
  bool mHorizontal;
  int mMin = 0;
  int mMax = 100;
  int mPosition = 0;
  unsigned mPendingCode = SB_THUMBTRACK;
  bool mSettingWidget = false;
};
