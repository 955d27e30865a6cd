#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "es_workspace.h"
#include "network.h"
#include "parameter.h"
#include "test_files.h"
#include "test_networks.h"

TEST(InitNetwork, BindsToTheWorkspaceAndAllocatesWhenTheCountsAgree) {
  Network nn = MakeNetwork({2, 3, 1}, {ACTIVATION_LINEAR, ACTIVATION_SIGMOID, ACTIVATION_SIGMOID});
  nn.delta.assign(9, 0.5);
  ESWorkspace wksp;
  wksp.nvars = 9;
  ErrorCapture errors;
  nn.InitNetwork(wksp);
  EXPECT_EQ(nn.rn, &wksp.rn);
  EXPECT_EQ(nn.wcount, 9);
  EXPECT_EQ(nn.delta, std::vector<double>(9, 0.0));
  EXPECT_EQ(errors.Text(), "");
}

TEST(InitNetwork, ReportsAMismatchAndKeepsTheWeights) {
  Network nn = MakeNetwork({2, 3, 1}, {ACTIVATION_LINEAR, ACTIVATION_SIGMOID, ACTIVATION_SIGMOID});
  nn.delta.assign(9, 0.5);
  ESWorkspace wksp;
  wksp.nvars = 8;
  ErrorCapture errors;
  nn.InitNetwork(wksp);
  EXPECT_EQ(nn.rn, &wksp.rn);
  EXPECT_EQ(nn.wcount, 8);
  EXPECT_EQ(nn.delta, std::vector<double>(9, 0.5));
  EXPECT_EQ(errors.Text(), "Chromosome doesn't contain right number of NN weights\n");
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

  nn.wcount = 5;  // more than wtvec holds
  nn.CopyFromParam(p);
  EXPECT_EQ(nn.wtvec.size(), 2u);
}
