// The CSV import dialog ("CSV Import", dialog 3) and its controls: the
// file's columns, of which the user selects the targets, and the scaling.
#pragma once

namespace CsvImportDialog {
inline constexpr int RESOURCE = 3;
enum : int {
  TARGET_LIST = 101,    // list box, any number of items selected
  SCALING_CHECK = 102,  // check box: scale inputs and numeric targets
};
} // namespace CsvImportDialog
