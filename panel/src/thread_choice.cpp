/*
 * Turns a thread choice into setting text and back, and into a team size.
 */
#include "thread_choice.h"

#include <algorithm>

namespace ThreadChoice {

std::string ToSetting(int iChoice) { return std::to_string(iChoice); }

int FromSetting(const std::string& text, int iFallback) {
  for (const int iChoice : kChoices)
    if (text == std::to_string(iChoice)) return iChoice;
  return iFallback;
}

int TeamSize(int iChoice, int iProcessors) {
  // With 8 processors the room is 7: choices 16 and 0 both give 7, choice 4 gives 4.
  const int iRoom = std::max(iProcessors - 1, 1);
  return iChoice > 0 ? std::min(iChoice, iRoom) : iRoom;
}

}  // namespace ThreadChoice
