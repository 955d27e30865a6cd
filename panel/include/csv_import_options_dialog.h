// TCsvImportDialog: the choices of a CSV import (dialog resource 3, "CSV
// Import"). The list shows the file's columns with the last one selected,
// and the user selects the target columns (any number; the others are the
// inputs); the check box, on at first, scales inputs and numeric targets.
// OK without a target, or with every column a target, is refused with a
// message and the dialog stays open with the selection as it was. After OK
// Options() gives the choices; Cancel changes nothing.
#pragma once

#include <string>
#include <vector>

#include "csv_problem.h"
#include "platform/dialog.h"

class TCheckBox;
class TListBox;

class TCsvImportDialog : public TDialog {
 public:
  TCsvImportDialog(TWindow* pParent, const std::vector<std::string>& columns);
  bool CanClose() override;

  // The targets selected, in the file's column order, and the scaling.
  CsvImportOptions Options() const;

  TListBox* TargetList() const { return mpTargetList; }

 private:
  TListBox* mpTargetList;
  TCheckBox* mpScalingCheck;
};
