// The network dialog ("Edit Network Architecture", dialog 2) and its controls.
#pragma once

namespace NetworkDialog {
inline constexpr int RESOURCE = 2;
enum : int {
  BACKPROPAGATION_CHECK = 102,
  FEEDFORWARD_RADIO = 103,
  HOPFIELD_RADIO = 104,
  HIDDEN_LAYERS_EDIT = 105,
  NODES_PER_LAYER_EDIT = 106,
  TOTAL_NODES_EDIT = 107,
};
} // namespace NetworkDialog
