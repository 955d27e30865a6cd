// Command ids of the heredity windows' menu ("ZOOM_MENU", menu 3).
#pragma once

namespace ZoomMenu {
enum : unsigned {
  ZOOM_25 = 101,
  ZOOM_50 = 102,
  ZOOM_100 = 103,
  ZOOM_200 = 104,
  ZOOM_400 = 105,
  ZOOM_800 = 106,
  ZOOM_CUSTOM = 107,
  COLOURS_LOGARITHMIC = 108,
  COLOURS_LINEAR = 109,
  COLOURS_BOUND = 110,
  EDIT_NETWORK = 113,
  VIEW_FAMILY_TREE = 114,
};
} // namespace ZoomMenu
