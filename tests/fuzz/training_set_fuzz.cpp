// The training-set loader, fed through a file: a load that succeeds gives
// samples of the declared widths, each value the number its word spells
// out as a whole; one that fails leaves the network exactly as it was.
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "network.h"

namespace {

// The words of each sample line (the fifth line on), split as a reader of
// the format sees them: lines at line feeds without a carriage return before
// them, words at blanks and tabs.
std::vector<std::vector<std::string>> SampleWords(const uint8_t* data, size_t size) {
  std::vector<std::vector<std::string>> samples;
  std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
  int index = 0;
  for (std::string line; std::getline(text, line); ++index) {
    if (index < 4) continue;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> words;
    std::istringstream pieces(line);
    for (std::string word; pieces >> word;) words.push_back(word);
    samples.push_back(words);
  }
  return samples;
}

// Whether a loaded value is what its word says, taken as a whole number.
bool SpellsOut(const std::string& word, double value) {
  char* end = nullptr;
  const double expected = std::strtod(word.c_str(), &end);
  return end != word.c_str() && *end == '\0' && std::isfinite(expected) && expected == value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto path = fuzz::WriteFile("input.ts", data, size);

  Network nn;
  nn.SetNumLayers(3);
  nn.SetLayerSize(0, 2);
  nn.SetLayerSize(1, 3);
  nn.SetLayerSize(2, 1);
  const Network before = nn;

  if (nn.LoadTrainingSet(path.c_str()) == 0) {
    fuzz::Require(static_cast<int>(nn.in.size()) == nn.nsamp && static_cast<int>(nn.out.size()) == nn.nsamp,
                  "one row per declared sample");
    for (int s = 0; s < nn.nsamp; ++s) {
      fuzz::Require(static_cast<int>(nn.in[s].size()) == nn.GetNumInputs(), "inputs fit the input layer");
      fuzz::Require(static_cast<int>(nn.out[s].size()) == nn.GetNumOutputs(), "targets fit the output layer");
    }
    fuzz::Require(nn.mpProblemName.size() <= 255, "problem names are cut to 255 characters");
    const std::vector<std::vector<std::string>> words = SampleWords(data, size);
    fuzz::Require(static_cast<int>(words.size()) == nn.nsamp, "one sample per sample line");
    for (int s = 0; s < nn.nsamp; ++s) {
      for (int v = 0; v < nn.GetNumInputs() + nn.GetNumOutputs(); ++v) {
        const double value = v < nn.GetNumInputs() ? nn.in[s][v] : nn.out[s][v - nn.GetNumInputs()];
        const bool present = v < static_cast<int>(words[s].size());
        fuzz::Require(present ? SpellsOut(words[s][v], value) : value == 0.0,
                      "every value is its word as a whole number, a missing one 0");
      }
    }
  } else {
    fuzz::Require(nn.nsamp == before.nsamp && nn.lsize == before.lsize && nn.in == before.in &&
                      nn.mpProblemName == before.mpProblemName,
                  "a failed load leaves the network as it was");
  }
  return 0;
}
