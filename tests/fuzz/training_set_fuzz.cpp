// The training-set loader, fed through a file: a load that succeeds gives
// samples of the declared widths; one that fails leaves the network exactly
// as it was.
#include "fuzz_support.h"
#include "network.h"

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
  } else {
    fuzz::Require(nn.nsamp == before.nsamp && nn.lsize == before.lsize && nn.in == before.in &&
                      nn.mpProblemName == before.mpProblemName,
                  "a failed load leaves the network as it was");
  }
  return 0;
}
