// Helpers of the bad-input tables: the example files, a scratch folder per
// case, a capture of the error stream and korvan-run as a process.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "read_file.h"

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

// A fresh folder named after the running test and the process, removed
// afterwards; the process id keeps test runs of several checkouts apart.
class ScratchFolder {
 public:
  ScratchFolder() {
    const auto* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("reliability_") + pInfo->test_suite_name() + "_" + pInfo->name() + "_" +
                       std::to_string(getpid());
    for (char& c : name)
      if (c == '/') c = '_';
    mPath = std::filesystem::path(::testing::TempDir()) / name;
    std::filesystem::remove_all(mPath);
    std::filesystem::create_directories(mPath);
  }
  ~ScratchFolder() { std::filesystem::remove_all(mPath); }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Writes the bytes as they stand; a name ending in '/' makes a folder
  // instead. Returns the full path.
  std::string Write(const std::string& name, const std::string& bytes) const {
    if (!name.empty() && name.back() == '/') {
      std::filesystem::create_directories(mPath / name);
      return (mPath / name.substr(0, name.size() - 1)).string();
    }
    std::ofstream(mPath / name, std::ios::binary) << bytes;
    return (mPath / name).string();
  }
  std::string PathOf(const std::string& name) const { return (mPath / name).string(); }

 private:
  std::filesystem::path mPath;
};

// Collects what is written to std::cerr while it lives.
class ErrorCapture {
 public:
  ErrorCapture() : mpPrevious(std::cerr.rdbuf(mText.rdbuf())) {}
  ~ErrorCapture() { std::cerr.rdbuf(mpPrevious); }
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;

  std::string Text() const { return mText.str(); }

 private:
  std::ostringstream mText;
  std::streambuf* mpPrevious;
};

struct ProcessResult {
  int iStatus = -1;  // exit status, -1 when it did not exit normally
  std::string out;
  std::string err;
};

// Runs korvan-run with the arguments in folder, standard error kept apart.
inline ProcessResult RunKorvanRun(const std::string& arguments, const ScratchFolder& folder) {
  const std::string errorFile = folder.PathOf("stderr.txt");
  const std::string command = std::string(KORVAN_RUN_PATH) + " " + arguments + " 2>" + errorFile;
  ProcessResult result;
  FILE* pPipe = popen(command.c_str(), "r");
  if (pPipe == nullptr) return result;
  char buffer[4096];
  std::size_t lRead;
  while ((lRead = std::fread(buffer, 1, sizeof buffer, pPipe)) > 0) result.out.append(buffer, lRead);
  const int iWait = pclose(pPipe);
  result.iStatus = WIFEXITED(iWait) ? WEXITSTATUS(iWait) : -1;
  result.err = ReadFile(errorFile);
  return result;
}

}  // namespace bad_input
