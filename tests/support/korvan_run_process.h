// korvan-run (built beside the tests) as a process: its exit status, its
// standard output and, kept apart, its standard error.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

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
