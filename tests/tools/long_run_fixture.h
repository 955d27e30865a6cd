// What the tests of korvan-run's long-run behaviour share: a scratch folder
// holding the example configuration beside its training set, korvan-run run
// in it, and the editing of a checkpoint with its checksum made to fit.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "korvan_run_process.h"
#include "read_file.h"
#include "scratch_folder.h"

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The checksum line korvan-run writes under a checkpoint's text.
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

// korvan-run started directly (no shell between) with these arguments, its
// standard output and error into files; its process id, or -1.
inline pid_t StartKorvanRun(const std::vector<std::string>& arguments, const std::filesystem::path& out,
                            const std::filesystem::path& err) {
  std::vector<std::string> words = {KORVAN_RUN_PATH};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  const int iSpawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  return iSpawned == 0 ? pid : -1;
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
