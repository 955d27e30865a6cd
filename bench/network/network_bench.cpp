// NetEval is the fitness of every child the strategy breeds; BackProp runs
// one epoch per idle call in the network view. Both report samples per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "network.h"

namespace {

class Numbers {
 public:
  double Next() {
    mState = mState * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(mState >> 11) / 9007199254740992.0;
  }

 private:
  std::uint64_t mState = 2024;
};

// A sigmoid network of the given sizes with nsamp samples of values in [0, 1).
Network MakeProblem(const std::vector<int>& sizes, int samples) {
  Network nn;
  nn.SetNumLayers(static_cast<int>(sizes.size()));
  for (int l = 0; l < nn.GetLayers(); ++l) {
    nn.SetLayerSize(l, sizes[l]);
    nn.SetActivation(l, l == 0 ? ACTIVATION_LINEAR : ACTIVATION_SIGMOID);
  }
  nn.AllocWeights();
  Numbers numbers;
  for (int s = 0; s < samples; ++s) {
    std::vector<double> in(sizes.front());
    std::vector<double> out(sizes.back());
    for (double& x : in) x = numbers.Next();
    for (double& x : out) x = numbers.Next();
    nn.in.push_back(in);
    nn.out.push_back(out);
  }
  nn.nsamp = samples;
  nn.learnrate = 0.25;
  nn.momentum = 0.9;
  return nn;
}

std::vector<double> Weights(const Network& nn) {
  Numbers numbers;
  std::vector<double> w(nn.NumWeights());
  for (double& x : w) x = numbers.Next() * 2.0 - 1.0;
  return w;
}

void NetEval(benchmark::State& state, std::vector<int> sizes, int samples) {
  Network nn = MakeProblem(sizes, samples);
  const std::vector<double> w = Weights(nn);
  for (auto _ : state) {
    benchmark::DoNotOptimize(nn.NetEval(w.data(), static_cast<int>(w.size())));
  }
  state.SetItemsProcessed(state.iterations() * samples);
}

void BackPropEpoch(benchmark::State& state, std::vector<int> sizes, int samples) {
  Network nn = MakeProblem(sizes, samples);
  std::vector<double> w = Weights(nn);
  for (auto _ : state) {
    benchmark::DoNotOptimize(nn.BackProp(w.data(), static_cast<int>(w.size())));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * samples);
}

}  // namespace

BENCHMARK_CAPTURE(NetEval, xor_2_2_1, std::vector<int>{2, 2, 1}, 4);
BENCHMARK_CAPTURE(NetEval, encoder_4_2_4, std::vector<int>{4, 2, 4}, 4);
BENCHMARK_CAPTURE(NetEval, encoder_8_3_8, std::vector<int>{8, 3, 8}, 8);
BENCHMARK_CAPTURE(NetEval, wide_16_64_16, std::vector<int>{16, 64, 16}, 64);
BENCHMARK_CAPTURE(BackPropEpoch, encoder_8_3_8, std::vector<int>{8, 3, 8}, 8);
