// Command ids of the control panel: its menu (menu 2) and its controls.
// The menu's items and the buttons of a pair (Plot and View > Fitness Plot)
// send different ids to the same handler.
#pragma once

namespace PanelMenu {
enum : unsigned {
  LOAD_PROBLEM = 101,
  LOAD_NETWORK = 102,
  SAVE_PROBLEM_AS = 120,  // beside the other problem and network files
  RUN = 103,
  PAUSE = 104,
  RESET = 105,
  ES_OPTIONS = 106,
  CURRENT_BEST_NETWORK = 107,
  GENERATIONS = 108,
  FITNESS_PLOT = 109,
  NETWORK_OPTIONS = 110,
  EXIT = 111,
  STEP = 112,
  // The paces: full speed (a step of the generation cycle per idle call) or
  // a number of generations per second.
  PACE_FULL_SPEED = 113,
  PACE_1 = 114,
  PACE_10 = 115,
  PACE_100 = 116,
  PACE_1000 = 117,
  // Held-out samples whose error the run records and the plot draws.
  LOAD_VALIDATION = 118,
  // The threads the run is made on: one (a child per idle call), 2, 4, 8,
  // or one per core.
  THREADS_1 = 130,
  THREADS_2 = 131,
  THREADS_4 = 132,
  THREADS_8 = 133,
  THREADS_ALL_CORES = 134,
};
} // namespace PanelMenu

namespace PanelControl {
enum : unsigned {
  ES_BUTTON = 201,
  PROBLEM_BUTTON = 202,
  RUN_BUTTON = 203,
  PAUSE_BUTTON = 204,
  PLOT_BUTTON = 205,
  ES_STATIC = 206,
  GENERATION_BUTTON = 207,
  GENERATION_NUM_STATIC = 208,
  BEST_BUTTON = 209,
  BEST_SCORE_STATIC = 210,
  RESET_BUTTON = 211,
  PROBLEM_STATIC = 212,
  NETWORK_BUTTON = 213,
  NETWORK_STATIC = 214,
  MUTATION_LABEL = 215,
  MUTATION_SLIDER = 216,
};
} // namespace PanelControl
