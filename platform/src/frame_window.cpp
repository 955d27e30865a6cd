#include "platform/frame_window.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/resources.h"
#include "widgets.h"
#include "window_impl.h"

namespace {

// Runs the enablers of every item in the popup.
void UpdatePopup(TWindow& window, QMenu& popup) {
  for (QAction* action : popup.actions()) {
    TCommandEnabler ce(action->data().toUInt());
    window.EvCommandEnable(ce);
    action->setEnabled(ce.IsEnabled());
    action->setCheckable(ce.GetCheck() != TCommandEnabler::Unchecked || action->isCheckable());
    action->setChecked(ce.GetCheck() == TCommandEnabler::Checked);
  }
}

QAction* FindAction(QMenuBar* bar, unsigned id) {
  if (!bar) return nullptr;
  for (QAction* top : bar->actions())
    if (QMenu* popup = top->menu())
      for (QAction* action : popup->actions())
        if (action->data().toUInt() == id) return action;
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
    QMenu* popup = bar->addMenu(QString::fromLatin1(popupRes.text));
    for (const TMenuItemResource& item : popupRes.items) {
      QAction* action = popup->addAction(QString::fromLatin1(item.text));
      action->setData(item.id);
      unsigned id = static_cast<unsigned>(item.id);
      QObject::connect(action, &QAction::triggered, host, [host, id] {
        if (TWindow* w = host->Owner()) w->SendCommand(id);
      });
    }
    QObject::connect(popup, &QMenu::aboutToShow, host, [host, popup] {
      if (TWindow* w = host->Owner()) UpdatePopup(*w, *popup);
    });
  }
}

void TFrameWindow::UpdateMenuItems() {
  QMenuBar* bar = MenuBar(*this);
  if (!bar) return;
  for (QAction* top : bar->actions())
    if (QMenu* popup = top->menu()) UpdatePopup(*this, *popup);
}

bool TFrameWindow::IsMenuItemEnabled(unsigned id) {
  UpdateMenuItems();
  QAction* action = FindAction(MenuBar(*this), id);
  return action && action->isEnabled();
}

bool TFrameWindow::IsMenuItemChecked(unsigned id) {
  UpdateMenuItems();
  QAction* action = FindAction(MenuBar(*this), id);
  return action && action->isChecked();
}

bool TFrameWindow::ChooseMenuItem(unsigned id) {
  UpdateMenuItems();
  QAction* action = FindAction(MenuBar(*this), id);
  if (!action || !action->isEnabled()) return false;
  action->trigger();
  return true;
}
