// korvan-run: runs the control panel's evolution without a window and prints
// one CSV line per completed generation on standard output.
//
//   korvan-run --generations N [--comma] [--config FILE] [--seed S]
//              [--threads T] [--save-best FILE] [--save-run FILE]
//   korvan-run --resume FILE --generations N [--threads T] [--save-best FILE]
//              [--save-run FILE]
//   korvan-run --help | --version
//
// Every option with a value may also be written --name=value. SIGINT,
// SIGTERM and SIGHUP end the run after the generation in progress, with the
// outputs written as for a run of the generations completed, and exit status
// 128 + the signal's number (130, 143, 129).
// Start-up and cycle are the panel's own (EvolutionRun; with --threads its
// batch step). Standard output carries the CSV alone; every message goes to
// standard error. Exit status 0 on success, 1 when the configuration, a
// checkpoint or the run cannot be used, 2 for a wrong command line.
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "evolution_run.h"
#include "network_file.h"
#include "network_section.h"
#include "replace_file.h"
#include "run_checkpoint.h"
#include "score_csv.h"

namespace {

constexpr long kMaxThreads = 1024;

// The signal that asked the run to stop (SIGINT, SIGTERM, SIGHUP), or 0.
volatile std::sig_atomic_t gStopSignal = 0;

extern "C" void AskToStop(int iSignal) { gStopSignal = iSignal; }

// A stop signal ends the run after the generation in progress, so that the
// CSV ends with a whole line and the outputs hold the last completed
// generation. The handler is reset at once: a second signal ends the
// program as it would have without one. A signal the program was started
// to ignore (SIGHUP under nohup, SIGINT in a shell's background job) stays
// ignored.
void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = AskToStop;
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (const int iSignal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction inherited {};
    if (sigaction(iSignal, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) continue;
    sigaction(iSignal, &action, nullptr);
  }
}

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
};

void PrintUsage(std::ostream& out) {
  out << "usage: korvan-run --generations N [--comma] [--config FILE] [--seed S] [--threads T]\n"
               "                  [--save-best FILE] [--save-run FILE]\n"
               "       korvan-run --resume FILE --generations N [--threads T] [--save-best FILE]\n"
               "                  [--save-run FILE]\n"
               "  --generations N   run N whole generations and print one CSV line for each\n"
               "  --comma           (mu, lambda) selection instead of (mu + lambda)\n"
               "  --config FILE     the configuration to start from (default: default.cfg)\n"
               "  --seed S          run as if the workspace section said Seed S (S not 0)\n"
               "  --threads T       form and score each generation's children on T threads, 0\n"
               "                    for one per core; the CSV is the same for every T (default: 1)\n"
               "  --save-best FILE  write the best parent as a network file at the end\n"
               "  --save-run FILE   write a checkpoint of the run at the end\n"
               "  --resume FILE     go on from a checkpoint for N more generations; its\n"
               "                    configuration, seed and selection are the saved run's\n"
               "  --help            print this text\n"
               "  --version         print the version\n";
}

// --help or --version anywhere on the line answers on standard output and
// ends the program with status 0, whatever else the line holds.
bool AnswersAQuestion(int argc, char** argv) {
  for (int i = 1; i < argc; i++) {
    const std::string option = argv[i];
    if (option == "--help" || option == "-h") {
      PrintUsage(std::cout);
      return true;
    }
    if (option == "--version") {
      std::cout << "korvan-run " << KORVAN_VERSION << "\n";
      return true;
    }
  }
  return false;
}

bool ParseCount(const char* pText, long& rValue) {
  char* pEnd = nullptr;
  errno = 0;
  rValue = std::strtol(pText, &pEnd, 10);
  return errno == 0 && pEnd != pText && *pEnd == '\0' && rValue >= 0;
}

// A seed as the workspace section reads one: a 32-bit integer. 0 is
// refused, since a Seed of 0 leaves the generator on the clock.
bool ParseSeed(const char* pText, int32_t& rValue) {
  char* pEnd = nullptr;
  errno = 0;
  const long long llValue = std::strtoll(pText, &pEnd, 10);
  if (errno != 0 || pEnd == pText || *pEnd != '\0' || llValue == 0 ||
      llValue < std::numeric_limits<int32_t>::min() || llValue > std::numeric_limits<int32_t>::max()) {
    return false;
  }
  rValue = static_cast<int32_t>(llValue);
  return true;
}

// The words of the command line, with every "--name=value" taken as the two
// words "--name" and "value".
std::vector<std::string> CommandWords(int argc, char** argv) {
  std::vector<std::string> words;
  for (int i = 1; i < argc; i++) {
    const std::string word = argv[i];
    const std::size_t lEquals = word.find('=');
    if (word.rfind("--", 0) == 0 && lEquals != std::string::npos) {
      words.push_back(word.substr(0, lEquals));
      words.push_back(word.substr(lEquals + 1));
    } else {
      words.push_back(word);
    }
  }
  return words;
}

// False, with the reason on standard error, for a command line that cannot
// be run.
bool ParseOptions(const std::vector<std::string>& words, Options& rOptions) {
  const std::size_t lCount = words.size();
  for (std::size_t i = 0; i < lCount; i++) {
    const std::string& option = words[i];
    const bool bHasValue = i + 1 < lCount;
    if (option == "--comma") {
      rOptions.bComma = true;
    } else if (option == "--generations" && bHasValue) {
      if (!ParseCount(words[++i].c_str(), rOptions.lGenerations)) {
        std::cerr << "korvan-run: --generations needs a whole number of at least 0, not " << words[i] << "\n";
        return false;
      }
    } else if (option == "--config" && bHasValue) {
      rOptions.config = words[++i].c_str();
      rOptions.bConfigGiven = true;
    } else if (option == "--save-run" && bHasValue) {
      rOptions.saveRun = words[++i].c_str();
    } else if (option == "--resume" && bHasValue) {
      rOptions.resume = words[++i].c_str();
    } else if (option == "--seed" && bHasValue) {
      int32_t iSeed = 0;
      if (!ParseSeed(words[++i].c_str(), iSeed)) {
        std::cerr << "korvan-run: --seed needs a whole number from -2147483648 to 2147483647 other than 0, not "
                  << words[i] << "\n";
        return false;
      }
      rOptions.seed = iSeed;
    } else if (option == "--threads" && bHasValue) {
      if (!ParseCount(words[++i].c_str(), rOptions.lThreads) || rOptions.lThreads > kMaxThreads) {
        std::cerr << "korvan-run: --threads needs a whole number from 0 to " << kMaxThreads << ", not " << words[i]
                  << "\n";
        return false;
      }
    } else if (option == "--save-best" && bHasValue) {
      rOptions.saveBest = words[++i].c_str();
    } else {
      std::cerr << "korvan-run: unknown option or missing value: " << option << "\n";
      return false;
    }
  }
  if (rOptions.lGenerations < 0) {
    std::cerr << "korvan-run: --generations N is required\n";
    return false;
  }
  if (!rOptions.resume.empty() && (rOptions.bConfigGiven || rOptions.seed || rOptions.bComma)) {
    std::cerr << "korvan-run: --resume goes on with the saved run's configuration, seed and selection; "
                 "--config, --seed and --comma cannot change them\n";
    return false;
  }
  return true;
}

// The network file a network view loads; its training set is named so
// that it reads back from where the file is written.
bool SaveBest(EvolutionRun& rRun, const std::string& file) {
  std::string error;
  if (WriteNetworkFile(file.c_str(), TestNet, *rRun.mParent.pop[0], rRun.mPInfo, error)) return true;
  std::cerr << "korvan-run: " << error << "\n";
  return false;
}

bool ReadFile(const std::string& file, std::string& rText) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  rText = text.str();
  return !in.bad();
}

// Through a temporary file renamed over the target, so that a failed write
// never leaves half a checkpoint in place of a good one.
bool WriteFileWhole(const std::string& file, const std::string& text) {
  return SaveByReplacing(file, [&text](const char* pTemporary) {
    std::ofstream out(pTemporary, std::ios::binary);
    out << text;
    out.close();
    return static_cast<bool>(out);
  });
}

// Starts the run from its configuration (with the seed option in place of
// the workspace section's) or from a checkpoint. For a run that will be
// saved, rCheckpoint receives the files it started from. Returns the exit
// status for a run that cannot start, else 0.
int StartRun(const Options& options, EvolutionRun& rRun, RunCheckpoint& rCheckpoint) {
  if (!options.resume.empty()) {
    std::string text;
    std::string error;
    if (!ReadFile(options.resume, text)) {
      std::cerr << "korvan-run: cannot read the checkpoint " << options.resume << "\n";
      return 1;
    }
    if (!ReadCheckpoint(text, rCheckpoint, error) || !ResumeRun(rCheckpoint, rRun, error)) {
      std::cerr << "korvan-run: the checkpoint " << options.resume << " is refused: " << error << "\n";
      return 1;
    }
    return 0;
  }
  // StartUp's steps, with the seed put in where the workspace section's
  // would have seeded the generator: nothing draws from it before Reset.
  bool bStarted = rRun.LoadConfigFile(options.config.c_str()) >= 0;
  if (bStarted && options.seed) rRun.mES.rn.SeedRandom(*options.seed);
  bStarted = bStarted && rRun.BindStrategy() >= 0;
  if (!bStarted) {
    std::cerr << "korvan-run: " << options.config << " cannot be used\n";
    return 1;
  }
  rRun.Reset();
  rRun.mbPlus = !options.bComma;
  std::string error;
  if (!options.saveRun.empty() && !ReadRunFiles(options.config, TestNet.mpTrainingFile, rCheckpoint, error)) {
    std::cerr << "korvan-run: --save-run: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (AnswersAQuestion(argc, argv)) return 0;
  Options options;
  if (!ParseOptions(CommandWords(argc, argv), options)) {
    PrintUsage(std::cerr);
    return 2;
  }
  // The configuration readers echo some entries on standard output, which
  // must carry nothing but the CSV.
  std::cout.rdbuf(std::cerr.rdbuf());

  EvolutionRun run;
  RunCheckpoint checkpoint;
  if (const int iStatus = StartRun(options, run, checkpoint); iStatus != 0) return iStatus;
  if (!run.RunAllowed()) {
    std::cerr << "korvan-run: (mu, lambda) selection needs at least as many children as parents (mu "
              << run.mES.mu << ", lambda " << run.mES.lambda << ")\n";
    return 1;
  }
  const bool bBatch = options.lThreads >= 0;
  if (bBatch) run.SetEvaluationThreads(static_cast<int>(options.lThreads));

  PrintScoreCsvHeader(stdout);
  CatchStopSignals();
  run.StartRunning();
  for (long lDone = 0; lDone < options.lGenerations;)
    if (bBatch ? run.BatchStep() : run.IdleStep()) {
      PrintScoreCsvLine(stdout, run.LatestScore());
      lDone++;
      if (gStopSignal != 0) break;
    }
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::cerr << "korvan-run: writing the CSV failed: " << std::strerror(errno) << "\n";
    return 1;
  }
  if (!options.saveBest.empty() && !SaveBest(run, options.saveBest)) {
    std::cerr << "korvan-run: cannot write " << options.saveBest << "\n";
    return 1;
  }
  if (!options.saveRun.empty()) {
    TakeRunState(run, checkpoint);
    if (!WriteFileWhole(options.saveRun, CheckpointText(checkpoint))) {
      std::cerr << "korvan-run: cannot write " << options.saveRun << "\n";
      return 1;
    }
  }
  // Stopped by a signal: the status a shell expects of a program it ended.
  if (gStopSignal != 0) return 128 + gStopSignal;
  return 0;
}
