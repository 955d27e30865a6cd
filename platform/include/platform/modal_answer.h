// Answering modal dialogs without a person, for tests and scripted runs.
//
// AnswerNextModal() queues an answerer. The next modal dialog, file dialog,
// message box or popup menu to open takes the oldest answerer instead of
// waiting for the user: the answerer sees what the modal shows (its kind,
// caption, text, flags, filter, menu items, and for a dialog the dialog
// itself with its controls filled in, which it may change) and returns the
// button that closes it (for a file dialog also the chosen file name; for a
// popup menu the command id of the item chosen, 0 for none). The modal then
// finishes as if the user had pressed that button. On a platform without a
// screen (offscreen) a modal with no queued answer is cancelled and reported
// on the error stream, so nothing waits forever.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TDialog;

enum class TModalKind { Dialog, MessageBox, FileOpen, FileSave, PopupMenu };

// An item of a popup menu as it is shown.
struct TModalMenuItem {
  std::string text;
  unsigned id = 0;
  bool enabled = true;
  bool checked = false;  // its enabler set a check mark
};

struct TModalRequest {
  TModalKind kind = TModalKind::Dialog;
  std::string caption;        // dialog caption, message-box caption or file-dialog title
  std::string text;           // the message box's text
  unsigned flags = 0;         // message-box type or file-dialog flags
  std::string filter;         // file dialogs: the "|"-separated filter
  std::string fileName;       // file dialogs: the name offered at opening
  std::string folder;         // file dialogs: the folder it opens in
  TDialog* dialog = nullptr;  // dialogs: the open dialog
  std::vector<TModalMenuItem> menuItems;  // popup menus: the items, separators left out
};

struct TModalReply {
  int result = 0;        // IDOK, IDCANCEL, IDYES, ...; a popup menu's chosen id
  std::string fileName;  // file dialogs: the chosen file
};

using TModalAnswerer = std::function<TModalReply(const TModalRequest&)>;

void AnswerNextModal(TModalAnswerer answerer);
std::size_t PendingModalAnswers();
void ClearModalAnswers();

// Used by the modal classes: the queued reply for this request, if any.
std::optional<TModalReply> TakeModalAnswer(const TModalRequest& request);
// True when no person can answer (a platform without a screen).
bool NoPersonToAsk();
