/*
 * Builds a popup menu from appended items, lets the window enable or check each command, and
 * returns the chosen id, or 0 for none. The choice comes from a queued answer or from the user,
 * and either way it is tested against the same item list before it counts.
 */
#include "platform/popup_menu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <cstdio>

#include "platform/modal_answer.h"
#include "platform/response_table.h"
#include "platform/window.h"
#include "text_codec.h"
#include "widgets.h"
#include "window_impl.h"

void TPopupMenu::AppendMenu(unsigned flags, unsigned id, const char* text) {
  mItems.push_back({flags, id, text ? text : ""});
}

int TPopupMenu::TrackPopupMenu(unsigned flags, const TPoint& point, int, TWindow& window,
                               const TRect*) {
  // 1. The items as the user will see them, after the enablers ran.
  TModalRequest request;
  request.kind = TModalKind::PopupMenu;
  for (const TItem& item : mItems) {
    if (item.flags & MF_SEPARATOR) continue;
    TCommandEnabler ce(item.id);
    window.EvCommandEnable(ce);
    // MF_GRAYED wins over an enabler that enables the item.
    request.menuItems.push_back({item.text, item.id, ce.IsEnabled() && !(item.flags & MF_GRAYED),
                                 ce.GetCheck() == TCommandEnabler::Checked});
  }

  // 2. The choice: a queued answer, nobody, or the user.
  unsigned chosen = 0;
  ModalTakesMouse();
  if (std::optional<TModalReply> reply = TakeModalAnswer(request)) {
    chosen = static_cast<unsigned>(reply->result);
  } else if (NoPersonToAsk()) {
    std::fprintf(stderr, "Popup menu: no one to answer; closed.\n");
  } else {
    QMenu menu(TWindowImpl::Widget(window));
    // menuItems holds no separators, so this index advances only on real items: for A, separator,
    // B, the item B is mItems[2] but menuItems[1].
    std::size_t next = 0;
    for (const TItem& item : mItems) {
      if (item.flags & MF_SEPARATOR) {
        menu.addSeparator();
        continue;
      }
      const TModalMenuItem& shown = request.menuItems[next++];
      QAction* action = menu.addAction(ToQt(shown.text));
      action->setData(shown.id);
      action->setEnabled(shown.enabled);
      if (shown.checked) {
        action->setCheckable(true);
        action->setChecked(true);
      }
    }
    // A menu dismissed without a choice gives a null action, and chosen stays 0.
    if (QAction* action = menu.exec(QPoint(point.x, point.y))) chosen = action->data().toUInt();
  }

  // 3. Only an available item can be chosen.
  bool available = false;
  // A queued answer can carry any number, so it has to pass this test too. Id 0 cannot pass, as it
  // stands for no choice.
  for (const TModalMenuItem& item : request.menuItems)
    available = available || (chosen != 0 && item.id == chosen && item.enabled);
  if (!available) return 0;
  // With TPM_RETURNCMD the caller acts on the returned id itself; otherwise the window also
  // receives the command.
  if (!(flags & TPM_RETURNCMD)) window.SendCommand(chosen);
  return static_cast<int>(chosen);
}
