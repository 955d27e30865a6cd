// A fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "read_file.h"

class ScratchFolder {
 public:
  // Whether the folder is the working directory while the object lives, for
  // code under test that takes names relative to it.
  enum class Working { ELSEWHERE, INSIDE };

  // The folder is named after the running test, with a unique ending that
  // keeps parallel runs and checkouts apart.
  explicit ScratchFolder(Working working = Working::ELSEWHERE) {
    const auto* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "korvan_";
    if (pInfo != nullptr) name += std::string(pInfo->test_suite_name()) + "_" + pInfo->name() + "_";
    for (char& c : name)
      if (c == '/') c = '_';
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / (name + "XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    mPath = pattern;
    if (working == Working::INSIDE) {
      mPrevious = std::filesystem::current_path();
      std::filesystem::current_path(mPath);
    }
  }
  ~ScratchFolder() {
    if (!mPrevious.empty()) std::filesystem::current_path(mPrevious);
    std::filesystem::remove_all(mPath);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Writes the bytes as they stand (no line-end translation); a name ending
  // in '/' makes a folder instead. Returns the path by which the working
  // directory reaches it: the name itself when the folder is the working
  // directory.
  std::string Write(const std::string& name, const std::string& bytes) const {
    if (!name.empty() && name.back() == '/') {
      std::filesystem::create_directories(mPath / name);
      return Reached(name.substr(0, name.size() - 1));
    }
    std::ofstream(mPath / name, std::ios::binary) << bytes;
    return Reached(name);
  }
  std::string Read(const std::string& name) const { return ReadFile(mPath / name); }
  std::string PathOf(const std::string& name) const { return (mPath / name).string(); }
  const std::filesystem::path& Path() const { return mPath; }

 private:
  std::string Reached(const std::string& name) const { return mPrevious.empty() ? PathOf(name) : name; }

  std::filesystem::path mPath;
  std::filesystem::path mPrevious;  // empty unless the folder is the working directory
};
