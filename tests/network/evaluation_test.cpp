#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "network.h"
#include "test_networks.h"

namespace {

// A fixed sequence of reals in [-1, 1) for weights and samples.
class Numbers {
 public:
  double Next() {
    mState = mState * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(mState >> 11) / 4503599627370496.0 - 1.0;
  }

 private:
  std::uint64_t mState = 12345;
};

}  // namespace

TEST(NetworkEvaluation, FitnessIsTheMeanOfThePerSampleMeanSquaredErrors) {
  // A reference written from the formula alone: per sample the squared
  // errors summed in output order and divided by the output count, then
  // those means summed in sample order and divided by the sample count.
  // Any other order of the sums differs in the last bits.
  Network nn = MakeNetwork({3, 4, 3}, {ACTIVATION_LINEAR, ACTIVATION_TANH, ACTIVATION_SIGMOID});
  Numbers numbers;
  std::vector<std::vector<double>> inputs(7, std::vector<double>(3));
  std::vector<std::vector<double>> targets(7, std::vector<double>(3));
  for (auto& v : inputs) for (double& x : v) x = numbers.Next();
  for (auto& v : targets) for (double& x : v) x = numbers.Next() * 0.5 + 0.5;
  SetSamples(nn, inputs, targets);
  std::vector<double> w(nn.NumWeights());
  for (double& x : w) x = numbers.Next() * 2.0;

  double total = 0;
  for (int s = 0; s < 7; ++s) {
    double hidden[4];
    for (int j = 0; j < 4; ++j) {
      double sum = 0;
      for (int k = 0; k < 3; ++k) sum += inputs[s][k] * w[j * 3 + k];
      hidden[j] = TanH(sum);
    }
    double squares = 0;
    for (int o = 0; o < 3; ++o) {
      double sum = 0;
      for (int j = 0; j < 4; ++j) sum += hidden[j] * w[12 + o * 4 + j];
      const double error = targets[s][o] - Sigmoid(sum);
      squares += error * error;
    }
    const double sampleError = squares / 3;
    EXPECT_EQ(nn.RunSample(w.data(), nn.NumWeights(), s), sampleError) << s;
    total += sampleError;
  }
  EXPECT_EQ(nn.NetEval(w.data(), nn.NumWeights()), total / 7);
  // activ describes the last sample; errvals hold its target - output.
  EXPECT_EQ(nn.errvals[2][0], targets[6][0] - nn.GetActivation(2, 0));
}

TEST(NetworkEvaluation, FitnessEqualsTheSampleRunsBitForBitWhateverTheShape) {
  // NetEval runs samples in blocks and picks a kernel per layer width;
  // RunSample runs one sample alone. Shapes cover every narrow width, wide
  // layers with and without a remainder of four, a net deeper than the
  // blocked path handles, a squashing input layer, and sample counts on and
  // across block boundaries.
  struct Case {
    std::vector<int> sizes;
    std::vector<ActivationType> types;
    int iSamples;
  };
  const ActivationType L = ACTIVATION_LINEAR, S = ACTIVATION_SIGMOID, T = ACTIVATION_TANH;
  std::vector<Case> cases = {
      {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {L, S, T, S, T, S, T, L, S}, 17},
      {{2, 2, 1}, {L, S, S}, 4},
      {{8, 3, 8}, {L, S, S}, 16},
      {{13, 10, 7}, {T, L, S}, 33},
      {{16, 64, 16}, {L, S, S}, 1},
  };
  Case deep{{}, {}, 5};
  for (int l = 0; l < 20; ++l) {
    deep.sizes.push_back(3 + l % 3);
    deep.types.push_back(l % 2 == 0 ? T : S);
  }
  cases.push_back(deep);
  Numbers numbers;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sizes.size() << " layers, " << c.iSamples << " samples");
    Network nn = MakeNetwork(c.sizes, c.types);
    std::vector<std::vector<double>> inputs(c.iSamples, std::vector<double>(c.sizes.front()));
    std::vector<std::vector<double>> targets(c.iSamples, std::vector<double>(c.sizes.back()));
    for (auto& v : inputs) for (double& x : v) x = numbers.Next();
    for (auto& v : targets) for (double& x : v) x = numbers.Next() * 0.5 + 0.5;
    SetSamples(nn, inputs, targets);
    std::vector<double> w(nn.NumWeights());
    for (double& x : w) x = numbers.Next() * 1.5;

    const double dFitness = nn.NetEval(w.data(), nn.NumWeights());
    const std::vector<std::vector<double>> activ = nn.activ;
    const std::vector<std::vector<double>> errvals = nn.errvals;
    double total = 0;
    for (int s = 0; s < c.iSamples; ++s) total += nn.RunSample(w.data(), nn.NumWeights(), s);
    EXPECT_EQ(dFitness, total / c.iSamples);
    // Both leave the network describing the last sample.
    EXPECT_EQ(activ, nn.activ);
    EXPECT_EQ(errvals.back(), nn.errvals.back());
  }
}

TEST(NetworkEvaluation, PerSampleErrorIsThePlainSquareForOneOutputAndHalfTheSumForTwo) {
  Network one = MakeNetwork({1, 1}, {ACTIVATION_LINEAR, ACTIVATION_LINEAR});
  SetSamples(one, {{2.0}}, {{3.0}});
  const double w1[] = {0.5};
  EXPECT_EQ(one.RunSample(w1, 1, 0), 4.0);

  Network two = MakeNetwork({1, 2}, {ACTIVATION_LINEAR, ACTIVATION_LINEAR});
  SetSamples(two, {{2.0}}, {{3.0, 0.0}});
  const double w2[] = {0.5, 1.5};  // outputs 1 and 3: errors 2 and -3
  EXPECT_EQ(two.RunSample(w2, 2, 0), (4.0 + 9.0) / 2);
  EXPECT_EQ(two.errvals[1][0], 2.0);
  EXPECT_EQ(two.errvals[1][1], -3.0);
}

TEST(NetworkEvaluation, UnrunnableCallsGiveTheFixedFitnessAndLeaveTheNetworkAlone) {
  Network nn = MakeNetwork({2, 1}, {ACTIVATION_LINEAR, ACTIVATION_LINEAR});
  SetSamples(nn, {{1.0, 1.0}}, {{0.0}});
  const double w[] = {0.25, 0.25, 0.25};
  nn.activ[1][0] = 42.0;
  EXPECT_EQ(nn.NetEval(w, 3), 1.0) << "weight count mismatch";
  EXPECT_EQ(nn.NetEval(w, 1), 1.0) << "weight count mismatch";
  EXPECT_EQ(nn.RunSample(w, 3, 0), 1.0);
  EXPECT_EQ(nn.RunSample(w, 2, 1), 1.0) << "sample out of range";
  EXPECT_EQ(nn.RunSample(w, 2, -1), 1.0) << "sample out of range";
  EXPECT_EQ(nn.activ[1][0], 42.0);

  Network empty = MakeNetwork({2, 1}, {ACTIVATION_LINEAR, ACTIVATION_LINEAR});
  EXPECT_EQ(empty.NetEval(w, 2), 1.0) << "no samples";

  Network noActivation;
  noActivation.SetNumLayers(2);
  noActivation.SetLayerSize(0, 2);
  noActivation.SetLayerSize(1, 1);
  SetSamples(noActivation, {{1.0, 1.0}}, {{0.0}});
  EXPECT_EQ(noActivation.NetEval(w, 2), 1.0) << "layers without activation";

  Network widened = MakeNetwork({2, 1}, {ACTIVATION_LINEAR, ACTIVATION_LINEAR});
  SetSamples(widened, {{1.0, 1.0}}, {{0.0}});
  widened.SetNumInputs(3);  // the samples still hold two inputs
  EXPECT_EQ(widened.NetEval(w, 3), 1.0) << "samples narrower than the input layer";
}
