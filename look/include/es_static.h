// TESStatic: a text label Korvan draws itself: the window's title in white on
// the dark blue background, in the normal-weight common font, left-aligned
// and centred vertically. Mouse moves over it are reported to the parent, so
// that a hover button the mouse just left loses its frame.
#pragma once

#include "es_window.h"
#include "platform/window.h"

class TESStatic : public TWindow {
 public:
  // id and u are accepted and not used; the label keeps the platform's
  // default child style and identifier.
  TESStatic(TESWindow* parent, int id, const char* title, int x, int y, int w, int h, unsigned u,
            TModule* module = nullptr);
  ~TESStatic() override = default;

  // Sets the text and repaints the label (with erasing) at the next paint.
  void SetText(const char* str);
  // At most maxChars - 1 characters and a null; returns the length copied.
  int GetText(char* str, int maxChars);
  int GetTextLen();

  // The width of pText in the label font, measured on a DC of pParent's
  // window (the screen while it has none): how wide a label must be to show
  // that text whole.
  static int GetTextWidth(TWindow* pParent, const char* pText);

  void EvMouseMove(unsigned modKeys, TPoint& point);
  void GetWindowClass(WNDCLASS& wndClass) override;
  void Paint(TDC& dc, bool erase, TRect& rect) override;

  static const TResponseTable& ResponseTable();
  const TResponseTable& GetResponseTable() const override { return ResponseTable(); }

  TESWindow* mpESParent;
};
