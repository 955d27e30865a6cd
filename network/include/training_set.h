// The training-set file (*.ts): a problem name, the counts of samples,
// inputs and outputs, then one sample per line. Network::LoadTrainingSet
// reads it through ReadTrainingSet into a TrainingSet first, so that a file
// that fails to load leaves the network untouched.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// Sample lines that did not hold exactly inputs + outputs values: how many,
// and the first of them (a line number counted from 1; 0 when there is none).
struct SampleLineCount {
  int lines = 0;
  int firstLine = 0;
  void Add(int lineNumber);
};

struct TrainingSet {
  std::string problemName;
  int inputs = 0;
  int outputs = 0;
  std::vector<std::vector<double>> in;   // [sample] the inputs
  std::vector<std::vector<double>> out;  // [sample] the targets
  SampleLineCount shortLines;  // their missing values stay 0
  SampleLineCount longLines;   // their values beyond a sample are ignored
};

// Reads one training set. Lines may end in CR LF. A line longer than
// kMaxLineLength characters, a line holding a NUL character, a file that
// cannot be read (a folder), a count that is not a number or lies outside
// the limits of network_limits.h (samples 0 ... kMaxCount, inputs and
// outputs 1 ... kMaxCount, at most kMaxSampleValues values in all), more or
// fewer sample lines than declared, a sample value word that is not a
// number as a whole ("0,5", "x", "1.5abc") or is infinite or NaN: returns
// false and says why in error, naming the line and the value's position.
// A problem name longer than kMaxProblemNameLength is cut to that length.
bool ReadTrainingSet(std::istream& stream, TrainingSet& set, std::string& error);

// The warnings a loaded set deserves, one line each without its line end
// (none when every sample line held exactly one sample's values).
std::vector<std::string> TrainingSetWarnings(const TrainingSet& set);
