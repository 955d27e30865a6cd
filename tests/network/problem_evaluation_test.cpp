/*
 * Checks how a problem is evaluated on a network: the error, the class counts and the CSV and text
 * reports, and how new data is loaded for such an evaluation. A problem has to be loaded into the
 * network first; the evaluation then takes that network with a separate array of weights. The
 * networks are linear, so the expected numbers can be worked out by hand.
 */
#include "problem_evaluation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "scratch_folder.h"
#include "test_networks.h"

namespace {

// A 2-2 linear network whose identity weights pass the inputs through, on
// a class problem of two classes taken as they stand (0 and 1).
struct IdentityOnClasses {
  ScratchFolder dir{ScratchFolder::Working::INSIDE};
  Network network = MakeNetwork({2, 2}, {ACTIVATION_LINEAR, ACTIVATION_LINEAR});
  const double weights[4] = {1, 0, 0, 1};

  IdentityOnClasses() {
    dir.Write("pairs.csv", "a,b,t\n1,0,x\n0,1,y\n1,0,y\n0.25,0.75,y\n");
    CsvImportOptions options;
    options.scaling = false;
    options.pOutputActivation = &gpActivations[ACTIVATION_LINEAR];
    std::ostringstream diag;
    // A constructor cannot hold an ASSERT, so a failed load is reported here and the test runs on.
    EXPECT_EQ(network.LoadCsvProblem("pairs.csv", options, diag), 0) << diag.str();
  }
};

}  // namespace

TEST(EvaluateProblem, ErrorIsTheFitnessRootAndClassesAreCountedByTheLargestOutput) {
  IdentityOnClasses t;
  const ProblemEvaluation evaluation = EvaluateProblem(t.network, t.weights, 4);
  ASSERT_EQ(evaluation.outputs.size(), 4u);
  EXPECT_EQ(evaluation.outputs[3], (std::vector<double>{0.25, 0.75}));
  EXPECT_EQ(evaluation.rmse, std::sqrt(t.network.NetEval(t.weights, 4)));
  // The first two samples are met exactly. The third gives (1, 0) where y asks for (0, 1), squared
  // errors of 1 + 1, which count as 1; the fourth gives 0.0625 + 0.0625, which count as 0.0625.
  // The mean is 1.0625 / 4 and its root 0.515388.
  EXPECT_DOUBLE_EQ(evaluation.rmse, std::sqrt((0 + 0 + 1 + 0.0625) / 4));
  ASSERT_EQ(evaluation.classes.size(), 1u);
  const ClassConfusion& confusion = evaluation.classes[0];
  EXPECT_EQ(confusion.target, "t");
  EXPECT_EQ(confusion.classes, (std::vector<std::string>{"x", "y"}));
  // Rows are true classes: the one x is found, and of the three y the third sample goes to x
  // because its first output is the larger.
  EXPECT_EQ(confusion.counts, (std::vector<std::vector<int>>{{1, 0}, {1, 2}}));
  EXPECT_EQ(confusion.correct, 3);
  EXPECT_EQ(confusion.Accuracy(), 0.75);

  std::ostringstream csv;
  WriteEvaluationCsv(csv, t.network, evaluation);
  EXPECT_EQ(csv.str(),
            "a,b,t,output:t=x,output:t=y,predicted:t\n1,0,x,1,0,x\n0,1,y,0,1,y\n1,0,y,1,0,x\n"
            "0.25,0.75,y,0.25,0.75,y\n");
  std::ostringstream summary;
  WriteEvaluationSummary(summary, evaluation);
  EXPECT_EQ(summary.str(),
            "root-mean-square error 0.515388 over 4 samples\naccuracy of t 0.75 (3 of 4)\n"
            "confusion of t (a row per true class, a column per predicted class):\n"
            "   x  y\nx  1  0\ny  1  2\n");

  EXPECT_TRUE(EvaluateProblem(t.network, t.weights, 3).outputs.empty()) << "a weight count that does not fit";
}

TEST(EvaluateProblem, ScaledValuesAreShownAndMeasuredInTheFilesOwnUnits) {
  ScratchFolder dir(ScratchFolder::Working::INSIDE);
  dir.Write("heights.csv", "age,height\n0,50\n10,150\n20,180\n");
  Network network = MakeNetwork({1, 1}, {ACTIVATION_LINEAR, ACTIVATION_LINEAR});
  ASSERT_EQ(network.LoadTrainingSet("heights.csv"), 0);
  const double weight[1] = {0.5};
  const ProblemEvaluation evaluation = EvaluateProblem(network, weight, 1);
  // The outputs are -0.5, 0 and 0.5, so the heights come out as 50 + 130 * -0.5 = -15, then 50 and
  // 115: errors of 65, 100 and 65.
  ASSERT_EQ(evaluation.targetRmse.size(), 1u);
  EXPECT_EQ(evaluation.targetRmse[0].first, "height");
  // Heights 50 ... 180 are placed on 0 ... 1, so an error of e there is 130 e.
  EXPECT_NEAR(evaluation.targetRmse[0].second, 130 * evaluation.rmse, 1e-9);
  std::ostringstream csv;
  WriteEvaluationCsv(csv, network, evaluation);
  // The ages enter as -1, 0 and 1 and leave halved; on the linear output an
  // output of 0 is the smallest height, 50, and one of 1 the largest, 180.
  EXPECT_EQ(csv.str(), "age,height,output:height\n0,50,-15\n10,150,50\n20,180,115\n");
}

TEST(LoadEvaluationProblem, RefusesAProblemOfAnotherShapeAndKeepsTheNetwork) {
  IdentityOnClasses t;
  // One sample of 3 inputs and 2 outputs: only the input count differs from the network's.
  t.dir.Write("three.ts", "three inputs\n1\n3\n2\n1 2 3 0 1\n");
  t.dir.Write("other.csv", "a,b,c\n1,2,3\n");
  const Network before = t.network;
  const struct {
    const char* file;
    const char* reason;
  } cases[] = {
      {"three.ts", "three.ts has 3 inputs and 2 outputs, but the network has 2 and 2"},
      {"other.csv", "there is no column named t, which the network takes as a target"},
      {"missing.csv", "the file cannot be opened"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(LoadEvaluationProblem(t.network, c.file, CsvImportOptions{}, error)) << c.file;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    ExpectSameNetwork(t.network, before);
  }
  CsvImportOptions otherTargets;
  // The file itself would fit; it is refused because the options ask for a as the target while the
  // network was loaded with t.
  otherTargets.targets = {"a"};
  std::string error;
  EXPECT_FALSE(LoadEvaluationProblem(t.network, "pairs.csv", otherTargets, error));
  EXPECT_NE(error.find("trained with other target columns"), std::string::npos) << error;
}
