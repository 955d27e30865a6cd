// TListBox: a column of text items that scrolls when it holds more than it
// shows. With LBS_MULTIPLESEL in its style a click toggles one item's
// selection, so any set of items can be chosen; otherwise a click selects
// that item alone. Every change of the selection by the user notifies the
// parent with LBN_SELCHANGE; changes made through SetSel do not.
//
// The items and the selection live in the object, so they can be set before
// the control's widget exists and read after it is gone (a dialog's controls
// outlive the dialog's Execute()). A list box takes no part in a transfer
// buffer.
#pragma once

#include <string>
#include <vector>

#include "platform/control.h"

class TListBox : public TControl {
 public:
  TListBox(TWindow* parent, int id, int x, int y, int w, int h, TModule* module = nullptr);
  TListBox(TWindow* parent, int resourceId, TModule* module = nullptr);

  // Appends an item (UTF-8) and returns its index.
  int AddString(const char* str);
  void ClearList();
  int GetCount() const { return static_cast<int>(mItems.size()); }
  // The item's text; empty for an index out of range.
  std::string GetString(int index) const;

  bool IsMultipleSelection() const;
  bool GetSel(int index) const;
  // Selects or deselects an item; in a single-selection list selecting one
  // deselects the others. An index out of range changes nothing.
  void SetSel(int index, bool select);
  int GetSelCount() const;
  // The selected items' indices in ascending order.
  std::vector<int> GetSelIndexes() const;

  unsigned Transfer(void*, TTransferDirection) override { return 0; }

 protected:
  void WidgetCreated() override;

 private:
  // Has Create() build the control's own widget rather than a surface.
  void InstallWidgetBuilder();
  // Shows mSelected in the widget.
  void ShowSelection();

  std::vector<std::string> mItems;
  std::vector<bool> mSelected;
  bool mSettingWidget = false;
};
