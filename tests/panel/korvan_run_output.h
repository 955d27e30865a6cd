// Running korvan-run (built beside the tests) and reading what it prints.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

// Standard output of korvan-run with these arguments.
inline std::string KorvanRunOutput(const std::string& arguments) {
  const std::string command = std::string(KORVAN_RUN_PATH) + " " + arguments + " 2>/dev/null";
  std::string out;
  FILE* pPipe = popen(command.c_str(), "r");
  if (pPipe == nullptr) return out;
  char buffer[4096];
  std::size_t lRead;
  while ((lRead = std::fread(buffer, 1, sizeof buffer, pPipe)) > 0) out.append(buffer, lRead);
  const int iStatus = pclose(pPipe);
  EXPECT_TRUE(WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0) << command;
  return out;
}
