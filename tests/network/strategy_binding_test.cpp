/*
 * Checks how a network is tied to a workspace and how weights pass between it and a Parameter.
 * InitNetwork has to run before the copies, since it sets the weight count they go by. It also
 * stores a pointer to the workspace's rn, so the workspace must outlive the network's use of it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "error_capture.h"
#include "es_workspace.h"
#include "network.h"
#include "parameter.h"
#include "test_networks.h"

TEST(InitNetwork, BindsToTheWorkspaceAndAllocatesOnlyWhenTheCountsAgree) {
  const struct {
    const char* what;
    int16_t vars;
    std::vector<double> delta;  // after the call, from 0.5 everywhere
    const char* message;
  } cases[] = {
      {"counts agree", 9, std::vector<double>(9, 0.0), ""},
      {"one variable short", 8, std::vector<double>(9, 0.5), "Chromosome doesn't contain right number of NN weights\n"},
      {"one variable over", 10, std::vector<double>(9, 0.5),
       "Chromosome doesn't contain right number of NN weights\n"},
  };
  for (const auto& c : cases) {
    Network nn = MakeNetwork({2, 3, 1}, {ACTIVATION_LINEAR, ACTIVATION_SIGMOID, ACTIVATION_SIGMOID});
    // A 2-3-1 network has 2 * 3 + 3 * 1 = 9 weights. The 0.5 shows whether the call cleared delta
    // or left it alone.
    nn.delta.assign(9, 0.5);
    ESWorkspace wksp;
    wksp.nvars = c.vars;
    ErrorCapture errors;
    nn.InitNetwork(wksp);
    EXPECT_EQ(nn.rn, &wksp.rn) << c.what;
    EXPECT_EQ(nn.wcount, c.vars) << c.what;
    EXPECT_EQ(nn.delta, c.delta) << c.what;
    EXPECT_EQ(errors.Text(), c.message) << c.what;
  }
}

TEST(ParameterCopies, MoveTheFirstWcountWeightsAndNoMoreThanBothHold) {
  Network nn = MakeNetwork({2, 1}, {ACTIVATION_LINEAR, ACTIVATION_LINEAR});
  ESWorkspace wksp;
  wksp.nvars = 2;
  nn.InitNetwork(wksp);
  Parameter p(3);
  p.param[0] = 0.5;
  p.param[1] = -1.5;
  p.param[2] = 9.0;
  nn.CopyFromParam(p);
  EXPECT_EQ(nn.wtvec, (std::vector<double>{0.5, -1.5}));
  nn.wtvec = {2.0, 3.0};
  nn.CopyIntoParam(p);
  EXPECT_EQ(p.param[0], 2.0);
  EXPECT_EQ(p.param[1], 3.0);
  EXPECT_EQ(p.param[2], 9.0);

  // The count also exceeds the 3 parameters, so the copy has to stop at the shortest of the three.
  nn.wcount = 5;  // more than wtvec holds
  nn.CopyFromParam(p);
  EXPECT_EQ(nn.wtvec.size(), 2u);
}
