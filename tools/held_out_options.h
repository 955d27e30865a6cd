// korvan-run's held-out samples: --validation FILE or --holdout FRACTION.
//
// Either gives the run a validation set (validation_set.h) and the CSV the
// column "validation". --holdout splits the configuration's training set
// with a generator of its own seeded with the run's seed (the workspace
// section's Seed, or --seed), so the run's generator draws exactly what it
// draws without the split and the same seed holds out the same samples.
// With --resume only --validation may be given (again): a checkpoint holds
// the whole training set file, not the split of it the run trained on, so
// --holdout is refused with --resume and with --save-run.
#pragma once

#include <string>

class EvolutionRun;

struct HeldOutOptions {
  std::string validationFile;
  double dHoldout = 0.0;  // 0: no split
  bool Given() const { return !validationFile.empty() || dHoldout > 0.0; }
};

// Reads the option's value when option is --validation or --holdout: true
// when it was one of them (rValid false, with the reason on standard error,
// for a value that cannot be used or a second of the two options).
bool ParseHeldOutOption(const std::string& option, const std::string& value, HeldOutOptions& rOptions,
                        bool& rValid);
// False, with the reason on standard error, for options that cannot be
// combined with these.
bool HeldOutOptionsCombine(const HeldOutOptions& options, bool bResume, bool bSaveRun);
// Gives the run its validation set; a split must come before the run's
// Reset, with the generator seeded and not yet drawn from. False, with the
// reason on standard error, when the set does not load or fit.
bool TakeHeldOutSamples(const HeldOutOptions& options, EvolutionRun& rRun);
