/*
 * Reads a training set from text, checks it and installs it in the network. The text holds four
 * header lines and then one sample per line; ReadTrainingSet takes it line by line through
 * ReadLine and PreparseLine and stops with a message at the first fault. Files that IsCsvFile
 * recognises go to the CSV reader instead. Both ways end in UseTrainingSet, which resizes the
 * input and output layers, takes over the samples and allocates the weights. The loaders return 0
 * on success and -1 after writing a reason to the diagnostic stream.
 */
#include "training_set.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>

#include "csv_problem.h"
#include "network.h"
#include "network_limits.h"
#include "number_text.h"
#include "text_input.h"

using network_limits::kMaxCount;
using network_limits::kMaxLineLength;
using network_limits::kMaxProblemNameLength;
using network_limits::kMaxSampleValues;

namespace {

enum class LineRead { kLine, kTooLong, kNul, kUnreadable, kEnd };

// Room for the longest line, the carriage return before its line feed and
// the terminating zero.
using LineBuffer = char[kMaxLineLength + 2];

// Reads one line into buffer without its line end (line feed, or carriage
// return and line feed), stopping as soon as the line is known to be too long.
// A NUL character would silently end the line for the conversions that
// follow, dropping the values after it, so such a line is refused.
// A file buffer throws when reading fails (a folder opened as a file).
LineRead ReadLine(std::streambuf& source, LineBuffer& buffer) {
  using traits = std::streambuf::traits_type;
  std::size_t length = 0;
  bool hasNul = false;
  try {
    int c = source.sbumpc();
    // The end is reported only when not one character was left: a last line without a line feed
    // still counts as a line, and a closing line feed adds no empty one.
    if (c == traits::eof()) return LineRead::kEnd;
    while (c != traits::eof() && c != '\n') {
      // One character beyond the limit is stored because it may be the carriage return. With a
      // limit of 10, ten characters and the return fill 11 places and are cut back to 10; a
      // twelfth character is refused here, an eleventh that is no return after the loop.
      if (length == kMaxLineLength + 1) return LineRead::kTooLong;
      hasNul = hasNul || c == '\0';
      buffer[length++] = traits::to_char_type(c);
      c = source.sbumpc();
    }
  } catch (const std::ios_base::failure&) {
    return LineRead::kUnreadable;
  }
  if (length > 0 && buffer[length - 1] == '\r') --length;
  if (length > kMaxLineLength) return LineRead::kTooLong;
  if (hasNul) return LineRead::kNul;
  buffer[length] = '\0';
  return LineRead::kLine;
}

// The line's first number, if it is a whole number from low to high.
bool ReadCount(const char* pLine, long low, long high, int& count) {
  long value = 0;
  if (!ParseWholeNumber(pLine, value) || value < low || value > high) return false;
  count = static_cast<int>(value);
  return true;
}

// What is wrong with a sample line's value: nothing, a word that is not a
// number, or a number that is infinite or NaN (which would make every
// fitness NaN or infinite).
struct ValueFault {
  enum Kind { NONE, NOT_A_NUMBER, NOT_FINITE } kind = NONE;
  int position = 0;  // of the value on its line, from 1
  // Points into the caller's line buffer, so it is valid only until the next line is read.
  const char* word = nullptr;
};

// Fills the inputs, then the targets, from the line's pieces; values missing
// at the end stay 0, values beyond them are ignored but counted, so that the
// caller can tell a short or long line. Only the values that fill the
// sample are checked.
ValueFault ReadSample(char* pLine, std::vector<double>& inputs, std::vector<double>& targets,
                      std::size_t& pieces) {
  const std::size_t wanted = inputs.size() + targets.size();
  char* save = nullptr;
  pieces = 0;
  for (char* piece = strtok_r(pLine, " \n", &save); piece != nullptr;
       piece = strtok_r(nullptr, " \n", &save), ++pieces) {
    // Surplus pieces are counted but not converted, so a word after the last target is no fault.
    if (pieces >= wanted) continue;
    double& slot = pieces < inputs.size() ? inputs[pieces] : targets[pieces - inputs.size()];
    const int position = static_cast<int>(pieces) + 1;
    if (!ParseRealWord(piece, slot)) return {ValueFault::NOT_A_NUMBER, position, piece};
    if (!std::isfinite(slot)) return {ValueFault::NOT_FINITE, position, piece};
  }
  return {};
}

std::string ValueFaultText(const ValueFault& fault) {
  return "value " + std::to_string(fault.position) +
         (fault.kind == ValueFault::NOT_A_NUMBER ? " is not a number: " : " is not a finite number: ") +
         text_input::Printable(fault.word);
}

std::string LineText(int index) { return "line " + std::to_string(index + 1); }

}  // namespace

// Works in place, as the write position never passes the read position. Leading blanks go and each
// later run of blanks and tabs becomes one blank, so tab, 1, blank, tab, 2 ends as "1 2".
// ReadSample does not split at tabs and relies on this.
void Network::PreparseLine(char* pLine) {
  const char* from = pLine;
  char* to = pLine;
  while (*from == ' ' || *from == '\t') ++from;
  while (*from != '\0') {
    if (*from == ' ' || *from == '\t') {
      while (*from == ' ' || *from == '\t') ++from;
      *to++ = ' ';
    } else {
      *to++ = *from++;
    }
  }
  *to = '\0';
}

bool ReadTrainingSet(std::istream& stream, TrainingSet& set, std::string& error) {
  static const char* const kHeaderNames[4] = {"the problem name", "the number of samples",
                                              "the number of inputs", "the number of outputs"};
  std::streambuf* source = stream.rdbuf();
  if (source == nullptr) {
    error = "the file cannot be read";
    return false;
  }
  // Filled apart from set, so a failed read leaves the caller's set as it was.
  TrainingSet read;
  int samples = 0;
  LineBuffer line;
  int index = 0;
  // The index is the number of lines handled so far, blank ones included, and decides what a line
  // means: 0 to 3 are the header, the rest samples.
  for (;; ++index) {
    const LineRead result = ReadLine(*source, line);
    if (result == LineRead::kEnd) break;
    if (result == LineRead::kTooLong) {
      error = LineText(index) + " is longer than " + std::to_string(kMaxLineLength) + " characters";
      return false;
    }
    if (result == LineRead::kUnreadable) {
      error = "the file cannot be read";
      return false;
    }
    if (result == LineRead::kNul) {
      error = LineText(index) + " holds a NUL character";
      return false;
    }
    Network::PreparseLine(line);
    switch (index) {
      case 0:
        line[std::strcspn(line, "\r\n")] = '\0';
        read.problemName.assign(line, std::min(std::strlen(line), kMaxProblemNameLength));
        break;
      case 1:
        if (!ReadCount(line, 0, kMaxCount, samples)) {
          error = LineText(index) + " must hold the number of samples, a whole number from 0 to " +
                  std::to_string(kMaxCount);
          return false;
        }
        break;
      case 2:
      case 3: {
        int& count = index == 2 ? read.inputs : read.outputs;
        if (!ReadCount(line, 1, kMaxCount, count)) {
          error = LineText(index) + " must hold " + kHeaderNames[index] +
                  ", a whole number from 1 to " + std::to_string(kMaxCount);
          return false;
        }
        // Both counts are known only now, and the limit is applied before the first sample is
        // stored: 1000 samples of 3 inputs and 2 outputs count as 5000 values.
        if (index == 3 && static_cast<long>(samples) * (read.inputs + read.outputs) > kMaxSampleValues) {
          error = std::to_string(samples) + " samples of " +
                  std::to_string(read.inputs + read.outputs) + " values exceed the limit of " +
                  std::to_string(kMaxSampleValues) + " stored values";
          return false;
        }
        break;
      }
      default: {
        // Refused before storing, so the check after the loop can only find too few samples. A
        // blank line after the last sample counts as one too many.
        if (static_cast<int>(read.in.size()) == samples) {
          error = LineText(index) + " is a sample line beyond the " + std::to_string(samples) +
                  " declared";
          return false;
        }
        // Both rows start as zeros, which is what a short line leaves in its missing places; a
        // blank line among the samples becomes a row of zeros.
        read.in.emplace_back(read.inputs, 0.0);
        read.out.emplace_back(read.outputs, 0.0);
        std::size_t pieces = 0;
        const ValueFault fault = ReadSample(line, read.in.back(), read.out.back(), pieces);
        if (fault.kind != ValueFault::NONE) {
          error = LineText(index) + ", " + ValueFaultText(fault);
          return false;
        }
        const std::size_t wanted = static_cast<std::size_t>(read.inputs) + read.outputs;
        if (pieces < wanted) read.shortLines.Add(index + 1);
        if (pieces > wanted) read.longLines.Add(index + 1);
        break;
      }
    }
  }
  if (index < 4) {
    error = "the file ends before " + LineText(index) + ", " + kHeaderNames[index];
    return false;
  }
  if (static_cast<int>(read.in.size()) != samples) {
    error = "the file holds " + std::to_string(read.in.size()) + " sample lines, but " +
            std::to_string(samples) + " are declared";
    return false;
  }
  set = std::move(read);
  return true;
}

void SampleLineCount::Add(int lineNumber) {
  // The counter is tested before it is raised, so only the first call sets the line; lines are
  // added in file order, which makes it the earliest.
  if (lines++ == 0) firstLine = lineNumber;
}

std::vector<std::string> TrainingSetWarnings(const TrainingSet& set) {
  const int wanted = set.inputs + set.outputs;
  const std::string sample = std::to_string(wanted) + " values of a sample (" + std::to_string(set.inputs) +
                             (set.inputs == 1 ? " input and " : " inputs and ") + std::to_string(set.outputs) +
                             (set.outputs == 1 ? " target)" : " targets)");
  auto warning = [](const SampleLineCount& count, const char* pHolds, const std::string& what,
                    const char* pConsequence) {
    const std::string lines = count.lines == 1 ? "1 sample line holds " : std::to_string(count.lines) +
                                                                              " sample lines hold ";
    return lines + pHolds + what + ", the first is line " + std::to_string(count.firstLine) + "; " + pConsequence;
  };
  std::vector<std::string> warnings;
  if (set.shortLines.lines > 0)
    warnings.push_back(warning(set.shortLines, "fewer than the ", sample, "the missing values are 0"));
  if (set.longLines.lines > 0)
    warnings.push_back(warning(set.longLines, "more than the ", sample, "the values beyond them are ignored"));
  return warnings;
}

int Network::LoadTrainingSet(const char* fname) { return LoadTrainingSet(fname, std::cerr); }

namespace {

int FailLoad(const std::string& name, const std::string& reason, std::ostream& diag) {
  diag << "Training set " << name << ": " << reason << '\n';
  return -1;
}

}  // namespace

int Network::LoadTrainingSet(const char* fname, std::ostream& diag) {
  const std::string name = fname != nullptr ? fname : "";
  if (IsCsvFile(name)) {
    return LoadCsvProblem(fname, ImportOptionsForOutput({}), diag);
  }
  std::ifstream file(name, std::ios::binary);
  if (!file) return FailLoad(name, "the file cannot be opened", diag);
  if (nlayers < 2) return FailLoad(name, "the network has no input and output layers to take it", diag);
  TrainingSet set;
  std::string error;
  if (!ReadTrainingSet(file, set, error)) return FailLoad(name, error, diag);
  // This format brings no scaling, so an empty one replaces what an earlier load left in the
  // network.
  return UseTrainingSet(set, ProblemScaling{}, name, diag);
}

// With fewer than two layers the options pass unchanged; LoadCsvProblem then refuses the load
// itself.
CsvImportOptions Network::ImportOptionsForOutput(CsvImportOptions options) const {
  if (nlayers >= 2) options.pOutputActivation = mppActivations[nlayers - 1];
  return options;
}

int Network::LoadCsvProblem(const char* fname, const CsvImportOptions& options, std::ostream& diag) {
  const std::string name = fname != nullptr ? fname : "";
  if (nlayers < 2) return FailLoad(name, "the network has no input and output layers to take it", diag);
  CsvProblem problem;
  std::string error;
  if (!ReadCsvProblemFile(name, options, problem, error)) return FailLoad(name, error, diag);
  return UseTrainingSet(problem.set, problem.scaling, name, diag);
}

int Network::LoadCsvProblem(const char* fname, const ProblemScaling& known, std::ostream& diag) {
  const std::string name = fname != nullptr ? fname : "";
  if (nlayers < 2) return FailLoad(name, "the network has no input and output layers to take it", diag);
  CsvProblem problem;
  std::string error;
  if (!ReadCsvProblemFileWith(name, known, problem, error)) return FailLoad(name, error, diag);
  return UseTrainingSet(problem.set, problem.scaling, name, diag);
}

// Callers have made sure of at least two layers. The limits are checked before any member changes,
// so a refused set leaves the network as it was; an accepted set gives up its name and samples by
// move.
int Network::UseTrainingSet(TrainingSet& set, const ProblemScaling& setScaling, const std::string& name,
                            std::ostream& diag) {
  // The set's counts replace the sizes of the input and output layers; the
  // network must still be able to hold its nodes and weights.
  long long nodes = set.inputs + set.outputs;
  long long weights = 0;
  for (int l = 1; l < nlayers - 1; ++l) nodes += lsize[l];
  // The end layers count with the set's sizes, not the old ones in lsize: 2 inputs, a hidden layer
  // of 3 and 1 output make 6 nodes and 2 * 3 + 3 * 1 = 9 weights. With two layers the only term is
  // inputs times outputs.
  for (int l = 1; l < nlayers; ++l) {
    const long long below = l == 1 ? set.inputs : lsize[l - 1];
    const long long here = l == nlayers - 1 ? set.outputs : lsize[l];
    weights += below * here;
  }
  if (nodes > kMaxCount || weights > kMaxCount) {
    return FailLoad(name,
                    "the network would have " + std::to_string(nodes) + " nodes and " + std::to_string(weights) +
                        " weights; at most " + std::to_string(kMaxCount) + " of each can be held",
                    diag);
  }

  for (const std::string& warning : TrainingSetWarnings(set))
    diag << "Training set " << name << ": " << warning << '\n';
  mpTrainingFile = name;
  std::error_code pathError;
  // The overload with an error code reports a failure there instead of throwing. From folder
  // /work, data/../xor.trn becomes /work/xor.trn, which does not depend on later changes of the
  // working directory.
  trainpath = std::filesystem::absolute(name, pathError).lexically_normal().string();
  mpProblemName = std::move(set.problemName);
  nsamp = static_cast<int>(set.in.size());
  in = std::move(set.in);
  out = std::move(set.out);
  scaling = setScaling;
  nnodes = static_cast<int>(nodes);
  for (const auto& [layer, size] : {std::pair{0, set.inputs}, std::pair{nlayers - 1, set.outputs}}) {
    lsize[layer] = size;
    activ[layer].assign(size, 0.0);
    errvals[layer].assign(size, 0.0);
  }
  AllocWeights();
  return 0;
}
