#include "fixed_text.h"

#include <charconv>

std::string FixedText(double d) {
  char pText[400];  // the longest double in fixed notation with six decimals
  const auto result = std::to_chars(pText, pText + sizeof pText, d, std::chars_format::fixed, 6);
  return std::string(pText, result.ptr);
}
