// The checksum line korvan-run writes under a checkpoint's text, computed
// here on its own (64-bit FNV-1a) so that tests can edit a checkpoint and
// seal it again, or check that the program sealed it as it should.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

inline std::string ChecksumLine(const std::string& body) {
  uint64_t h = 14695981039346656037ULL;
  for (const char c : body) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ULL;
  }
  char line[40];
  std::snprintf(line, sizeof line, "checksum %016llx\n", static_cast<unsigned long long>(h));
  return line;
}
