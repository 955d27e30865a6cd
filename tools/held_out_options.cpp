/*
 * Parses the held-out options, refuses combinations that cannot work and hands the samples to the
 * run. The three steps share one HeldOutOptions, in which a file name or a positive fraction marks
 * the option as given. Parsing must come first, since the later steps read only what it stored.
 */
#include "held_out_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <utility>

#include "evolution_run.h"
#include "validation_set.h"

namespace {

// A fraction strictly between 0 and 1, as a whole word.
bool ParseFraction(const std::string& text, double& rValue) {
  char* pEnd = nullptr;
  errno = 0;
  rValue = std::strtod(text.c_str(), &pEnd);
  // An empty word leaves pEnd at the start, and 0.2x leaves it at the x. NaN fails both range
  // comparisons. rValue is written even for a refused word, so it counts only when the result is
  // true.
  return errno == 0 && pEnd != text.c_str() && *pEnd == '\0' && rValue > 0.0 && rValue < 1.0;
}

}  // namespace

bool ParseHeldOutOption(const std::string& option, const std::string& value, HeldOutOptions& rOptions,
                        bool& rValid) {
  // False means the option belongs to some other parser, and rValid is left untouched.
  if (option != "--validation" && option != "--holdout") return false;
  rValid = false;
  if (rOptions.Given()) {
    std::cerr << "korvan-run: give one of --validation and --holdout, once\n";
    return true;
  }
  if (option == "--validation") {
    rOptions.validationFile = value;
    rValid = !value.empty();
    if (!rValid) std::cerr << "korvan-run: --validation needs a file name\n";
    return true;
  }
  rValid = ParseFraction(value, rOptions.dHoldout);
  if (!rValid)
    std::cerr << "korvan-run: --holdout needs a fraction between 0 and 1, such as 0.2, not " << value << "\n";
  return true;
}

bool HeldOutOptionsCombine(const HeldOutOptions& options, bool bResume, bool bSaveRun) {
  if (options.dHoldout > 0.0 && (bResume || bSaveRun)) {
    std::cerr << "korvan-run: --holdout cannot be used with --resume or --save-run: a checkpoint keeps the "
                 "whole training set, not the split of it; hold the samples out in a file and give it with "
                 "--validation\n";
    return false;
  }
  return true;
}

bool TakeHeldOutSamples(const HeldOutOptions& options, EvolutionRun& rRun) {
  std::string error;
  if (!options.validationFile.empty()) {
    TrainingSet samples;
    if (ReadValidationFile(options.validationFile, TestNet, samples, error, std::cerr))
      error = rRun.SetValidationSet(ValidationSet(options.validationFile, std::move(samples)));
  } else if (options.dHoldout > 0.0) {
    error = rRun.HoldOutTrainingSamples(options.dHoldout, rRun.mES.rn.GetSeed());
    if (!error.empty()) error = "--holdout: " + error;
  }
  // An empty error is the sign of success for both branches, and also covers the case where
  // neither option was given.
  if (error.empty()) return true;
  std::cerr << "korvan-run: " << error << "\n";
  return false;
}
