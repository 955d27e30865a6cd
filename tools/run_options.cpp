/*
 * Turns the command line into a filled Options, or refuses it. CommandWords splits joined options
 * first, since ParseOptions compares whole words and takes a value from the word after its option.
 * ParseOptions then works in two stages: a loop reads one option at a time, offering words to the
 * held-out and long-run readers as well as its own branches, and checks after the loop refuse
 * combinations that do not go together. Those checks lean on the defaults in Options, which stand
 * for an option that was not given.
 */
#include "run_options.h"

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <limits>

#include "long_run_options.h"

namespace {

constexpr long kMaxThreads = 1024;

// The whole word must be a decimal number of at least 0: "12" passes, while "12x" stops at the x
// and "" converts nothing, so both are refused. rValue is overwritten even when the result is
// false, so a caller must not use it then.
bool ParseCount(const char* pText, long& rValue) {
  char* pEnd = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an older error would
  // otherwise refuse a good number.
  errno = 0;
  rValue = std::strtol(pText, &pEnd, 10);
  return errno == 0 && pEnd != pText && *pEnd == '\0' && rValue >= 0;
}

// A seed as the workspace section reads one: a 32-bit integer. 0 is
// refused, since a Seed of 0 leaves the generator on the clock.
bool ParseSeed(const char* pText, int32_t& rValue) {
  char* pEnd = nullptr;
  errno = 0;
  // Read in a wider type, so that 3000000000 arrives intact and is refused by the range test
  // instead of being changed by the cast.
  const long long llValue = std::strtoll(pText, &pEnd, 10);
  if (errno != 0 || pEnd == pText || *pEnd != '\0' || llValue == 0 ||
      llValue < std::numeric_limits<int32_t>::min() || llValue > std::numeric_limits<int32_t>::max()) {
    return false;
  }
  rValue = static_cast<int32_t>(llValue);
  return true;
}

// --evaluate runs no evolution: only the problem options go with it (and
// --quiet or --progress, which a script may give every call and which have
// nothing to show here).
bool EvaluationOptionsFit(const Options& options) {
  // A freshly built Options supplies the "not given" values, so a new run option needs a test here
  // and a default its reader cannot produce. lGenerations starts at -1, which ParseCount refuses,
  // so even --generations 0 is noticed.
  const Options plain;
  const bool bRunOption = options.lGenerations != plain.lGenerations || options.bComma || options.bConfigGiven ||
                          !options.saveBest.empty() || !options.saveRun.empty() || !options.resume.empty() ||
                          options.seed || options.lThreads != plain.lThreads ||
                          options.lCheckpointEvery != plain.lCheckpointEvery || options.until ||
                          options.lEvaluations != plain.lEvaluations || options.heldOut.Given();
  if (bRunOption) std::cerr << "korvan-run: --evaluate takes only --problem, --targets and --no-scaling\n";
  return !bRunOption;
}

}  // namespace

void PrintUsage(std::ostream& out) {
  out << "usage: korvan-run --generations N [--comma] [--config FILE] [--seed S] [--threads T]\n"
               "                  [--save-best FILE] [--save-run FILE] [--validation FILE | --holdout F]\n"
               "                  [LONG-RUN OPTIONS]\n"
               "       korvan-run --resume FILE --generations N [--threads T] [--save-best FILE]\n"
               "                  [--save-run FILE] [--validation FILE] [LONG-RUN OPTIONS]\n"
               "       korvan-run --evaluate NET [--problem FILE] [--targets NAME,...] [--no-scaling]\n"
               << LongRunUsageHeader() <<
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
               "  --validation FILE a training-set file of held-out samples: the CSV gets a column\n"
               "                    validation, the best parent's root-mean-square error on them\n"
               "  --holdout F       hold out the fraction F of the training samples (a split\n"
               "                    seeded by the run's seed) as the validation set\n"
               "  --problem FILE    train on FILE (*.ts or *.csv) instead of the configuration's set\n"
               "  --targets N,...   the CSV columns that are targets (default: the last)\n"
               "  --no-scaling      take a CSV file's numbers as they are, unscaled\n"
               "  --evaluate NET    print the outputs of network file NET for every sample of\n"
               "                    its training set, or of --problem FILE, as CSV; then the\n"
               "                    error, accuracy and confusion table on standard error\n"
               << LongRunUsage() <<
               "  --help            print this text\n"
               "  --version         print the version\n"
               << ExitStatusUsage();
}

// The first match wins, and a word counts even where it would be another option's value:
// --save-best --help prints the usage. Words are compared unsplit, so --help=x does not match.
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

std::vector<std::string> CommandWords(int argc, char** argv) {
  std::vector<std::string> words;
  for (int i = 1; i < argc; i++) {
    const std::string word = argv[i];
    const std::size_t lEquals = word.find('=');
    // rfind with position 0 can match only at the start, which makes it a prefix test. The first
    // '=' alone splits: --save-best=a=b gives --save-best and a=b, and --config= gives an empty
    // second word. A word without the dashes, such as a=b.cfg, stays whole.
    if (word.rfind("--", 0) == 0 && lEquals != std::string::npos) {
      words.push_back(word.substr(0, lEquals));
      words.push_back(word.substr(lEquals + 1));
    } else {
      words.push_back(word);
    }
  }
  return words;
}

bool ParseOptions(const std::vector<std::string>& words, Options& rOptions) {
  const std::size_t lCount = words.size();
  for (std::size_t i = 0; i < lCount; i++) {
    const std::string& option = words[i];
    // Branches that need a value test this flag, so an option standing last without its value is
    // not taken by them and words[i + 1] is never read past the end.
    const bool bHasValue = i + 1 < lCount;
    bool bValid = true;
    // Two answers come back: the result says whether the option was a held-out one, bValid whether
    // its value was acceptable. The value's word is skipped only on a match.
    if (bHasValue && ParseHeldOutOption(option, words[i + 1], rOptions.heldOut, bValid)) {
      if (!bValid) return false;
      i++;
    } else if (option == "--comma") {
      rOptions.bComma = true;
    } else if (option == "--generations" && bHasValue) {
      // The increment moves i onto the value, so the message can print words[i], and the loop's
      // own i++ then goes on to the next option. The value branches below work the same way.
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
      // ParseCount has to run first, because it fills the field the limit is tested on: 1024
      // passes and 1025 is refused.
      if (!ParseCount(words[++i].c_str(), rOptions.lThreads) || rOptions.lThreads > kMaxThreads) {
        std::cerr << "korvan-run: --threads needs a whole number from 0 to " << kMaxThreads << ", not " << words[i]
                  << "\n";
        return false;
      }
    } else if (option == "--save-best" && bHasValue) {
      rOptions.saveBest = words[++i].c_str();
    } else if (option == "--problem" && bHasValue) {
      rOptions.problem.file = words[++i];
    } else if (option == "--targets" && bHasValue) {
      rOptions.problem.import.targets = TargetList(words[++i]);
    } else if (option == "--no-scaling") {
      rOptions.problem.import.scaling = false;
    } else if (option == "--evaluate" && bHasValue) {
      rOptions.evaluate = words[++i];
    } else if (const OptionRead read = ReadLongRunOption(words, i, rOptions); read != OptionRead::NOT_MINE) {
      // A refused long-run option ends the parsing without a message from here; NOT_MINE goes on
      // to the unknown-option branch.
      if (read == OptionRead::REFUSED) return false;
    } else {
      std::cerr << "korvan-run: unknown option or missing value: " << option << "\n";
      return false;
    }
  }
  // The checks from here on wait until every word is read, so the order of the options does not
  // matter. An evaluation returns now and skips the checks meant for runs.
  if (!rOptions.evaluate.empty()) return EvaluationOptionsFit(rOptions);
  if (!LongRunOptionsFit(rOptions)) return false;
  if (!rOptions.resume.empty() && (rOptions.bConfigGiven || rOptions.seed || rOptions.bComma)) {
    std::cerr << "korvan-run: --resume goes on with the saved run's configuration, seed and selection; "
                 "--config, --seed and --comma cannot change them\n";
    return false;
  }
  if (rOptions.problem.Given() && (!rOptions.resume.empty() || !rOptions.saveRun.empty())) {
    std::cerr << "korvan-run: a checkpoint holds the configuration's own training set; --problem, --targets and "
                 "--no-scaling cannot go with --resume or --save-run\n";
    return false;
  }
  return HeldOutOptionsCombine(rOptions.heldOut, !rOptions.resume.empty(), !rOptions.saveRun.empty());
}

