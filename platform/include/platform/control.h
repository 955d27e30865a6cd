// TControl: the base of the controls. A control is either placed by its
// creator (id, position and size given) or taken from the template of the
// dialog it belongs to (only its id given): the dialog then supplies the
// placement, text and styles when it opens, and the control takes part in
// the dialog's transfer buffer.
#pragma once

#include <cstdint>

#include "platform/window.h"

class TControl : public TWindow {
 public:
  TControl(TWindow* parent, int id, const char* title, int x, int y, int w, int h,
           TModule* module = nullptr);
  TControl(TWindow* parent, int resourceId, TModule* module = nullptr);

  bool IsFromResource() const { return mFromResource; }
  // The template's placement (pixels), text and styles; called by the dialog
  // before it creates the control.
  void ApplyResource(int x, int y, int w, int h, const char* text, uint32_t style);

 private:
  bool mFromResource;
};
