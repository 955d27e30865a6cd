// korvan-run (built beside the tests) as a process: its exit status, its
// standard output and, kept apart, its standard error.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "read_file.h"

struct ProcessResult {
  int iStatus = -1;  // exit status, -1 when it did not exit normally
  std::string out;
  std::string err;
};

// text as one word of the shell, whatever characters it holds.
inline std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs korvan-run with the arguments, a string of words for the shell (paths
// in it go through ShellQuoted), after the environment's assignments
// ("LC_ALL=C"). Standard error goes to errorFile and is read back from there.
inline ProcessResult RunKorvanRun(const std::string& arguments, const std::filesystem::path& errorFile,
                                  const std::string& environment = "") {
  const std::string command =
      environment + " " + ShellQuoted(KORVAN_RUN_PATH) + " " + arguments + " 2>" + ShellQuoted(errorFile.string());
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

// korvan-run started directly (no shell between) with these arguments, its
// standard output into the descriptor iOut (closed in korvan-run but for
// that) and its standard error into a file, with every signal's default
// action whatever the test inherited; its process id, or -1.
inline pid_t StartKorvanRunWritingTo(const std::vector<std::string>& arguments, int iOut,
                                     const std::filesystem::path& err, const std::vector<int>& closeInChild = {}) {
  std::vector<std::string> words = {KORVAN_RUN_PATH};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, iOut, STDOUT_FILENO);
  for (const int iFd : closeInChild) posix_spawn_file_actions_addclose(&files, iFd);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t all;
  sigfillset(&all);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  const int iSpawned = posix_spawn(&pid, argv[0], &files, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&files);
  return iSpawned == 0 ? pid : -1;
}

// korvan-run started directly with these arguments, its standard output and
// error into files; its process id, or -1.
inline pid_t StartKorvanRun(const std::vector<std::string>& arguments, const std::filesystem::path& out,
                            const std::filesystem::path& err) {
  const int iOut = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (iOut < 0) return -1;
  const pid_t pid = StartKorvanRunWritingTo(arguments, iOut, err);
  close(iOut);
  return pid;
}
