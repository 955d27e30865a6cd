// TPopupMenu: a menu that opens where the user clicked (a context menu),
// built item by item and shown with TrackPopupMenu as the window interface
// does it.
//
// Before the menu opens, each item's command enabler runs on the window that
// owns the menu (see TWindow::EvCommandEnable), so an item without an enabler
// is available exactly when the window has a handler for its command; items
// added with MF_GRAYED stay greyed. An item whose enabler sets a check mark
// shows it. A queued modal answer (modal_answer.h)
// chooses instead of the user; without a screen and without an answer the
// menu closes with nothing chosen.
#pragma once

#include <string>
#include <vector>

#include "platform/constants.h"
#include "platform/geometry.h"

class TWindow;

class TPopupMenu {
 public:
  // Appends a command item (MF_STRING, or MF_STRING | MF_GRAYED) with its
  // id and text, or a separator (MF_SEPARATOR; id and text unused).
  void AppendMenu(unsigned flags, unsigned id = 0, const char* text = nullptr);
  int GetMenuItemCount() const { return static_cast<int>(mItems.size()); }

  // Shows the menu with its top-left corner at point (screen coordinates)
  // until the user chooses an item or dismisses it. The chosen command is
  // sent to window, unless flags hold TPM_RETURNCMD. Returns the chosen
  // command id, 0 when nothing was chosen. TPM_LEFTALIGN and the mouse-button
  // flags are accepted; the menu always takes either button.
  int TrackPopupMenu(unsigned flags, const TPoint& point, int reserved, TWindow& window,
                     const TRect* rect = nullptr);

 private:
  struct TItem {
    unsigned flags;
    unsigned id;
    std::string text;
  };
  std::vector<TItem> mItems;
};
