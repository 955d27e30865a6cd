/*
 * Keeps a first-in, first-out queue of answerers that reply to modals in place of a user, and
 * tells from Qt's platform name whether a user could reply at all.
 */
#include "platform/modal_answer.h"

#include <QGuiApplication>
#include <deque>

namespace {

std::deque<TModalAnswerer>& Queue() {
  static std::deque<TModalAnswerer> queue;
  return queue;
}

}  // namespace

void AnswerNextModal(TModalAnswerer answerer) { Queue().push_back(std::move(answerer)); }

std::size_t PendingModalAnswers() { return Queue().size(); }

void ClearModalAnswers() { Queue().clear(); }

std::optional<TModalReply> TakeModalAnswer(const TModalRequest& request) {
  if (Queue().empty()) return std::nullopt;
  // Taken off the queue before it runs, so an answerer may queue more answers or open another
  // modal.
  TModalAnswerer answerer = std::move(Queue().front());
  Queue().pop_front();
  return answerer(request);
}

bool NoPersonToAsk() {
  QString platform = QGuiApplication::platformName();
  return platform == "offscreen" || platform == "minimal";
}
