/*
 * Gives a frame window and its child controls a common background and passes mouse movement on to
 * its buttons. Moves over the window itself and moves reported by a child label meet in
 * EvChildMouseMove, in screen coordinates, and from there reach each ES button. Leaving the window
 * resets the buttons still marked as hovered.
 */
#include "es_window.h"

#include "es_button.h"
#include "platform/dc.h"

TColor TESWindow::mBackgroundColor(0, 0, 96);
// Built from the colour above, so it must stay defined after it: statics in one source file are
// initialised in order of definition.
TBrush TESWindow::mBackgroundFillBrush(TESWindow::mBackgroundColor);
TColor TESWindow::mTextColor(255, 255, 255);

TESWindow::TESWindow(TWindow* parent, const char* title)
    : TFrameWindow(parent, title, nullptr, false, nullptr) {}

const char* TESWindow::GetClassName() { return "ESWindow"; }

void TESWindow::GetWindowClass(WNDCLASS& wndClass) {
  TFrameWindow::GetWindowClass(wndClass);
  wndClass.hbrBackground = mBackgroundFillBrush;
}

bool TESWindow::ChildrenIdleAction(long lIdleCount) {
  bool wantMore = false;
  // Does not stop at the first child that wants more, so that every child gets its idle turn.
  for (TWindow* child = GetFirstChild(); child; child = child->Next())
    if (child->IdleAction(lIdleCount)) wantMore = true;
  return wantMore;
}

HBRUSH TESWindow::EvCtlColor(HDC hDC, HWND, unsigned ctlType) {
  if (ctlType == CTLCOLOR_EDIT) {
    SetBkColor(hDC, mBackgroundColor);
    SetTextColor(hDC, TColor(255, 255, 255));
    return mBackgroundFillBrush;
  }
  // Created on first use and kept until program end.
  static const TBrush buttonFaceBrush(GetSysColor(COLOR_BTNFACE));
  SetBkColor(hDC, GetSysColor(COLOR_BTNFACE));
  return buttonFaceBrush;
}

void TESWindow::EvChildMouseMove(unsigned modKeys, TPoint& point) {
  for (TWindow* child = GetFirstChild(); child; child = child->Next())
    if (TESButton::IsESButton(child))
      static_cast<TESButton*>(child)->EvParentMouseMove(modKeys, point);
}

void TESWindow::EvMouseMove(unsigned modKeys, TPoint& point) {
  ClientToScreen(point);
  EvChildMouseMove(modKeys, point);
}

void TESWindow::EvMouseLeave() {
  for (TWindow* child = GetFirstChild(); child; child = child->Next()) {
    if (!TESButton::IsESButton(child)) continue;
    auto* button = static_cast<TESButton*>(child);
    if (!button->mbMouseIn) continue;
    button->MouseLeave();
    // Cleared after the notification, so a second leave without a move between skips this button.
    button->mbMouseIn = false;
  }
}

const TResponseTable& TESWindow::ResponseTable() {
  static const TResponseTable table(&TFrameWindow::ResponseTable,
                                    {
                                        OnCtlColor<&TESWindow::EvCtlColor>(),
                                        OnMouseMove<&TESWindow::EvMouseMove>(),
                                        OnMouseLeave<&TESWindow::EvMouseLeave>(),
                                    });
  return table;
}
