/*
 * Fills in a control's attributes before its widget is built; a control made from a resource id
 * gets its place and size later, through ApplyResource().
 */
#include "platform/control.h"

TControl::TControl(TWindow* parent, int id, const char* title, int x, int y, int w, int h,
                   TModule* module)
    : TWindow(parent, title, module), mFromResource(false) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  Attr.Id = id;
  Attr.X = x;
  Attr.Y = y;
  Attr.W = w;
  Attr.H = h;
}

TControl::TControl(TWindow* parent, int resourceId, TModule* module)
    : TWindow(parent, nullptr, module), mFromResource(true) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  Attr.Id = resourceId;
  EnableTransfer();
}

void TControl::ApplyResource(int x, int y, int w, int h, const char* text, uint32_t style) {
  Attr.X = x;
  Attr.Y = y;
  Attr.W = w;
  Attr.H = h;
  // Added to the existing bits, so styles set by constructors survive.
  Attr.Style |= style;
  if (GetWindowTextLength() == 0 && text) SetCaption(text);
}
