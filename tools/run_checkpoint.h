// A checkpoint of korvan-run: everything a run needs to go on after its
// last completed generation, as text.
//
// It holds the configuration file and the training set it names, byte for
// byte, the selection scheme, the generation counter, every field of the
// generator and the ranked parents with worth, lineage and genes. Reals are
// written as hexadecimal floating-point numbers, so they read back exactly.
// The first line names the format and its version; the last line is a
// checksum of everything before it, so that a damaged or truncated file is
// refused instead of starting a different run. Version 2 counts generations
// in 64 bits; version 1, whose counts end at 2^31 - 1, is still read and
// resumes exactly as before.
//
// The children of the last generation are not kept: the next generation
// overwrites every child before reading any.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chromosome.h"
#include "random_number.h"

class EvolutionRun;

struct RunCheckpoint {
  std::string configName;  // file name of the configuration, without folder
  std::string configText;
  std::string trainingSetName;  // as the configuration's network section names it
  std::string trainingSetText;
  bool bPlus = true;
  int64_t generation = 0;
  RandomNumber rn{1};
  int clen = 0;
  std::vector<Chromosome> parents;  // best first
};

// The files a run started from, read again right after start-up: the
// configuration and the training set its network section names (relative
// to the configuration's folder). False, with the reason, when a file
// cannot be read or the training set lies outside that folder.
bool ReadRunFiles(const std::string& configFile, const std::string& trainingSetName, RunCheckpoint& rCheckpoint,
                  std::string& rError);

// The run's state after its last completed generation, beside the files.
void TakeRunState(const EvolutionRun& rRun, RunCheckpoint& rCheckpoint);

std::string CheckpointText(const RunCheckpoint& rCheckpoint);
// The last line of a checkpoint whose other lines are body.
std::string CheckpointChecksumLine(const std::string& body);
// False, with the reason, for anything but a complete, undamaged checkpoint
// of version 1 or 2.
bool ReadCheckpoint(const std::string& text, RunCheckpoint& rCheckpoint, std::string& rError);

// Starts rRun from the checkpoint's files (copied into a temporary folder
// that is removed again) and puts the saved state in place, so that the
// next generation is the one that followed the saved run's last. False,
// with the reason, when the files do not start or do not fit the state.
bool ResumeRun(const RunCheckpoint& rCheckpoint, EvolutionRun& rRun, std::string& rError);
