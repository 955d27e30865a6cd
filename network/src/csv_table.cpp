#include "csv_table.h"

#include <algorithm>
#include <array>
#include <istream>
#include <map>

#include "csv_problem.h"
#include "network_limits.h"
#include "number_text.h"
#include "text_input.h"

using network_limits::kMaxCount;

namespace {

// The largest text read: room for the most values a training set may hold,
// each written with 30 characters.
constexpr std::size_t kMaxTextBytes = std::size_t{1} << 29;

// The most fields kept: the values of the largest training set and a header.
constexpr long kMaxFields = network_limits::kMaxSampleValues + kMaxCount;

// Rows looked at to choose the separator.
constexpr int kSniffRows = 20;

std::string LineText(int line) { return "line " + std::to_string(line); }

// Splits text into rows of fields at separator, honouring quotes. Rows that
// are empty (or blanks only) are skipped. Stops after maxRows rows (0: no
// limit) or with an error.
class RowSplitter {
 public:
  RowSplitter(const std::string& text, char separator) : mText(text), mSeparator(separator) {}

  bool Split(std::vector<CsvRow>& rows, std::size_t maxRows, std::string& error) {
    while (mPos < mText.size() && (maxRows == 0 || rows.size() < maxRows)) {
      CsvRow row;
      row.line = mLine;
      if (!ReadRow(row, error)) return false;
      const bool bEmpty = row.fields.size() == 1 && row.fields[0].empty() && !mbLastQuoted;
      if (!bEmpty) rows.push_back(std::move(row));
      if (rows.size() > static_cast<std::size_t>(kMaxCount) + 1) {
        error = LineText(rows.back().line) + ": the file holds more than " + std::to_string(kMaxCount) +
                " rows of data";
        return false;
      }
    }
    return true;
  }

 private:
  bool IsBlank(char c) const { return (c == ' ' || c == '\t') && c != mSeparator; }
  bool AtEnd() const { return mPos >= mText.size(); }

  void SkipBlanks() {
    while (!AtEnd() && IsBlank(mText[mPos])) ++mPos;
  }

  // Reads fields up to the row's line end (consumed) or the end of the text.
  bool ReadRow(CsvRow& row, std::string& error) {
    for (;;) {
      std::string field;
      if (!ReadField(field, row.line, error)) return false;
      row.fields.push_back(std::move(field));
      if (row.fields.size() > static_cast<std::size_t>(kMaxCount)) {
        error = LineText(row.line) + " holds more than " + std::to_string(kMaxCount) + " fields";
        return false;
      }
      if (++mFields > kMaxFields) {
        error = LineText(row.line) + ": the file holds more than " +
                std::to_string(network_limits::kMaxSampleValues) + " values";
        return false;
      }
      if (AtEnd()) return true;
      const char c = mText[mPos++];
      if (c == '\n') {
        ++mLine;
        return true;
      }
    }
  }

  bool Append(std::string& field, char c, int line, std::string& error) {
    if (field.size() == kMaxCsvFieldLength) {
      error = LineText(line) + ": a field is longer than " + std::to_string(kMaxCsvFieldLength) + " characters";
      return false;
    }
    field.push_back(c);
    return true;
  }

  // Leaves mPos on the separator or line end after the field.
  bool ReadField(std::string& field, int rowLine, std::string& error) {
    SkipBlanks();
    mbLastQuoted = !AtEnd() && mText[mPos] == '"';
    if (mbLastQuoted) {
      ++mPos;
      for (;;) {
        if (AtEnd()) {
          error = LineText(rowLine) + ": a quoted field is not closed";
          return false;
        }
        const char c = mText[mPos++];
        if (c == '"') {
          if (AtEnd() || mText[mPos] != '"') break;
          ++mPos;
        } else if (c == '\n') {
          ++mLine;
        }
        if (!Append(field, c, rowLine, error)) return false;
      }
      SkipBlanks();
      if (!AtEnd() && mText[mPos] == '\r') ++mPos;
      if (!AtEnd() && mText[mPos] != mSeparator && mText[mPos] != '\n') {
        error = LineText(mLine) + ": text after the closing quote of a field";
        return false;
      }
      return true;
    }
    while (!AtEnd() && mText[mPos] != mSeparator && mText[mPos] != '\n') {
      if (!Append(field, mText[mPos++], rowLine, error)) return false;
    }
    if (!field.empty() && field.back() == '\r' && (AtEnd() || mText[mPos] == '\n')) field.pop_back();
    while (!field.empty() && IsBlank(field.back())) field.pop_back();
    return true;
  }

  const std::string& mText;
  const char mSeparator;
  std::size_t mPos = 0;
  int mLine = 1;
  long mFields = 0;
  bool mbLastQuoted = false;
};

// Tab, semicolon or comma: the first (in that order) that splits the first
// rows into the same number of fields, more than one; failing that, the one
// giving the first row the most fields (a ragged row is then refused with
// its line), and comma when none splits it.
char DetectSeparator(const std::string& text) {
  const std::array<char, 3> candidates = {'\t', ';', ','};
  char best = ',';
  std::size_t bestFields = 1;
  for (const char separator : candidates) {
    std::vector<CsvRow> rows;
    std::string error;
    RowSplitter(text, separator).Split(rows, kSniffRows, error);
    if (rows.empty()) continue;
    const std::size_t fields = rows[0].fields.size();
    const bool bSame = std::all_of(rows.begin(), rows.end(),
                                   [fields](const CsvRow& row) { return row.fields.size() == fields; });
    if (fields > 1 && bSame && error.empty()) return separator;
    if (fields > bestFields) {
      best = separator;
      bestFields = fields;
    }
  }
  return best;
}

// Reads in blocks, so that a file beyond the limit is refused without being
// held first.
bool ReadText(std::istream& stream, std::string& text, std::string& error) {
  std::streambuf* source = stream.rdbuf();
  try {
    if (source != nullptr) {
      char block[1 << 16];
      for (std::streamsize got; (got = source->sgetn(block, sizeof block)) > 0;) {
        if (text.size() + static_cast<std::size_t>(got) > kMaxTextBytes) {
          error = "the file is larger than " + std::to_string(kMaxTextBytes >> 20) + " MiB";
          return false;
        }
        text.append(block, static_cast<std::size_t>(got));
      }
      return true;
    }
  } catch (const std::ios_base::failure&) {
  }
  error = "the file cannot be read";
  return false;
}

}  // namespace

bool CsvNumber(const std::string& field, char separator, double& value) {
  if (field.empty()) return false;
  if (separator == ';' && std::count(field.begin(), field.end(), ',') == 1 &&
      field.find('.') == std::string::npos) {
    std::string pointed = field;
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    return ParseRealWord(pointed.c_str(), value);
  }
  // strtod skips leading blanks, which a quoted field may hold.
  return field.front() != ' ' && field.front() != '\t' && ParseRealWord(field.c_str(), value);
}

bool ReadCsvTable(std::istream& stream, CsvTable& table, std::string& error) {
  std::string text;
  if (!ReadText(stream, text, error)) return false;
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  if (text.find('\0') != std::string::npos) {
    error = "the file holds a NUL character; it is not a text file";
    return false;
  }

  // 1 - The separator, then the rows.
  CsvTable read;
  read.separator = DetectSeparator(text);
  std::vector<CsvRow> rows;
  if (!RowSplitter(text, read.separator).Split(rows, 0, error)) return false;
  if (rows.empty()) {
    error = "the file holds no rows";
    return false;
  }

  // 2 - Every row as wide as the first.
  const std::size_t columns = rows[0].fields.size();
  for (const CsvRow& row : rows) {
    if (row.fields.size() != columns) {
      error = LineText(row.line) + " holds " + std::to_string(row.fields.size()) + " fields, but " +
              LineText(rows[0].line) + " holds " + std::to_string(columns);
      return false;
    }
  }

  // 3 - A first row without any number is the header.
  read.headerLine = rows[0].line;
  double ignored = 0.0;
  read.hasHeader = std::none_of(rows[0].fields.begin(), rows[0].fields.end(), [&](const std::string& field) {
    return CsvNumber(field, read.separator, ignored);
  });
  std::map<std::string, std::size_t> seen;
  for (std::size_t c = 0; c < columns; ++c) {
    std::string name = read.hasHeader ? rows[0].fields[c] : "";
    if (name.empty()) name = std::to_string(c + 1);
    const auto [where, bNew] = seen.emplace(name, c);
    if (!bNew) {
      error = LineText(rows[0].line) + ": columns " + std::to_string(where->second + 1) + " and " +
              std::to_string(c + 1) + " are both named " + text_input::Printable(name);
      return false;
    }
    read.names.push_back(std::move(name));
  }
  if (read.hasHeader) rows.erase(rows.begin());
  if (rows.empty()) {
    error = "the file holds a header but no rows of data";
    return false;
  }
  if (rows.size() > static_cast<std::size_t>(kMaxCount)) {
    error = LineText(rows.back().line) + ": the file holds more than " + std::to_string(kMaxCount) +
            " rows of data";
    return false;
  }
  read.rows = std::move(rows);
  table = std::move(read);
  return true;
}
