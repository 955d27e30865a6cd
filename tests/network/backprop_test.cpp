#include <gtest/gtest.h>

#include <vector>

#include "network.h"
#include "test_networks.h"

namespace {

// One linear input and one linear output, input 2, target 3.
Network SingleWeight(double momentum) {
  Network nn = MakeNetwork({1, 1}, {ACTIVATION_LINEAR, ACTIVATION_LINEAR});
  SetSamples(nn, {{2.0}}, {{3.0}});
  nn.learnrate = 0.1;
  nn.momentum = momentum;
  return nn;
}

}  // namespace

TEST(BackProp, OneEpochMovesTheWeightDownTheGradient) {
  Network nn = SingleWeight(0.0);
  double w[] = {0.5};
  // Output 1, delta 2, change 0.1 * 2 * 2 = 0.4; sample error 4, squared.
  EXPECT_EQ(nn.BackProp(w, 1), 16.0);
  EXPECT_DOUBLE_EQ(w[0], 0.9);
  EXPECT_DOUBLE_EQ(nn.delta[0], 0.4);
  EXPECT_EQ(nn.errvals[1][0], 2.0);
}

TEST(BackProp, MomentumCarriesTheLastChangeIntoTheNextEpoch) {
  Network nn = SingleWeight(0.5);
  double w[] = {0.5};
  nn.BackProp(w, 1);
  nn.BackProp(w, 1);
  // Second change: 0.1 * (3 - 1.8) * 2 + 0.4 * 0.5 = 0.44.
  EXPECT_DOUBLE_EQ(nn.delta[0], 0.44);
  EXPECT_DOUBLE_EQ(w[0], 1.34);
}

TEST(BackProp, WeightsChangeByTheMeanOfPerSampleChangesThatCarryMomentum) {
  Network nn = MakeNetwork({1, 1}, {ACTIVATION_LINEAR, ACTIVATION_LINEAR});
  SetSamples(nn, {{2.0}, {1.0}}, {{3.0}, {0.0}});
  nn.learnrate = 0.1;
  nn.momentum = 0.5;
  double w[] = {0.5};
  const double first = 0.1 * (3.0 - 1.0) * 2.0;                  // 0.4
  const double second = (0.1 * (0.0 - 0.5)) * 1.0 + first * 0.5;  // the weight is not yet changed
  const double epoch = 4.0 * 4.0 + 0.25 * 0.25;
  EXPECT_EQ(nn.BackProp(w, 1), epoch);
  EXPECT_EQ(nn.delta[0], second);
  EXPECT_EQ(w[0], 0.5 + (first + second) / 2);
}

TEST(BackProp, HiddenDeltasSumTheOutputDeltasThroughTheWeightsIntoThem) {
  // 2-3-2, all linear: hidden node j's delta is sum_k delta_k * w[6 + 3k + j].
  Network nn = MakeNetwork({2, 3, 2}, {ACTIVATION_LINEAR, ACTIVATION_LINEAR, ACTIVATION_LINEAR});
  SetSamples(nn, {{1.0, -1.0}}, {{1.0, 2.0}});
  std::vector<double> w(12);
  for (int i = 0; i < 12; ++i) w[i] = 0.05 * (i + 1) - 0.3;
  std::vector<double> before = w;
  nn.learnrate = 1.0;
  nn.BackProp(w.data(), 12);
  const double d0 = nn.errvals[2][0];
  const double d1 = nn.errvals[2][1];
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(nn.errvals[1][j], d1 * before[6 + 3 + j] + d0 * before[6 + j]) << j;
  }
  // Input deltas are computed as well, through the first block.
  for (int k = 0; k < 2; ++k) {
    const double expected = nn.errvals[1][0] * before[k] +
                            (nn.errvals[1][1] * before[2 + k] + nn.errvals[1][2] * before[4 + k]);
    EXPECT_EQ(nn.errvals[0][k], expected) << k;
  }
  // The change of the weight from hidden node j to output k is delta_k * output_j.
  EXPECT_EQ(w[6 + 3 * 1 + 2], before[6 + 3 * 1 + 2] + (d1 * 1.0) * nn.GetActivation(1, 2));
}

TEST(BackProp, OutputErrorIsScaledByTheDerivativeAtTheOutput) {
  // Zero weights put the sigmoid output at 0.5 (scale 0.25) and the tanh output at 0 (scale 1).
  const struct {
    ActivationType type;
    double scale;
  } cases[] = {{ACTIVATION_SIGMOID, 0.25}, {ACTIVATION_TANH, 1.0}, {ACTIVATION_LINEAR, 1.0}};
  for (const auto& c : cases) {
    Network nn = MakeNetwork({1, 1}, {ACTIVATION_LINEAR, c.type});
    SetSamples(nn, {{1.0}}, {{1.0}});
    double w[] = {0.0};
    nn.BackProp(w, 1);
    const double output = c.type == ACTIVATION_SIGMOID ? 0.5 : 0.0;
    EXPECT_EQ(nn.errvals[1][0], c.scale * (1.0 - output)) << c.type;
  }
}

TEST(BackProp, RefusesWithoutChangingAnything) {
  Network nn = SingleWeight(0.5);
  nn.delta[0] = 0.125;
  nn.activ[1][0] = 7.0;
  double w[] = {0.5, 0.5};
  EXPECT_EQ(nn.BackProp(w, 2), -1.0) << "weight count mismatch";
  EXPECT_EQ(w[0], 0.5);
  EXPECT_EQ(nn.delta[0], 0.125);
  EXPECT_EQ(nn.activ[1][0], 7.0);

  Network empty = MakeNetwork({1, 1}, {ACTIVATION_LINEAR, ACTIVATION_LINEAR});
  EXPECT_EQ(empty.BackProp(w, 1), -1.0) << "no samples";
  EXPECT_EQ(w[0], 0.5);

  Network unallocated = SingleWeight(0.0);
  unallocated.delta.clear();
  EXPECT_EQ(unallocated.BackProp(w, 1), -1.0) << "weights not allocated";
  EXPECT_EQ(w[0], 0.5);
}
