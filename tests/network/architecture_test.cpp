/*
 * Checks how a network's layers, weights and samples fit together: the layout of the weight
 * vector, the calls that reshape the layers, the limits they enforce, and the queries by layer or
 * by global node. Reshaping and allocating weights are separate concerns: some setters resize
 * both, while SetNumLayers leaves the weights at their old size until AllocWeights runs. Networks
 * come from MakeNetwork with layer sizes and activations, and most tests then read the public
 * vectors directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "network.h"
#include "test_networks.h"

namespace {

std::vector<int> Sizes(const Network& nn) {
  std::vector<int> sizes;
  for (int l = 0; l < nn.GetLayers(); ++l) sizes.push_back(nn.GetLayerSize(l));
  return sizes;
}

std::vector<std::string> ActivationNames(const Network& nn) {
  std::vector<std::string> names;
  for (int l = 0; l < nn.GetLayers(); ++l) names.push_back(nn.GetActivationName(l));
  return names;
}

}  // namespace

TEST(NetworkConstruction, StartsEmpty) {
  const Network nn;
  EXPECT_EQ(nn.GetLayers(), 0);
  EXPECT_EQ(nn.GetNumSamples(), 0);
  EXPECT_EQ(nn.NumWeights(), 0);
  EXPECT_STREQ(nn.GetProblemName(), "");
  EXPECT_TRUE(nn.GetLoadStatus());
  EXPECT_EQ(nn.learnrate, 0.0);
  EXPECT_EQ(nn.momentum, 0.0);
  EXPECT_TRUE(nn.mpTrainingFile.empty());
}

TEST(NetworkArchitecture, WeightsAreLaidOutByDestinationNodeWithinEachLayerBlock) {
  // 2-3-1: hidden node j takes indices 2j and 2j+1, the output 6 ... 8.
  Network nn = MakeNetwork({2, 3, 1}, {ACTIVATION_LINEAR, ACTIVATION_LINEAR, ACTIVATION_LINEAR});
  ASSERT_EQ(nn.NumWeights(), 9);
  EXPECT_EQ(nn.delta.size(), 9u);
  EXPECT_EQ(nn.wtvec.size(), 9u);
  // The inputs differ, so the value that arrives tells which input it came from.
  SetSamples(nn, {{1.0, 10.0}}, {{0.0}});
  for (int hidden = 0; hidden < 3; ++hidden) {
    for (int input = 0; input < 2; ++input) {
      // Opens a single path, from one input through one hidden node to the output. A weight read
      // from a wrong index would give 0 or the other input's value.
      std::vector<double> w(9, 0.0);
      w[2 * hidden + input] = 1.0;
      w[6 + hidden] = 1.0;
      nn.RunSample(w.data(), 9, 0);
      EXPECT_EQ(nn.GetActivation(1, hidden), input == 0 ? 1.0 : 10.0);
      EXPECT_EQ(nn.GetActivation(2, 0), input == 0 ? 1.0 : 10.0) << hidden << ' ' << input;
    }
  }
}

TEST(NetworkArchitecture, SetNumLayersKeepsInputAndOutputAndCopiesTheFirstHiddenLayer) {
  Network nn = MakeNetwork({2, 5, 1}, {ACTIVATION_LINEAR, ACTIVATION_TANH, ACTIVATION_SIGMOID});
  nn.SetNumLayers(4);
  EXPECT_EQ(Sizes(nn), (std::vector<int>{2, 5, 5, 1}));
  EXPECT_EQ(ActivationNames(nn), (std::vector<std::string>{"Linear", "TanH", "TanH", "Sigmoid"}));
  EXPECT_EQ(nn.activ[2].size(), 5u);
  EXPECT_EQ(nn.errvals[2].size(), 5u);
  EXPECT_EQ(nn.NumWeights(), 2 * 5 + 5 * 5 + 5 * 1);
  // Still 2 * 5 + 5 * 1 = 15 from the old shape, although NumWeights already answers 40.
  EXPECT_EQ(nn.wtvec.size(), 15u) << "weights are reallocated only by AllocWeights";
  // With two layers no hidden one remains, and the output layer keeps its size and activation.
  nn.SetNumLayers(2);
  EXPECT_EQ(Sizes(nn), (std::vector<int>{2, 1}));
  EXPECT_EQ(ActivationNames(nn), (std::vector<std::string>{"Linear", "Sigmoid"}));
}

TEST(NetworkArchitecture, SetArchitectureSizesEveryHiddenLayerAndAllocatesWeights) {
  Network nn = MakeNetwork({3, 2}, {ACTIVATION_LINEAR, ACTIVATION_SIGMOID});
  // Nonzero values make it visible that the new allocation starts at zero.
  nn.delta.assign(nn.delta.size(), 0.5);
  // The arguments are the number of hidden layers and the nodes in each of them; the input and
  // output layers stay as they are.
  nn.SetArchitecture(2, 4);
  EXPECT_EQ(Sizes(nn), (std::vector<int>{3, 4, 4, 2}));
  EXPECT_EQ(nn.GetHiddenLayers(), 2);
  EXPECT_EQ(nn.GetTotalHiddenNodes(), 8);
  EXPECT_EQ(nn.GetNumNodes(), 13);
  EXPECT_EQ(nn.delta, std::vector<double>(3 * 4 + 4 * 4 + 4 * 2, 0.0));
  EXPECT_EQ(nn.wtvec.size(), nn.delta.size());
  // Unlike SetNumLayers, these two also resize the weights: 5 * 4 + 4 * 4 + 4 * 1 = 40.
  nn.SetNumInputs(5);
  nn.SetNumOutputs(1);
  EXPECT_EQ(Sizes(nn), (std::vector<int>{5, 4, 4, 1}));
  EXPECT_EQ(nn.wtvec.size(), static_cast<std::size_t>(5 * 4 + 4 * 4 + 4 * 1));
}

TEST(NetworkArchitecture, OutOfRangeArgumentsChangeNothing) {
  Network nn = MakeNetwork({2, 3, 1}, {ACTIVATION_LINEAR, ACTIVATION_SIGMOID, ACTIVATION_TANH});
  const struct {
    int layer;
    // Layers run from 0 to 2 here and types from 0 to 2, so each row breaks one bound by one.
    int type;
  } activations[] = {{-1, 1}, {3, 1}, {1, -1}, {1, 3}};
  for (const auto& c : activations) {
    EXPECT_EQ(nn.SetActivation(c.layer, static_cast<ActivationType>(c.type)), -1);
  }
  EXPECT_EQ(ActivationNames(nn), (std::vector<std::string>{"Linear", "Sigmoid", "TanH"}));
  EXPECT_EQ(nn.SetActivation(2, ACTIVATION_LINEAR), 0);
  EXPECT_STREQ(nn.GetActivationName(2), "Linear");

  // These setters return nothing that is checked, so a refusal shows only in the unchanged sizes
  // below.
  nn.SetLayerSize(3, 4);
  nn.SetLayerSize(-1, 4);
  nn.SetLayerSize(1, -4);
  nn.SetLayerSize(1, 40000);
  nn.SetNumLayers(1);
  nn.SetNumLayers(-3);
  nn.SetNumLayers(20000);  // 20000 layers of 3 nodes
  EXPECT_EQ(Sizes(nn), (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(nn.activ[1].size(), 3u);
}

TEST(NetworkArchitecture, AllocWeightsRefusesMoreWeightsThanAChromosomeCanCount) {
  Network nn = MakeNetwork({2, 1}, {ACTIVATION_LINEAR, ACTIVATION_LINEAR});
  nn.SetArchitecture(2, 200);  // 400 + 40000 + 200 weights
  EXPECT_EQ(nn.NumWeights(), 40600);
  EXPECT_FALSE(nn.AllocWeights());
  // The refused allocation keeps the two weights of the 2-1 network, while the layers already have
  // their new sizes.
  EXPECT_EQ(nn.wtvec.size(), 2u);
  // The count passed equals NumWeights, so comparing those two is not enough. BackProp must also
  // compare with delta, which still has 2 entries, or it would run past both vectors.
  EXPECT_EQ(nn.BackProp(nn.wtvec.data(), 40600), -1.0) << "must not reach beyond delta";
}

TEST(NetworkQueries, OutOfRangeIndicesGiveTheirSentinels) {
  Network nn = MakeNetwork({2, 3, 1}, {ACTIVATION_LINEAR, ACTIVATION_SIGMOID, ACTIVATION_LINEAR});
  SetSamples(nn, {{1.0, 2.0}}, {{0.0}});
  const std::vector<double> w(9, 0.1);
  EXPECT_EQ(nn.GetActivation(-1, 0), -1.0);
  EXPECT_EQ(nn.GetActivation(3, 0), -1.0);
  EXPECT_EQ(nn.GetActivation(1, 3), -1.0);
  EXPECT_EQ(nn.GetActivation(1, -1), -1.0);
  EXPECT_EQ(nn.GetActivation(-1), -1.0);
  EXPECT_EQ(nn.GetActivation(6), -1.0);
  // The four-argument form takes layer, node, sample and weights. The three-argument form below
  // takes a global node, and 6 is one past the last of the 2 + 3 + 1 nodes.
  EXPECT_EQ(nn.GetInput(0, 0, 1, w.data()), -1.0);
  EXPECT_EQ(nn.GetInput(0, 0, -1, w.data()), -1.0);
  EXPECT_EQ(nn.GetInput(3, 0, 0, w.data()), -1.0);
  EXPECT_EQ(nn.GetInput(0, 2, 0, w.data()), -1.0);
  EXPECT_EQ(nn.GetInput(6, 0, w.data()), -1.0);
  EXPECT_EQ(nn.GetActivationName(3), nullptr);
  EXPECT_EQ(nn.GetActivationName(-1), nullptr);
  EXPECT_EQ(nn.GetSampleInputs(1), nullptr);
  EXPECT_EQ(nn.GetSampleOutputs(-1), nullptr);
  EXPECT_EQ(nn.GetLayerSize(3), -1);
}

// In 2-3-1 the inputs are nodes 0 and 1, the hidden nodes 2 to 4 and the output 5.
TEST(NetworkQueries, GlobalNodeIndicesCountLayerByLayer) {
  Network nn = MakeNetwork({2, 3, 1}, {ACTIVATION_SIGMOID, ACTIVATION_LINEAR, ACTIVATION_LINEAR});
  SetSamples(nn, {{1.5, -2.0}}, {{0.0}});
  std::vector<double> w(9);
  for (int i = 0; i < 9; ++i) w[i] = 0.1 * (i + 1);
  nn.RunSample(w.data(), 9, 0);
  const double in0 = Sigmoid(1.5);
  const double in1 = Sigmoid(-2.0);
  double hidden[3];
  // Adds in the order of the weights, because the exact comparisons below depend on the order of
  // rounding.
  for (int j = 0; j < 3; ++j) hidden[j] = in0 * w[2 * j] + in1 * w[2 * j + 1];
  // Input nodes report their raw input even through a sigmoid input layer.
  EXPECT_EQ(nn.GetInput(0, 0, w.data()), 1.5);
  EXPECT_EQ(nn.GetInput(1, 0, w.data()), -2.0);
  EXPECT_EQ(nn.GetActivation(0), in0);
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(nn.GetInput(2 + j, 0, w.data()), hidden[j]) << j;
    EXPECT_EQ(nn.GetActivation(2 + j), hidden[j]) << j;
    EXPECT_EQ(nn.GetActivation(1, j), hidden[j]) << j;
  }
  const double output = hidden[0] * w[6] + hidden[1] * w[7] + hidden[2] * w[8];
  EXPECT_EQ(nn.GetInput(5, 0, w.data()), output);
  EXPECT_EQ(nn.GetActivation(5), output);
}

TEST(NetworkCopy, IsDeepAndIndependent) {
  Network nn = MakeNetwork({2, 2, 1}, {ACTIVATION_LINEAR, ACTIVATION_TANH, ACTIVATION_SIGMOID});
  SetSamples(nn, {{1.0, 0.0}, {0.0, 1.0}}, {{1.0}, {0.0}});
  nn.mpProblemName = "problem";
  nn.mpTrainingFile = "xor.ts";
  nn.learnrate = 0.3;
  nn.wtvec = {1, 2, 3, 4, 5, 6};
  const std::unique_ptr<Network> copy = nn.Copy();
  // Everything from here on changes the original alone, so a vector or string shared with the copy
  // would show up in the checks.
  nn.SetNumLayers(3);
  nn.SetLayerSize(1, 7);
  nn.in[0][0] = 9.0;
  nn.wtvec[0] = 9.0;
  nn.mpProblemName = "changed";
  EXPECT_EQ(copy->GetLayerSize(1), 2);
  EXPECT_EQ(copy->activ[1].size(), 2u);
  EXPECT_EQ(copy->GetSampleInputs(0)[0], 1.0);
  EXPECT_EQ(copy->wtvec, (std::vector<double>{1, 2, 3, 4, 5, 6}));
  EXPECT_STREQ(copy->GetProblemName(), "problem");
  EXPECT_EQ(copy->mpTrainingFile, "xor.ts");
  EXPECT_EQ(copy->learnrate, 0.3);
  // The copy points into the same global table, whose entries are shared by all networks.
  EXPECT_EQ(copy->mppActivations[1], &gpActivations[ACTIVATION_TANH]);
}
