/*
 * Splits a stream into blank-separated words and converts them with std::from_chars, so that
 * neither step depends on the stream's locale. SectionReader fetches each word through ReadWord,
 * hands it to ParseInteger or ParseReal, and reports a failure under the section's name. The Parse
 * functions accept a word only when all of it is a number, while the WordTo functions take the
 * number at its start and fall back to 0. Printable makes a word fit to be quoted in a message.
 */
#include "text_input.h"

#include <cctype>
#include <charconv>
#include <istream>
#include <limits>
#include <ostream>

namespace text_input {
namespace {

// The blanks of the C locale, whatever locale the program runs in.
bool IsBlank(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Skips one leading '+' (which std::from_chars does not take) and reports
// whether a decimal number can start at the result.
const char* NumberStart(const char* first, const char* last) {
  // The sign is looked past only for the check. "+5" gives "5", "-5" keeps its sign for
  // from_chars, and "+-5" is refused because '-' follows the sign.
  const char* digit = first;
  if (digit != last && (*digit == '+' || *digit == '-')) ++digit;
  if (first != last && *first == '+') first = digit;
  if (digit == last) return nullptr;
  // Also keeps out "inf" and "nan", which from_chars would take for a double.
  if (!std::isdigit(static_cast<unsigned char>(*digit)) && *digit != '.') return nullptr;
  return first;
}

}  // namespace

bool ReadWord(std::istream& stream, std::string& word) {
  bool bTooLong = false;
  return ReadWord(stream, word, kMaxWord, bTooLong);
}

// The blank that ends the word stays in the stream. Characters beyond maxLength are consumed but
// not stored: with maxLength 3, "abcdef" gives "abc", sets bTooLong and still returns true, and
// the next read starts after the 'f'.
bool ReadWord(std::istream& stream, std::string& word, std::size_t maxLength, bool& bTooLong) {
  word.clear();
  bTooLong = false;
  // The second argument keeps the sentry from skipping blanks by the stream's locale; IsBlank
  // decides below. A stream already at its end or failed stops here, with failbit set.
  const std::istream::sentry ok(stream, true);
  if (!ok) return false;
  std::streambuf& buffer = *stream.rdbuf();
  using traits = std::istream::traits_type;
  int c = traits::eof();
  // A file buffer throws when reading fails (a folder opened as a file);
  // the stream's own extraction would turn that into badbit, and so do we.
  try {
    c = buffer.sgetc();
    while (c != traits::eof() && IsBlank(c)) c = buffer.snextc();
    while (c != traits::eof() && !IsBlank(c)) {
      if (word.size() < maxLength) {
        word.push_back(traits::to_char_type(c));
      } else {
        bTooLong = true;
      }
      c = buffer.snextc();
    }
  } catch (const std::ios_base::failure&) {
    // Cleared first, because setstate itself throws when the stream has exceptions turned on for
    // badbit.
    word.clear();
    bTooLong = false;
    stream.setstate(std::ios::badbit);
    return false;
  }
  // A last word with no blank after it still succeeds; the next call then fails at the sentry.
  if (c == traits::eof()) stream.setstate(std::ios::eofbit);
  // An empty word with bTooLong set arises when maxLength is 0: a word was there, so this is no
  // failure.
  if (word.empty() && !bTooLong) {
    stream.setstate(std::ios::failbit);
    return false;
  }
  return true;
}

bool ParseInteger(const std::string& word, long long& value) {
  const char* last = word.data() + word.size();
  const char* first = NumberStart(word.data(), last);
  if (first == nullptr) return false;
  long long parsed = 0;
  const auto [end, error] = std::from_chars(first, last, parsed);
  // Tested before the range error, since from_chars moves end past all the digits even when they
  // overflow. Twenty nines are clamped to the largest long long, but twenty nines and an 'x' are
  // refused, as is "1.5", where end stops at the point.
  if (end != last) return false;
  if (error == std::errc::result_out_of_range)
    parsed = *first == '-' ? std::numeric_limits<long long>::min()
                           : std::numeric_limits<long long>::max();
  else if (error != std::errc())
    return false;
  value = parsed;
  return true;
}

bool ParseReal(const std::string& word, double& value) {
  const char* last = word.data() + word.size();
  const char* first = NumberStart(word.data(), last);
  if (first == nullptr) return false;
  double parsed = 0.0;
  const auto [end, error] = std::from_chars(first, last, parsed, std::chars_format::general);
  // Unlike ParseInteger, a number out of range is refused, not clamped: "1e999" returns false and
  // leaves value alone.
  if (error != std::errc() || end != last) return false;
  value = parsed;
  return true;
}

// What follows the number is ignored: "12abc" gives 12 and "1.5" gives 1. ".5" passes NumberStart
// but holds no integer, so it gives 0.
long long WordToInteger(const std::string& word) {
  const char* last = word.data() + word.size();
  const char* first = NumberStart(word.data(), last);
  if (first == nullptr) return 0;
  long long parsed = 0;
  const auto [end, error] = std::from_chars(first, last, parsed);
  if (error == std::errc::result_out_of_range)
    return *first == '-' ? std::numeric_limits<long long>::min()
                         : std::numeric_limits<long long>::max();
  return error == std::errc() ? parsed : 0;
}

double WordToReal(const std::string& word) {
  const char* last = word.data() + word.size();
  const char* first = NumberStart(word.data(), last);
  if (first == nullptr) return 0.0;
  double parsed = 0.0;
  const auto [end, error] = std::from_chars(first, last, parsed, std::chars_format::general);
  return error == std::errc() ? parsed : 0.0;
}

// Only the word's letter is folded, so upper must be given in upper case.
bool StartsWith(const std::string& word, char upper) {
  return !word.empty() && std::toupper(static_cast<unsigned char>(word[0])) == upper;
}

}  // namespace text_input

namespace text_input {

namespace {

// The length of the well-formed UTF-8 sequence of a character beyond ASCII
// at text[i], or 0: a stray or missing continuation byte, an overlong form,
// a surrogate, or a code point beyond U+10FFFF.
std::size_t Utf8Length(const std::string& text, std::size_t i) {
  // Reads 0 past the end of the text. As 0 is no continuation byte, a sequence cut short fails the
  // range tests below without a bounds check of its own.
  const auto at = [&text](std::size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
  const unsigned lead = at(i);
  std::size_t length = 0;
  unsigned low = 0x80, high = 0xBF;  // the allowed range of the second byte
  // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
  } else {
    return 0;
  }
  // Only the second byte has a narrowed range: E0 80 80 fails here because 0x80 is below 0xA0.
  if (at(i + 1) < low || at(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
  return length;
}

// A C1 control character (U+0080 ... U+009F) at text[i], well formed.
bool IsC1Control(const std::string& text, std::size_t i) {
  // No lower bound is tested: Printable calls this after Utf8Length has accepted the sequence, so
  // the second byte is at least 0x80.
  return static_cast<unsigned char>(text[i]) == 0xC2 && i + 1 < text.size() &&
         static_cast<unsigned char>(text[i + 1]) <= 0x9F;
}

}  // namespace

std::string Printable(const std::string& word) {
  constexpr std::size_t kShown = 40;
  std::string shown;
  std::size_t i = 0;
  // The limit counts characters, not bytes, so a multi-byte sequence is never cut in the middle.
  for (std::size_t iCharacters = 0; i < word.size() && iCharacters < kShown; ++iCharacters) {
    const auto c = static_cast<unsigned char>(word[i]);
    const std::size_t length = c < 0x80 ? 1 : Utf8Length(word, i);
    if (length > 1 && !IsC1Control(word, i)) {
      shown.append(word, i, length);
    } else {
      shown.push_back(c < 0x80 && std::isprint(c) ? static_cast<char>(c) : '?');
    }
    // A malformed byte is passed alone, so that the text after it survives: C3 41 shows as "?A". A
    // C1 control is passed whole and shows as one '?'.
    i += length > 1 ? length : 1;
  }
  if (i < word.size()) shown += "...";
  return shown;
}

SectionReader::SectionReader(std::istream& stream, std::ostream& diag, const char* section)
    : stream_(stream), diag_(diag), section_(section) {}

bool SectionReader::Word(std::string& word) {
  if (ReadWord(stream_, word)) return true;
  Fail(stream_.bad() ? "the input cannot be read" : "input ends before the section is complete");
  return false;
}

bool SectionReader::Integer(long long& value, long long lo, long long hi, const char* what) {
  std::string word;
  if (!Word(word)) return false;
  long long parsed = 0;
  if (!ParseInteger(word, parsed)) {
    NotANumber(word);
    return false;
  }
  // A number too large for long long arrives here clamped, so it fails a narrower range like any
  // other, and the message quotes the word as it was read.
  if (parsed < lo || parsed > hi) {
    Fail(std::string(what) + " " + Printable(word) + " is out of range (" + std::to_string(lo) +
         " to " + std::to_string(hi) + ")");
    return false;
  }
  value = parsed;
  return true;
}

bool SectionReader::Real(double& value) {
  std::string word;
  if (!Word(word)) return false;
  if (!ParseReal(word, value)) {
    NotANumber(word);
    return false;
  }
  return true;
}

void SectionReader::Fail(const std::string& message) {
  diag_ << section_ << " section: " << message << std::endl;
}

void SectionReader::NotANumber(const std::string& word) {
  Fail("\"" + Printable(word) + "\" is not a number");
  // Makes the next ReadWord on this stream fail at its sentry.
  stream_.setstate(std::ios::failbit);
}

}  // namespace text_input
