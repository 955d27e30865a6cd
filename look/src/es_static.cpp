/*
 * Draws a text label in the colours shared through TESWindow's statics and hands mouse moves over
 * it to the parent window. The text lives in the window caption: SetText stores it and
 * invalidates, and Paint reads it back. Measuring and painting take the same font, so a width from
 * GetTextWidth fits what is drawn.
 */
#include "es_static.h"

#include <cstring>

#include "platform/dc.h"

namespace {

// The common font at normal weight.
TFont LabelFont() {
  return TFont("MS Sans Serif", 18, 0, 0, 0, FW_NORMAL, 0, false, false, false, 1, 0, 0, PROOF_QUALITY);
}

}  // namespace

TESStatic::TESStatic(TESWindow* parent, int, const char* title, int x, int y, int w, int h,
                     unsigned, TModule*)
    : TWindow(parent, title, nullptr), mpESParent(parent) {
  Attr.X = x;
  Attr.Y = y;
  Attr.W = w;
  Attr.H = h;
}

void TESStatic::SetText(const char* str) {
  SetCaption(str);
  Invalidate(true);
}

int TESStatic::GetText(char* str, int maxChars) { return GetWindowText(str, maxChars); }

int TESStatic::GetTextLen() { return GetWindowTextLength(); }

int TESStatic::GetTextWidth(TWindow* pParent, const char* pText) {
  if (pParent && pParent->IsWindow()) {
    TClientDC dc(*pParent);
    dc.SelectObject(LabelFont());
    return dc.GetTextExtent(pText).cx;
  }
  TScreenDC dc;
  dc.SelectObject(LabelFont());
  return dc.GetTextExtent(pText).cx;
}

void TESStatic::EvMouseMove(unsigned modKeys, TPoint& point) {
  // Converts in place, since the parent's handler takes screen coordinates, as it also gets them
  // from the parent's own mouse moves.
  ClientToScreen(point);
  mpESParent->EvChildMouseMove(modKeys, point);
}

void TESStatic::GetWindowClass(WNDCLASS& wndClass) {
  TWindow::GetWindowClass(wndClass);
  wndClass.hbrBackground = TESWindow::mBackgroundFillBrush;
}

void TESStatic::Paint(TDC& dc, bool, TRect&) {
  dc.SetBkColor(TESWindow::mBackgroundColor);
  dc.SetTextColor(TESWindow::mTextColor);
  dc.SelectObject(LabelFont());
  const char* text = GetCaption();
  int length = static_cast<int>(std::strlen(text));
  TSize extent = dc.GetTextExtent(text, length);
  TRect client = GetClientRect();
  // Centres vertically, rounding down: a client height of 20 and a text height of 16 give (20 + 1
  // - 16) / 2 = 2.
  dc.TextOut(client.left, (client.bottom - client.top + 1 - extent.cy) / 2 + client.top, text,
             length);
  dc.RestoreFont();
}

const TResponseTable& TESStatic::ResponseTable() {
  static const TResponseTable table(&TWindow::ResponseTable,
                                    {OnMouseMove<&TESStatic::EvMouseMove>()});
  return table;
}
