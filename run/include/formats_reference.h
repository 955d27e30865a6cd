// The readers' fixed messages send the user to "documentation"; the windows
// and korvan-run follow such a message with the name of the document that
// describes every file format.
#pragma once

#include <string>

inline constexpr const char kFormatsReference[] = "The file formats are described in docs/formats.md.";

// The text, followed by a line naming the formats document when one of its
// messages sends the reader to the documentation.
inline std::string WithFormatsReference(const std::string& text) {
  if (text.find("see documentation") == std::string::npos) return text;
  const bool bEndsALine = !text.empty() && text.back() == '\n';
  return text + (bEndsALine ? "" : "\n") + kFormatsReference + (bEndsALine ? "\n" : "");
}
