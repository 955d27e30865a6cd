/*
 * Stores a problem's scaling as text and reads it back. The writer puts out a heading word, the
 * input columns, then the targets, each as class names with a low and a high value or as a number
 * with offset and factor. The reader goes through the same order with Tokens, whose methods take
 * the next items from one shared stream, so the calls must follow the written layout. The result
 * is built in a local object and handed over only after the last check.
 */
#include "scaling_section.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>

#include "csv_problem.h"
#include "network_limits.h"
#include "number_text.h"
#include "stream_format.h"
#include "text_input.h"

using network_limits::kMaxCount;

namespace {

// Doubles each quote inside the name, so a"b becomes "a""b"; Tokens::Name undoes this, and blanks
// or line feeds in the name survive.
std::string Quoted(const std::string& name) {
  std::string text = "\"";
  for (const char c : name) {
    if (c == '"') text += '"';
    text += c;
  }
  return text + '"';
}

// Without a precision, to_chars gives the shortest text that reads back as the same double, such
// as 0.1, whatever the locale; 32 characters are enough for it.
std::string Real(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Reads words and quoted names of the section; each failure names what was
// expected.
class Tokens {
 public:
  explicit Tokens(std::istream& stream) : mStream(stream) {}

  bool Word(std::string& word) {
    bool bTooLong = false;
    return text_input::ReadWord(mStream, word, text_input::kMaxWord, bTooLong) && !bTooLong;
  }

  bool Keyword(const char* pWord) {
    std::string word;
    return Word(word) && word == pWord;
  }

  bool Name(std::string& name) {
    name.clear();
    mStream >> std::ws;
    if (mStream.get() != '"') return false;
    for (;;) {
      const int c = mStream.get();
      if (c == std::char_traits<char>::eof()) return false;
      if (c == '"') {
        // A quote followed by another stands for one quote character and reading goes on;
        // otherwise it closes the name. The peek leaves the following character for the next read.
        if (mStream.peek() != '"') return true;
        mStream.get();
      }
      if (name.size() == kMaxCsvFieldLength) return false;
      name += static_cast<char>(c);
    }
  }

  // Accepts only the plain spelling of a number, since the value turned back to text must equal
  // the word: 7 passes, 07 does not. The low bound and kMaxCount are both inclusive.
  bool Count(long low, int& count) {
    std::string word;
    long value = 0;
    if (!Word(word) || !ParseWholeNumber(word.c_str(), value) || value < low || value > kMaxCount ||
        std::to_string(value) != word) {
      return false;
    }
    count = static_cast<int>(value);
    return true;
  }

  bool Number(double& value) {
    std::string word;
    return Word(word) && ParseRealWord(word.c_str(), value) && std::isfinite(value);
  }

  bool Scaling(ColumnScaling& column) {
    return Number(column.offset) && Number(column.factor) && column.factor != 0.0;
  }

 private:
  std::istream& mStream;
};

}  // namespace

void WriteScalingSection(std::ostream& stream, const ProblemScaling& scaling) {
  // The counts go through the stream's own formatting, where a caller's hex flag or digit grouping
  // could produce words that Tokens::Count refuses.
  const DefaultStreamFormat format(stream);
  stream << kScalingSectionWord << '\n' << "Inputs " << scaling.inputs.size() << '\n';
  for (const ColumnScaling& input : scaling.inputs)
    stream << Quoted(input.name) << ' ' << Real(input.offset) << ' ' << Real(input.factor) << '\n';
  stream << "Targets " << scaling.targets.size() << '\n';
  for (const TargetColumn& target : scaling.targets) {
    if (target.IsClasses()) {
      stream << Quoted(target.column.name) << " Classes " << target.classes.size() << ' ' << Real(target.low)
             << ' ' << Real(target.high) << '\n';
      for (const std::string& name : target.classes) stream << Quoted(name) << '\n';
    } else {
      stream << Quoted(target.column.name) << " Number " << Real(target.column.offset) << ' '
             << Real(target.column.factor) << '\n';
    }
  }
}

// The stream must stand behind the heading word, which WriteScalingSection puts first and which is
// not read here. On failure scaling keeps its old value and error names the first item that did
// not fit.
bool ReadScalingSection(std::istream& stream, ProblemScaling& scaling, std::string& error) {
  Tokens tokens(stream);
  ProblemScaling read;
  auto fail = [&error](const std::string& what) {
    error = "the scaling section " + what;
    return false;
  };
  int inputs = 0;
  if (!tokens.Keyword("Inputs") || !tokens.Count(1, inputs))
    return fail("does not begin with Inputs and a count");
  for (int i = 0; i < inputs; ++i) {
    ColumnScaling input;
    if (!tokens.Name(input.name) || !tokens.Scaling(input))
      return fail("does not hold a quoted name, an offset and a factor other than 0 for input " +
                  std::to_string(i + 1));
    read.inputs.push_back(std::move(input));
  }
  int targets = 0;
  if (!tokens.Keyword("Targets") || !tokens.Count(1, targets))
    return fail("does not go on with Targets and a count after the inputs");
  for (int t = 0; t < targets; ++t) {
    TargetColumn target;
    std::string kind;
    const std::string which = "target " + std::to_string(t + 1);
    if (!tokens.Name(target.column.name) || !tokens.Word(kind))
      return fail("does not hold a quoted name for " + which);
    if (kind == "Number") {
      if (!tokens.Scaling(target.column)) return fail("does not hold an offset and a factor for " + which);
    } else if (kind == "Classes") {
      int classes = 0;
      if (!tokens.Count(2, classes) || !tokens.Number(target.low) || !tokens.Number(target.high))
        return fail("does not hold a class count of at least 2, a low and a high value for " + which);
      for (int c = 0; c < classes; ++c) {
        std::string name;
        if (!tokens.Name(name)) return fail("does not hold the quoted names of the classes of " + which);
        target.classes.push_back(std::move(name));
      }
    } else {
      return fail("says neither Number nor Classes for " + which);
    }
    read.targets.push_back(std::move(target));
  }
  if (read.Outputs() > kMaxCount) return fail("describes more than " + std::to_string(kMaxCount) + " outputs");
  scaling = std::move(read);
  return true;
}
