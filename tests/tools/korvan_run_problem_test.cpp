// korvan-run as a process with --problem, --targets, --no-scaling and
// --evaluate.
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "csv_lines.h"
#include "korvan_run_process.h"
#include "read_file.h"

namespace {

// Runs korvan-run as a child process on a small table of plants and checks its CSV, its messages,
// its exit status and the network it saves. The fixture gives each test a folder holding the
// example configuration, its training set and this table; the tests add files there and pass them
// on the command line. Evaluation needs a saved network, so the tests that evaluate first make a
// run with --save-best. The expected texts follow from these six rows and three columns, so a
// change here must be carried into them.
const char kPlants[] =
    "height,leaf,kind\n120,3.25,fern\n80,1.5,moss\n200,7,fern\n95,2,moss\n150,4.5,fern\n60,1,moss\n";

class KorvanRunProblemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path examples = KORVAN_EXAMPLES_DIR;
    // The test's name and the process id keep tests that run at the same time in separate
    // processes out of each other's folders.
    mDir = std::filesystem::path(::testing::TempDir()) /
           (std::string("korvan_run_problem_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
            "_" + std::to_string(getpid()));
    std::filesystem::remove_all(mDir);
    std::filesystem::create_directories(mDir);
    std::filesystem::copy_file(examples / "xor.ts", mDir / "xor.ts");
    mExample = ReadFile(examples / "default.cfg");
    Write("default.cfg", mExample);
    Write("plants.csv", kPlants);
  }
  void TearDown() override { std::filesystem::remove_all(mDir); }

  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(mDir / name, std::ios::binary) << text;
  }
  // The example configuration naming another training set.
  void WriteExampleNaming(const std::string& name, const std::string& trainingSet) const {
    std::string text = mExample;
    // Only the first "xor.ts" is replaced, and 6 is its length. If the example no longer held that
    // name, find would return npos and replace would throw std::out_of_range.
    text.replace(text.find("xor.ts"), 6, trainingSet);
    Write(name, text);
  }
  std::string InDir(const std::string& name) const { return ShellQuoted((mDir / name).string()); }
  ProcessResult Run(const std::string& arguments) const { return RunKorvanRun(arguments, mDir / "stderr.txt"); }

  std::filesystem::path mDir;
  std::string mExample;
};

}  // namespace

TEST_F(KorvanRunProblemTest, ProblemOptionRunsAsAConfigurationNamingTheFile) {
  WriteExampleNaming("plants.cfg", "plants.csv");
  const ProcessResult named = Run("--generations 20 --config " + InDir("plants.cfg"));
  const ProcessResult replaced = Run("--generations 20 --config " + InDir("default.cfg") + " --problem " +
                                     InDir("plants.csv"));
  ASSERT_EQ(named.iStatus, 0) << named.err;
  ASSERT_EQ(replaced.iStatus, 0) << replaced.err;
  // The header and one line for each of the 20 generations.
  EXPECT_EQ(Lines(replaced.out).size(), 21u);
  EXPECT_EQ(replaced.out, named.out);
  // The configuration's own set is not needed then.
  WriteExampleNaming("gone.cfg", "gone.ts");
  // No gone.ts is ever written, so a run that still tried to load the configuration's own set
  // would fail here.
  const ProcessResult withoutOwnSet =
      Run("--generations 20 --config " + InDir("gone.cfg") + " --problem " + InDir("plants.csv"));
  ASSERT_EQ(withoutOwnSet.iStatus, 0) << withoutOwnSet.err;
  EXPECT_EQ(withoutOwnSet.out, named.out);
  EXPECT_EQ(ReadFile(mDir / "stderr.txt"), "");

  // A *.ts file replaces the set as well.
  std::filesystem::rename(mDir / "xor.ts", mDir / "other.ts");
  WriteExampleNaming("missing.cfg", "plants.csv");
  const ProcessResult ts = Run("--generations 20 --config " + InDir("missing.cfg") + " --problem " + InDir("other.ts"));
  // The old name has to be back before the next run, because default.cfg names xor.ts.
  std::filesystem::rename(mDir / "other.ts", mDir / "xor.ts");
  const ProcessResult xorRun = Run("--generations 20 --config " + InDir("default.cfg"));
  ASSERT_EQ(ts.iStatus, 0) << ts.err;
  EXPECT_EQ(ts.out, xorRun.out);
}

TEST_F(KorvanRunProblemTest, TargetsAndNoScalingShapeTheSavedNetworkWhichEvaluatesItsOwnSet) {
  const ProcessResult run = Run("--generations 200 --config " + InDir("default.cfg") + " --problem " +
                                InDir("plants.csv") + " --targets leaf,kind --no-scaling --save-best " +
                                InDir("best.net"));
  ASSERT_EQ(run.iStatus, 0) << run.err;
  const std::string net = ReadFile(mDir / "best.net");
  // With leaf and kind taken as targets only height is left as an input. The 3 outputs are one for
  // the number leaf and one for each of the two classes of kind, fern and moss.
  EXPECT_NE(net.find("Input Linear 1\n"), std::string::npos) << net;
  EXPECT_NE(net.find("Output Sigmoid 3\n"), std::string::npos) << net;
  // Without scaling both number columns carry the pair 0 1, while the class column still has its
  // 0.1 and 0.9.
  EXPECT_NE(net.find("\n#Scaling#\nInputs 1\n\"height\" 0 1\nTargets 2\n\"leaf\" Number 0 1\n"
                     "\"kind\" Classes 2 0.1 0.9\n\"fern\"\n\"moss\"\n"),
            std::string::npos)
      << net;

  // No --problem is given, so the set has to be found through the network file alone.
  const ProcessResult own = Run("--evaluate " + InDir("best.net"));
  ASSERT_EQ(own.iStatus, 0) << own.err;
  const std::vector<std::string> lines = Lines(own.out);
  ASSERT_EQ(lines.size(), 7u) << own.out;
  EXPECT_EQ(lines[0], "height,leaf,kind,output:leaf,output:kind=fern,output:kind=moss,predicted:kind");
  // rfind with position 0 can match only at the start, which makes this a test for a prefix: the
  // row's own values come first, then the outputs.
  EXPECT_EQ(lines[1].rfind("120,3.25,fern,", 0), 0u) << lines[1];
  EXPECT_NE(own.err.find("root-mean-square error "), std::string::npos) << own.err;
  EXPECT_NE(own.err.find("root-mean-square error of leaf in its own units "), std::string::npos) << own.err;
  EXPECT_NE(own.err.find("accuracy of kind "), std::string::npos) << own.err;
  EXPECT_NE(own.err.find("confusion of kind (a row per true class, a column per predicted class):\n"
                         "      fern  moss\nfern"),
            std::string::npos)
      << own.err;

  // The same rows in another file, columns reordered and semicolon
  // separated, give the same outputs.
  Write("again.csv", "kind;height;leaf\nfern;120;3,25\nmoss;80;1,5\nfern;200;7\nmoss;95;2\nfern;150;4,5\nmoss;60;1\n");
  // Equal output means that columns are matched by their header names, that 3,25 in this file
  // reads as 3.25, and that the rows are printed in the network's column order and not the file's.
  const ProcessResult again = Run("--evaluate " + InDir("best.net") + " --problem " + InDir("again.csv"));
  ASSERT_EQ(again.iStatus, 0) << again.err;
  EXPECT_EQ(again.out, own.out);
  EXPECT_EQ(again.err, own.err);

  // A script that passes --quiet on every call gets the same evaluation.
  const ProcessResult quiet = Run("--evaluate " + InDir("best.net") + " --quiet");
  ASSERT_EQ(quiet.iStatus, 0) << quiet.err;
  // Only standard output is compared, so this sets no rule for what --quiet leaves on standard
  // error.
  EXPECT_EQ(quiet.out, own.out);
}

TEST_F(KorvanRunProblemTest, RefusesWhatCannotBeLoadedOrCombinedWithoutPrintingCsv) {
  Write("ragged.csv", "a,b,t\n1,2,x\n3,4\n");
  Write("other.csv", "height,leaf,colour,kind\n1,2,3,fern\n4,5,6,moss\n");
  // The evaluation cases below need this network. Without --targets it has 2 inputs and 2 outputs,
  // as the last case's message says: height and leaf go in, and the two classes of kind come out.
  ASSERT_EQ(Run("--generations 5 --config " + InDir("default.cfg") + " --problem " + InDir("plants.csv") +
                " --save-best " + InDir("best.net"))
                .iStatus,
            0);
  // Status 1 goes with files and columns that do not fit, status 2 with options that cannot stand
  // together. Each message is searched for as a part of standard error, so the text around it may
  // change freely.
  const struct {
    std::string arguments;
    int iStatus;
    std::string message;
  } cases[] = {
      {"--generations 5 --config " + InDir("default.cfg") + " --problem " + InDir("none.csv"), 1,
       "none.csv: the file cannot be opened"},
      {"--generations 5 --config " + InDir("default.cfg") + " --problem " + InDir("ragged.csv"), 1,
       "ragged.csv: line 3 holds 2 fields, but line 1 holds 3"},
      {"--generations 5 --config " + InDir("default.cfg") + " --problem " + InDir("plants.csv") + " --targets colour",
       1, "there is no column named colour to take as a target"},
      {"--generations 5 --config " + InDir("default.cfg") + " --no-scaling", 1,
       "--targets and --no-scaling apply to a CSV problem"},
      {"--generations 5 --config " + InDir("default.cfg") + " --problem " + InDir("plants.csv") + " --save-run " +
           InDir("run.ckpt"),
       2, "cannot go with --resume or --save-run"},
      {"--evaluate " + InDir("best.net") + " --generations 5", 2, "--evaluate takes only --problem"},
      {"--evaluate " + InDir("none.net"), 1, "none.net does not load: the file cannot be opened"},
      {"--evaluate " + InDir("best.net") + " --problem " + InDir("other.csv"), 1,
       "the column colour is neither an input nor a target of the network"},
      {"--evaluate " + InDir("best.net") + " --problem " + InDir("xor.ts"), 1,
       "has 2 inputs and 1 outputs, but the network has 2 and 2"},
  };
  for (const auto& c : cases) {
    const ProcessResult result = Run(c.arguments);
    EXPECT_EQ(result.iStatus, c.iStatus) << c.arguments << "\n" << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << c.arguments << "\n" << result.err;
    // Not even the CSV header may be printed, so a script reading standard output never takes a
    // refused run for an empty one.
    EXPECT_EQ(result.out, "") << c.arguments;
  }
}
