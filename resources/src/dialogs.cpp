// Dialog resources 1 ("ES Configuration") and 2 ("Edit Network
// Architecture"). Positions and sizes are in dialog units of the dialog font.
#include "platform/constants.h"
#include "korvan_resources.h"

namespace {
constexpr uint32_t kDialogStyle = 0x90C800C0;
}

const std::vector<TDialogResource>& DialogResources() {
  using K = TControlKind;
  static const std::vector<TDialogResource> dialogs = {
      {1,
       "ES Configuration",
       11, 24, 191, 112,
       kDialogStyle,
       "MS Sans Serif",
       8,
       {
           {K::DefPushButton, 1, "OK", 91, 87, 50, 14, WS_TABSTOP},
           {K::PushButton, 2, "Cancel", 24, 87, 50, 14, WS_TABSTOP},
           {K::AutoRadioButton, 101, "Select new parents from parents and offspring.",
            20, 48, 152, 13, WS_TABSTOP},
           {K::AutoRadioButton, 102, "Select new parents from offpring only.", 20, 63, 143, 12,
            WS_TABSTOP},
           {K::Edit, 103, "10", 102, 21, 39, 11, WS_TABSTOP},
           {K::LeftText, -1, "Number of children: ", 20, 35, 63, 9, 0},
           {K::Edit, 104, "100", 102, 34, 39, 12, WS_TABSTOP},
           {K::LeftText, -1, "Number of parents:", 20, 22, 60, 8, 0},
       }},
      {2,
       "Edit Network Architecture",
       12, 18, 194, 120,
       kDialogStyle,
       "MS Sans Serif",
       8,
       {
           {K::DefPushButton, 1, "OK", 31, 102, 50, 14, WS_TABSTOP},
           {K::PushButton, 2, "Cancel", 112, 102, 50, 14, WS_TABSTOP},
           {K::LeftText, -1, "Total hidden nodes: ", 17, 66, 78, 9, 0},
           {K::LeftText, -1, "Hidden nodes per layer: ", 17, 44, 81, 9, 0},
           {K::LeftText, -1, "Hidden layers:", 17, 28, 77, 9, 0},
           {K::AutoCheckBox, 102, "Use backpropagation", 57, 79, 77, 12, WS_TABSTOP},
           {K::AutoRadioButton, 103, "Feedforward", 40, 5, 47, 12, WS_TABSTOP},
           {K::AutoRadioButton, 104, "Hopfield", 106, 5, 35, 12, WS_TABSTOP | WS_DISABLED},
           {K::Edit, 105, "", 129, 27, 31, 11, WS_TABSTOP | ES_AUTOHSCROLL},
           {K::Edit, 106, "", 129, 43, 31, 10, WS_TABSTOP | ES_AUTOHSCROLL},
           {K::Edit, 107, "", 129, 66, 31, 10, WS_TABSTOP | ES_AUTOHSCROLL | WS_DISABLED},
       }},
  };
  return dialogs;
}
