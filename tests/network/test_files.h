// Helpers of the network tests: a scratch directory that the test works in
// and removes afterwards, and a capture of the error stream.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "read_file.h"

// A fresh directory under the system's temporary directory, made the working
// directory for the object's lifetime.
class ScratchDirectory {
 public:
  ScratchDirectory() : mPrevious(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvan-network-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    mPath = pattern;
    std::filesystem::current_path(mPath);
  }
  ~ScratchDirectory() {
    std::filesystem::current_path(mPrevious);
    std::filesystem::remove_all(mPath);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  // Writes text as it stands (no line-end translation); returns the name.
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream file(mPath / name, std::ios::binary);
    file << text;
    return name;
  }

  std::string Read(const std::string& name) const { return ReadFile(mPath / name); }

 private:
  std::filesystem::path mPrevious;
  std::filesystem::path mPath;
};

// Collects what is written to std::cerr for the object's lifetime.
class ErrorCapture {
 public:
  ErrorCapture() : mPrevious(std::cerr.rdbuf(mText.rdbuf())) {}
  ~ErrorCapture() { std::cerr.rdbuf(mPrevious); }
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;

  std::string Text() const { return mText.str(); }

 private:
  std::ostringstream mText;
  std::streambuf* mPrevious;
};
