// Reading back the CSV text a program printed: its lines, and one field of
// a line. Fields are split at every comma; the outputs read this way quote
// nothing.
#pragma once

#include <sstream>
#include <string>
#include <vector>

// The lines of text without their line ends; a last line without one counts.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The field of a CSV line at index (from 0).
inline std::string Field(const std::string& line, int iIndex) {
  std::istringstream in(line);
  std::string field;
  for (int i = 0; i <= iIndex; i++) std::getline(in, field, ',');
  return field;
}
