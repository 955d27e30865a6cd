// The control panel's File > Load Validation Set: held-out samples whose
// error the run records after every generation and the plot draws.
#include <string>

#include "main_window.h"
#include "platform/file_dialog.h"
#include "problem_file_filter.h"

void TESMainWindow::HandleLoadValidationMsg() {
  TOpenSaveDialog::TData data(OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, kProblemFileFilter, nullptr, "", "*");
  if (TFileOpenDialog(this, data, 0, "Open Validation Set").Execute() != IDOK) return;
  // A set that does not load or does not fit the problem leaves the run as
  // it was; one that does restarts it, so that every record of the run
  // holds the held-out error.
  std::string reason;
  if (LoadValidationSet(data.FileName, &reason) < 0) ShowLoadFailure(reason);
}
