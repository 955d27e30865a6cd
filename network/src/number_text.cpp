#include "number_text.h"

#include <locale.h>

#include <cerrno>
#include <cstdlib>

namespace {

locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

bool IsWhiteSpace(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

bool ParseReal(const char* pText, double& value) {
  char* end = nullptr;
  const double result = strtod_l(pText, &end, CLocale());
  if (end == pText) return false;
  value = result;
  return true;
}

bool ParseWholeNumber(const char* pText, long& value) {
  char* end = nullptr;
  errno = 0;
  const long result = strtol_l(pText, &end, 10, CLocale());
  if (end == pText || errno == ERANGE) return false;
  value = result;
  return true;
}

bool ReadWord(std::istream& stream, std::string& word, bool& tooLong, std::size_t maxLength) {
  word.clear();
  tooLong = false;
  const std::istream::sentry ok(stream, true);
  if (!ok) return false;
  std::streambuf& buffer = *stream.rdbuf();
  using traits = std::istream::traits_type;
  int c = traits::eof();
  // A file buffer throws when reading fails (a folder opened as a file);
  // the stream's own extraction would turn that into badbit, and so do we.
  try {
    c = buffer.sgetc();
    while (c != traits::eof() && IsWhiteSpace(c)) c = buffer.snextc();
    while (c != traits::eof() && !IsWhiteSpace(c)) {
      if (word.size() < maxLength) {
        word.push_back(traits::to_char_type(c));
      } else {
        tooLong = true;
      }
      c = buffer.snextc();
    }
  } catch (const std::ios_base::failure&) {
    word.clear();
    tooLong = false;
    stream.setstate(std::ios::badbit);
    return false;
  }
  if (c == traits::eof()) stream.setstate(std::ios::eofbit);
  if (word.empty() && !tooLong) {
    stream.setstate(std::ios::failbit);
    return false;
  }
  return true;
}
