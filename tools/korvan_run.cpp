// korvan-run: runs the control panel's evolution without a window and prints
// one CSV line per completed generation on standard output.
//
//   korvan-run --generations N [--comma] [--config FILE] [--seed S]
//              [--threads T] [--save-best FILE] [--save-run FILE]
//   korvan-run --resume FILE --generations N [--threads T] [--save-best FILE]
//              [--save-run FILE]
//   korvan-run --evaluate NET [--problem FILE] [--targets NAME,...] [--no-scaling]
//   korvan-run --help | --version
// and the long-run options (long_run_options.h): --checkpoint-every N,
// --until RMSE, --evaluations N, --progress, --quiet.
//
// --problem FILE (*.ts or *.csv), --targets and --no-scaling replace the
// configuration's training set for a run (problem_option.h).
//
// Every option with a value may also be written --name=value. SIGINT,
// SIGTERM and SIGHUP end the run after the generation in progress, with the
// outputs written as for a run of the generations completed, and exit status
// 128 + the signal's number (130, 143, 129).
// Start-up and cycle are the panel's own (EvolutionRun; with --threads its
// batch step), without its history lists. Standard output carries the CSV
// alone; every message and the progress line go to standard error. The
// outputs are checked before the first generation. Exit status 0 on
// success, 1 when the configuration, a checkpoint, the run or an output
// cannot be used, 2 for a wrong command line, 3 when the --until error was
// not reached within the limits.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <string>

#include "evaluate_network.h"
#include "evolution_run.h"
#include "formats_reference.h"
#include "generation_loop.h"
#include "held_out_options.h"
#include "network_section.h"
#include "run_checkpoint.h"
#include "run_options.h"
#include "run_outputs.h"
#include "score_csv.h"
#include "stale_temporaries.h"
#include "stop_signals.h"

namespace {

// The exit status of a run that ended at its limit before its --until error.
constexpr int kTargetNotReached = 3;

// Starts the run from its configuration (with the seed option in place of
// the workspace section's) or from a checkpoint. For a run that will be
// saved, rCheckpoint receives the files it started from. Returns the exit
// status for a run that cannot start, else 0.
int StartRun(const Options& options, EvolutionRun& rRun, RunCheckpoint& rCheckpoint) {
  if (!options.resume.empty()) {
    std::string text;
    std::string error;
    // A save's temporary file is never a finished checkpoint, even when its
    // text is whole: the save that made it did not end.
    if (IsSaveTemporaryName(std::filesystem::path(options.resume).filename().string())) {
      std::cerr << "korvan-run: " << options.resume
                << " is the temporary file of a save that did not end, not a checkpoint\n";
      return 1;
    }
    if (!ReadFile(options.resume, text)) {
      std::cerr << "korvan-run: cannot read the checkpoint " << options.resume << "\n";
      return 1;
    }
    if (!ReadCheckpoint(text, rCheckpoint, error) || !ResumeRun(rCheckpoint, rRun, error)) {
      std::cerr << "korvan-run: the checkpoint " << options.resume << " is refused: " << error << "\n";
      return 1;
    }
    return TakeHeldOutSamples(options.heldOut, rRun) ? 0 : 1;
  }
  // StartUp's steps, with the seed put in where the workspace section's
  // would have seeded the generator: nothing draws from it before Reset.
  // A --problem file stands in for the configuration's own training set,
  // which then need not exist.
  const auto trainingSet = options.problem.file.empty() ? EvolutionRun::OwnTrainingSet::LOAD
                                                        : EvolutionRun::OwnTrainingSet::REPLACED;
  bool bStarted = rRun.LoadConfigFile(options.config.c_str(), trainingSet) >= 0;
  if (bStarted && options.problem.Given() && !ReplaceProblem(options.problem, std::cerr)) return 1;
  if (bStarted && options.seed) rRun.mES.rn.SeedRandom(*options.seed);
  bStarted = bStarted && rRun.BindStrategy() >= 0;
  if (!bStarted) {
    std::cerr << "korvan-run: " << options.config << " cannot be used\n";
    if (rRun.ConfigDiagnostics().find("see documentation") != std::string::npos)
      std::cerr << "korvan-run: " << kFormatsReference << "\n";
    return 1;
  }
  if (!TakeHeldOutSamples(options.heldOut, rRun)) return 1;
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
  std::timespec startedAt{};
  clock_gettime(CLOCK_REALTIME, &startedAt);
  if (AnswersAQuestion(argc, argv)) return 0;
  Options options;
  if (!ParseOptions(CommandWords(argc, argv), options)) {
    PrintUsage(std::cerr);
    return 2;
  }
  // The configuration readers echo some entries on standard output, which
  // must carry nothing but the CSV.
  std::streambuf* pStandardOutput = std::cout.rdbuf(std::cerr.rdbuf());

  if (!options.evaluate.empty()) {
    std::ostream csv(pStandardOutput);
    return EvaluateNetworkFile(options.evaluate, options.problem.file, options.problem.import, csv, std::cerr);
  }

  // A missing folder, or one that takes no new file, is told now, not after
  // the whole run.
  RemoveStaleOutputTemporaries(options, startedAt);
  if (!OutputsCanBeWritten(options)) return 1;
  EvolutionRun run;
  // Nothing reads the history lists back here.
  run.KeepHistory(false);
  RunCheckpoint checkpoint;
  if (const int iStatus = StartRun(options, run, checkpoint); iStatus != 0) return iStatus;
  if (!run.RunAllowed()) {
    std::cerr << "korvan-run: (mu, lambda) selection needs at least as many children as parents (mu "
              << run.mES.mu << ", lambda " << run.mES.lambda << ")\n";
    return 1;
  }
  if (options.lThreads >= 0) run.SetEvaluationThreads(static_cast<int>(options.lThreads));

  // A reader that goes away (korvan-run | head) makes the CSV's writes fail
  // instead of ending the program, so that the run stops there and the
  // network and the checkpoint are still written.
  std::signal(SIGPIPE, SIG_IGN);
  PrintScoreCsvHeader(stdout, options.heldOut.Given());
  CatchStopSignals();
  const RunEnd end = RunGenerations(run, options, checkpoint);

  // Every output is attempted, whichever failed before it.
  bool bWritten = end != RunEnd::CSV_FAILED;
  if (bWritten && (std::fflush(stdout) != 0 || std::ferror(stdout))) {
    std::cerr << "korvan-run: writing the CSV failed: " << std::strerror(errno) << "\n";
    bWritten = false;
  }
  if (!options.saveBest.empty() && !SaveBest(run, options.saveBest)) bWritten = false;
  if (!options.saveRun.empty()) {
    TakeRunState(run, checkpoint);
    std::string reason;
    if (!WriteCheckpointFile(options.saveRun, CheckpointText(checkpoint), reason)) {
      std::cerr << "korvan-run: --save-run: " << reason << "\n";
      bWritten = false;
    }
  }
  // Stopped by a signal: the status a shell expects of a program it ended.
  if (StopSignal() != 0) return 128 + StopSignal();
  if (!bWritten) return 1;
  return options.until && end != RunEnd::TARGET_REACHED ? kTargetNotReached : 0;
}
