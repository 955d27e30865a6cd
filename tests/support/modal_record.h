// Answers the next modal by recording what it showed and pressing a button
// (choosing a file for a file dialog). The record keeps no pointer to the
// dialog, which is gone once the modal returns.
#pragma once

#include <string>

#include "platform/constants.h"
#include "platform/modal_answer.h"

inline void RecordNextModal(TModalRequest& rSeen, int iButton = IDOK, const std::string& fileName = "") {
  AnswerNextModal([&rSeen, iButton, fileName](const TModalRequest& r) {
    rSeen = r;
    rSeen.dialog = nullptr;
    return TModalReply{iButton, fileName};
  });
}
