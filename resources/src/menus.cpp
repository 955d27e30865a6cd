// Menu resources: 1 (network view), 2 (control panel) and 3, "ZOOM_MENU"
// (heredity windows). Each popup lists its items as (text, command id) or
// (text, command id, shortcut), and separators.
#include "korvan_resources.h"
#include "network_view_menu.h"
#include "panel_menu.h"
#include "zoom_menu.h"

// The table is built on the first call, and every later call returns the same object.
// InstallKorvanResources() takes the address of the result, so this must stay a reference to
// something that outlives the call; a vector returned by value would leave nothing to point to.
const std::vector<TMenuResource>& MenuResources() {
  // An ampersand marks the letter that picks an item from the keyboard, and no letter occurs twice
  // within a popup. That is why "Li&near" uses n where "&Logarithmic" already has l; check the
  // whole popup before adding an item. The digits in the pace shortcuts are positions, not rates:
  // Ctrl+1 to Ctrl+4 give 1, 10, 100 and 1000 generations per second, so Ctrl+2 means 10, while
  // Ctrl+0 is full speed. The marked 0 in "1&0 Generations per Second" is a separate key and picks
  // 10 inside the open popup.
  static const std::vector<TMenuResource> menus = {
      {1,
       nullptr,
       {
           {"&File",
            {{"&Load", NetworkViewMenu::FILE_LOAD},
             {"&Save", NetworkViewMenu::FILE_SAVE},
             {"Save &as", NetworkViewMenu::FILE_SAVE_AS}}},
           {"&Network",
            {{"&Eval", NetworkViewMenu::EVAL},
             {"&View Activations", NetworkViewMenu::VIEW_ACTIVATIONS},
             {"&BackProp", NetworkViewMenu::BACKPROP}}},
           {"&View",
            {{"&Volatility", NetworkViewMenu::VOLATILITY},
             {"&Follow Best", NetworkViewMenu::FOLLOW_BEST},
             {"Colours: &Logarithmic beyond the Bound", NetworkViewMenu::COLOURS_LOGARITHMIC},
             {"Colours: Li&near to the Largest Weight", NetworkViewMenu::COLOURS_LINEAR},
             {"Colours: Parameter &Bound", NetworkViewMenu::COLOURS_BOUND}}},
       }},
      {2,
       nullptr,
       {
           {"&File",
            {{"Load &Problem", PanelMenu::LOAD_PROBLEM},
             {"Load &Network", PanelMenu::LOAD_NETWORK},
             kMenuSeparator,
             {"E&xit", PanelMenu::EXIT, "Ctrl+Q"}}},
           {"&ES",
            {{"&Run", PanelMenu::RUN, "F9"},
             {"&Pause", PanelMenu::PAUSE, "F8"},
             {"Re&set", PanelMenu::RESET, "Shift+F9"},
             {"&Options", PanelMenu::ES_OPTIONS},
             kMenuSeparator,
             {"S&tep", PanelMenu::STEP, "F10"},
             {"&Full Speed", PanelMenu::PACE_FULL_SPEED, "Ctrl+0"},
             {"&1 Generation per Second", PanelMenu::PACE_1, "Ctrl+1"},
             {"1&0 Generations per Second", PanelMenu::PACE_10, "Ctrl+2"},
             {"100 Generations per Second", PanelMenu::PACE_100, "Ctrl+3"},
             {"1000 Generations per Second", PanelMenu::PACE_1000, "Ctrl+4"},
             kMenuSeparator,
             {"O&ne Thread", PanelMenu::THREADS_1},
             {"&2 Threads", PanelMenu::THREADS_2},
             {"&4 Threads", PanelMenu::THREADS_4},
             {"&8 Threads", PanelMenu::THREADS_8},
             {"&All Cores", PanelMenu::THREADS_ALL_CORES}}},
           {"&View",
            {{"Current Best &Network", PanelMenu::CURRENT_BEST_NETWORK},
             {"&Generations", PanelMenu::GENERATIONS},
             {"Fitness &Plot", PanelMenu::FITNESS_PLOT}}},
           {"&Network", {{"Options", PanelMenu::NETWORK_OPTIONS}}},
       }},
      {3,
       "ZOOM_MENU",
       {
           {"&Zoom",
            {{"25%", ZoomMenu::ZOOM_25},
             {"50%", ZoomMenu::ZOOM_50},
             {"100%", ZoomMenu::ZOOM_100},
             {"200%", ZoomMenu::ZOOM_200},
             {"400%", ZoomMenu::ZOOM_400},
             {"800%", ZoomMenu::ZOOM_800},
             {"Custom . . .", ZoomMenu::ZOOM_CUSTOM}}},
           {"&Network",
            {{"&Edit Network", ZoomMenu::EDIT_NETWORK}, {"&View Family Tree", ZoomMenu::VIEW_FAMILY_TREE}}},
           {"&Colours",
            {{"&Logarithmic beyond the Bound", ZoomMenu::COLOURS_LOGARITHMIC},
             {"Li&near to the Largest Weight", ZoomMenu::COLOURS_LINEAR},
             {"Parameter &Bound", ZoomMenu::COLOURS_BOUND}}},
       }},
  };
  // The static vector lives until the program ends, so the reference stays valid after the return.
  // It is const because all callers share this one table.
  return menus;
}
