// Reading a network section costs time in proportion to its layers: the
// layers per second of a section of 2888 hidden layers and of one ten times
// as long should match. The training set the section names is missing, so
// the read ends after the layers (its message is swallowed).
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "network.h"
#include "network_section.h"

namespace {

std::string DeepSection(int iHidden) {
  std::string text = "#########\n#Network#\n" + std::to_string(iHidden) +
                     "\nLearnRate 0.1\nMomentum 0.5\n\nTestFile absent.ts\nInput Linear 2\nHidden";
  for (int l = 0; l < iHidden; ++l) text += " Sigmoid 1";
  return text + "\nOutput Sigmoid 1\n";
}

void ReadDeepSection(benchmark::State& state) {
  const int iHidden = static_cast<int>(state.range(0));
  const std::string text = DeepSection(iHidden);
  std::ostringstream swallowed;  // the missing training set's message
  for (auto _ : state) {
    std::istringstream in(text);
    Network nn;
    ReadNetworkSection(in, nn, "", swallowed);
    benchmark::DoNotOptimize(nn.GetLayers());
    swallowed.str("");
  }
  state.SetItemsProcessed(state.iterations() * iHidden);
}

}  // namespace

BENCHMARK(ReadDeepSection)->Arg(2888)->Arg(28888)->Unit(benchmark::kMillisecond);
