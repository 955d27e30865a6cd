/*
 * Turns a problem into training-set text: name, sample count, input count and output count on a
 * line each, then one line per sample with its inputs before its outputs. WriteTrainingSet builds
 * the whole text before touching the stream, so a refused set writes nothing. WriteTrainingSetFile
 * formats the network's data in memory through it and starts replacing the file only once that has
 * succeeded.
 */
#include "training_set_writer.h"

#include <charconv>
#include <fstream>
#include <ostream>
#include <sstream>

#include "network_limits.h"
#include "replace_file.h"

using network_limits::kMaxLineLength;

namespace {

void AppendReal(std::string& line, double value) {
  char buffer[32];
  // Gives the shortest digits that read back as the same double, whatever the locale: 0.1 becomes
  // "0.1".
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  line.append(buffer, result.ptr);
}

}  // namespace

bool WriteTrainingSet(std::ostream& stream, const TrainingSet& set, std::string& error) {
  // A line end in the name would shift the counts below it.
  if (set.problemName.find_first_of("\r\n") != std::string::npos) {
    error = "the problem name holds a line end";
    return false;
  }
  std::string text = set.problemName + '\n' + std::to_string(set.in.size()) + '\n' + std::to_string(set.inputs) +
                     '\n' + std::to_string(set.outputs) + '\n';
  for (std::size_t s = 0; s < set.in.size(); ++s) {
    std::string line;
    for (const std::vector<double>* pValues : {&set.in[s], &set.out[s]})
      for (const double value : *pValues) {
        if (!line.empty()) line += ' ';
        AppendReal(line, value);
      }
    // The line end is not counted, so exactly kMaxLineLength characters still pass.
    if (line.size() > kMaxLineLength) {
      error = "sample " + std::to_string(s + 1) + " needs a line of " + std::to_string(line.size()) +
              " characters; a training set's line holds at most " + std::to_string(kMaxLineLength);
      return false;
    }
    text += line + '\n';
  }
  stream << text;
  return true;
}

bool WriteTrainingSetFile(const char* pFile, const Network& network, std::string& error) {
  if (pFile == nullptr || *pFile == '\0') {
    error = "no file name";
    return false;
  }
  TrainingSet set;
  set.problemName = network.mpProblemName;
  set.inputs = network.GetNumInputs();
  set.outputs = network.GetNumOutputs();
  set.in = network.in;
  set.out = network.out;
  std::string text;
  {
    std::ostringstream out;
    if (!WriteTrainingSet(out, set, error)) return false;
    text = out.str();
  }
  std::string reason;
  const bool bSaved = SaveByReplacing(
      pFile,
      [&text](const char* pTemporary) {
        std::ofstream out(pTemporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing flushes, so a late write error still shows in the result.
        out.close();
        return static_cast<bool>(out);
      },
      &reason);
  if (!bSaved) error = reason;
  return bSaved;
}
