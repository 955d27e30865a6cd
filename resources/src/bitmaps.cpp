// Bitmap resources: the horizontal slider's thumb (IDB_HSLIDERTHUMB), a raised
// grey knob 11 pixels wide. Keys: W highlight, L light grey face, G shadow,
// K black outline, . transparent.
#include "platform/constants.h"
#include "korvan_resources.h"

const std::vector<TBitmapResource>& BitmapResources() {
  static const std::vector<TBitmapResource> bitmaps = {
      {IDB_HSLIDERTHUMB,
       {{'W', TColor(255, 255, 255)},
        {'L', TColor(192, 192, 192)},
        {'G', TColor(128, 128, 128)},
        {'K', TColor(0, 0, 0)}},
       {
           "WWWWWWWWWWK",
           "WLLLLLLLLGK",
           "WLLLLLLLLGK",
           "WLLLLLLLLGK",
           "WLLLLLLLLGK",
           "WLLLLLLLLGK",
           "WLLLLLLLLGK",
           "WLLLLLLLLGK",
           "WLLLLLLLLGK",
           "WLLLLLLLLGK",
           "WLLLLLLLLGK",
           "WLLLLLLLLGK",
           "WLLLLLLLLGK",
           "WLLLLLLLLGK",
           ".WLLLLLLGK.",
           "..WLLLLGK..",
           "...WLLGK...",
           "....WGK....",
           ".....K.....",
       }},
  };
  return bitmaps;
}
