// Runs on a problem imported from CSV: named by a configuration, or loaded
// with import options, and the same run as on the imported set saved as a
// training-set file.
#include <string>
#include <vector>

#include "run_fixture.h"
#include "training_set_writer.h"

namespace {

const char kPlants[] = "height,leaf,kind\n120,3.25,fern\n80,1.5,moss\n200,7,fern\n95,2,moss\n";

std::vector<double> MinimaOfGenerations(EvolutionRun& rRun, int iGenerations) {
  std::vector<double> minima;
  rRun.StartRunning();
  while (static_cast<int>(minima.size()) < iGenerations)
    if (rRun.IdleStep()) minima.push_back(rRun.LatestScore().dMin);
  return minima;
}

}  // namespace

using CsvProblemRunTest = RunFixture;

TEST_F(CsvProblemRunTest, AConfigurationNamingACsvFileRunsAsOnThatImportSavedAsATrainingSet) {
  Write("plants.csv", kPlants);
  ConfigValues values;
  values.trainingSet = "plants.csv";
  Start(values);
  EXPECT_STREQ(TestNet.GetProblemName(), "plants");
  EXPECT_EQ(TestNet.GetNumInputs(), 2);
  EXPECT_EQ(TestNet.GetNumOutputs(), 2);
  EXPECT_EQ(mRun.mES.nvars, 2 * 4 + 4 * 2);
  ASSERT_EQ(TestNet.scaling.targets.size(), 1u);
  EXPECT_EQ(TestNet.scaling.targets[0].classes, (std::vector<std::string>{"fern", "moss"}));
  std::string error;
  ASSERT_TRUE(WriteTrainingSetFile((mDir / "plants.ts").c_str(), TestNet, error)) << error;
  const std::vector<double> fromCsv = MinimaOfGenerations(mRun, 5);

  EvolutionRun saved;
  values.trainingSet = "plants.ts";
  const std::string config = Write("saved.cfg", ConfigText(values));
  ASSERT_EQ(saved.StartUp(config.c_str()), 0) << saved.ConfigDiagnostics();
  EXPECT_TRUE(TestNet.scaling.Empty());
  EXPECT_EQ(MinimaOfGenerations(saved, 5), fromCsv);
}

TEST_F(CsvProblemRunTest, ImportOptionsChooseTheTargetsAndTheScaling) {
  Start();
  CompleteGeneration();
  const std::string file = Write("plants.csv", kPlants);
  CsvImportOptions options;
  options.targets = {"leaf", "kind"};
  options.scaling = false;
  std::string reason;
  ASSERT_EQ(mRun.LoadProblem(file.c_str(), options, &reason), 0) << reason;
  EXPECT_EQ(mRun.mES.generation, 0);
  EXPECT_EQ(TestNet.GetNumInputs(), 1);
  EXPECT_EQ(TestNet.GetNumOutputs(), 3);
  EXPECT_EQ(mRun.mES.nvars, 1 * 4 + 4 * 3);
  // Unscaled numbers as the file holds them; the classes placed for the
  // sigmoid output all the same.
  EXPECT_EQ(TestNet.in[0], (std::vector<double>{120}));
  EXPECT_EQ(TestNet.out[0], (std::vector<double>{3.25, 0.9, 0.1}));

  options.targets = {"colour"};
  EXPECT_EQ(mRun.LoadProblem(file.c_str(), options, &reason), -1);
  EXPECT_EQ(reason, "Training set " + file + ": there is no column named colour to take as a target");
  EXPECT_EQ(TestNet.GetNumOutputs(), 3);
}
