// The files korvan-run writes besides its CSV: the best parent as a network
// file (--save-best) and the checkpoint (--save-run), and the reading of a
// checkpoint to resume.
#pragma once

#include <string>

class EvolutionRun;

// The network file a network view loads; its training set is named so
// that it reads back from where the file is written. False, with the
// reason on standard error, when it cannot be written.
bool SaveBest(EvolutionRun& rRun, const std::string& file);

bool ReadFile(const std::string& file, std::string& rText);

// Through a temporary file renamed over the target, so that a failed write
// never leaves half a checkpoint in place of a good one.
bool WriteFileWhole(const std::string& file, const std::string& text);
