// TDialog: a modal dialog built from a dialog resource.
//
// A derived dialog's constructor creates one control object per control it
// wants to reach, by resource id (for example new TEdit(this, 103, 12)), and
// sets the transfer buffer. Execute() then builds the dialog from its
// template (dialog units converted with the base units of the template's
// font; the texts drawn in a narrow face small enough that every caption of
// the program's templates fits its box), gives each control object its
// template placement, fills the controls from the transfer buffer in the
// order the objects were created, runs the dialog modally and returns the id
// of the button that closed it.
// OK (IDOK) asks CanClose() first: a dialog that finds a value it cannot
// accept returns false there (after telling the user) and stays open with
// everything as the user entered it; otherwise OK copies the controls back
// into the buffer. Cancel (IDCANCEL), the Escape key and the close box leave
// the buffer untouched. A queued modal answer (see modal_answer.h) replaces
// the user; after a refused OK the next queued answer (or the user) goes on
// with the open dialog.
#pragma once

#include <string>

#include "platform/window.h"

struct TDialogResource;

class TDialog : public TWindow {
 public:
  TDialog(TWindow* parent, int resId, TModule* module = nullptr);
  ~TDialog() override;

  // The closing button's id; -1 when the dialog resource does not exist.
  virtual int Execute();
  // Fills the controls from the transfer buffer.
  void SetupWindow() override;

  // OK: when CanClose(), copies the controls into the buffer and closes with IDOK.
  void CmOk();
  // Cancel: closes with IDCANCEL.
  void CmCancel();
  // Ends the modal run with that result.
  void CloseWindow(int result);

  // The controls by id while the dialog is open, for modal answerers.
  std::string GetControlText(int id) const;
  void SetControlText(int id, const char* text);
  bool IsControlChecked(int id) const;
  void SetControlChecked(int id, bool checked);
  bool IsControlEnabled(int id) const;
  bool HasControl(int id) const;
  // Puts the keyboard focus on a control; the id of the control that has it
  // (0 when none has).
  void FocusControl(int id);
  int FocusedControl() const;

  // Pixels for dialog units of a template's font.
  static TSize DialogBaseUnits(const char* fontFace, int fontPoints);

  static const TResponseTable& ResponseTable();
  const TResponseTable& GetResponseTable() const override { return ResponseTable(); }

 private:
  void BuildControls(const TDialogResource& resource, TSize base);

  int mResId;
  int mResult = 0;
};
