/*
 * Connects a text control to a QLineEdit and keeps the control's caption and the widget's text
 * alike in both directions. Typing travels from textChanged to SetCaption, a caption set by code
 * travels through CaptionChanged to setText, and both ways end in a notice to the parent. They
 * share mSettingWidget, held while one side writes to the other so that the change does not echo
 * back.
 */
#include "platform/edit.h"

#include <QLineEdit>
#include <algorithm>
#include <cstring>
#include <string>

#include "text_codec.h"
#include "window_impl.h"

TEdit::TEdit(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
             unsigned textLimit, bool, TModule* module)
    : TControl(parent, id, text, x, y, w, h, module), mTextLimit(textLimit) {
  Attr.Style |= WS_BORDER | ES_AUTOHSCROLL;
  InstallWidgetBuilder();
}

TEdit::TEdit(TWindow* parent, int resourceId, unsigned textLimit, TModule* module)
    : TControl(parent, resourceId, module), mTextLimit(textLimit) {
  InstallWidgetBuilder();
}

void TEdit::InstallWidgetBuilder() {
  TWindowImpl::Of(*this).buildWidget = [this](QWidget* parent) -> QWidget* {
    auto* edit = new QLineEdit(ToQt(GetCaption()), parent);
    // The limit counts the terminating zero: with 11 the user can type 10 characters. A limit of 0
    // keeps Qt's own maximum.
    if (mTextLimit > 0) edit->setMaxLength(static_cast<int>(mTextLimit) - 1);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this](const QString& text) {
      if (mSettingWidget) return;
      mSettingWidget = true;
      SetCaption(FromQt(text).c_str());
      mSettingWidget = false;
      NotifyParent(EN_CHANGE);
    });
    return edit;
  };
}

void TEdit::WidgetCreated() { ApplyControlColors(CTLCOLOR_EDIT); }

void TEdit::CaptionChanged() {
  auto* edit = qobject_cast<QLineEdit*>(TWindowImpl::Widget(*this));
  if (!edit || mSettingWidget) return;
  mSettingWidget = true;
  edit->setText(ToQt(GetCaption()));
  mSettingWidget = false;
  // Setting the text notifies, even when it stays the same.
  NotifyParent(EN_CHANGE);
}

unsigned TEdit::Transfer(void* buffer, TTransferDirection direction) {
  if (mTextLimit == 0) return 0;
  char* field = static_cast<char*>(buffer);
  if (direction == tdGetData) {
    GetText(field, static_cast<int>(mTextLimit));
  } else {
    // The field may be full and lack a terminator, so strnlen stops at its end. The resize then
    // leaves room for the zero: a full field of 11 bytes yields 10.
    std::string text(field, strnlen(field, mTextLimit));
    text.resize(std::min<std::size_t>(text.size(), mTextLimit - 1));
    SetText(text.c_str());
  }
  return mTextLimit;
}
