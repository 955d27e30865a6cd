/*
 * Reads the long-run words of a command line into Options and checks that the finished set makes
 * sense. ReadLongRunOption looks at one position and either takes the word, refuses its value or
 * hands the word back to the caller; numbers go through two strict parsers that accept no trailing
 * text. LongRunOptionsFit belongs after the last word has been read, because it compares options
 * that may come in either order. The remaining functions return fixed help text.
 */
#include "long_run_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iostream>

namespace {

// A whole number of at least lMin, and nothing after it.
bool ParseWhole(const std::string& text, long lMin, long& rValue) {
  // errno is cleared first because strtol sets it on overflow but does not reset it on success.
  // pEnd still at the start means no digits were found, and "12x" leaves it at the x. rValue is
  // overwritten even when the text is refused.
  char* pEnd = nullptr;
  errno = 0;
  rValue = std::strtol(text.c_str(), &pEnd, 10);
  return errno == 0 && pEnd != text.c_str() && *pEnd == '\0' && rValue >= lMin;
}

// A finite error above 0: no best error lies below 0.
bool ParseError(const std::string& text, double& rValue) {
  // "inf" and "nan" are words strtod accepts, so the finite test has to turn them away; "1e999"
  // already fails through errno.
  char* pEnd = nullptr;
  errno = 0;
  rValue = std::strtod(text.c_str(), &pEnd);
  return errno == 0 && pEnd != text.c_str() && *pEnd == '\0' && std::isfinite(rValue) && rValue > 0.0;
}

}  // namespace

OptionRead ReadLongRunOption(const std::vector<std::string>& words, std::size_t& i, Options& rOptions) {
  const std::string& option = words[i];
  if (option == "--progress") {
    rOptions.progress = Options::Progress::ALWAYS;
    return OptionRead::TAKEN;
  }
  if (option == "--quiet") {
    rOptions.progress = Options::Progress::NEVER;
    return OptionRead::TAKEN;
  }
  // From here on an option needs a value. As the last word, even --until comes back as NOT_MINE
  // with no message from here.
  if (i + 1 >= words.size()) return OptionRead::NOT_MINE;
  const std::string& value = words[i + 1];
  if (option == "--checkpoint-every") {
    if (!ParseWhole(value, 1, rOptions.lCheckpointEvery)) {
      std::cerr << "korvan-run: --checkpoint-every needs a whole number of generations of at least 1, not " << value
                << "\n";
      return OptionRead::REFUSED;
    }
  } else if (option == "--evaluations") {
    if (!ParseWhole(value, 0, rOptions.lEvaluations)) {
      std::cerr << "korvan-run: --evaluations needs a whole number of at least 0, not " << value << "\n";
      return OptionRead::REFUSED;
    }
  } else if (option == "--until") {
    // Parsed into a local first, so a refused value leaves rOptions.until as it was.
    double dError = 0.0;
    if (!ParseError(value, dError)) {
      std::cerr << "korvan-run: --until needs an error above 0, not " << value << "\n";
      return OptionRead::REFUSED;
    }
    rOptions.until = dError;
  } else {
    return OptionRead::NOT_MINE;
  }
  // Moves on to the value, not past it: with --until at index 4, i ends at 5 and the caller's own
  // step goes to 6.
  i++;
  return OptionRead::TAKEN;
}

bool LongRunOptionsFit(const Options& options) {
  // A negative count means the limit was not given, while 0 is a real limit. --until alone does
  // not pass, since its error may not be reached.
  if (options.lGenerations < 0 && options.lEvaluations < 0) {
    std::cerr << "korvan-run: --generations N or --evaluations N is required\n";
    return false;
  }
  if (options.lCheckpointEvery > 0 && options.saveRun.empty()) {
    std::cerr << "korvan-run: --checkpoint-every writes the --save-run file, which is not given\n";
    return false;
  }
  return true;
}

std::string LongRunUsageHeader() {
  return "A run counts its fitness evaluations from its start: the mu initial parents,\n"
         "then lambda children per generation (a resumed run counts the generations\n"
         "before its checkpoint too).\n";
}

std::string LongRunUsage() {
  return "  --checkpoint-every N  write the --save-run checkpoint after every generation\n"
         "                    whose number is a multiple of N, and at the end\n"
         "  --until RMSE      stop after the first generation whose best error is below\n"
         "                    RMSE; --generations or --evaluations stays the limit\n"
         "  --evaluations N   stop before a generation that would take the run beyond N\n"
         "                    fitness evaluations\n"
         "  --progress        show the progress line on standard error even when it is\n"
         "                    not a terminal (by default it shows on a terminal only)\n"
         "  --quiet           never show the progress line\n";
}

std::string ExitStatusUsage() {
  return "exit status: 0 done (the --until error reached, if asked), 1 the configuration,\n"
         "a checkpoint or an output cannot be used, 2 a wrong command line, 3 --until's\n"
         "error not reached within the limits, 128 + the signal when SIGINT, SIGTERM or\n"
         "SIGHUP stopped the run after the generation in progress\n";
}
