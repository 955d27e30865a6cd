// korvan-run as a process on the example configuration.
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>
#include <locale.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "chromosome.h"
#include "network.h"
#include "network_file.h"
#include "network_section.h"
#include "parameter.h"
#include "checkpoint_checksum.h"
#include "csv_lines.h"
#include "korvan_run_process.h"
#include "read_file.h"

namespace {

// Runs korvan-run as a child process and checks its exit status, its CSV, its messages and the
// files it saves. The fixture gives each test a folder of its own with a copy of the training set,
// and writes changed configurations beside it, because they name the set without a folder. Many
// tests compare two runs that must print the same text, which works because the example has a
// fixed seed. Runs made through the fixture share one error file, so its text has to be read
// before the next run. The signal test starts the program without a shell and waits for it itself.
class KorvanRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mExamples = KORVAN_EXAMPLES_DIR;
    // The test's name and the process id keep tests running in parallel processes apart.
    mDir = std::filesystem::path(::testing::TempDir()) /
           (std::string("korvan_run_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
            std::to_string(getpid()));
    // A folder left behind by a killed process that had the same id would otherwise mix its files
    // with this test's.
    std::filesystem::remove_all(mDir);
    std::filesystem::create_directories(mDir);
    std::filesystem::copy_file(mExamples / "xor.ts", mDir / "xor.ts");
  }
  void TearDown() override { std::filesystem::remove_all(mDir); }

  // The example configuration with one text replaced, written to a new
  // file in mDir.
  std::filesystem::path ChangedExample(const std::string& from, const std::string& to) {
    std::string text = ReadFile(mExamples / "default.cfg");
    // Only the first occurrence is replaced. A text that the example does not hold makes find
    // return npos and replace throw std::out_of_range, so a changed example cannot silently turn a
    // test into a run of the unchanged one. Replacing a text with itself, as with "Mu 10", just
    // puts a copy of the example beside the training set.
    text.replace(text.find(from), from.size(), to);
    // The count rises with each call, giving changed1.cfg, changed2.cfg and so on, so a test can
    // hold several changed configurations at once.
    const std::filesystem::path file = mDir / ("changed" + std::to_string(++miChanged) + ".cfg");
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before a run opens it.
    std::ofstream(file) << text;
    return file;
  }
  // The result is already quoted for the shell. Where a plain path is needed, as for a start
  // without a shell, use ChangedExample.
  std::string ExampleWith(const std::string& from, const std::string& to) {
    return ShellQuoted(ChangedExample(from, to).string());
  }

  // Paths as words for the shell: the checkout and the temporary folder may
  // hold blanks.
  std::string Example() const { return ShellQuoted((mExamples / "default.cfg").string()); }
  std::string InDir(const std::string& name) const { return ShellQuoted((mDir / name).string()); }

  ProcessResult RunTool(const std::string& arguments, const std::string& environment = "") const {
    return RunKorvanRun(arguments, ErrorFile(), environment);
  }
  std::filesystem::path ErrorFile() const { return mDir / "stderr.txt"; }

  std::filesystem::path mExamples;
  std::filesystem::path mDir;
  int miChanged = 0;
};

TEST_F(KorvanRunTest, PrintsOneReproducibleCsvLinePerGeneration) {
  const ProcessResult first = RunTool("--generations 30 --config " + Example());
  // The options stand in the other order here, so the comparison also shows that their order does
  // not matter.
  const ProcessResult second = RunTool("--config " + Example() + " --generations 30");
  ASSERT_EQ(first.iStatus, 0);
  ASSERT_EQ(second.iStatus, 0);
  EXPECT_EQ(first.out, second.out);

  const std::vector<std::string> lines = Lines(first.out);
  ASSERT_EQ(lines.size(), 31u);
  EXPECT_EQ(lines[0], "generation,min,max,average,median,diversity");
  for (int g = 1; g <= 30; g++) {
    double dMin, dMax, dAverage, dMedian, dDiversity;
    int iGeneration, iRead;
    // %n stores how many characters were read and does not count as a conversion, so six is the
    // full result. Comparing it with the line's length below finds anything left after the last
    // field.
    ASSERT_EQ(std::sscanf(lines[g].c_str(), "%d,%lf,%lf,%lf,%lf,%lf%n", &iGeneration, &dMin, &dMax, &dAverage,
                          &dMedian, &dDiversity, &iRead),
              6)
        << lines[g];
    EXPECT_EQ(static_cast<std::size_t>(iRead), lines[g].size());
    EXPECT_EQ(iGeneration, g);
    // Average and median both lie between the extremes, but neither bounds the other, so they are
    // not compared.
    EXPECT_LE(dMin, dMedian);
    EXPECT_LE(dMedian, dMax);
    EXPECT_LE(dMin, dAverage);
    EXPECT_LE(dAverage, dMax);
  }
}

TEST_F(KorvanRunTest, RunsAConfigurationWhosePathHoldsBlanksAndQuotes) {
  // The blank, the apostrophe and the double quotes each mean something to a shell, so this tests
  // the quoting as well as the program's handling of the path.
  const std::filesystem::path folder = mDir / "a folder's \"name\"";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(mExamples / "default.cfg", folder / "default.cfg");
  std::filesystem::copy_file(mExamples / "xor.ts", folder / "xor.ts");
  const ProcessResult expected = RunTool("--generations 5 --config " + Example());
  const ProcessResult moved =
      RunTool("--generations 5 --config " + ShellQuoted((folder / "default.cfg").string()));
  ASSERT_EQ(moved.iStatus, 0) << moved.err;
  EXPECT_EQ(moved.out, expected.out);
  EXPECT_EQ(Lines(moved.out).size(), 6u);
}

TEST_F(KorvanRunTest, ReaderEchoGoesToStandardError) {
  // The added line Angles makes the reader echo a text. Standard output must still hold just the
  // header and two generations.
  const ProcessResult result = RunTool("--generations 2 --config " + ExampleWith("UBSigma 2.5", "UBSigma 2.5\nAngles"));
  ASSERT_EQ(result.iStatus, 0);
  const std::vector<std::string> lines = Lines(result.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "generation,min,max,average,median,diversity");
  EXPECT_NE(ReadFile(ErrorFile()).find("AnglesWas read"), std::string::npos);
}

// A short sample line keeps the format's zero fill and extra values stay
// ignored, but the user is told once per kind, with the first such line.
TEST_F(KorvanRunTest, RaggedSampleLinesRunAsZeroFilledWithOneWarningEach) {
  const std::string config = ExampleWith("TestFile xor.ts", "TestFile ragged.ts");
  std::ofstream(mDir / "ragged.ts") << "Exclusive Or\n4\n2\n1\n0\n0 1 1 7\n1 0 1\n1 1\n";
  const ProcessResult ragged = RunTool("--generations 5 --config " + config);
  // Read now, since the second run is given the same error file.
  const std::vector<std::string> warnings = Lines(ReadFile(ErrorFile()));
  std::ofstream(mDir / "ragged.ts") << "Exclusive Or\n4\n2\n1\n0 0 0\n0 1 1\n1 0 1\n1 1 0\n";
  const ProcessResult filled = RunTool("--generations 5 --config " + config);
  ASSERT_EQ(ragged.iStatus, 0);
  EXPECT_EQ(ragged.out, filled.out);
  const std::string prefix = "Training set ragged.ts: ";
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          prefix + "2 sample lines hold fewer than the 3 values of a sample (2 inputs and 1 target), "
                                   "the first is line 5; the missing values are 0",
                          prefix + "1 sample line holds more than the 3 values of a sample (2 inputs and 1 target), "
                                   "the first is line 6; the values beyond them are ignored"}));
}

TEST_F(KorvanRunTest, ExampleLearnsExclusiveOr) {
  const ProcessResult result = RunTool("--generations 300 --config " + Example());
  ASSERT_EQ(result.iStatus, 0);
  const std::vector<std::string> lines = Lines(result.out);
  ASSERT_EQ(lines.size(), 301u);
  double dFirst, dLast;
  // %*d skips the generation number, so the value read is the minimum, the best of that
  // generation.
  ASSERT_EQ(std::sscanf(lines[1].c_str(), "%*d,%lf", &dFirst), 1);
  ASSERT_EQ(std::sscanf(lines[300].c_str(), "%*d,%lf", &dLast), 1);
  // The start has to be clearly bad, or the small value at the end would not show that anything
  // was learned.
  EXPECT_GT(dFirst, 0.3);
  EXPECT_LT(dLast, 0.1);
}

TEST_F(KorvanRunTest, CommaSelectionRunsAndDiffersFromPlus) {
  const ProcessResult plus = RunTool("--generations 10 --config " + Example());
  const ProcessResult comma = RunTool("--generations 10 --comma --config " + Example());
  ASSERT_EQ(comma.iStatus, 0);
  EXPECT_EQ(Lines(comma.out).size(), 11u);
  // Both runs use the same configuration and seed, so the difference can come only from --comma.
  EXPECT_NE(comma.out, plus.out);
}

// The saved file reads back with the network, chromosome and parameter
// readers, and its weights score exactly what the last CSV line printed as
// the best: the genes are written with all their digits.
TEST_F(KorvanRunTest, SaveBestWritesTheBestParentAsANetworkFile) {
  const std::filesystem::path file = mDir / "best.net";
  const ProcessResult result =
      RunTool("--generations 5 --config " + ExampleWith("Mu 10", "Mu 10") + " --save-best " +
              ShellQuoted(file.string()));
  ASSERT_EQ(result.iStatus, 0);
  const std::vector<std::string> lines = Lines(result.out);
  ASSERT_EQ(lines.size(), 6u);
  double dBest, dMedian;
  // The literal 5 ties the values to the last generation. The starred conversions skip maximum and
  // average and are not counted, which leaves 2 values: the minimum and the median.
  ASSERT_EQ(std::sscanf(lines[5].c_str(), "5,%lf,%*f,%*f,%lf", &dBest, &dMedian), 2) << lines[5];

  // The network section names xor.ts, which is looked up in the working
  // directory.
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(mDir);
  std::ifstream in(file);
  Network net;
  in >> net;
  // The working directory belongs to the whole test process. It is restored before the first
  // assertion, as a failed ASSERT returns at once and would leave the process in a folder that
  // TearDown removes.
  std::filesystem::current_path(previous);
  ASSERT_TRUE(net.GetLoadStatus());
  EXPECT_EQ(net.lsize, (std::vector<int>{2, 4, 1}));
  EXPECT_STREQ(net.GetProblemName(), "Exclusive Or");
  std::string marker;
  in >> marker;
  EXPECT_EQ(marker, "#Chromosome#");
  Chromosome best;
  // The sections are read from one stream in the order of the file: network, chromosome,
  // parameters. The reader expects its marker to be consumed already, which the lines above do.
  ASSERT_TRUE(ReadChromosome(in, best));
  EXPECT_EQ(best.miGeneration, 5);
  EXPECT_EQ(best.miIndex, 0);
  // Layers of 2, 4 and 1 units have 2*4 + 4*1 = 12 weights, and each has a step size of its own,
  // which gives 24 genes.
  ASSERT_EQ(best.len, 24) << "12 weights and their step sizes";
  ParamInfo info;
  ASSERT_TRUE(ReadParameterSection(in, info));
  ASSERT_EQ(info.GetNParams(), 12);
  for (int i = 0; i < 12; i++) {
    EXPECT_EQ(info.GetLower(i), -1.0);
    EXPECT_EQ(info.GetUpper(i), 1.0);
  }

  // Only the first 12 genes are passed on, the weights without their step sizes. The root of the
  // result is what the CSV prints as the minimum.
  const double dScore = std::sqrt(net.NetEval(best.chr, info.GetNParams()));
  EXPECT_DOUBLE_EQ(dScore, dBest);
  // If all parents were equally good, the comparison above would also pass with the wrong parent
  // in the file.
  ASSERT_GT(dMedian - dBest, 1e-3) << "the parents differ enough to tell the best from the others";
}

// Under a locale with a decimal comma the CSV and the saved network are the
// same as under the C locale, and every CSV line keeps its six fields.
TEST_F(KorvanRunTest, CsvAndSavedNetworkIgnoreTheLocale) {
  // This only probes whether the locale is installed. Without it the program could not switch to a
  // decimal comma, and the comparison below would pass without testing anything.
  const locale_t german = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
  ASSERT_NE(german, static_cast<locale_t>(nullptr)) << "the locale is missing; scripts/install-deps generates it";
  freelocale(german);
  const std::string config = ExampleWith("Mu 10", "Mu 10");
  std::vector<std::string> outputs, saved;
  for (const char* pLocale : {"C", "de_DE.UTF-8"}) {
    SCOPED_TRACE(pLocale);
    const std::filesystem::path file = mDir / (std::string(pLocale) + ".net");
    // LC_ALL overrides the other locale variables, so settings of the caller's environment have no
    // influence.
    const ProcessResult result = RunTool(
        "--generations 20 --config " + config + " --save-best " + ShellQuoted(file.string()),
        std::string("LC_ALL=") + pLocale);
    ASSERT_EQ(result.iStatus, 0);
    // Six fields have five commas. A number written as 0,5 would add another.
    for (const std::string& line : Lines(result.out)) EXPECT_EQ(std::count(line.begin(), line.end(), ','), 5) << line;
    outputs.push_back(result.out);
    saved.push_back(ReadFile(file));
  }
  EXPECT_EQ(outputs[1], outputs[0]);
  EXPECT_EQ(saved[1], saved[0]);
  // Comparing the two files would not notice a comma written in both, so one value is also checked
  // as text.
  EXPECT_NE(saved[0].find("LearnRate 0.1\n"), std::string::npos) << saved[0];
}

TEST_F(KorvanRunTest, SaveBestNamesTheTrainingSetSoThatTheFileLoadsFromWhereItIs) {
  // The configuration and its training set in mDir; the file goes below it.
  std::filesystem::create_directories(mDir / "nets");
  const std::filesystem::path file = mDir / "nets" / "best.net";
  const ProcessResult result =
      RunTool("--generations 5 --config " + ExampleWith("Mu 10", "Mu 10") + " --save-best " +
              ShellQuoted(file.string()));
  ASSERT_EQ(result.iStatus, 0);
  // The set lies one folder above the file, so its name is written relative to the file's folder
  // and not as the configuration has it.
  EXPECT_NE(ReadFile(file).find("TestFile ../xor.ts\n"), std::string::npos) << ReadFile(file);

  Network network;
  Chromosome chromosome;
  Parameter param;
  std::string error;
  // The test does not change its working directory here, so the set has to be found from the place
  // of the network file.
  ASSERT_TRUE(ReadNetworkFile(file.c_str(), network, chromosome, param, error)) << error;
  EXPECT_EQ(network.NumWeights(), 12);
  EXPECT_EQ(network.GetNumSamples(), 4);
  EXPECT_EQ(chromosome.GetLength(), 24);
}

TEST_F(KorvanRunTest, SaveBestRefusesATrainingSetNameTheFileCannotHold) {
  // Neither the set's absolute path nor the way up to it from the file's
  // folder fits the network file's 31 characters.
  const std::filesystem::path sets = mDir / "a_folder_of_training_sets_with_a_long_name";
  const std::filesystem::path nets = mDir / "a_folder_of_networks";
  std::filesystem::create_directories(sets);
  std::filesystem::create_directories(nets);
  std::filesystem::copy_file(mExamples / "xor.ts", sets / "xor.ts");
  std::filesystem::copy_file(ChangedExample("Mu 10", "Mu 10"), sets / "default.cfg");
  const std::filesystem::path file = nets / "best.net";
  const ProcessResult result =
      RunTool("--generations 1 --config " + ShellQuoted((sets / "default.cfg").string()) + " --save-best " +
              ShellQuoted(file.string()));
  EXPECT_EQ(result.iStatus, 1);
  EXPECT_NE(ReadFile(ErrorFile()).find("longer than the 31 characters"), std::string::npos) << ReadFile(ErrorFile());
  // A refused save must leave no file behind that looks like a network.
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(KorvanRunTest, OptionsWithAnEqualsSignReadAsTwoWords) {
  const ProcessResult spaced = RunTool("--generations 4 --seed 17 --threads 2 --config " + Example());
  const std::string config = (mExamples / "default.cfg").string();
  // The quotes go around the whole word, option and path together, because the path may hold
  // blanks.
  const ProcessResult joined = RunTool("--generations=4 --seed=17 --threads=2 " + ShellQuoted("--config=" + config));
  ASSERT_EQ(spaced.iStatus, 0);
  EXPECT_EQ(joined.iStatus, 0);
  EXPECT_EQ(joined.out, spaced.out);
  // A value after the equals sign is checked like one in a word of its own.
  EXPECT_EQ(RunTool("--generations=x --config " + Example()).iStatus, 2);
  EXPECT_EQ(RunTool("--comma=yes --generations 2 --config " + Example()).iStatus, 2) << "--comma takes no value";
}

TEST_F(KorvanRunTest, SeedOptionRunsAsIfTheFileSaidIt) {
  const ProcessResult plain = RunTool("--generations 20 --config " + Example());
  ASSERT_EQ(plain.iStatus, 0);
  // Seeds s and -s start the same sequence; the extremes are accepted.
  for (const std::string seed : {"99", "-99", "2147483647", "-2147483648"}) {
    SCOPED_TRACE(seed);
    const ProcessResult option = RunTool("--generations 20 --seed " + seed + " --config " + Example());
    // The same seed is written into the file instead, so both ways have to lead to one sequence.
    const ProcessResult edited = RunTool("--generations 20 --config " + ExampleWith("Seed 4711", "Seed " + seed));
    ASSERT_EQ(option.iStatus, 0);
    EXPECT_EQ(option.out, edited.out);
    // Without this the test would also pass if the seed were ignored in both places.
    EXPECT_NE(option.out, plain.out);
  }
  // A configuration that leaves the generator on the clock.
  const std::string unseeded = ExampleWith("Seed 4711", "Seed 0");
  // 4711 is the example's own seed, so the option has to win over the 0 in the file and give
  // exactly the plain run.
  EXPECT_EQ(RunTool("--generations 20 --seed 4711 --config " + unseeded).out, plain.out);
}

TEST_F(KorvanRunTest, EveryThreadCountPrintsTheSameCsv) {
  const std::string angles = (mExamples.parent_path() / "tests" / "tools" / "replay" / "angles.cfg").string();
  // Copied beside xor.ts, as the path of a configuration decides where its training set is looked
  // up.
  std::filesystem::copy_file(angles, mDir / "angles.cfg");
  struct Case {
    const char* pName;
    std::string arguments;
  };
  const std::vector<Case> cases = {
      {"example", "--config " + Example()},
      {"comma", "--comma --config " + Example()},
      {"angles", "--config " + InDir("angles.cfg")},
      {"angles, comma", "--comma --config " + InDir("angles.cfg")},
      {"mu 1", "--config " + ExampleWith("Mu 10", "Mu 1")},
      {"mu 1, comma", "--comma --config " + ExampleWith("Mu 10", "Mu 1")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pName);
    // This run has no --threads at all, so the counts are compared with the default as well as
    // with one another.
    const ProcessResult plain = RunTool("--generations 80 " + c.arguments);
    ASSERT_EQ(plain.iStatus, 0);
    ASSERT_EQ(Lines(plain.out).size(), 81u);
    for (const char* pThreads : {"1", "2", "7"}) {
      SCOPED_TRACE(std::string("threads ") + pThreads);
      const ProcessResult threaded = RunTool("--generations 80 --threads " + std::string(pThreads) + " " + c.arguments);
      ASSERT_EQ(threaded.iStatus, 0);
      // The text must be identical, not merely close: how the work is split between threads may
      // change neither the random numbers drawn nor the order in which results are combined.
      EXPECT_EQ(threaded.out, plain.out);
    }
  }
}

// korvan-run with these arguments, started directly (no shell between,
// which may ignore a signal for it) with every signal's default action and
// standard output and error into files; sent the signal once it runs; its
// exit status.
int RunUntilSignalled(const std::vector<std::string>& arguments, const std::filesystem::path& out,
                      const std::filesystem::path& err, int iSignal) {
  // The arguments go to the program as they are, so paths must not be quoted for a shell here.
  const pid_t pid = StartKorvanRun(arguments, out, err);
  if (pid < 0) return -1;
  // The run would take years; the signal comes once it has printed a
  // generation (or after ten seconds, when something is wrong).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Two line ends mean the header and the first generation. The file is opened anew in each round
  // to see what has been added, and one that cannot be opened yet counts as 0 lines, so the wait
  // goes on.
  while (std::count(std::istreambuf_iterator<char>(std::ifstream(out).rdbuf()), {}, '\n') < 2 &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  kill(pid, iSignal);
  int iWait = 0;
  // Collects the ended child, so that none is left as a zombie and its output files are complete
  // when the caller reads them.
  if (waitpid(pid, &iWait, 0) != pid) return -1;
  // An exit status is at most 255, so adding 1000 keeps the two ways of ending apart: a run that
  // handles SIGTERM (15) and exits gives 143, one killed by it gives 1015.
  return WIFEXITED(iWait) ? WEXITSTATUS(iWait) : 1000 + WTERMSIG(iWait);
}

// A stop signal ends the run after a whole generation, with exit status 128
// + the signal: the CSV ends with a whole line, the best network is that of
// an unbroken run of the generations printed, and the checkpoint goes on as
// the unbroken run does.
TEST_F(KorvanRunTest, AStopSignalEndsAfterAWholeGenerationWithItsOutputs) {
  const std::string config = ChangedExample("Mu 10", "Mu 10").string();  // beside the training set
  // The expected status is 128 plus the signal's number: 128 + 2 for SIGINT, 128 + 15 for SIGTERM
  // and 128 + 1 for SIGHUP.
  const struct {
    const char* pName;
    int iSignal;
    int iStatus;
  } cases[] = {{"SIGINT", SIGINT, 130}, {"SIGTERM", SIGTERM, 143}, {"SIGHUP", SIGHUP, 129}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pName);
    const int iStatus = RunUntilSignalled({"--generations", "1000000000", "--config", config, "--save-best",
                                           (mDir / "stopped.net").string(), "--save-run",
                                           (mDir / "stopped.run").string()},
                                          mDir / "stopped.csv", mDir / "stopped.err", c.iSignal);
    EXPECT_EQ(iStatus, c.iStatus) << ReadFile(mDir / "stopped.err");
    const std::string csv = ReadFile(mDir / "stopped.csv");
    ASSERT_FALSE(csv.empty());
    EXPECT_EQ(csv.back(), '\n') << "the CSV ends in a cut line";
    const std::vector<std::string> lines = Lines(csv);
    // How far the run came depends on the machine, so the count is taken from the CSV, less its
    // header, and the runs to compare with are made afterwards.
    const long lGenerations = static_cast<long>(lines.size()) - 1;
    ASSERT_GT(lGenerations, 0);

    const std::string quoted = ShellQuoted(config);
    const ProcessResult unbroken =
        RunTool("--generations " + std::to_string(lGenerations + 20) + " --config " + quoted);
    const ProcessResult shorter = RunTool("--generations " + std::to_string(lGenerations) + " --config " + quoted +
                                          " --save-best " + InDir("unbroken.net"));
    ASSERT_EQ(unbroken.iStatus, 0);
    ASSERT_EQ(shorter.iStatus, 0);
    // The stopped run must have printed exactly what a run asked for that many generations prints.
    EXPECT_EQ(shorter.out, csv);
    EXPECT_EQ(ReadFile(mDir / "stopped.net"), ReadFile(mDir / "unbroken.net"));
    const ProcessResult resumed = RunTool("--resume " + InDir("stopped.run") + " --generations 20");
    ASSERT_EQ(resumed.iStatus, 0) << ReadFile(ErrorFile());
    const std::vector<std::string> unbrokenLines = Lines(unbroken.out);
    const std::vector<std::string> resumedLines = Lines(resumed.out);
    ASSERT_EQ(resumedLines.size(), 21u);
    // If the run stopped after 5 generations, the unbroken one has 25, and its last 20 lines are
    // generations 6 to 25. The resumed run has to print these after its own header, numbered on
    // from the checkpoint.
    EXPECT_EQ(std::vector<std::string>(resumedLines.begin() + 1, resumedLines.end()),
              std::vector<std::string>(unbrokenLines.end() - 20, unbrokenLines.end()));
  }
}

TEST_F(KorvanRunTest, ResumedCheckpointPrintsTheRestOfTheUninterruptedRun) {
  std::filesystem::copy_file(mExamples.parent_path() / "tests" / "tools" / "replay" / "angles.cfg",
                             mDir / "angles.cfg");
  struct Case {
    const char* pName;
    std::string arguments;
  };
  // The configurations lie beside the training set, where the saved
  // networks can name it.
  const std::string example = ExampleWith("Mu 10", "Mu 10");
  const std::vector<Case> cases = {
      {"plus", "--config " + example},
      {"comma", "--comma --config " + example},
      {"angles", "--config " + InDir("angles.cfg")},
      {"angles, comma", "--comma --config " + InDir("angles.cfg")},
      {"mu 1", "--config " + ExampleWith("Mu 10", "Mu 1")},
  };
  const std::string first = InDir("first.run");
  const std::string second = InDir("second.run");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pName);
    const ProcessResult whole =
        RunTool("--generations 200 --save-best " + InDir("whole.net") + " " + c.arguments);
    ASSERT_EQ(whole.iStatus, 0);
    const std::vector<std::string> wholeLines = Lines(whole.out);
    ASSERT_EQ(wholeLines.size(), 201u);

    ASSERT_EQ(RunTool("--generations 100 --save-run " + first + " " + c.arguments).iStatus, 0);
    // No configuration or --comma is given: the checkpoint has to carry the strategy, the
    // parameters and the training set.
    const ProcessResult resumed = RunTool("--resume " + first + " --generations 100");
    ASSERT_EQ(resumed.iStatus, 0) << ReadFile(ErrorFile());
    const std::vector<std::string> resumedLines = Lines(resumed.out);
    ASSERT_EQ(resumedLines.size(), 101u);
    EXPECT_EQ(resumedLines[0], wholeLines[0]);
    // Index 0 is the header, so the lines from 101 on are generations 101 to 200, the part after
    // the checkpoint.
    EXPECT_EQ(std::vector<std::string>(resumedLines.begin() + 1, resumedLines.end()),
              std::vector<std::string>(wholeLines.begin() + 101, wholeLines.end()));

    // A resumed run saves again; threads may change between the legs; the
    // best parent at the end is the uninterrupted run's.
    ASSERT_EQ(RunTool("--resume " + first + " --generations 60 --threads 3 --save-run " + second).iStatus, 0);
    // The legs add up to the whole run: 100 generations in the first checkpoint, 60 more in the
    // second and 40 here make 200. The first checkpoint is resumed twice, so resuming must not
    // change it.
    const ProcessResult last =
        RunTool("--resume " + second + " --generations 40 --save-best " + InDir("resumed.net"));
    ASSERT_EQ(last.iStatus, 0);
    const std::vector<std::string> lastLines = Lines(last.out);
    ASSERT_EQ(lastLines.size(), 41u);
    EXPECT_EQ(lastLines.back(), wholeLines.back());
    // The files are compared byte for byte, so the weights and step sizes must agree in every
    // digit, not just in the rounded CSV.
    EXPECT_EQ(ReadFile(mDir / "resumed.net"), ReadFile(mDir / "whole.net"));
  }
}

TEST_F(KorvanRunTest, DamagedCheckpointsAreRefused) {
  const std::string good = (mDir / "good.run").string();
  ASSERT_EQ(RunTool("--generations 5 --save-run " + ShellQuoted(good) + " --config " + Example()).iStatus, 0);
  const std::string text = ReadFile(good);
  // The last occurrence is taken because the checksum line ends the file; what stands before it is
  // the body that the checksum covers.
  const std::size_t lChecksum = text.rfind("checksum ");
  ASSERT_NE(lChecksum, std::string::npos);
  const std::string body = text.substr(0, lChecksum);
  // A change with the checksum made to fit, so that the values themselves
  // are checked.
  auto Resealed = [&](const std::string& from, const std::string& to) {
    std::string changed = body;
    const std::size_t lAt = changed.find(from);
    EXPECT_NE(lAt, std::string::npos) << from;
    // The failed expectation above does not leave the lambda, so this check keeps replace from
    // throwing on npos.
    if (lAt != std::string::npos) changed.replace(lAt, from.size(), to);
    return changed + ChecksumLine(changed);
  };
  // The body ends with a line end. Searching from the character before it finds the end of the
  // line above, and one further is the start of the last line, which holds genes of the last
  // parent.
  const std::size_t lGene = body.rfind('\n', body.size() - 2) + 1;
  std::string flipped = text;
  // Whatever character stands there, it becomes a different one. The old checksum is kept, so this
  // case must fail on the checksum and not on the value.
  flipped[lGene + 3] = flipped[lGene + 3] == '1' ? '2' : '1';

  struct Case {
    const char* pName;
    std::string content;
    const char* pReason;
  };
  // The reasons show which check refuses a file. A bare cut or a flipped digit fails on the
  // outside, while the resealed cases pass the checksum and must be caught by what they say. With
  // "parents 11" only ten follow, so something else stands where the eleventh should. Turning the
  // target of sample 0 1 from 1 to 0 makes the stored worths disagree with the set. "Mu 9 " has a
  // blank at its end to keep the text's length.
  const std::vector<Case> cases = {
      {"empty file", "", "not a korvan-run checkpoint"},
      {"a configuration instead", ReadFile(mExamples / "default.cfg"), "not a korvan-run checkpoint"},
      {"another version", Resealed("checkpoint 2", "checkpoint 3"), "another version"},
      {"cut in half", text.substr(0, text.size() / 2), "cut short"},
      {"last byte missing", text.substr(0, text.size() - 1), "cut short"},
      {"checksum line missing", body, "cut short"},
      {"one gene digit changed", flipped, "damaged"},
      {"parent count beyond the genes", Resealed("parents 10", "parents 11"), "expected a parent"},
      {"fewer genes per parent", Resealed("genes 24", "genes 23"), "expected 23 values"},
      {"generator state out of range", Resealed("generator ", "generator 9"), "714024"},
      {"gene not finite", Resealed("\nparent ", "\nparent inf"), "not a finite real"},
      {"worth of another training set", Resealed("0 1 1\n1 0 1", "0 1 0\n1 0 1"), "worth does not match"},
      {"parents of another strategy", Resealed("Mu 10", "Mu 9 "), "do not fit"},
      {"training set outside its folder", Resealed("training-set-name xor.ts", "training-set-name ../xor.ts"),
       "not a file name inside a folder"},
      {"text after the last parent", body + "more\n" + ChecksumLine(body + "more\n"), "unexpected text"},
  };
  const std::filesystem::path bad = mDir / "bad.run";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pName);
    std::ofstream(bad, std::ios::binary) << c.content;
    const ProcessResult result = RunTool("--resume " + ShellQuoted(bad.string()) + " --generations 3");
    EXPECT_EQ(result.iStatus, 1);
    // The whole file has to be checked before anything is printed, since even the header would
    // count as output here.
    EXPECT_EQ(result.out, "");
    const std::string error = ReadFile(ErrorFile());
    EXPECT_NE(error.find("is refused: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.pReason), std::string::npos) << error;
  }
  // The good file still resumes.
  EXPECT_EQ(RunTool("--resume " + ShellQuoted(good) + " --generations 3").iStatus, 0);
}

// --help and --version answer on standard output with status 0 and run
// nothing, wherever they stand on the line.
TEST_F(KorvanRunTest, HelpAndVersionAnswerOnStandardOutput) {
  const std::regex version(R"(korvan-run [0-9]+\.[0-9]+(\.[0-9]+)?\n)");
  // The last case has --fast, an unknown option that is otherwise refused with status 2, and the
  // third asks for generations without a configuration. Help and version must win over both.
  const struct {
    const char* pArguments;
    bool bHelp;
  } cases[] = {{"--help", true}, {"-h", true}, {"--generations 5 --help", true}, {"--version", false},
               {"--fast --version", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pArguments);
    const ProcessResult result = RunTool(c.pArguments);
    EXPECT_EQ(result.iStatus, 0);
    if (c.bHelp) {
      // At position 0 rfind matches only at the start, so nothing may be printed before the usage
      // line.
      EXPECT_EQ(result.out.rfind("usage: korvan-run --generations N", 0), 0u) << result.out;
      EXPECT_NE(result.out.find("  --version         print the version\n"), std::string::npos);
    } else {
      EXPECT_TRUE(std::regex_match(result.out, version)) << result.out;
    }
    EXPECT_EQ(ReadFile(ErrorFile()), "");
  }
}

TEST_F(KorvanRunTest, RefusesWhatCannotRunWithoutPrintingCsv) {
  struct Case {
    const char* pName;
    std::string arguments;
    int iStatus;
  };
  // Status 1 means that a file cannot be used, status 2 that the command line itself is wrong. The
  // cases with x.run name a checkpoint that is never written: a missing one gives 1, so their 2
  // shows that the options are refused before the file matters. Seed 2147483648 is one above the
  // largest accepted, and 5 children cannot replace 10 parents under comma selection.
  const std::vector<Case> cases = {
      {"missing configuration", "--generations 5 --config " + InDir("none.cfg"), 1},
      {"parameter section without header", "--generations 5 --config " + ExampleWith("#Parameters#", "Parameters"), 1},
      {"mu 0", "--generations 5 --config " + ExampleWith("Mu 10", "Mu 0"), 1},
      {"training set missing", "--generations 5 --config " + ExampleWith("xor.ts", "none.ts"), 1},
      {"comma with fewer children than parents",
       "--generations 5 --comma --config " + ExampleWith("Lambda 70", "Lambda 5"), 1},
      {"no generation count", "--config " + Example(), 2},
      {"negative generation count", "--generations -3 --config " + Example(), 2},
      {"unknown option", "--generations 3 --fast --config " + Example(), 2},
      {"seed 0 (the clock)", "--generations 3 --seed 0 --config " + Example(), 2},
      {"seed beyond 32 bits", "--generations 3 --seed 2147483648 --config " + Example(), 2},
      {"seed not a number", "--generations 3 --seed 12x --config " + Example(), 2},
      {"seed without value", "--generations 3 --config " + Example() + " --seed", 2},
      {"negative thread count", "--generations 3 --threads -1 --config " + Example(), 2},
      {"thread count too large", "--generations 3 --threads 5000 --config " + Example(), 2},
      {"thread count not a number", "--generations 3 --threads two --config " + Example(), 2},
      {"missing checkpoint", "--generations 3 --resume " + InDir("none.run"), 1},
      {"checkpoint and configuration", "--generations 3 --resume x.run --config " + Example(), 2},
      {"checkpoint and seed", "--generations 3 --resume x.run --seed 5", 2},
      {"checkpoint and comma", "--generations 3 --resume x.run --comma", 2},
      {"unwritable checkpoint", "--generations 3 --save-run " + ShellQuoted((mDir / "none" / "x.run").string()), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pName);
    const ProcessResult result = RunTool(c.arguments);
    EXPECT_EQ(result.iStatus, c.iStatus);
    EXPECT_EQ(result.out, "");
  }
  // Plus selection needs no more children than parents.
  EXPECT_EQ(RunTool("--generations 2 --config " + ExampleWith("Lambda 70", "Lambda 5")).iStatus, 0);
}

}  // namespace

// A reader's message that sends the user to the documentation is followed by
// the name of the formats document; other refusals are not.
TEST_F(KorvanRunTest, AConfigurationRefusedForItsFormatNamesTheFormatsDocument) {
  // The first case spoils the format itself, the second leaves the format right but names a set
  // that does not exist, where the formats document would not help.
  const struct {
    const char* pName;
    const char* pFrom;
    const char* pTo;
    bool bNamesTheDocument;
  } kCases[] = {
      {"a wrong ES header", "#ES#", "#XS#", true},
      {"a missing training set", "TestFile xor.ts", "TestFile none.ts", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.pName);
    const ProcessResult result = RunTool("--generations 1 --config " + ExampleWith(c.pFrom, c.pTo));
    EXPECT_EQ(result.iStatus, 1);
    const std::string error = ReadFile(ErrorFile());
    EXPECT_NE(error.find("cannot be used"), std::string::npos) << error;
    // Comparing the search result with the flag tests both directions: the sentence must appear in
    // the first case and must be absent in the second.
    EXPECT_EQ(error.find("korvan-run: The file formats are described in docs/formats.md.") != std::string::npos,
              c.bNamesTheDocument)
        << error;
  }
}
