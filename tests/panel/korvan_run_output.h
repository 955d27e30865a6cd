// Standard output of korvan-run, for comparing a panel's run with it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "korvan_run_process.h"

// Standard output of korvan-run with these arguments (words for the shell);
// the run must succeed.
inline std::string KorvanRunOutput(const std::string& arguments) {
  const ProcessResult result = RunKorvanRun(arguments, "/dev/null");
  EXPECT_EQ(result.iStatus, 0) << arguments;
  return result.out;
}
