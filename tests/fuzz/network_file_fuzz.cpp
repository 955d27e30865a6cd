// The network file: a load that succeeds gives parts that fit each other
// (as many genes and parameters as weights, samples to run), so decoding and
// evaluating stay in bounds; a load that fails changes nothing.
#include <filesystem>
#include <vector>

#include "fuzz_support.h"
#include "network_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The file names its training set, looked up beside it; the folder holds
  // a valid exclusive-or set, and the same as CSV for files with a scaling
  // part.
  static const bool bReady = [] {
    fuzz::WriteXorSet();
    const char kXorCsv[] = "a,b,xor\n0,0,no\n0,1,yes\n1,0,yes\n1,1,no\n";
    fuzz::WriteFile("xor.csv", reinterpret_cast<const uint8_t*>(kXorCsv), sizeof kXorCsv - 1);
    return true;
  }();
  (void)bReady;
  const std::filesystem::path file = fuzz::WriteFile("in.net", data, size);

  Network network;
  network.SetNumLayers(2);
  Chromosome chromosome(3);
  chromosome.chr[0] = 7.0;
  Parameter param;
  std::string error;
  if (!ReadNetworkFile(file.c_str(), network, chromosome, param, error)) {
    fuzz::Require(!error.empty(), "a failed load says why");
    fuzz::Require(network.GetLayers() == 2 && network.GetNumSamples() == 0, "a failed load keeps the network");
    fuzz::Require(chromosome.GetLength() == 3 && chromosome.chr[0] == 7.0, "a failed load keeps the chromosome");
    fuzz::Require(param.pinfo == nullptr && param.param == nullptr, "a failed load keeps the parameters");
    return 0;
  }
  const int iWeights = network.NumWeights();
  fuzz::Require(iWeights >= 1 && network.LayersReady(), "a loaded network can run");
  fuzz::Require(network.GetNumSamples() >= 1, "a loaded network has samples");
  fuzz::Require(chromosome.GetLength() >= iWeights, "the chromosome holds every weight");
  fuzz::Require(param.pinfo != nullptr && param.GetNParams() >= iWeights && param.param != nullptr,
                "the descriptor covers every weight");
  Decode(chromosome, param);
  std::vector<double> weights(param.param, param.param + iWeights);
  network.RunSample(weights.data(), iWeights, network.GetNumSamples() - 1);
  network.NetEval(weights.data(), iWeights);
  return 0;
}
