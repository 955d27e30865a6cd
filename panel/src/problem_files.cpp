// The panel's problem files beyond the training-set loader: the import
// dialog a CSV file passes through before it loads, and saving the loaded
// problem as a training-set file.
#include <string>
#include <vector>

#include "csv_columns.h"
#include "csv_import_options_dialog.h"
#include "main_window.h"
#include "platform/file_dialog.h"
#include "training_set_writer.h"

bool TESMainWindow::ChooseCsvImport(const char* pFile, CsvImportOptions& rOptions) {
  std::vector<std::string> columns;
  std::string error;
  if (!ReadCsvColumnNames(pFile, columns, error)) {
    ShowLoadFailure("Training set " + std::string(pFile) + ": " + error);
    return false;
  }
  TCsvImportDialog dialog(this, columns);
  if (dialog.Execute() != IDOK) return false;
  rOptions = dialog.Options();
  return true;
}

void TESMainWindow::HandleSaveProblemAsMsg() {
  TOpenSaveDialog::TData data(OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT,
                              "Training Sets (*.ts)|*.ts|All Files (*.*)|*.*|", nullptr, "", "ts");
  if (TFileSaveDialog(this, data, 0, "Save Problem").Execute() != IDOK) return;
  std::string error;
  if (!WriteTrainingSetFile(data.FileName, TestNet, error)) {
    const std::string text = "File save failed!\n" + std::string(data.FileName) + ": " + error;
    MessageBox(text.c_str(), "Error!", MB_OK);
  }
}
