// Menu resources: 1 (network view), 2 (control panel) and 3, "ZOOM_MENU"
// (heredity windows). Each popup lists its items as (text, command id).
#include "korvan_resources.h"

const std::vector<TMenuResource>& MenuResources() {
  static const std::vector<TMenuResource> menus = {
      {1,
       nullptr,
       {
           {"&File", {{"&Load", 101}, {"&Save", 102}, {"Save &as", 103}}},
           {"&Network", {{"&Eval", 106}, {"&View Activations", 104}, {"&BackProp", 107}}},
           {"&View", {{"&Volatility", 105}}},
       }},
      {2,
       nullptr,
       {
           {"&File", {{"Load &Problem", 101}, {"Load &Network", 102}}},
           {"&ES", {{"&Run", 103}, {"&Pause", 104}, {"Re&set", 105}, {"&Options", 106}}},
           {"&View",
            {{"Current Best &Network", 107}, {"&Generations", 108}, {"Fitness &Plot", 109}}},
           {"&Network", {{"Options", 110}}},
       }},
      {3,
       "ZOOM_MENU",
       {
           {"&Zoom",
            {{"25%", 101},
             {"50%", 102},
             {"100%", 103},
             {"200%", 104},
             {"400%", 105},
             {"800%", 106},
             {"Custom . . .", 107}}},
           {"&Network", {{"&Edit Network", 113}, {"&View Family Tree", 114}}},
       }},
  };
  return menus;
}
