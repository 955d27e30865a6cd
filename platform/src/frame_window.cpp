/*
 * Builds a frame window's menu bar from a menu resource and lets the window's command enablers
 * decide the state of its items. A popup is brought up to date when it opens and has its actions
 * enabled again when it closes. The query and choose methods find the item in the bar but ask the
 * enabler afresh, so their answer does not depend on what a popup last showed.
 */
#include "platform/frame_window.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "platform/resources.h"
#include "text_codec.h"
#include "widgets.h"
#include "window_impl.h"

namespace {

// What the command's enabler says at this moment.
TCommandEnabler RunEnabler(TWindow& window, unsigned id) {
  TCommandEnabler ce(id);
  window.EvCommandEnable(ce);
  return ce;
}

unsigned CommandOf(const QAction& action) { return action.data().toUInt(); }

// Shows every item of the popup as its enabler says: greyed or not, checked
// or not.
void UpdatePopup(TWindow& window, QMenu& popup) {
  for (QAction* action : popup.actions()) {
    if (action->isSeparator()) continue;
    const TCommandEnabler ce = RunEnabler(window, CommandOf(*action));
    action->setEnabled(ce.IsEnabled());
    // An item becomes checkable the first time its enabler reports a check and stays so
    // afterwards. This has to come before setChecked, which has no effect on an action that is not
    // checkable.
    action->setCheckable(ce.GetCheck() != TCommandEnabler::Unchecked || action->isCheckable());
    action->setChecked(ce.GetCheck() == TCommandEnabler::Checked);
  }
}

// Qt ignores the shortcut of a disabled action. Greyed items matter only
// while their popup is open; afterwards every item is enabled again, so that
// its shortcut reaches the window, which asks the enabler at the key press.
void EnableShortcuts(QMenu& popup) {
  for (QAction* action : popup.actions()) action->setEnabled(true);
}

// Searches the direct items of each top-level popup, which is as deep as BuildMenuBar nests them.
// Without a bar the result is null, so the callers report false or an empty string.
QAction* FindAction(QMenuBar* bar, unsigned id) {
  if (!bar) return nullptr;
  for (QAction* top : bar->actions())
    if (QMenu* popup = top->menu())
      for (QAction* action : popup->actions())
        if (!action->isSeparator() && CommandOf(*action) == id) return action;
  return nullptr;
}

QMenuBar* MenuBar(const TWindow& window) {
  auto* host = dynamic_cast<TFrameHost*>(TWindowImpl::Widget(window));
  return host ? host->MenuBar() : nullptr;
}

}  // namespace

TFrameWindow::TFrameWindow(TWindow* parent, const char* title, TWindow*, bool, TModule* module)
    : TWindow(parent, title, module) {
  Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
}

const TResponseTable& TFrameWindow::ResponseTable() {
  static const TResponseTable table(&TWindow::ResponseTable, {});
  return table;
}

bool TFrameWindow::AssignMenu(int menuId) { return SetMenu(FindMenuResource(menuId)); }

bool TFrameWindow::AssignMenu(const char* menuName) { return SetMenu(FindMenuResource(menuName)); }

// An unknown menu returns false and keeps the former one. Before the widget exists the menu is
// only noted, and FrameBuilt builds the bar later. The pointer is kept, not a copy, so the
// resource must outlive its use here.
bool TFrameWindow::SetMenu(const TMenuResource* menu) {
  if (!menu) return false;
  mMenu = menu;
  if (auto* host = static_cast<TFrameHost*>(TWindowImpl::Widget(*this))) {
    BuildMenuBar();
    // The menu bar takes its room from the client area.
    TRect client = GetClientRect();
    host->SetClientSize(client.Width(), client.Height());
  }
  return true;
}

void TFrameWindow::FrameBuilt() {
  if (mMenu) BuildMenuBar();
}

void TFrameWindow::BuildMenuBar() {
  auto* host = static_cast<TFrameHost*>(TWindowImpl::Widget(*this));
  QMenuBar* bar = host->InstallMenuBar();
  for (const TPopupResource& popupRes : mMenu->popups) {
    QMenu* popup = bar->addMenu(ToQt(popupRes.text));
    for (const TMenuItemResource& item : popupRes.items) {
      if (item.IsSeparator()) {
        popup->addSeparator();
        continue;
      }
      QAction* action = popup->addAction(ToQt(item.text));
      action->setData(item.id);
      if (item.shortcut)
        action->setShortcut(QKeySequence(ToQt(item.shortcut), QKeySequence::PortableText));
      unsigned id = static_cast<unsigned>(item.id);
      // The enabler is asked again because EnableShortcuts leaves greyed items enabled, so a
      // shortcut can trigger an action whose command is off at that moment. The window is fetched
      // from the host at each trigger, and a null owner drops the command.
      QObject::connect(action, &QAction::triggered, host, [host, id] {
        TWindow* w = host->Owner();
        if (w && RunEnabler(*w, id).IsEnabled()) w->SendCommand(id);
      });
    }
    QObject::connect(popup, &QMenu::aboutToShow, host, [host, popup] {
      if (TWindow* w = host->Owner()) UpdatePopup(*w, *popup);
    });
    QObject::connect(popup, &QMenu::aboutToHide, host, [popup] { EnableShortcuts(*popup); });
  }
}

bool TFrameWindow::IsMenuItemEnabled(unsigned id) {
  return FindAction(MenuBar(*this), id) && RunEnabler(*this, id).IsEnabled();
}

bool TFrameWindow::IsMenuItemChecked(unsigned id) {
  return FindAction(MenuBar(*this), id) && RunEnabler(*this, id).GetCheck() == TCommandEnabler::Checked;
}

std::string TFrameWindow::MenuItemShortcut(unsigned id) {
  QAction* action = FindAction(MenuBar(*this), id);
  return action ? action->shortcut().toString(QKeySequence::PortableText).toStdString() : std::string();
}

// Takes the same path as a user's click: trigger() runs the handler connected in BuildMenuBar,
// which asks the enabler once more before it sends the command. False means that the item is not
// in the menu or is disabled.
bool TFrameWindow::ChooseMenuItem(unsigned id) {
  QAction* action = FindAction(MenuBar(*this), id);
  if (!action || !RunEnabler(*this, id).IsEnabled()) return false;
  action->trigger();
  return true;
}
