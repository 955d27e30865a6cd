// korvan-run: runs the control panel's evolution without a window and prints
// one CSV line per completed generation on standard output.
//
//   korvan-run --generations N [--comma] [--config FILE] [--save-best FILE]
//
// Start-up and cycle are the panel's own (EvolutionRun). Standard output
// carries the CSV alone; every message goes to standard error. Exit status 0
// on success, 1 when the configuration or the run cannot be used, 2 for a
// wrong command line.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "evolution_run.h"
#include "network_section.h"
#include "score_csv.h"

namespace {

struct Options {
  long lGenerations = -1;
  bool bComma = false;
  std::string config = "default.cfg";
  std::string saveBest;
};

void PrintUsage() {
  std::cerr << "usage: korvan-run --generations N [--comma] [--config FILE] [--save-best FILE]\n"
               "  --generations N   run N whole generations and print one CSV line for each\n"
               "  --comma           (mu, lambda) selection instead of (mu + lambda)\n"
               "  --config FILE     the configuration to start from (default: default.cfg)\n"
               "  --save-best FILE  write the best parent as a network file at the end\n";
}

bool ParseCount(const char* pText, long& rValue) {
  char* pEnd = nullptr;
  errno = 0;
  rValue = std::strtol(pText, &pEnd, 10);
  return errno == 0 && pEnd != pText && *pEnd == '\0' && rValue >= 0;
}

// False, with the reason on standard error, for a command line that cannot
// be run.
bool ParseOptions(int argc, char** argv, Options& rOptions) {
  for (int i = 1; i < argc; i++) {
    const std::string option = argv[i];
    const bool bHasValue = i + 1 < argc;
    if (option == "--comma") {
      rOptions.bComma = true;
    } else if (option == "--generations" && bHasValue) {
      if (!ParseCount(argv[++i], rOptions.lGenerations)) {
        std::cerr << "korvan-run: --generations needs a whole number of at least 0, not " << argv[i] << "\n";
        return false;
      }
    } else if (option == "--config" && bHasValue) {
      rOptions.config = argv[++i];
    } else if (option == "--save-best" && bHasValue) {
      rOptions.saveBest = argv[++i];
    } else {
      std::cerr << "korvan-run: unknown option or missing value: " << option << "\n";
      return false;
    }
  }
  if (rOptions.lGenerations < 0) {
    std::cerr << "korvan-run: --generations N is required\n";
    return false;
  }
  return true;
}

// The network file form: network section, marker, chromosome, parameters.
bool SaveBest(EvolutionRun& rRun, const std::string& file) {
  std::ofstream out(file);
  out << TestNet;
  out << "#Chromosome#\n";
  out << *rRun.mParent.pop[0];
  out << rRun.mPInfo;
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    PrintUsage();
    return 2;
  }
  // The configuration readers echo some entries on standard output, which
  // must carry nothing but the CSV.
  std::cout.rdbuf(std::cerr.rdbuf());

  EvolutionRun run;
  if (run.StartUp(options.config.c_str()) < 0) {
    std::cerr << "korvan-run: " << options.config << " cannot be used\n";
    return 1;
  }
  run.mbPlus = !options.bComma;
  if (!run.RunAllowed()) {
    std::cerr << "korvan-run: (mu, lambda) selection needs at least as many children as parents (mu "
              << run.mES.mu << ", lambda " << run.mES.lambda << ")\n";
    return 1;
  }

  PrintScoreCsvHeader(stdout);
  run.StartRunning();
  for (long lDone = 0; lDone < options.lGenerations;)
    if (run.IdleStep()) {
      PrintScoreCsvLine(stdout, run.LatestScore());
      lDone++;
    }
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::cerr << "korvan-run: writing the CSV failed: " << std::strerror(errno) << "\n";
    return 1;
  }
  if (!options.saveBest.empty() && !SaveBest(run, options.saveBest)) {
    std::cerr << "korvan-run: cannot write " << options.saveBest << "\n";
    return 1;
  }
  return 0;
}
