// TFrameWindow: a top-level window with a caption and, optionally, a menu bar
// built from a menu resource. Before a popup opens, every item's command
// enabler runs (see TWindow::EvCommandEnable), so items are enabled, greyed
// and checked as the window's state says. Choosing an item, or pressing its
// shortcut key while the window is active, sends its command to the window's
// response table, unless its enabler says it is not available at that moment.
#pragma once

#include <string>

#include "platform/window.h"

struct TMenuResource;

class TFrameWindow : public TWindow {
 public:
  // The client window and shrink-to-client arguments are accepted; a frame
  // never has a separate client window here.
  TFrameWindow(TWindow* parent, const char* title = nullptr, TWindow* clientWnd = nullptr,
               bool shrinkToClient = false, TModule* module = nullptr);

  // Shows the menu resource with that number or name; false when there is none.
  bool AssignMenu(int menuId);
  bool AssignMenu(const char* menuName);

  // An item as its popup would show it now (false for an absent item).
  bool IsMenuItemEnabled(unsigned id);
  bool IsMenuItemChecked(unsigned id);
  // The item's shortcut in Qt's portable form ("Ctrl+Q"); empty without one.
  std::string MenuItemShortcut(unsigned id);
  // Chooses an item as a user would: nothing happens when it is greyed or absent.
  bool ChooseMenuItem(unsigned id);

  static const TResponseTable& ResponseTable();
  const TResponseTable& GetResponseTable() const override { return ResponseTable(); }

 protected:
  bool HasMenuBar() const override { return mMenu != nullptr; }
  void FrameBuilt() override;

 private:
  void BuildMenuBar();
  bool SetMenu(const TMenuResource* menu);

  const TMenuResource* mMenu = nullptr;
};
