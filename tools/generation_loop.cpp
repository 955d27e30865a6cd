/*
 * Drives an evolution run one generation at a time until a limit, the target error, a stop signal
 * or a failed CSV write ends it. The last generation is fixed before the loop starts. Each
 * completed generation then passes its score to the CSV and the progress line, and the run's state
 * to the periodic checkpoint, before the target and the signal are looked at.
 */
#include "generation_loop.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <optional>
#include <set>
#include <string>

#include "evolution_run.h"
#include "progress_line.h"
#include "run_checkpoint.h"
#include "run_options.h"
#include "run_outputs.h"
#include "score_csv.h"
#include "stop_signals.h"

namespace {

// The generation the run's counter may reach: llStart plus --generations,
// and no further than --evaluations allows (mu initial parents, then lambda
// children per generation). Never before llStart.
int64_t LastGeneration(const EvolutionRun& rRun, const Options& options, int64_t llStart) {
  int64_t llLast = std::numeric_limits<int64_t>::max();
  // Comparing with the room left above llStart keeps the sum from overflowing. A run resumed at
  // 100 with 50 generations ends at 150.
  if (options.lGenerations >= 0 && options.lGenerations < llLast - llStart) llLast = llStart + options.lGenerations;
  if (options.lEvaluations >= 0) {
    const int64_t llAfterParents = options.lEvaluations - rRun.mES.mu;
    // This limit counts from generation 0, not from llStart: with mu 10, lambda 50 and 1000
    // evaluations it is 990 / 50 = 19. A run resumed at 40 would then do no more generations, as
    // the final max returns 40.
    llLast = std::min<int64_t>(llLast, llAfterParents < 0 ? 0 : llAfterParents / rRun.mES.lambda);
  }
  return std::max(llLast, llStart);
}

bool ShowsProgress(const Options& options) {
  switch (options.progress) {
    case Options::Progress::ALWAYS:
      return true;
    case Options::Progress::NEVER:
      return false;
    case Options::Progress::WHEN_A_TERMINAL:
      break;
  }
  return isatty(STDERR_FILENO) == 1;
}

class PeriodicCheckpoint {
 public:
  PeriodicCheckpoint(const Options& options, RunCheckpoint& rCheckpoint)
      : mllEvery(options.lCheckpointEvery), mFile(options.saveRun), mrCheckpoint(rCheckpoint) {}

  void After(const EvolutionRun& rRun) {
    // The run's own counter is tested, so a run resumed at 105 with an interval of 10 first saves
    // at 110.
    if (mllEvery <= 0 || rRun.mES.generation % mllEvery != 0) return;
    TakeRunState(rRun, mrCheckpoint);
    std::string reason;
    if (WriteCheckpointFile(mFile, CheckpointText(mrCheckpoint), reason)) return;
    if (mTold.insert(reason).second)
      std::cerr << "korvan-run: --checkpoint-every: " << reason << "; the run goes on and tries again\n";
  }

 private:
  int64_t mllEvery;
  std::string mFile;
  RunCheckpoint& mrCheckpoint;
  std::set<std::string> mTold;  // each reason is told once
};

}  // namespace

RunEnd RunGenerations(EvolutionRun& rRun, const Options& options, RunCheckpoint& rCheckpoint) {
  const bool bBatch = options.lThreads >= 0;
  const int64_t llStart = rRun.mES.generation;
  const int64_t llLast = LastGeneration(rRun, options, llStart);
  std::optional<ProgressLine> progress;
  if (ShowsProgress(options)) progress.emplace(stderr, llStart, llLast);
  PeriodicCheckpoint checkpoint(options, rCheckpoint);

  RunEnd end = RunEnd::LIMIT;
  int iCsvError = 0;
  rRun.StartRunning();
  for (int64_t llGeneration = llStart; llGeneration < llLast;) {
    // A step that returns false has not completed a generation, so the loop steps again without
    // counting or printing.
    if (!(bBatch ? rRun.BatchStep() : rRun.IdleStep())) continue;
    llGeneration++;
    const GenerationScore& rScore = rRun.LatestScore();
    PrintScoreCsvLine(stdout, rScore, options.heldOut.Given());
    if (std::ferror(stdout)) {
      // errno is kept at once, because the calls made before the message is printed may change it.
      iCsvError = errno;
      end = RunEnd::CSV_FAILED;
      break;
    }
    if (progress) progress->Show(rScore.iGeneration, rScore.dMin);
    checkpoint.After(rRun);
    // The checkpoint comes first, so a generation that ends the run here is still saved when due.
    // The target is tested before the signal and wins when both hold; an error equal to the target
    // does not end the run.
    if (options.until && rScore.dMin < *options.until) {
      end = RunEnd::TARGET_REACHED;
      break;
    }
    if (StopSignal() != 0) {
      end = RunEnd::STOPPED;
      break;
    }
  }
  if (progress) progress->End();
  if (end == RunEnd::CSV_FAILED)
    std::cerr << "korvan-run: writing the CSV failed: " << std::strerror(iCsvError) << "\n";
  return end;
}
