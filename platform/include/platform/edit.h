// TEdit: a single-line edit control. Every change of its text, by the user or
// by SetText, notifies the parent with EN_CHANGE. A text limit of n allows
// n - 1 characters; in a transfer buffer the edit takes n characters (its
// text and a terminating null). A limit of 0 means no limit and no transfer.
#pragma once

#include "platform/control.h"

class TEdit : public TControl {
 public:
  TEdit(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
        unsigned textLimit = 0, bool multiline = false, TModule* module = nullptr);
  TEdit(TWindow* parent, int resourceId, unsigned textLimit = 0, TModule* module = nullptr);

  // Copies at most maxChars - 1 characters and a null; returns the length copied.
  int GetText(char* str, int maxChars) const { return GetWindowText(str, maxChars); }
  int GetTextLen() const { return GetWindowTextLength(); }
  void SetText(const char* str) { SetCaption(str); }
  unsigned GetTextLimit() const { return mTextLimit; }

  unsigned Transfer(void* buffer, TTransferDirection direction) override;

 protected:
  void WidgetCreated() override;
  void CaptionChanged() override;

 private:
  // Has Create() build the control's own widget rather than a surface.
  void InstallWidgetBuilder();
  unsigned mTextLimit;
  bool mSettingWidget = false;
};
