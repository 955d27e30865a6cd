// korvan-run's generations: run until a limit, the target error or a stop
// signal, one CSV line on standard output for each, the checkpoint written
// every so many generations and the progress line kept up to date.
#pragma once

class EvolutionRun;
struct Options;
struct RunCheckpoint;

enum class RunEnd {
  LIMIT,           // --generations or --evaluations reached (without --until, the run is done)
  TARGET_REACHED,  // a generation's best error fell below --until
  STOPPED,         // a stop signal came
  CSV_FAILED,      // standard output took no more (told on standard error)
};

// rCheckpoint holds the files the run started from; the periodic
// checkpoints add the run's state to them. A CSV that cannot be written
// (a full disk) ends the run after the generation whose line failed, so
// that a long run does not go on for nothing. A periodic checkpoint that
// cannot be written is reported on standard error (a reason once, however
// often it recurs) and the run goes on.
RunEnd RunGenerations(EvolutionRun& rRun, const Options& options, RunCheckpoint& rCheckpoint);
