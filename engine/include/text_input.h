// Word-by-word reading of the hand-written configuration texts.
//
// A word is a run of non-blank characters. ReadWord keeps at most kMaxWord
// characters of a word and skips the rest, so no input allocates without
// bound. ParseInteger and ParseReal accept a whole word only, in the forms the
// stream's own number extraction accepts (optional sign, decimal digits; reals
// with a fraction and an exponent); WordToInteger and WordToReal convert the
// longest leading number of a word and give 0 when there is none.
// SectionReader wraps these for one section and reports every failure as one
// line naming the section.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

namespace text_input {

inline constexpr std::size_t kMaxWord = 4096;

// False, with failbit set, at the end of the input or on a failed stream;
// with badbit set when reading fails (a folder opened as a file).
bool ReadWord(std::istream& stream, std::string& word);
// The same, keeping at most maxLength characters of the word; bTooLong tells
// that the rest of a longer word was skipped.
bool ReadWord(std::istream& stream, std::string& word, std::size_t maxLength, bool& bTooLong);

// A decimal integer beyond the range of long long converts to the nearest
// limit, so that range checks can refuse it.
bool ParseInteger(const std::string& word, long long& value);
bool ParseReal(const std::string& word, double& value);

long long WordToInteger(const std::string& word);
double WordToReal(const std::string& word);

// Case-insensitive test of a word's first character (false for "").
bool StartsWith(const std::string& word, char upper);

// A word made fit for a one-line message: at most 40 characters, each
// control character and each byte that is not part of well-formed UTF-8
// shown as '?'; letters beyond ASCII ("Blütenlänge") stay as they are.
std::string Printable(const std::string& word);

// Reads one section and reports its failures on diag, each as one line
// beginning with the section's name. A number that does not convert leaves
// the input failed, as the stream's own extraction would, so that later
// reads take nothing.
class SectionReader {
public:
  SectionReader(std::istream& stream, std::ostream& diag, const char* section);

  // The next word; reports the end of the input.
  bool Word(std::string& word);
  // The next word as a whole integer in lo..hi; reports a word that is not a
  // number and a value out of range (named what). value is untouched on
  // failure.
  bool Integer(long long& value, long long lo, long long hi, const char* what);
  // The next word as a whole real; value is untouched on failure.
  bool Real(double& value);
  // Reports a failure of the section's own grammar.
  void Fail(const std::string& message);

  std::istream& stream() { return stream_; }
  std::ostream& diag() { return diag_; }

private:
  std::istream& stream_;
  std::ostream& diag_;
  const char* section_;
  void NotANumber(const std::string& word);
};

}  // namespace text_input
