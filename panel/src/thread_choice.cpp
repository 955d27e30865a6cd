#include "thread_choice.h"

namespace ThreadChoice {

std::string ToSetting(int iChoice) { return std::to_string(iChoice); }

int FromSetting(const std::string& text, int iFallback) {
  for (const int iChoice : kChoices)
    if (text == std::to_string(iChoice)) return iChoice;
  return iFallback;
}

}  // namespace ThreadChoice
