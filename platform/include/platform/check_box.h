// TCheckBox and TRadioButton: two-state buttons. A click notifies the parent
// (BN_CLICKED); radio buttons of one parent exclude each other. In a transfer
// buffer each takes an unsigned 16-bit field, 1 when checked, 0 when not.
#pragma once

#include "platform/control.h"

class TGroupBox;

class TCheckBox : public TControl {
 public:
  TCheckBox(TWindow* parent, int id, const char* title, int x, int y, int w, int h,
            TGroupBox* group = nullptr, TModule* module = nullptr);
  TCheckBox(TWindow* parent, int resourceId, TGroupBox* group = nullptr, TModule* module = nullptr);

  // BF_CHECKED or BF_UNCHECKED.
  int GetCheck() const;
  void SetCheck(int state);
  void Check() { SetCheck(BF_CHECKED); }

  unsigned Transfer(void* buffer, TTransferDirection direction) override;

 protected:
  void WidgetCreated() override;
  void CaptionChanged() override;
  virtual bool IsRadio() const { return false; }

 private:
  // Has Create() build the control's own widget rather than a surface.
  void InstallWidgetBuilder();
  int mCheck = BF_UNCHECKED;
};

class TRadioButton : public TCheckBox {
 public:
  using TCheckBox::TCheckBox;

 protected:
  bool IsRadio() const override { return true; }
};
