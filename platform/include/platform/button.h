// TButton: a push button. Its click notifies the parent (BN_CLICKED), which
// response tables also take as the command with the button's id. With the
// BS_OWNERDRAW style the button draws itself: the platform calls
// ODADrawEntire whenever it needs repainting, ODAFocus when it gains focus and
// ODASelect when it is pressed and released; the button shows its surface.
#pragma once

#include "platform/control.h"

class TButton : public TControl {
 public:
  TButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
          bool isDefault = false, TModule* module = nullptr);
  TButton(TWindow* parent, int resourceId, TModule* module = nullptr);

  bool IsOwnerDraw() const { return (Attr.Style & BS_TYPEMASK) == BS_OWNERDRAW; }

  // Owner-draw hooks; the defaults draw a plain grey button.
  virtual void ODADrawEntire(DRAWITEMSTRUCT& drawInfo);
  virtual void ODAFocus(DRAWITEMSTRUCT& drawInfo);
  virtual void ODASelect(DRAWITEMSTRUCT& drawInfo);

  static const TResponseTable& ResponseTable();
  const TResponseTable& GetResponseTable() const override { return ResponseTable(); }

 protected:
  void DefaultMouse(unsigned message, unsigned modKeys, const TPoint& point) override;
  void PaintSurface(TDC& dc, bool erase, TRect& rect) override;
  void CaptionChanged() override;

 private:
  // Has Create() build the control's own widget rather than a surface.
  void InstallWidgetBuilder();
  DRAWITEMSTRUCT DrawInfo(unsigned action, unsigned state) const;
  bool mPressed = false;
};
