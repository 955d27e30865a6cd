/*
 * Checks the text a Network writes about itself: the weight dump of WriteNetwork and the test
 * report of RunNetwork. Small linear networks with weights set by hand keep the expected numbers
 * easy to work out. RunNetwork takes its records from test.in in the working folder, so its tests
 * run inside a ScratchFolder.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "network.h"
#include "scratch_folder.h"
#include "test_networks.h"

TEST(WriteNetwork, DumpsEachBlockDestinationNodeFirst) {
  Network nn = MakeNetwork({2, 1}, {ACTIVATION_LINEAR, ACTIVATION_LINEAR});
  nn.wtvec = {0.5, -0.25};
  std::ostringstream text;
  nn.WriteNetwork(text);
  EXPECT_EQ(text.str(), "\nLayer 1: \n\t( 0 -> 0) 0.5 \n\t( 0 -> 1) -0.25 \n");

  Network deeper = MakeNetwork({1, 2, 1}, {ACTIVATION_LINEAR, ACTIVATION_LINEAR, ACTIVATION_LINEAR});
  deeper.wtvec = {1, 2, 3, 4};
  std::ostringstream more;
  deeper.WriteNetwork(more);
  EXPECT_EQ(more.str(),
            "\nLayer 1: \n\t( 0 -> 0) 1 \n\t( 1 -> 0) 2 \n"
            "\nLayer 2: \n\t( 0 -> 0) 3 \n\t( 0 -> 1) 4 \n");
}

TEST(WriteNetwork, WritesNothingWhenTheWeightsDoNotMatchTheLayers) {
  Network nn = MakeNetwork({2, 1}, {ACTIVATION_LINEAR, ACTIVATION_LINEAR});
  nn.SetNumInputs(3);
  // Resized after SetNumInputs, so that two weights face the three that 3 inputs and 1 output
  // need, whatever the setter did to the vector.
  nn.wtvec.resize(2);
  std::ostringstream text;
  nn.WriteNetwork(text);
  EXPECT_EQ(text.str(), "");
}

TEST(RunNetwork, ReportsEveryRecordOfTheTestFileAndSumsTheSquaredErrors) {
  ScratchFolder dir(ScratchFolder::Working::INSIDE);
  // Records of two inputs and one target, across line ends as a flat stream.
  dir.Write("test.in", "1 2 3\n0.5\n0.5 0\n");
  Network nn = MakeNetwork({2, 1}, {ACTIVATION_LINEAR, ACTIVATION_LINEAR});
  nn.wtvec = {1.0, 0.5};
  // Outputs 2 and 0.75; errors 1 and -0.75.
  EXPECT_EQ(nn.RunNetwork("report.txt"), 1.0 + 0.5625);
  // A line holds the inputs and then the output, without the target: 1 * 1.0 + 2 * 0.5 = 2 for the
  // first record.
  EXPECT_EQ(dir.Read("report.txt"), "\n###Test Network###\n1 2 2\n0.5 0.5 0.75\n###End Test###\n");
}

TEST(RunNetwork, WithoutTestFileWritesAnEmptyReportAndRefusesAnUnrunnableNetwork) {
  ScratchFolder dir(ScratchFolder::Working::INSIDE);
  Network nn = MakeNetwork({2, 1}, {ACTIVATION_LINEAR, ACTIVATION_LINEAR});
  EXPECT_EQ(nn.RunNetwork("report.txt"), 0.0);
  EXPECT_EQ(dir.Read("report.txt"), "\n###Test Network###\n###End Test###\n");
  nn.wtvec.clear();
  // -1.0 cannot be mistaken for a result, since a sum of squares is at least 0.
  EXPECT_EQ(nn.RunNetwork("other.txt"), -1.0);
  EXPECT_EQ(Network().RunNetwork("other.txt"), -1.0);
}
