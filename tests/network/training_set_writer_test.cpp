/*
 * Writes training sets and loads them again to check that names, sizes and samples survive
 * exactly. The stream tests pair WriteTrainingSet with ReadTrainingSet in memory. The file test
 * goes through Network::LoadTrainingSet instead, once for a CSV and once for the training set
 * saved from it. Refusals are checked by their message and by the stream staying empty.
 */
#include "training_set_writer.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "csv_problem.h"
#include "scratch_folder.h"
#include "test_networks.h"

namespace {

// A C library locale with a decimal comma, where the machine has one, for
// the length of a test.
class CommaCLocale {
 public:
  // The name is copied before the second call, since setlocale may reuse the storage it returned.
  // Where the locale is not installed, that call changes nothing and the test runs under the one
  // already set.
  CommaCLocale() : mPrevious(std::setlocale(LC_ALL, nullptr)) { std::setlocale(LC_ALL, "de_DE.UTF-8"); }
  ~CommaCLocale() { std::setlocale(LC_ALL, mPrevious.c_str()); }

 private:
  std::string mPrevious;
};

}  // namespace

TEST(WriteTrainingSet, ValuesReadBackToTheSameDoubles) {
  CommaCLocale locale;
  TrainingSet set;
  set.problemName = "awkward values";
  set.inputs = 3;
  set.outputs = 2;
  set.in = {{1.0 / 3.0, -0.0, 1e-310}, {std::numeric_limits<double>::max(), 0.1, -2.5e-8}};
  set.out = {{0.1, 0.9}, {-0.8, 123456789.125}};
  std::ostringstream out;
  std::string error;
  ASSERT_TRUE(WriteTrainingSet(out, set, error)) << error;
  EXPECT_EQ(out.str().rfind("awkward values\n2\n3\n2\n", 0), 0u) << out.str();
  std::istringstream in(out.str());
  TrainingSet back;
  ASSERT_TRUE(ReadTrainingSet(in, back, error)) << error << "\n" << out.str();
  EXPECT_EQ(back.problemName, set.problemName);
  EXPECT_EQ(back.in, set.in);
  EXPECT_EQ(back.out, set.out);
  // -0.0 == 0.0 holds, so the vector comparison above would miss a lost sign.
  EXPECT_TRUE(std::signbit(back.in[0][1]));
  EXPECT_EQ(back.shortLines.lines + back.longLines.lines, 0);
}

TEST(WriteTrainingSet, RefusesWhatATrainingSetCannotHold) {
  TrainingSet wide;
  wide.inputs = 30;
  wide.outputs = 1;
  // 1.0 / 3.0 takes 18 characters as 0.3333333333333333, so 30 inputs, 30 separators and the
  // one-digit output make 540 + 30 + 1 = 571.
  wide.in = {std::vector<double>(30, 1.0 / 3.0)};
  wide.out = {{1}};
  TrainingSet named;
  named.problemName = "two\nlines";
  const struct {
    const TrainingSet* set;
    const char* reason;
  } cases[] = {
      {&wide, "sample 1 needs a line of 571 characters; a training set's line holds at most 510"},
      {&named, "the problem name holds a line end"},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    std::string error;
    EXPECT_FALSE(WriteTrainingSet(out, *c.set, error));
    EXPECT_EQ(error, c.reason);
    EXPECT_EQ(out.str(), "");
  }
}

TEST(WriteTrainingSetFile, AnImportedProblemSavedAsATrainingSetLoadsToTheSameSamples) {
  ScratchFolder dir(ScratchFolder::Working::INSIDE);
  dir.Write("plants.csv", "height;leaf;kind\n120,5;3,25;fern\n80;1,5;moss\n200;7;fern\n");
  Network imported = MakeNetwork({1, 2, 1}, {ACTIVATION_LINEAR, ACTIVATION_TANH, ACTIVATION_SIGMOID});
  ASSERT_EQ(imported.LoadTrainingSet("plants.csv"), 0);
  std::string error;
  ASSERT_TRUE(WriteTrainingSetFile("plants.ts", imported, error)) << error;
  // Starts with one input and one output, so the two of each expected below must come from the
  // file: height and leaf, then an output each for fern and moss.
  Network saved = MakeNetwork({1, 2, 1}, {ACTIVATION_LINEAR, ACTIVATION_TANH, ACTIVATION_SIGMOID});
  ASSERT_EQ(saved.LoadTrainingSet("plants.ts"), 0);
  EXPECT_STREQ(saved.GetProblemName(), "plants");
  EXPECT_EQ(saved.GetNumInputs(), 2);
  EXPECT_EQ(saved.GetNumOutputs(), 2);
  EXPECT_EQ(saved.in, imported.in);
  EXPECT_EQ(saved.out, imported.out);

  EXPECT_FALSE(WriteTrainingSetFile("", imported, error));
  EXPECT_FALSE(WriteTrainingSetFile("missing/folder/plants.ts", imported, error));
  EXPECT_FALSE(error.empty());
}
