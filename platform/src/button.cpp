/*
 * Runs a push button in one of two forms chosen by its style: a native Qt button, or an
 * owner-drawn one painted on the window's surface. The native form passes Qt's click on to the
 * parent; the owner-drawn form follows the mouse itself, keeps the pressed state in mPressed and
 * calls the ODA hooks to show changes. Either way the parent receives BN_CLICKED.
 */
#include "platform/button.h"

#include <QPushButton>

#include "platform/dc.h"
#include "text_codec.h"
#include "window_impl.h"

TButton::TButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
                 bool isDefault, TModule* module)
    : TControl(parent, id, text, x, y, w, h, module) {
  Attr.Style |= isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
  InstallWidgetBuilder();
}

TButton::TButton(TWindow* parent, int resourceId, TModule* module)
    : TControl(parent, resourceId, module) {
  // The TControl constructor has just enabled transfer; switching it off keeps a push button from
  // taking a field in the dialog's buffer.
  DisableTransfer();
  InstallWidgetBuilder();
}

const TResponseTable& TButton::ResponseTable() {
  static const TResponseTable table(&TWindow::ResponseTable, {});
  return table;
}

// The style is read when the widget is built: a dialog template may still
// change it after construction. An owner-drawn button shows its surface.
void TButton::InstallWidgetBuilder() {
  TWindowImpl::Of(*this).buildWidget = [this](QWidget* parent) -> QWidget* {
    if (IsOwnerDraw()) return nullptr;
    auto* button = new QPushButton(ToQt(GetCaption()), parent);
    button->setDefault((Attr.Style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
    // The widget is also the connection's context, so the connection ends with it.
    QObject::connect(button, &QPushButton::clicked, button, [this] { NotifyParent(BN_CLICKED); });
    return button;
  };
}

void TButton::CaptionChanged() {
  // The cast gives null before creation and for an owner-drawn button; the latter needs a repaint
  // to show the new text.
  if (auto* button = qobject_cast<QPushButton*>(TWindowImpl::Widget(*this)))
    button->setText(ToQt(GetCaption()));
  else
    Invalidate(true);
}

DRAWITEMSTRUCT TButton::DrawInfo(unsigned action, unsigned state) const {
  DRAWITEMSTRUCT info;
  info.CtlID = static_cast<unsigned>(Attr.Id);
  info.itemAction = action;
  info.itemState = state;
  info.rcItem = GetClientRect();
  return info;
}

void TButton::PaintSurface(TDC& dc, bool erase, TRect& rect) {
  if (!IsOwnerDraw()) {
    TControl::PaintSurface(dc, erase, rect);
    return;
  }
  DRAWITEMSTRUCT info = DrawInfo(ODA_DRAWENTIRE, mPressed ? ODS_SELECTED : 0);
  ODADrawEntire(info);
}

// A quick second press arrives as WM_LBUTTONDBLCLK, so it must count as a press too. A release
// counts only after a press here, and one outside the button deselects without a click.
void TButton::DefaultMouse(unsigned message, unsigned, const TPoint& point) {
  if (!IsOwnerDraw()) return;
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
    mPressed = true;
    DRAWITEMSTRUCT focus = DrawInfo(ODA_FOCUS, ODS_FOCUS);
    ODAFocus(focus);
    DRAWITEMSTRUCT select = DrawInfo(ODA_SELECT, ODS_SELECTED | ODS_FOCUS);
    ODASelect(select);
  } else if (message == WM_LBUTTONUP && mPressed) {
    mPressed = false;
    DRAWITEMSTRUCT select = DrawInfo(ODA_SELECT, ODS_FOCUS);
    ODASelect(select);
    // The parent's handler may delete this button: nothing follows it.
    if (GetClientRect().Contains(point)) NotifyParent(BN_CLICKED);
  }
}

void TButton::ODADrawEntire(DRAWITEMSTRUCT& info) {
  TClientDC dc(*this);
  TRect r = info.rcItem;
  dc.FillRect(r, TBrush(GetSysColor(COLOR_BTNFACE)));
  dc.FrameRect(r, TBrush(TColor(0, 0, 0)));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
  dc.SelectObject(TFont("MS Sans Serif", 16));
  TSize extent = dc.GetTextExtent(GetCaption());
  // Centres the text: 40 pixels of text in a 100 pixel button start at x = 30.
  dc.TextOut((r.Width() - extent.cx) / 2, (r.Height() - extent.cy) / 2, GetCaption());
}

void TButton::ODAFocus(DRAWITEMSTRUCT&) {}

void TButton::ODASelect(DRAWITEMSTRUCT&) {}
