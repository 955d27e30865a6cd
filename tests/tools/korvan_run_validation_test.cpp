// korvan-run's held-out samples as a process: the validation column with
// --validation and --holdout, that the held-out samples never reach the
// fitness, resuming with a validation set, and what is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "csv_lines.h"
#include "korvan_run_process.h"
#include "read_file.h"
#include "scratch_folder.h"
#include "validation_set.h"

namespace {

class KorvanRunValidationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path examples = KORVAN_EXAMPLES_DIR;
    for (const char* pName : {"default.cfg", "xor.ts", "iris.cfg", "iris.ts", "parity3.ts"})
      mFolder.Write(pName, ReadFile(examples / pName));
  }

  ProcessResult Run(const std::string& arguments) const {
    return RunKorvanRun(arguments, mFolder.Path() / "stderr.txt");
  }
  std::string In(const std::string& name) const { return ShellQuoted(mFolder.PathOf(name)); }

  // The iris samples split as --holdout splits them: the training part as
  // the configuration train.cfg names it, the held-out part as held.ts,
  // each sample line as it stands in the file.
  void WriteIrisSplit(double dFraction, int32_t iSeed) {
    const std::vector<std::string> lines = Lines(mFolder.Read("iris.ts"));
    const int iSamples = static_cast<int>(lines.size()) - 4;
    const std::vector<int> held = HeldOutSamples(iSamples, dFraction, iSeed);
    std::string train;
    std::string heldOut;
    std::size_t next = 0;
    for (int s = 0; s < iSamples; s++) {
      const bool bHeld = next < held.size() && held[next] == s;
      (bHeld ? heldOut : train) += lines[static_cast<std::size_t>(s) + 4] + "\n";
      if (bHeld) next++;
    }
    const std::string shape = "\n4\n3\n";
    mFolder.Write("train.ts", "train\n" + std::to_string(iSamples - held.size()) + shape + train);
    mFolder.Write("held.ts", "held\n" + std::to_string(held.size()) + shape + heldOut);
    std::string config = mFolder.Read("iris.cfg");
    config.replace(config.find("TestFile iris.ts"), 16, "TestFile train.ts");
    mFolder.Write("train.cfg", config);
  }

  ScratchFolder mFolder;
};

}  // namespace

TEST_F(KorvanRunValidationTest, TheTrainingSetAsValidationSetAddsACopyOfTheMinColumnToTheUnchangedCsv) {
  const ProcessResult plain = Run("--generations 40 --config " + In("default.cfg"));
  const ProcessResult validated =
      Run("--generations 40 --config " + In("default.cfg") + " --validation " + In("xor.ts"));
  ASSERT_EQ(plain.iStatus, 0);
  ASSERT_EQ(validated.iStatus, 0) << validated.err;
  const std::vector<std::string> plainLines = Lines(plain.out);
  const std::vector<std::string> lines = Lines(validated.out);
  ASSERT_EQ(lines.size(), 41u);
  EXPECT_EQ(plainLines[0], "generation,min,max,average,median,diversity");
  EXPECT_EQ(lines[0], "generation,min,max,average,median,diversity,validation");
  for (std::size_t i = 1; i < lines.size(); i++)
    EXPECT_EQ(lines[i], plainLines[i] + "," + Field(plainLines[i], 1)) << "line " << i;
}

TEST_F(KorvanRunValidationTest, AHoldoutRunIsTheRunOnTheRestValidatedOnTheSamplesHeldOut) {
  // The split is seeded by the run's seed, --seed or the configuration's;
  // the held-out samples are gone from the fitness and the run's own
  // generator draws as without a split, so the CSV is the one of a run on
  // the remaining samples with the held-out ones as its validation file,
  // on any number of threads.
  const struct {
    const char* pSeedOption;
    int32_t iSeed;
  } kCases[] = {{" --seed 5", 5}, {" --seed -77", 77}, {"", 1936}};
  for (const auto& c : kCases) {
    WriteIrisSplit(0.2, c.iSeed);
    const std::string common = std::string("--generations 25") + c.pSeedOption;
    const ProcessResult split = Run(common + " --config " + In("iris.cfg") + " --holdout 0.2");
    const ProcessResult threaded = Run(common + " --config " + In("iris.cfg") + " --holdout=0.2 --threads 3");
    const ProcessResult files = Run(common + " --config " + In("train.cfg") + " --validation " + In("held.ts"));
    ASSERT_EQ(split.iStatus, 0) << split.err;
    ASSERT_EQ(files.iStatus, 0) << files.err;
    ASSERT_EQ(Lines(split.out).size(), 26u) << c.pSeedOption;
    EXPECT_EQ(split.out, files.out) << c.pSeedOption;
    EXPECT_EQ(threaded.out, split.out) << c.pSeedOption;
  }
  // Another seed holds out other samples: the same run with the first split
  // differs from it.
  const ProcessResult other = Run("--generations 25 --seed 6 --config " + In("iris.cfg") + " --holdout 0.2");
  const ProcessResult firstSplit =
      Run("--generations 25 --seed 6 --config " + In("train.cfg") + " --validation " + In("held.ts"));
  EXPECT_NE(other.out, firstSplit.out);
}

TEST_F(KorvanRunValidationTest, AResumedRunWithItsValidationSetGoesOnAsTheUnbrokenRun) {
  const std::string validation = " --validation " + In("xor.ts");
  const ProcessResult whole = Run("--generations 60 --config " + In("default.cfg") + validation);
  const ProcessResult first =
      Run("--generations 30 --config " + In("default.cfg") + validation + " --save-run " + In("leg.ckpt"));
  const ProcessResult second = Run("--resume " + In("leg.ckpt") + " --generations 30" + validation);
  ASSERT_EQ(whole.iStatus, 0);
  ASSERT_EQ(first.iStatus, 0) << first.err;
  ASSERT_EQ(second.iStatus, 0) << second.err;
  const std::vector<std::string> wholeLines = Lines(whole.out);
  const std::vector<std::string> resumed = Lines(second.out);
  ASSERT_EQ(resumed.size(), 31u);
  EXPECT_EQ(resumed[0], wholeLines[0]);
  for (std::size_t i = 1; i < resumed.size(); i++) EXPECT_EQ(resumed[i], wholeLines[i + 30]) << "line " << i;
}

TEST_F(KorvanRunValidationTest, WhatCannotBeHeldOutIsRefusedWithoutCsv) {
  mFolder.Write("ragged.ts", "ragged\n1\n2\n1\n0 x 1\n");
  const struct {
    std::string arguments;
    int iStatus;
    const char* pMessage;
  } kCases[] = {
      {"--validation " + In("parity3.ts"), 1,
       "its samples have 3 inputs and 1 output, but the problem's have 2 inputs"},
      {"--validation " + In("ragged.ts"), 1, "line 5, value 2 is not a number: x"},
      {"--validation " + In("none.ts"), 1, "the file cannot be opened"},
      {"--holdout 0.1", 1, "the held-out share of the 4 training samples would be none of them"},
      {"--holdout 0", 2, "--holdout needs a fraction between 0 and 1"},
      {"--holdout 1", 2, "--holdout needs a fraction between 0 and 1"},
      {"--holdout 0.5x", 2, "--holdout needs a fraction between 0 and 1"},
      {"--holdout 0.5 --validation " + In("xor.ts"), 2, "give one of --validation and --holdout"},
      {"--holdout 0.5 --save-run " + In("x.ckpt"), 2, "--holdout cannot be used with --resume or --save-run"},
      {"--validation", 2, "missing value: --validation"},
  };
  for (const auto& c : kCases) {
    const ProcessResult result = Run("--generations 5 --config " + In("default.cfg") + " " + c.arguments);
    EXPECT_EQ(result.iStatus, c.iStatus) << c.arguments;
    EXPECT_EQ(result.out, "") << c.arguments;
    EXPECT_NE(result.err.find(c.pMessage), std::string::npos) << c.arguments << "\n" << result.err;
  }
  ASSERT_EQ(Run("--generations 5 --config " + In("default.cfg") + " --save-run " + In("plain.ckpt")).iStatus, 0);
  const ProcessResult resumed = Run("--resume " + In("plain.ckpt") + " --generations 5 --holdout 0.5");
  EXPECT_EQ(resumed.iStatus, 2);
  EXPECT_NE(resumed.err.find("--holdout cannot be used with --resume"), std::string::npos) << resumed.err;
}

TEST_F(KorvanRunValidationTest, ACsvValidationSetIsScaledAsTheTrainingCsvWas) {
  // Rows of two species only: their columns span less than the whole file,
  // so scaling them by their own ranges would give other inputs than the
  // training scaling gives. The best network's error on them, as --evaluate
  // reports it with the scaling the network carries, is the last line's
  // validation error.
  const std::vector<std::string> rows = Lines(ReadFile(std::filesystem::path(KORVAN_EXAMPLES_DIR) / "iris.csv"));
  std::string held = rows[0] + "\n";
  for (const std::size_t lRow : {1u, 2u, 3u, 4u, 5u, 51u, 52u, 53u, 54u, 55u}) held += rows[lRow] + "\n";
  mFolder.Write("iris.csv", ReadFile(std::filesystem::path(KORVAN_EXAMPLES_DIR) / "iris.csv"));
  mFolder.Write("held.csv", held);
  const ProcessResult run = Run("--generations 30 --config " + In("iris.cfg") + " --problem " + In("iris.csv") +
                                " --validation " + In("held.csv") + " --save-best " + In("best.net"));
  ASSERT_EQ(run.iStatus, 0) << run.err;
  const ProcessResult evaluated = Run("--evaluate " + In("best.net") + " --problem " + In("held.csv"));
  ASSERT_EQ(evaluated.iStatus, 0) << evaluated.err;
  const std::string kRmse = "root-mean-square error ";
  const std::size_t lAt = evaluated.err.find(kRmse);
  ASSERT_NE(lAt, std::string::npos) << evaluated.err;
  const double dEvaluated = std::stod(evaluated.err.substr(lAt + kRmse.size()));
  const double dValidation = std::stod(Field(Lines(run.out).back(), 6));
  EXPECT_NEAR(dValidation, dEvaluated, 1e-5 * dEvaluated) << evaluated.err;
}
