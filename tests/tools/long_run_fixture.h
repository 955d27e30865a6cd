// What the tests of korvan-run's long-run behaviour share: a scratch folder
// holding the example configuration beside its training set, korvan-run run
// in it, and the editing of a checkpoint with its checksum made to fit.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "checkpoint_checksum.h"
#include "csv_lines.h"
#include "korvan_run_process.h"
#include "read_file.h"
#include "scratch_folder.h"

// A checkpoint's text with every (from, to) replacement made in its body
// and the checksum line made to fit again.
inline std::string Resealed(const std::string& checkpoint,
                            const std::vector<std::pair<std::string, std::string>>& edits) {
  std::string body = checkpoint.substr(0, checkpoint.rfind("checksum "));
  for (const auto& [from, to] : edits) {
    std::size_t lAt = 0;
    bool bFound = false;
    while ((lAt = body.find(from, lAt)) != std::string::npos) {
      body.replace(lAt, from.size(), to);
      lAt += to.size();
      bFound = true;
    }
    EXPECT_TRUE(bFound) << from;
  }
  return body + ChecksumLine(body);
}

// The number of the generation a checkpoint holds, -1 without one.
inline long long CheckpointGeneration(const std::string& checkpoint) {
  const std::size_t lAt = checkpoint.find("\ngeneration ");
  return lAt == std::string::npos ? -1 : std::atoll(checkpoint.c_str() + lAt + 12);
}

class LongRunTest : public ::testing::Test {
 protected:
  LongRunTest() {
    const std::filesystem::path examples = KORVAN_EXAMPLES_DIR;
    mConfig = mScratch.Write("default.cfg", ReadFile(examples / "default.cfg"));
    mScratch.Write("xor.ts", ReadFile(examples / "xor.ts"));
  }

  ProcessResult Run(const std::string& arguments) const {
    return RunKorvanRun(arguments, mScratch.PathOf("stderr.txt"));
  }
  // A path in the scratch folder as a word for the shell.
  std::string At(const std::string& name) const { return ShellQuoted(mScratch.PathOf(name)); }
  std::string Config() const { return ShellQuoted(mConfig); }

  ScratchFolder mScratch;
  std::string mConfig;
};
