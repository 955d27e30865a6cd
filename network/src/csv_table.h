// The text layer of the CSV import: a CSV text split into named columns and
// rows of fields, with the separator detected and the header recognised.
// What the fields mean is csv_problem.cpp's business.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

struct CsvRow {
  int line = 0;  // where the row begins, from 1
  std::vector<std::string> fields;
};

struct CsvTable {
  char separator = ',';
  bool hasHeader = false;
  std::vector<std::string> names;  // one per column
  std::vector<CsvRow> rows;        // the data rows, the header not among them
  int headerLine = 0;              // the line of the first row, header or not
};

// Splits the text; see csv_problem.h for what it may hold. False, with the
// reason naming the line, for a quote that is not closed, text after a
// closing quote, a field longer than kMaxCsvFieldLength, a row with another
// number of fields than the first, duplicate header names, more than
// kMaxCount columns or data rows, or a file without any data row.
bool ReadCsvTable(std::istream& stream, CsvTable& table, std::string& error);

// The field as a number: C locale, the whole field, and in a semicolon
// separated table a decimal comma in place of the point.
bool CsvNumber(const std::string& field, char separator, double& value);
