#include "thread_choice.h"

namespace ThreadChoice {

int Default(int iCores) { return iCores >= 4 ? 4 : 1; }

std::string ToSetting(int iChoice) { return std::to_string(iChoice); }

int FromSetting(const std::string& text, int iFallback) {
  for (const int iChoice : kChoices)
    if (text == std::to_string(iChoice)) return iChoice;
  return iFallback;
}

}  // namespace ThreadChoice
