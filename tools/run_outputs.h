// The files korvan-run writes besides its CSV: the best parent as a network
// file (--save-best) and the checkpoint (--save-run); the checks made on
// them before the first generation, and the reading of a checkpoint to
// resume.
#pragma once

#include <ctime>
#include <string>

class EvolutionRun;
struct Options;

// Whether the folder of every output exists and takes a new file (a probe
// temporary file is made there and removed again), and no output names a
// folder. Each output that fails is reported once on standard error, with
// the system's reason.
bool OutputsCanBeWritten(const Options& options);

// Removes what earlier, killed runs left of their saves of the outputs (see
// stale_temporaries.h), telling on standard error which files it removed.
void RemoveStaleOutputTemporaries(const Options& options, const std::timespec& startedAt);

// The network file a network view loads; its training set is named so
// that it reads back from where the file is written. False, with the
// reason on standard error, when it cannot be written.
bool SaveBest(EvolutionRun& rRun, const std::string& file);

// Through a temporary file renamed over the target, so that a kill or a
// failed write at any moment leaves the old checkpoint or the new one,
// never a part of either. False, with the reason in rReason, when it
// cannot be written.
bool WriteCheckpointFile(const std::string& file, const std::string& text, std::string& rReason);

// The whole file; false when it cannot be read.
bool ReadFile(const std::string& file, std::string& rText);
