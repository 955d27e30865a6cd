// NetEval is the fitness of every child the strategy breeds; BackProp runs
// one epoch per idle call in the network view. Both report samples per second.
// NetEvalAgainstStraightLine times NetEval and the hand-written evaluation of
// the same network side by side on the same weights (after checking that
// both give the same bits); its ratio counter is NetEval's time over the
// straight-line time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "network.h"
#include "straight_line_eval.h"

namespace {

// Linear congruential generator with a fixed start value, so each new object repeats the same
// sequence and a benchmark gets the same data on every run.
class Numbers {
 public:
  double Next() {
    // The unsigned product and sum wrap modulo 2^64, which is the generator's modulus.
    mState = mState * 6364136223846793005ULL + 1442695040888963407ULL;
    // Keeps the upper 53 bits, as many as a double holds exactly, and divides by 2^53; the largest
    // result is therefore just below 1.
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
    // Only the input layer is linear; the straight-line functions likewise apply the sigmoid to
    // hidden and output nodes but use the inputs as they are.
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
  // Must equal the number of rows pushed above, because FlattenSamples indexes the rows of in and
  // out up to nsamp.
  nn.nsamp = samples;
  nn.learnrate = 0.25;
  nn.momentum = 0.9;
  return nn;
}

// Maps each draw from [0, 1) to [-1, 1), so 0.75 becomes 0.5. The fresh generator starts over, so
// these draws repeat those that began the samples.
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
  // One call is counted as a pass over all samples, which turns the reported rate into samples
  // rather than calls per second.
  state.SetItemsProcessed(state.iterations() * samples);
}

void BackPropEpoch(benchmark::State& state, std::vector<int> sizes, int samples) {
  Network nn = MakeProblem(sizes, samples);
  // Set up once, outside the loop: whatever BackProp changes in w or nn carries over into the next
  // epoch instead of being reset.
  std::vector<double> w = Weights(nn);
  for (auto _ : state) {
    benchmark::DoNotOptimize(nn.BackProp(w.data(), static_cast<int>(w.size())));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * samples);
}

// Stricter than ==: 0.0 and -0.0 count as different, while two NaNs with the same bits count as
// equal.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Compares both evaluations on 16 weight vectors first, then times them in turn within each
// iteration, so that both meet similar machine conditions. The sizes must be a shape
// FindStraightLine knows, since its result is called without a null check.
void NetEvalAgainstStraightLine(benchmark::State& state, std::vector<int> sizes, int samples) {
  using Clock = std::chrono::steady_clock;
  constexpr int kVectors = 16;
  Network nn = MakeProblem(sizes, samples);
  const StraightLineEval straightLine = FindStraightLine(sizes);
  const FlatSamples flat = FlattenSamples(nn);
  const int iWeights = nn.NumWeights();
  // Weights of growing spread, so that outputs reach the sigmoid's tails.
  Numbers numbers;
  std::vector<double> pool(static_cast<std::size_t>(kVectors) * iWeights);
  for (int v = 0; v < kVectors; ++v) {
    // Vector v occupies iWeights consecutive entries and spans [-(1+v), 1+v): vector 0 stays
    // within -1 ... 1, vector 15 reaches -16 ... 16.
    for (int i = 0; i < iWeights; ++i) pool[v * iWeights + i] = (numbers.Next() * 2.0 - 1.0) * (1 + v);
  }
  for (int v = 0; v < kVectors; ++v) {
    const double* w = &pool[v * iWeights];
    if (!SameBits(nn.NetEval(w, iWeights), straightLine(w, flat))) {
      state.SkipWithError("NetEval and the straight-line evaluation differ");
      // SkipWithError only marks the run as failed; the return is what keeps the timed loop from
      // starting.
      return;
    }
  }
  double dNetEval = 0.0;
  double dStraight = 0.0;
  // Collects the results of both evaluations and is handed to DoNotOptimize, so the compiler
  // cannot drop the calls as unused.
  double dSink = 0.0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    for (int v = 0; v < kVectors; ++v) dSink += nn.NetEval(&pool[v * iWeights], iWeights);
    // This one clock reading ends the first interval and starts the second, leaving no gap between
    // them.
    const Clock::time_point middle = Clock::now();
    for (int v = 0; v < kVectors; ++v) dSink += straightLine(&pool[v * iWeights], flat);
    const Clock::time_point end = Clock::now();
    benchmark::DoNotOptimize(dSink);
    const double dFirst = std::chrono::duration<double>(middle - start).count();
    dNetEval += dFirst;
    dStraight += std::chrono::duration<double>(end - middle).count();
    // Only NetEval's share becomes the benchmark's own time; the straight-line share shows up in
    // the counters alone.
    state.SetIterationTime(dFirst);
  }
  // Each iteration calls either evaluation 16 times: 1000 iterations make 16000 calls, and 0.0016
  // s in total then gives 100 ns per call.
  const double dCalls = static_cast<double>(state.iterations()) * kVectors;
  state.counters["neteval_ns"] = dNetEval / dCalls * 1e9;
  state.counters["straight_ns"] = dStraight / dCalls * 1e9;
  state.counters["ratio"] = dNetEval / dStraight;
}

}  // namespace

// UseManualTime makes the library use the value from SetIterationTime; without it the reported
// time would cover both evaluations.
BENCHMARK_CAPTURE(NetEvalAgainstStraightLine, xor_2_2_1, std::vector<int>{2, 2, 1}, 4)->UseManualTime();
BENCHMARK_CAPTURE(NetEvalAgainstStraightLine, xor_2_4_1, std::vector<int>{2, 4, 1}, 4)->UseManualTime();
BENCHMARK_CAPTURE(NetEvalAgainstStraightLine, encoder_4_2_4, std::vector<int>{4, 2, 4}, 4)->UseManualTime();
BENCHMARK_CAPTURE(NetEvalAgainstStraightLine, encoder_8_3_8, std::vector<int>{8, 3, 8}, 8)->UseManualTime();
BENCHMARK_CAPTURE(NetEval, xor_2_2_1, std::vector<int>{2, 2, 1}, 4);
BENCHMARK_CAPTURE(NetEval, encoder_4_2_4, std::vector<int>{4, 2, 4}, 4);
BENCHMARK_CAPTURE(NetEval, encoder_8_3_8, std::vector<int>{8, 3, 8}, 8);
// No straight-line function exists for this shape, so it can be timed with NetEval alone.
BENCHMARK_CAPTURE(NetEval, wide_16_64_16, std::vector<int>{16, 64, 16}, 64);
BENCHMARK_CAPTURE(BackPropEpoch, encoder_8_3_8, std::vector<int>{8, 3, 8}, 8);
