/*
 * Asks a modal question and turns the chosen button into an ID result code. The type value carries
 * separate fields for the button set and the icon, each picked out by its mask. The answer comes
 * from the first source that has one: a queued answer, a fixed reply when nobody is there, or a Qt
 * box. The request is filled in before that, so an answerer sees the same texts and flags a user
 * would.
 */
#include <QMessageBox>
#include <QString>
#include <QWidget>
#include <cstdio>
#include <vector>

#include "platform/modal_answer.h"
#include "platform/window.h"
#include "text_codec.h"
#include "widgets.h"
#include "window_impl.h"

namespace {

struct TButtonChoice {
  QMessageBox::StandardButton button;
  int result;
};

// MessageBox reads these pairs in both directions, to add the buttons and to translate the pressed
// one. A type that matches no case gets a single OK button.
std::vector<TButtonChoice> ButtonsFor(unsigned type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
      return {{QMessageBox::Abort, IDABORT},
              {QMessageBox::Retry, IDRETRY},
              {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
      return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
      return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL:
      return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default:
      return {{QMessageBox::Ok, IDOK}};
  }
}

QMessageBox::Icon IconFor(unsigned type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONSTOP:
      return QMessageBox::Critical;
    case MB_ICONQUESTION:
      return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
      return QMessageBox::Warning;
    case MB_ICONINFORMATION:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

int TWindow::MessageBox(const char* text, const char* caption, unsigned type) {
  TModalRequest request;
  request.kind = TModalKind::MessageBox;
  request.caption = caption ? caption : "Error";
  request.text = text ? text : "";
  request.flags = type;
  std::vector<TButtonChoice> buttons = ButtonsFor(type);
  ModalTakesMouse();
  if (std::optional<TModalReply> reply = TakeModalAnswer(request)) return reply->result;
  if (NoPersonToAsk()) {
    std::fprintf(stderr, "Message box \"%s\": %s (no one to answer; taken as %s)\n",
                 request.caption.c_str(), request.text.c_str(),
                 buttons.size() == 1 ? "OK" : "Cancel");
    // A lone OK button leaves only one possible answer. With more buttons the result is IDCANCEL
    // even for a Yes/No box, so callers must be ready for it there.
    return buttons.size() == 1 ? IDOK : IDCANCEL;
  }
  QMessageBox box(IconFor(type), ToQt(request.caption),
                  ToQt(request.text), QMessageBox::NoButton,
                  TWindowImpl::Widget(*this) ? TWindowImpl::Widget(*this)->window() : nullptr);
  // The texts are the program's and the user's data (file and class names),
  // never markup.
  box.setTextFormat(Qt::PlainText);
  for (const TButtonChoice& choice : buttons) box.addButton(choice.button);
  auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
  for (const TButtonChoice& choice : buttons)
    if (choice.button == pressed) return choice.result;
  // Reached when the value from exec() matches none of the buttons added above.
  return IDCANCEL;
}
