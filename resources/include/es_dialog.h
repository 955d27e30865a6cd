// The strategy dialog ("ES Configuration", dialog 1) and its controls.
#pragma once

namespace EsDialog {
inline constexpr int RESOURCE = 1;
enum : int {
  PLUS_SELECTION = 101,   // radio button: parents from parents and offspring
  COMMA_SELECTION = 102,  // radio button: parents from offspring only
  PARENTS_EDIT = 103,
  CHILDREN_EDIT = 104,
};
} // namespace EsDialog
