// Writes a training set as a *.ts file that ReadTrainingSet reads back to
// the same samples: every value in the shortest form that converts back to
// the same double, with the C locale's decimal point.
#pragma once

#include <iosfwd>
#include <string>

#include "network.h"
#include "training_set.h"

// False, with the reason, when the set cannot be held by the format: a
// problem name with a line end, a sample line longer than kMaxLineLength.
bool WriteTrainingSet(std::ostream& stream, const TrainingSet& set, std::string& error);

// The network's loaded problem (name, samples, input and output sizes) to
// pFile, through a temporary file that replaces it only when complete.
bool WriteTrainingSetFile(const char* pFile, const Network& network, std::string& error);
