// The network section: whatever it reads, the network's per-layer arrays
// agree with its layer count and sizes, and evaluating it stays in bounds.
#include <sstream>
#include <vector>

#include "fuzz_support.h"
#include "network.h"
#include "network_section.h"

namespace {

void CheckShape(const Network& nn) {
  fuzz::Require(static_cast<int>(nn.lsize.size()) == nn.nlayers, "one size per layer");
  fuzz::Require(nn.activ.size() == nn.lsize.size() && nn.errvals.size() == nn.lsize.size(),
                "one output and one error array per layer");
  for (int l = 0; l < nn.nlayers; ++l) {
    fuzz::Require(nn.lsize[l] >= 0, "layer sizes are not negative");
    fuzz::Require(static_cast<int>(nn.activ[l].size()) == nn.lsize[l], "outputs fit the layer");
  }
  fuzz::Require(static_cast<int>(nn.in.size()) == nn.nsamp && static_cast<int>(nn.out.size()) == nn.nsamp,
                "one input and one target row per sample");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The section names its training set; the reader looks it up in the
  // scratch folder first, which holds only a valid exclusive-or set. The
  // working directory stays as it is, so relative corpus paths still work.
  static const bool bReady = [] {
    fuzz::WriteXorSet();
    return true;
  }();
  (void)bReady;

  auto input = fuzz::InputStream(data, size);
  Network nn;
  ReadNetworkSection(input, nn, fuzz::ScratchFolder().string());
  CheckShape(nn);
  if (nn.NumWeights() > 0 && nn.NumWeights() <= 4096) {
    std::vector<double> weights(nn.NumWeights(), 0.5);
    double dFitness = nn.NetEval(weights.data(), nn.NumWeights());
    (void)dFitness;
    nn.AllocWeights();
    nn.BackProp(weights.data(), nn.NumWeights());
  }
  std::ostringstream written;
  written << nn;
  return 0;
}
