// Command ids of the network editor's menu (menu 1).
#pragma once

namespace NetworkViewMenu {
enum : unsigned {
  FILE_LOAD = 101,
  FILE_SAVE = 102,
  FILE_SAVE_AS = 103,
  VIEW_ACTIVATIONS = 104,
  VOLATILITY = 105,
  EVAL = 106,
  BACKPROP = 107,
  FOLLOW_BEST = 108,
  COLOURS_LOGARITHMIC = 109,
  COLOURS_LINEAR = 110,
  COLOURS_BOUND = 111,
  EVALUATE_ON_FILE = 112,
};
} // namespace NetworkViewMenu
