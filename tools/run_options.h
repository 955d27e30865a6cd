// The command line of korvan-run: what each option asks for, the usage text,
// and the reading of the words into Options.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "held_out_options.h"
#include "problem_option.h"

struct Options {
  long lGenerations = -1;
  bool bComma = false;
  std::string config = "default.cfg";
  bool bConfigGiven = false;
  std::string saveBest;
  std::string saveRun;
  std::string resume;
  std::optional<int32_t> seed;
  long lThreads = -1;  // not given
  ProblemOption problem;
  std::string evaluate;  // the network file to evaluate instead of a run
  HeldOutOptions heldOut;

  // Long runs (long_run_options.cpp).
  long lCheckpointEvery = 0;  // 0: the checkpoint is written at the end only
  std::optional<double> until;  // stop below this best error
  long lEvaluations = -1;       // not given
  enum class Progress { WHEN_A_TERMINAL, ALWAYS, NEVER } progress = Progress::WHEN_A_TERMINAL;
};

void PrintUsage(std::ostream& out);

// --help or --version anywhere on the line answers on standard output and
// ends the program with status 0, whatever else the line holds.
bool AnswersAQuestion(int argc, char** argv);

// The words of the command line, with every "--name=value" taken as the two
// words "--name" and "value".
std::vector<std::string> CommandWords(int argc, char** argv);

// False, with the reason on standard error, for a command line that cannot
// be run.
bool ParseOptions(const std::vector<std::string>& words, Options& rOptions);
