/*
 * Maps system colour indices to a fixed palette, so the platform's own drawing, such as an
 * owner-drawn button's face, looks the same everywhere.
 */
#include "platform/color.h"

#include "platform/constants.h"

TColor GetSysColor(int index) {
  // The classic default scheme, fixed so pictures do not depend on the desktop.
  switch (index) {
    case COLOR_SCROLLBAR:
      return TColor(192, 192, 192);
    case COLOR_BACKGROUND:
    case COLOR_APPWORKSPACE:
      return TColor(128, 128, 128);
    case COLOR_ACTIVECAPTION:
    case COLOR_HIGHLIGHT:
      return TColor(0, 0, 128);
    case COLOR_INACTIVECAPTION:
      return TColor(255, 255, 255);
    case COLOR_MENU:
    case COLOR_WINDOW:
    case COLOR_CAPTIONTEXT:
    case COLOR_HIGHLIGHTTEXT:
    case COLOR_BTNHIGHLIGHT:
      return TColor(255, 255, 255);
    case COLOR_ACTIVEBORDER:
    case COLOR_INACTIVEBORDER:
    case COLOR_BTNFACE:
      return TColor(192, 192, 192);
    case COLOR_BTNSHADOW:
    case COLOR_GRAYTEXT:
      return TColor(128, 128, 128);
    // An index without a case gives black; COLOR_BTNTEXT, used for button captions, relies on
    // this.
    default:
      return TColor(0, 0, 0);
  }
}
