// Answering modal dialogs without a person, for tests and scripted runs.
//
// AnswerNextModal() queues an answerer. The next modal dialog, file dialog or
// message box to open takes the oldest answerer instead of waiting for the
// user: the answerer sees what the modal shows (its kind, caption, text,
// flags, filter, and for a dialog the dialog itself with its controls filled
// in, which it may change) and returns the button that closes it (and, for a
// file dialog, the chosen file name). The modal then finishes as if the user
// had pressed that button. On a platform without a screen (offscreen) a modal
// with no queued answer is cancelled and reported on the error stream, so
// nothing waits forever.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

class TDialog;

enum class TModalKind { Dialog, MessageBox, FileOpen, FileSave };

struct TModalRequest {
  TModalKind kind = TModalKind::Dialog;
  std::string caption;        // dialog caption, message-box caption or file-dialog title
  std::string text;           // the message box's text
  unsigned flags = 0;         // message-box type or file-dialog flags
  std::string filter;         // file dialogs: the "|"-separated filter
  std::string fileName;       // file dialogs: the name offered at opening
  std::string folder;         // file dialogs: the folder it opens in
  TDialog* dialog = nullptr;  // dialogs: the open dialog
};

struct TModalReply {
  int result = 0;        // IDOK, IDCANCEL, IDYES, ...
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
