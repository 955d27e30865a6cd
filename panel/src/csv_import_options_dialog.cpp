/*
 * Fills the import dialog's controls, checks on closing that both a target and an input remain,
 * and reads the choices back from the controls.
 */
#include "csv_import_options_dialog.h"

#include "csv_import_dialog.h"
#include "platform/check_box.h"
#include "platform/list_box.h"

TCsvImportDialog::TCsvImportDialog(TWindow* pParent, const std::vector<std::string>& columns)
    : TDialog(pParent, CsvImportDialog::RESOURCE),
      mpTargetList(new TListBox(this, CsvImportDialog::TARGET_LIST)),
      mpScalingCheck(new TCheckBox(this, CsvImportDialog::SCALING_CHECK)) {
  for (const std::string& column : columns) mpTargetList->AddString(column.c_str());
  // Needs the filled list, as the index comes from its count: with five columns, index 4 is
  // selected.
  mpTargetList->SetSel(mpTargetList->GetCount() - 1, true);
  mpScalingCheck->SetCheck(BF_CHECKED);
}

bool TCsvImportDialog::CanClose() {
  const char* pRefusal = nullptr;
  // Tested first, so an empty list, where both counts are 0, gets this message.
  if (mpTargetList->GetSelCount() == 0)
    pRefusal = "Select at least one target column.";
  else if (mpTargetList->GetSelCount() == mpTargetList->GetCount())
    pRefusal = "At least one column must stay an input: deselect one of the targets.";
  if (pRefusal == nullptr) return true;
  MessageBox(pRefusal, GetCaption(), MB_OK | MB_ICONEXCLAMATION);
  FocusControl(CsvImportDialog::TARGET_LIST);
  return false;
}

CsvImportOptions TCsvImportDialog::Options() const {
  CsvImportOptions options;
  // Targets are passed on as the list's texts, not as indexes.
  for (int i : mpTargetList->GetSelIndexes()) options.targets.push_back(mpTargetList->GetString(i));
  options.scaling = mpScalingCheck->GetCheck() == BF_CHECKED;
  return options;
}
