// Helpers of the bad-input tables: the example files and their edits. The
// scratch folder, the capture of the error stream and korvan-run as a
// process come with them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "error_capture.h"
#include "korvan_run_process.h"
#include "read_file.h"
#include "scratch_folder.h"

namespace bad_input {

inline std::string ExampleText(const char* pName) {
  return ReadFile(std::filesystem::path(KORVAN_EXAMPLES_DIR) / pName);
}

// text with its first occurrence of from replaced; fails the test when from
// is missing, so that a changed example cannot turn a case into a no-op.
inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << "\"" << from << "\" is not in the text";
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

inline std::string WithCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace bad_input
