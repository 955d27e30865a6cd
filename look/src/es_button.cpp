/*
 * Draws a push button by hand and follows the mouse by two routes. A move over the button frames
 * it at once and goes on to the parent in screen coordinates; EvParentMouseMove compares such a
 * point with the window's rectangle and adds or clears the frame. mbMouseIn remembers the last
 * change, so that further moves on the same side paint nothing.
 */
#include "es_button.h"

#include <cstring>
#include <new>

#include "platform/dc.h"

TESButtonNode* TESButton::mpESButtonList = nullptr;
TColor TESButton::mFrameHighlightColor(196, 196, 255);
TColor TESButton::mFrameLowlightColor(128, 128, 255);

namespace {

// The common font at bold weight.
TFont ButtonFont() {
  return TFont("MS Sans Serif", 18, 0, 0, 0, FW_BOLD, 0, false, false, false, 1, 0, 0,
               PROOF_QUALITY);
}

// Measures in the font Draw uses, so the size fits the caption. A parent may have no window yet
// when its buttons are constructed, hence the screen DC.
TSize CaptionExtent(TWindow* pParent, const char* pText) {
  TSize extent;
  if (pParent && pParent->IsWindow()) {
    TClientDC dc(*pParent);
    dc.SelectObject(ButtonFont());
    extent = dc.GetTextExtent(pText);
  } else {
    TScreenDC dc;
    dc.SelectObject(ButtonFont());
    extent = dc.GetTextExtent(pText);
  }
  return extent;
}

}  // namespace

TESButton::TESButton(TESWindow* parent, int Id, const char* text, int X, int Y, int W, int H,
                     bool isDefault, TModule* module)
    : TButton(parent, Id, text, X, Y, W, H, isDefault, module) {
  AddToButtonList(this);
  Attr.Style |= BS_OWNERDRAW;
  mbMouseIn = false;
  // EvMouseMove calls through this pointer without a test, so the parent must not be null.
  mpESParent = parent;
}

TESButton::TESButton(TESWindow* parent, int Id, const char* text, int X, int Y, bool isDefault,
                     TModule* module)
    : TESButton(parent, Id, text, X, Y, GetMinWidth(parent, text), GetMinHeight(parent, text),
                isDefault, module) {}

TESButton::~TESButton() { RemoveFromButtonList(this); }

int TESButton::GetMinHeight(TWindow* pParent, const char* pText) {
  return CaptionExtent(pParent, pText).cy + 10;
}

int TESButton::GetMinWidth(TWindow* pParent, const char* pText) {
  return CaptionExtent(pParent, pText).cx + 10;
}

int TESButton::AddToButtonList(TESButton* pButton) {
  auto* node = new (std::nothrow) TESButtonNode{pButton, nullptr};
  if (!node) return -1;
  if (!mpESButtonList) {
    mpESButtonList = node;
    return 0;
  }
  // Appending at the end keeps the list in order of construction.
  TESButtonNode* last = mpESButtonList;
  while (last->pNext) last = last->pNext;
  last->pNext = node;
  return 0;
}

int TESButton::RemoveFromButtonList(TESButton* pButton) {
  // Stays null while node is the head; removing the head then moves mpESButtonList itself.
  TESButtonNode* previous = nullptr;
  for (TESButtonNode* node = mpESButtonList; node; previous = node, node = node->pNext) {
    if (node->pButton != pButton) continue;
    (previous ? previous->pNext : mpESButtonList) = node->pNext;
    delete node;
    // Returning at once matters: the loop's step would read the node just deleted.
    return 0;
  }
  return -1;
}

bool TESButton::IsESButton(TWindow* pWindow) {
  // Only addresses are compared, so pWindow may be null or any kind of window.
  for (TESButtonNode* node = mpESButtonList; node; node = node->pNext)
    if (node->pButton == pWindow) return true;
  return false;
}

void TESButton::EvMouseMove(unsigned modKeys, TPoint& point) {
  if (!mbMouseIn) {
    MouseEnter();
    mbMouseIn = true;
  }
  // Converts point in place, so the caller's point is in screen coordinates afterwards too.
  ClientToScreen(point);
  mpESParent->EvChildMouseMove(modKeys, point);
}

void TESButton::EvParentMouseMove(unsigned, TPoint& point) {
  TRect r = GetWindowRect();
  // The right and bottom edges are outside, so two buttons that touch never both claim a pixel:
  // left 50 and right 150 cover x from 50 to 149.
  bool inside = r.left <= point.x && point.x < r.right && r.top <= point.y && point.y < r.bottom;
  if (inside && !mbMouseIn) {
    MouseEnter();
    mbMouseIn = true;
  } else if (!inside && mbMouseIn) {
    MouseLeave();
    mbMouseIn = false;
  }
}

void TESButton::ODADrawEntire(DRAWITEMSTRUCT&) { Draw(); }

void TESButton::ODAFocus(DRAWITEMSTRUCT&) {}

void TESButton::ODASelect(DRAWITEMSTRUCT&) {}

void TESButton::MouseEnter() {
  TClientDC dc(*this);
  TRect r = GetClientRect();
  TBrush highlight(mFrameHighlightColor);
  TBrush lowlight(mFrameLowlightColor);
  // The order settles the corners: the left band covers the start of the bottom line, and the
  // right line, drawn last, covers the end of the top band.
  dc.FillRect(TRect(r.left, r.top, r.right + 1, r.top + 2), highlight);
  dc.FillRect(TRect(r.left, r.bottom - 1, r.right + 1, r.bottom + 1), lowlight);
  dc.FillRect(TRect(r.left, r.top, r.left + 2, r.bottom + 1), highlight);
  dc.FillRect(TRect(r.right - 1, r.top, r.right + 1, r.bottom + 1), lowlight);
}

void TESButton::MouseLeave() { Draw(); }

void TESButton::Draw() {
  TClientDC dc(*this);
  TRect r = GetClientRect();
  // Painting the full background is what removes the frame.
  dc.FillRect(TRect(r.left, r.top, r.right + 1, r.bottom + 1), TESWindow::mBackgroundFillBrush);
  dc.SetBkColor(TESWindow::mBackgroundColor);
  dc.SetTextColor(TESWindow::mTextColor);
  dc.SelectObject(ButtonFont());
  const char* caption = GetCaption();
  TSize extent = dc.GetTextExtent(caption, static_cast<int>(std::strlen(caption)));
  // The + 1 rounds an odd remainder up on the left and top: a 61-pixel caption in 100 pixels
  // starts at (39 + 1) / 2 = 20, leaving 19 on the right.
  dc.TextOut((r.right - r.left - extent.cx + 1) / 2 + r.left,
             (r.bottom - r.top - extent.cy + 1) / 2 + r.top, caption);
  dc.RestoreFont();
}

void TESButton::GetWindowClass(WNDCLASS& wndClass) {
  TButton::GetWindowClass(wndClass);
  wndClass.hbrBackground = TESWindow::mBackgroundFillBrush;
}

const TResponseTable& TESButton::ResponseTable() {
  static const TResponseTable table(&TButton::ResponseTable,
                                    {OnMouseMove<&TESButton::EvMouseMove>()});
  return table;
}
