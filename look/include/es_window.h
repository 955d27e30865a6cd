// TESWindow: the frame window every top-level window of Korvan derives from.
// It holds the common look (dark blue background, white text), registers its
// windows with that background ("ESWindow"), colours edit controls white on
// dark blue and other controls in the button face colour, passes idle calls
// on to its children (and reports whether any of them still needs idle
// time), and tells the hover buttons among its children where the mouse is,
// so that exactly the button under the mouse shows its frame.
#pragma once

#include "platform/color.h"
#include "platform/frame_window.h"
#include "platform/gdi_objects.h"

class TESWindow : public TFrameWindow {
 public:
  // A frame with that parent and caption, no client window.
  TESWindow(TWindow* parent, const char* title);
  ~TESWindow() override = default;

  const char* GetClassName() override;
  // The platform's class with mBackgroundFillBrush as background.
  void GetWindowClass(WNDCLASS& wndClass) override;

  // IdleAction of every child once, in creation order. True when any child
  // asked for more idle calls (a window with work of its own in idle time),
  // so that the window can let the message loop sleep when none did.
  bool ChildrenIdleAction(long lIdleCount);

  HBRUSH EvCtlColor(HDC hDC, HWND hWndChild, unsigned ctlType);
  // The mouse moved over the background (point in client coordinates).
  void EvMouseMove(unsigned modKeys, TPoint& point);
  // A child reports a mouse move; point already in screen coordinates.
  void EvChildMouseMove(unsigned modKeys, TPoint& point);
  // The mouse left the window, or a modal dialog took it: no button of the
  // window stays framed (the frame would otherwise wait for the mouse's
  // return to be cleared).
  void EvMouseLeave();

  static const TResponseTable& ResponseTable();
  const TResponseTable& GetResponseTable() const override { return ResponseTable(); }

  static TColor mBackgroundColor;
  static TBrush mBackgroundFillBrush;
  static TColor mTextColor;
};
