// The training-set file (*.ts): a problem name, the counts of samples,
// inputs and outputs, then one sample per line. Network::LoadTrainingSet
// reads it through ReadTrainingSet into a TrainingSet first, so that a file
// that fails to load leaves the network untouched.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

struct TrainingSet {
  std::string problemName;
  int inputs = 0;
  int outputs = 0;
  std::vector<std::vector<double>> in;   // [sample] the inputs
  std::vector<std::vector<double>> out;  // [sample] the targets
};

// Reads one training set. Lines may end in CR LF. A line longer than
// kMaxLineLength characters, a line holding a NUL character, a file that
// cannot be read (a folder), a count that is not a number or lies outside
// the limits of network_limits.h (samples 0 ... kMaxCount, inputs and
// outputs 1 ... kMaxCount, at most kMaxSampleValues values in all), more or
// fewer sample lines than declared, a sample value that is infinite or NaN:
// returns false and says why in error.
// A problem name longer than kMaxProblemNameLength is cut to that length.
bool ReadTrainingSet(std::istream& stream, TrainingSet& set, std::string& error);
