// The korvan program's command line:
//
//   korvan [--config FILE]
//   korvan --help | --version
//
// Parsed into plain values before any window or Qt object exists, so that
// --help and --version work without a display.
#pragma once

#include <string>

struct KorvanCommandLine {
  enum class Action { RUN, HELP, VERSION, WRONG };
  Action action = Action::RUN;
  std::string configFile;  // empty when --config was not given
  std::string error;       // why the line is WRONG
};

KorvanCommandLine ParseKorvanCommandLine(int argc, const char* const argv[]);

// The text --help prints.
std::string KorvanUsage();
// The text --version prints: the program's name and version.
std::string KorvanVersion();
