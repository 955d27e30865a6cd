/*
 * Implements check boxes and radio buttons over one Qt button type, with mCheck holding the state
 * so that it can be set and read before the widget exists. Once built, the widget reports each
 * change back into mCheck.
 */
#include "platform/check_box.h"

#include <QCheckBox>
#include <QRadioButton>
#include <cstdint>
#include <cstring>

#include "text_codec.h"
#include "window_impl.h"

TCheckBox::TCheckBox(TWindow* parent, int id, const char* title, int x, int y, int w, int h,
                     TGroupBox*, TModule* module)
    : TControl(parent, id, title, x, y, w, h, module) {
  InstallWidgetBuilder();
}

TCheckBox::TCheckBox(TWindow* parent, int resourceId, TGroupBox*, TModule* module)
    : TControl(parent, resourceId, module) {
  InstallWidgetBuilder();
}

void TCheckBox::InstallWidgetBuilder() {
  TWindowImpl::Of(*this).buildWidget = [this](QWidget* parent) -> QWidget* {
    QAbstractButton* button;
    if (IsRadio())
      button = new QRadioButton(ToQt(GetCaption()), parent);
    else
      button = new QCheckBox(ToQt(GetCaption()), parent);
    // Carries over a state set before creation.
    button->setChecked(mCheck == BF_CHECKED);
    // Qt emits toggled before clicked, so mCheck is already new when the parent handles
    // BN_CLICKED. Changes made by SetCheck() emit only toggled and do not notify the parent.
    QObject::connect(button, &QAbstractButton::toggled, button,
                     [this](bool checked) { mCheck = checked ? BF_CHECKED : BF_UNCHECKED; });
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [this] { NotifyParent(BN_CLICKED); });
    return button;
  };
}

void TCheckBox::WidgetCreated() { ApplyControlColors(CTLCOLOR_BTN); }

void TCheckBox::CaptionChanged() {
  if (auto* button = qobject_cast<QAbstractButton*>(TWindowImpl::Widget(*this)))
    button->setText(ToQt(GetCaption()));
}

int TCheckBox::GetCheck() const { return mCheck; }

void TCheckBox::SetCheck(int state) {
  mCheck = state == BF_CHECKED ? BF_CHECKED : BF_UNCHECKED;
  auto* button = qobject_cast<QAbstractButton*>(TWindowImpl::Widget(*this));
  if (!button) return;
  // An exclusive radio button refuses to be unchecked directly.
  bool exclusive = button->autoExclusive();
  // While exclusivity is off, checking this button does not uncheck its siblings either.
  button->setAutoExclusive(false);
  button->setChecked(mCheck == BF_CHECKED);
  button->setAutoExclusive(exclusive);
}

// The state takes two bytes in the buffer, copied with memcpy because the field may be unaligned.
// On tdSetData any nonzero value checks the box, so 2 is stored as BF_CHECKED.
unsigned TCheckBox::Transfer(void* buffer, TTransferDirection direction) {
  uint16_t value;
  if (direction == tdGetData) {
    value = static_cast<uint16_t>(GetCheck());
    std::memcpy(buffer, &value, sizeof value);
  } else {
    std::memcpy(&value, buffer, sizeof value);
    SetCheck(value != 0 ? BF_CHECKED : BF_UNCHECKED);
  }
  return sizeof value;
}
