// Networks built directly for the tests, without files.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "network.h"

// Layers of the given sizes and activations, weights allocated.
inline Network MakeNetwork(const std::vector<int>& sizes, const std::vector<ActivationType>& types) {
  Network nn;
  nn.SetNumLayers(static_cast<int>(sizes.size()));
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    nn.SetLayerSize(static_cast<int>(i), sizes[i]);
    nn.SetActivation(static_cast<int>(i), types[i]);
  }
  nn.AllocWeights();
  return nn;
}

// The samples a loaded training set would give.
inline void SetSamples(Network& nn, const std::vector<std::vector<double>>& inputs,
                       const std::vector<std::vector<double>>& targets) {
  nn.in = inputs;
  nn.out = targets;
  nn.nsamp = static_cast<int>(inputs.size());
}

// Every field that a load may change.
inline void ExpectSameNetwork(const Network& a, const Network& b) {
  EXPECT_EQ(a.mpProblemName, b.mpProblemName);
  EXPECT_EQ(a.mpTrainingFile, b.mpTrainingFile);
  EXPECT_EQ(a.learnrate, b.learnrate);
  EXPECT_EQ(a.momentum, b.momentum);
  EXPECT_EQ(a.nlayers, b.nlayers);
  EXPECT_EQ(a.lsize, b.lsize);
  EXPECT_EQ(a.mppActivations, b.mppActivations);
  EXPECT_EQ(a.activ, b.activ);
  EXPECT_EQ(a.errvals, b.errvals);
  EXPECT_EQ(a.delta, b.delta);
  EXPECT_EQ(a.wtvec, b.wtvec);
  EXPECT_EQ(a.nsamp, b.nsamp);
  EXPECT_EQ(a.in, b.in);
  EXPECT_EQ(a.out, b.out);
  EXPECT_EQ(a.wcount, b.wcount);
  EXPECT_EQ(a.mbLoadStatus, b.mbLoadStatus);
  EXPECT_TRUE(a.scaling == b.scaling);
}
