// Dialog resources 1 ("ES Configuration"), 2 ("Edit Network
// Architecture") and 3 ("CSV Import"). Positions and sizes are in dialog
// units of the dialog font.
#include "csv_import_dialog.h"
#include "es_dialog.h"
#include "korvan_resources.h"
#include "network_dialog.h"
#include "platform/constants.h"

namespace {
// Shared by all three dialogs below, so a change here alters each of them.
constexpr uint32_t kDialogStyle = 0x90C800C0;
// Labels are never addressed by id.
constexpr int kLabel = -1;
}

// The table is built on the first call and every later call returns the same one. An entry gives
// the dialog's id, title, position, size, style, font name and font size, then its controls; a
// control gives its kind, id, text, position, size and style.
const std::vector<TDialogResource>& DialogResources() {
  using K = TControlKind;
  // Control ids need to be unique only within their dialog: 101 is a radio button in the first and
  // the list box in the third. Labels all share kLabel and are tied to their fields by position
  // alone, not by order: "Number of parents:" comes last in its list but sits at y 22, beside the
  // edit at y 21. When moving a control, keep it inside the dialog's size: the first dialog's OK
  // button ends at 91 + 50 = 141 of 191 across and 87 + 14 = 101 of 112 down. The Hopfield button
  // and the total nodes edit start disabled.
  static const std::vector<TDialogResource> dialogs = {
      {EsDialog::RESOURCE,
       "ES Configuration",
       11, 24, 191, 112,
       kDialogStyle,
       "MS Sans Serif",
       8,
       {
           {K::DefPushButton, IDOK, "OK", 91, 87, 50, 14, WS_TABSTOP},
           {K::PushButton, IDCANCEL, "Cancel", 24, 87, 50, 14, WS_TABSTOP},
           {K::AutoRadioButton, EsDialog::PLUS_SELECTION, "Select new parents from parents and offspring.", 20, 48,
            152, 13, WS_TABSTOP},
           {K::AutoRadioButton, EsDialog::COMMA_SELECTION, "Select new parents from offpring only.", 20, 63, 143,
            12, WS_TABSTOP},
           {K::Edit, EsDialog::PARENTS_EDIT, "10", 102, 21, 39, 11, WS_TABSTOP},
           {K::LeftText, kLabel, "Number of children: ", 20, 35, 63, 9, 0},
           {K::Edit, EsDialog::CHILDREN_EDIT, "100", 102, 34, 39, 12, WS_TABSTOP},
           {K::LeftText, kLabel, "Number of parents:", 20, 22, 60, 8, 0},
       }},
      {NetworkDialog::RESOURCE,
       "Edit Network Architecture",
       12, 18, 194, 120,
       kDialogStyle,
       "MS Sans Serif",
       8,
       {
           {K::DefPushButton, IDOK, "OK", 31, 102, 50, 14, WS_TABSTOP},
           {K::PushButton, IDCANCEL, "Cancel", 112, 102, 50, 14, WS_TABSTOP},
           {K::LeftText, kLabel, "Total hidden nodes: ", 17, 66, 78, 9, 0},
           {K::LeftText, kLabel, "Hidden nodes per layer: ", 17, 44, 81, 9, 0},
           {K::LeftText, kLabel, "Hidden layers:", 17, 28, 77, 9, 0},
           {K::AutoCheckBox, NetworkDialog::BACKPROPAGATION_CHECK, "Use backpropagation", 57, 79, 77, 12,
            WS_TABSTOP},
           {K::AutoRadioButton, NetworkDialog::FEEDFORWARD_RADIO, "Feedforward", 40, 5, 47, 12, WS_TABSTOP},
           {K::AutoRadioButton, NetworkDialog::HOPFIELD_RADIO, "Hopfield", 106, 5, 35, 12,
            WS_TABSTOP | WS_DISABLED},
           {K::Edit, NetworkDialog::HIDDEN_LAYERS_EDIT, "", 129, 27, 31, 11, WS_TABSTOP | ES_AUTOHSCROLL},
           {K::Edit, NetworkDialog::NODES_PER_LAYER_EDIT, "", 129, 43, 31, 10, WS_TABSTOP | ES_AUTOHSCROLL},
           {K::Edit, NetworkDialog::TOTAL_NODES_EDIT, "", 129, 66, 31, 10,
            WS_TABSTOP | ES_AUTOHSCROLL | WS_DISABLED},
       }},
      {CsvImportDialog::RESOURCE,
       "CSV Import",
       12, 18, 180, 150,
       kDialogStyle,
       "MS Sans Serif",
       8,
       {
           {K::LeftText, kLabel, "Target columns (the others are inputs):", 10, 6, 160, 9, 0},
           {K::ListBox, CsvImportDialog::TARGET_LIST, "", 10, 17, 160, 84,
            WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_MULTIPLESEL},
           {K::AutoCheckBox, CsvImportDialog::SCALING_CHECK, "Scale inputs and numeric targets", 10, 106, 160,
            12, WS_TABSTOP},
           {K::DefPushButton, IDOK, "OK", 30, 128, 50, 14, WS_TABSTOP},
           {K::PushButton, IDCANCEL, "Cancel", 100, 128, 50, 14, WS_TABSTOP},
       }},
  };
  // The reference stays valid until the program ends, since the table is static and constant.
  return dialogs;
}
