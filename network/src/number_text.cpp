/*
 * Turns text into numbers through the C library's conversions, with one shared C locale that is
 * created on first use and kept for the life of the program.
 */
#include "number_text.h"

#include <locale.h>

#include <cerrno>
#include <cstdlib>

namespace {

locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

}  // namespace

bool ParseReal(const char* pText, double& value) {
  char* end = nullptr;
  const double result = strtod_l(pText, &end, CLocale());
  if (end == pText) return false;
  value = result;
  return true;
}

bool ParseRealWord(const char* pText, double& value) {
  char* end = nullptr;
  const double result = strtod_l(pText, &end, CLocale());
  if (end == pText || *end != '\0') return false;
  value = result;
  return true;
}

bool ParseWholeNumber(const char* pText, long& value) {
  char* end = nullptr;
  // A successful conversion leaves errno alone, so an ERANGE from an earlier call would otherwise
  // reject a good number.
  errno = 0;
  const long result = strtol_l(pText, &end, 10, CLocale());
  if (end == pText || errno == ERANGE) return false;
  value = result;
  return true;
}
