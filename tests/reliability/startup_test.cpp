// Start-up on bad configurations and training sets: what EvolutionRun
// reports, what korvan-run exits with, and that the sections read before the
// bad one keep the example's values.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bad_input.h"
#include "evolution_run.h"

using namespace bad_input;

namespace {

// The example's four sections, in reading order.
enum Section { ES_SECTION, WORKSPACE_SECTION, PARAMETER_SECTION, NETWORK_SECTION, ALL_SECTIONS };

// Checks that the first iSections sections hold the example's values.
void ExpectExampleSections(const EvolutionRun& rRun, int iSections) {
  // The enum values double as counts: a section's value is the number of sections read before it.
  // Passing PARAMETER_SECTION (2) checks the ES and workspace blocks and skips the other two,
  // ES_SECTION (0) checks nothing, and ALL_SECTIONS (4) passes all four tests. Reordering the enum
  // would therefore change which blocks run.
  if (iSections > ES_SECTION) {
    EXPECT_EQ(rRun.mParams.maxevals, 1000000);
    EXPECT_EQ(rRun.mParams.experiments, 1);
    EXPECT_EQ(rRun.mParams.printfreq, 10);
    // Compared without a tolerance, so the value read from the text has to equal the literal
    // exactly.
    EXPECT_EQ(rRun.mParams.cutoff, 0.001);
  }
  if (iSections > WORKSPACE_SECTION) {
    EXPECT_EQ(rRun.mES.mu, 10);
    EXPECT_EQ(rRun.mES.lambda, 70);
    EXPECT_EQ(rRun.mES.nvars, 12);
    EXPECT_EQ(rRun.mES.nsigma, 12);
    EXPECT_EQ(rRun.mES.lbsigma, 0.001);
    EXPECT_EQ(rRun.mES.ubsigma, 2.5);
    EXPECT_EQ(rRun.mES.rcxtype, 0);
    EXPECT_EQ(rRun.mES.rcstype, 3);
  }
  if (iSections > PARAMETER_SECTION) {
    // The ASSERT forms guard the reads of parameter 0 below. They leave only this helper, not the
    // calling test, and they compile only because the helper returns void.
    ASSERT_NE(rRun.mPInfo.pinfo, nullptr);
    ASSERT_GE(rRun.mPInfo.GetNParams(), 1);
    EXPECT_EQ(rRun.mPInfo.GetNBits(0), 16);
    EXPECT_EQ(rRun.mPInfo.GetLower(0), -1.0);
    EXPECT_EQ(rRun.mPInfo.GetUpper(0), 1.0);
    EXPECT_EQ(rRun.mPInfo.GetEvalFunc(), 0);
  }
  // The network's values are read from the global TestNet, not from rRun, so this block sees
  // whatever the last start-up in this process left there. The fixture resets TestNet for that
  // reason.
  if (iSections > NETWORK_SECTION) {
    EXPECT_EQ(TestNet.lsize, (std::vector<int>{2, 4, 1}));
    EXPECT_EQ(TestNet.learnrate, 0.1);
    EXPECT_EQ(TestNet.momentum, 0.5);
    EXPECT_EQ(TestNet.mpTrainingFile, "xor.ts");
    EXPECT_EQ(TestNet.mpProblemName, "Exclusive Or");
    // Guards the two reads of sample 1 below, which is the second sample line of xor.ts, "0 1 1":
    // its second input is 1 and its only output is 1.
    ASSERT_EQ(TestNet.GetNumSamples(), 4);
    EXPECT_EQ(TestNet.GetSampleInputs(1)[1], 1.0);
    EXPECT_EQ(TestNet.GetSampleOutputs(1)[0], 1.0);
  }
}

// One row of the table: what to write to disk, and what start-up should then report. Both
// parameterized tests read the same row, one through EvolutionRun and one through the korvan-run
// process.
struct StartUpCase {
  const char* pName;
  // Absent and empty are different cases: std::nullopt writes nothing, while "" writes a file of
  // zero bytes.
  std::optional<std::string> config;                       // no file at all when absent
  // Pairs of name and contents. A name ending in a slash, with empty contents, stands for a
  // folder, as in "sub/".
  std::vector<std::pair<std::string, std::string>> files;  // beside the configuration
  // The tests branch on emptiness instead of just searching for the text, because an empty string
  // is found in every string and would match any diagnostics.
  std::string message;                                     // part of the diagnostics; empty for a start-up that works
  // This follows the edits in the row as well as the place of the error. PopulationsBeyondMemory
  // changes Mu and Lambda, so only the ES section can still match the example, although the sizes
  // clash only once the network is known.
  int iSectionsKept;                                       // the sections before this one keep the example's values
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StartUpCase. Without it a failing case would be printed as a dump of the object's bytes.
void PrintTo(const StartUpCase& c, std::ostream* pOut) { *pOut << c.pName; }

std::string Example() { return ExampleText("default.cfg"); }
// Callers put the keyword or heading into the searched text, such as "Mu 10" or "#Parameters#\n1",
// so that a bare number elsewhere in the configuration is not the one meant.
std::string ExampleWith(const std::string& from, const std::string& to) { return Replaced(Example(), from, to); }
std::string XorWith(const std::string& from, const std::string& to) {
  return Replaced(ExampleText("xor.ts"), from, to);
}
// The explicit length keeps NUL characters that a plain conversion from const char* would stop at.
// It must count the NUL but not the literal's terminator: "TestFile xor\0.ts" is 16 bytes.
std::string Bytes(const char* pText, std::size_t lLength) { return std::string(pText, lLength); }

// Every case's xor.ts is the example's unless the case names its own.
std::vector<StartUpCase> StartUpCases() {
  // The three lines after the problem name are the counts of samples, inputs and outputs. Raising
  // only the first from 4 to 5 leaves four sample lines, one too few.
  const std::string xorOf5 = XorWith("4\n2\n1", "5\n2\n1");
  // Expected sizes follow from the layers 2, n, 1, which have 2n + n weights. With n = 10000 that
  // is 30000 weights and 60000 genes with step sizes. With n = 100 and angles it is 300 + 300 +
  // 300 * 299 / 2 = 45450. HugeVars adds 32767 variables to the 12 sigmas, giving 32779. In
  // NulInAWorkspaceValue the literal is split after \0 because "\00" would be read as one octal
  // escape and lose the digit.
  return {
      {"MissingFile", std::nullopt, {}, "Cannot open the configuration file", ES_SECTION},
      {"EmptyFile", "", {}, "Error in configuration file -- see documentation for correct format", ES_SECTION},
      {"ConfigurationIsAFolder",
       std::nullopt,
       {{"default.cfg/", ""}},
       "Cannot open the configuration file",
       ES_SECTION},
      {"NonNumericMaxEvals",
       ExampleWith("MaxEvals 1000000", "MaxEvals lots"),
       {},
       "ES section: \"lots\" is not a number",
       ES_SECTION},
      {"NonNumericMu",
       ExampleWith("Mu 10", "Mu ten"),
       {},
       "Workspace section: \"ten\" is not a number",
       WORKSPACE_SECTION},
      {"NonNumericParameterCount",
       ExampleWith("#Parameters#\n1", "#Parameters#\none"),
       {},
       "Parameter section: \"one\" is not a number",
       PARAMETER_SECTION},
      {"NonNumericHiddenLayerCount",
       ExampleWith("#Network#\n1", "#Network#\nx"),
       {},
       "Error in NN Config file--bad number of hidden layers: x",
       NETWORK_SECTION},
      {"NonNumericLayerSize",
       ExampleWith("Hidden Sigmoid 4", "Hidden Sigmoid four"),
       {},
       "Error in NN Config file--bad size of layer 1: four",
       NETWORK_SECTION},
      {"NegativeMu",
       ExampleWith("Mu 10", "Mu -3"),
       {},
       "Workspace section: Mu -3 is out of range (1 to 32767)",
       WORKSPACE_SECTION},
      {"NegativeVars",
       ExampleWith("Vars 12", "Vars -12"),
       {},
       "Workspace section: Vars -12 is out of range (0 to 32767)",
       WORKSPACE_SECTION},
      {"NegativeSigmas",
       ExampleWith("Sigmas 12", "Sigmas -1"),
       {},
       "There must be at least 1 sigma",
       WORKSPACE_SECTION},
      {"NegativeParameterCount",
       ExampleWith("#Parameters#\n1", "#Parameters#\n-1"),
       {},
       "Parameter section: parameter count -1 is out of range (0 to 32767)",
       PARAMETER_SECTION},
      {"ZeroParameters",
       ExampleWith("#Parameters#\n1\nBinary\nFunction 0\n16 -1 1\n", "#Parameters#\n0\nBinary\nFunction 0\n"),
       {},
       "The parameter section declares no parameters",
       PARAMETER_SECTION},
      {"NegativeHiddenLayerCount",
       ExampleWith("#Network#\n1", "#Network#\n-1"),
       {},
       "Error in NN Config file--bad number of hidden layers: -1",
       NETWORK_SECTION},
      {"NegativeLayerSize",
       ExampleWith("Input Linear 2", "Input Linear -2"),
       {},
       "Error in NN Config file--bad size of layer 0: -2",
       NETWORK_SECTION},
      {"HugeMaxEvals",
       ExampleWith("MaxEvals 1000000", "MaxEvals 99999999999999999999"),
       {},
       "ES section: MaxEvals 99999999999999999999 is out of range (-2147483648 to 2147483647)",
       ES_SECTION},
      {"HugeLambda",
       ExampleWith("Lambda 70", "Lambda 40000"),
       {},
       "Workspace section: Lambda 40000 is out of range (1 to 32767)",
       WORKSPACE_SECTION},
      {"HugeVars",
       ExampleWith("Vars 12", "Vars 32767"),
       {},
       "Workspace section: a chromosome of 32779 genes is too long (at most 32767)",
       WORKSPACE_SECTION},
      {"HugeParameterCount",
       ExampleWith("#Parameters#\n1", "#Parameters#\n32767"),
       {},
       "Parameter section: input ends before the section is complete",
       PARAMETER_SECTION},
      {"HugeHiddenLayerCount",
       ExampleWith("#Network#\n1", "#Network#\n99999"),
       {},
       "Error in NN Config file--bad number of hidden layers: 99999",
       NETWORK_SECTION},
      {"HugeLayerSize",
       ExampleWith("Hidden Sigmoid 4", "Hidden Sigmoid 40000"),
       {},
       "Error in NN Config file--bad size of layer 1: 40000",
       NETWORK_SECTION},
      {"MoreWeightsThanTheStrategyHolds",
       ExampleWith("Hidden Sigmoid 4", "Hidden Sigmoid 10000"),
       {},
       "The network has 30000 weights; with a step size for each, a chromosome would need 60000 genes, at most "
       "32767 fit",
       NETWORK_SECTION},
      {"MoreWeightsThanTheStrategyHoldsWithAngles",
       Replaced(ExampleWith("Sigmas 12", "Sigmas 12\nAngles"), "Hidden Sigmoid 4", "Hidden Sigmoid 100"),
       {},
       "The network has 300 weights; with a step size and the rotation angles for each, a chromosome would need "
       "45450 genes, at most 32767 fit",
       NETWORK_SECTION},
      {"PopulationsBeyondMemory",
       Replaced(ExampleWith("Mu 10\nLambda 70", "Mu 32767\nLambda 32767"), "Hidden Sigmoid 4", "Hidden Sigmoid 5000"),
       {},
       "Mu 32767 and Lambda 32767 with chromosomes of 30000 genes would not fit into memory",
       WORKSPACE_SECTION},
      {"OverlongNumberWord",
       ExampleWith("Mu 10", "Mu " + std::string(100000, '9')),
       {},
       "Workspace section: Mu " + std::string(40, '9') + "... is out of range",
       WORKSPACE_SECTION},
      {"OverlongTrainingFileName",
       ExampleWith("TestFile xor.ts", "TestFile " + std::string(40, 'f')),
       {},
       "Error in NN Config file--training file name longer than 31 characters",
       NETWORK_SECTION},
      {"OverlongCommentLineInTheESSection",
       ExampleWith("Cutoff 0.001\n", "Cutoff 0.001\n" + std::string(100000, 'x') + "\n"),
       {},
       "",
       ALL_SECTIONS},
      {"NulInAWorkspaceValue",
       ExampleWith("Mu 10", Bytes("Mu 1\0"
                                  "0",
                                  6)),
       {},
       "Workspace section: \"1?0\" is not a number",
       WORKSPACE_SECTION},
      {"NulInTheTrainingFileName",
       ExampleWith("TestFile xor.ts", Bytes("TestFile xor\0.ts", 16)),
       {},
       "Training set xor: the file cannot be opened",
       NETWORK_SECTION},
      {"Utf8ByteOrderMark", "\xEF\xBB\xBF" + Example(), {}, "", ALL_SECTIONS},
      {"CrLfLineEnds", WithCrLf(Example()), {{"xor.ts", WithCrLf(ExampleText("xor.ts"))}}, "", ALL_SECTIONS},
      {"TrainingSetMissing",
       ExampleWith("TestFile xor.ts", "TestFile nosuch.ts"),
       {},
       "Training set nosuch.ts: the file cannot be opened\n"
       "The network section could not be read or its training set did not load",
       NETWORK_SECTION},
      {"TrainingSetIsAFolder",
       ExampleWith("TestFile xor.ts", "TestFile sub"),
       {{"sub/", ""}},
       "Training set sub: the file cannot be read",
       NETWORK_SECTION},
      {"TrainingSetEmpty",
       Example(),
       {{"xor.ts", ""}},
       "Training set xor.ts: the file ends before line 1, the problem name",
       NETWORK_SECTION},
      {"TrainingSetDeclaresMoreSamplesThanItHolds",
       Example(),
       {{"xor.ts", xorOf5}},
       "Training set xor.ts: the file holds 4 sample lines, but 5 are declared",
       NETWORK_SECTION},
      {"TrainingSetHoldsMoreSamplesThanDeclared",
       Example(),
       {{"xor.ts", XorWith("4\n2\n1", "3\n2\n1")}},
       "Training set xor.ts: line 8 is a sample line beyond the 3 declared",
       NETWORK_SECTION},
      {"TrainingSetEndsInAnEmptyLine",
       Example(),
       {{"xor.ts", ExampleText("xor.ts") + "\n"}},
       "Training set xor.ts: line 9 is a sample line beyond the 4 declared",
       NETWORK_SECTION},
      {"TrainingSetWithoutSamples",
       Example(),
       {{"xor.ts", "Exclusive Or\n0\n2\n1\n"}},
       "The training set xor.ts holds no samples",
       NETWORK_SECTION},
      {"TrainingSetNonNumericCount",
       Example(),
       {{"xor.ts", XorWith("\n4\n", "\nfour\n")}},
       "Training set xor.ts: line 2 must hold the number of samples, a whole number from 0 to 32767",
       NETWORK_SECTION},
      {"TrainingSetNegativeInputs",
       Example(),
       {{"xor.ts", XorWith("4\n2\n", "4\n-2\n")}},
       "Training set xor.ts: line 3 must hold the number of inputs, a whole number from 1 to 32767",
       NETWORK_SECTION},
      {"TrainingSetHugeCounts",
       Example(),
       {{"xor.ts", XorWith("4\n2\n1", "32767\n32767\n32767")}},
       "Training set xor.ts: 32767 samples of 65534 values exceed the limit of 16777216 stored values",
       NETWORK_SECTION},
      {"TrainingSetOverlongLine",
       Example(),
       {{"xor.ts", XorWith("0 1 1", "0 1 1" + std::string(600, ' '))}},
       "Training set xor.ts: line 6 is longer than 510 characters",
       NETWORK_SECTION},
      {"TrainingSetInfiniteTarget",
       Example(),
       {{"xor.ts", XorWith("1 1 0", "1 1 -inf")}},
       "Training set xor.ts: line 8, value 3 is not a finite number: -inf",
       NETWORK_SECTION},
      {"TrainingSetDecimalComma",
       Example(),
       {{"xor.ts", XorWith("0 1 1", "0 1 0,5")}},
       "Training set xor.ts: line 6, value 3 is not a number: 0,5",
       NETWORK_SECTION},
      {"TrainingSetNulInASample",
       Example(),
       {{"xor.ts", XorWith("0 1 1", Bytes("0 1\0 1", 6))}},
       "Training set xor.ts: line 6 holds a NUL character",
       NETWORK_SECTION},
  };
}

// GoogleTest builds a new fixture for each pairing of test and row, so no two tests share a folder
// object or a configuration path.
class StartUpTable : public ::testing::TestWithParam<StartUpCase> {
 protected:
  void SetUp() override {
    // TestNet outlives each test. Without this reset, values loaded by an earlier row could make
    // the network checks pass for a start-up that never set them.
    TestNet = Network();
    // The example's training set goes first so that a row with its own xor.ts replaces it in the
    // loop below.
    mFolder.Write("xor.ts", ExampleText("xor.ts"));
    for (const auto& [name, bytes] : GetParam().files) mFolder.Write(name, bytes);
    // Without a configuration text only the path is formed. In ConfigurationIsAFolder the loop
    // above has already put a folder at that path; in MissingFile nothing is there.
    mConfig = GetParam().config ? mFolder.Write("default.cfg", *GetParam().config) : mFolder.PathOf("default.cfg");
  }

  ScratchFolder mFolder;
  // Handed to StartUp and to korvan-run alike, and expected word for word in the message
  // korvan-run prints.
  std::string mConfig;
};

// Runs start-up inside this process, which lets the test look at the return value, the stored
// diagnostics and the sections already read.
TEST_P(StartUpTable, ReportsTheFaultAndKeepsTheSectionsBeforeIt) {
  const StartUpCase& c = GetParam();
  EvolutionRun run;
  int iResult;
  std::string stderrText;
  {
    // The text has to be fetched while the capture object still exists, so the result and the text
    // are declared outside this block and outlive it.
    ErrorCapture errors;
    iResult = run.StartUp(mConfig.c_str());
    stderrText = errors.Text();
  }
  const std::string& diagnostics = run.ConfigDiagnostics();
  if (c.message.empty()) {
    EXPECT_EQ(iResult, 0) << diagnostics;
    // The layers 2, 4, 1 give 2 * 4 + 4 * 1 = 12 weights, and one step size for each makes 24
    // genes.
    EXPECT_EQ(run.mParent.pop[0]->GetLength(), 24) << "12 weights and their step sizes";
  } else {
    EXPECT_EQ(iResult, -1);
    // Only a part is searched for, so a row need not spell out the whole report;
    // OverlongNumberWord stops before the permitted range.
    EXPECT_NE(diagnostics.find(c.message), std::string::npos) << diagnostics;
  }
  // Checked for working start-ups too, so both records must agree even when nothing went wrong.
  EXPECT_EQ(diagnostics, stderrText) << "the diagnostics are what went to the error stream";
  // Matters for OverlongNumberWord, whose value has 100000 digits: the expected message shows 40
  // of them and then "...".
  EXPECT_LT(diagnostics.size(), 1000u) << "messages quote at most the start of a word";
  ExpectExampleSections(run, c.iSectionsKept);
}

// Covers the same rows from outside, through the exit status and the two output streams. The child
// process has its own TestNet, so the sections kept cannot be checked here.
TEST_P(StartUpTable, KorvanRunExitsWithTheMessage) {
  const StartUpCase& c = GetParam();
  const ProcessResult result =
      RunKorvanRun("--generations 2 --config " + ShellQuoted(mConfig), mFolder.PathOf("stderr.txt"));
  if (c.message.empty()) {
    EXPECT_EQ(result.iStatus, 0) << result.err;
    // Two generations are expected to give three lines, counted by their newline characters.
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 3) << result.out;
  } else {
    // The process exits with 1 where StartUp itself returns -1.
    EXPECT_EQ(result.iStatus, 1);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    // Expected in addition to the row's message, so the user learns which file was refused as well
    // as why.
    EXPECT_NE(result.err.find("korvan-run: " + mConfig + " cannot be used"), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "") << "nothing but the CSV goes to standard output";
  }
}

// Line ends and a byte order mark from another system's editor change
// nothing in the run: korvan-run prints the same CSV as for the example.
TEST(StartUpLineEnds, CrLfAndAByteOrderMarkRunLikeTheExample) {
  ScratchFolder folder;
  folder.Write("xor.ts", ExampleText("xor.ts"));
  const std::string plain = folder.Write("plain.cfg", Example());
  const ProcessResult expected =
      RunKorvanRun("--generations 5 --config " + ShellQuoted(plain), folder.PathOf("stderr.txt"));
  // An ASSERT, because a failed reference run would leave nothing meaningful to compare the
  // variants with.
  ASSERT_EQ(expected.iStatus, 0) << expected.err;
  // The folder is made before the files in it. It gives the CR LF configuration a training set
  // with the same line ends, under the same name xor.ts that the configuration asks for.
  folder.Write("crlf/", "");
  folder.Write("crlf/xor.ts", WithCrLf(ExampleText("xor.ts")));
  // The marked variant lies beside plain.cfg and shares its unchanged xor.ts, so the three bytes
  // in front of the configuration are the only difference.
  const std::string variants[] = {folder.Write("crlf/default.cfg", WithCrLf(Example())),
                                  folder.Write("marked.cfg", "\xEF\xBB\xBF" + Example())};
  for (const std::string& config : variants) {
    const ProcessResult result =
        RunKorvanRun("--generations 5 --config " + ShellQuoted(config), folder.PathOf("stderr.txt"));
    EXPECT_EQ(result.iStatus, 0) << result.err;
    // The whole output is compared as text, so even one differing digit fails. The path is printed
    // to tell which variant it was.
    EXPECT_EQ(result.out, expected.out) << config;
  }
}

// A device never ends its words; start-up refuses it instead of reading on.
TEST(StartUpDevice, DevZeroIsRefusedAtOnce) {
  // Needed only as a place for the child's stderr.txt; the configuration is the device itself.
  ScratchFolder folder;
  EvolutionRun run;
  {
    ErrorCapture errors;
    EXPECT_EQ(run.StartUp("/dev/zero"), -1);
  }
  // Compared in full, including the newline, so a second message after the refusal would fail the
  // test.
  EXPECT_EQ(run.ConfigDiagnostics(), "Cannot open the configuration file /dev/zero\n");
  const ProcessResult result = RunKorvanRun("--generations 1 --config /dev/zero", folder.PathOf("stderr.txt"));
  EXPECT_EQ(result.iStatus, 1);
  EXPECT_NE(result.err.find("korvan-run: /dev/zero cannot be used"), std::string::npos) << result.err;
}

// The generator turns each pName into the last part of the test name, as in
// BadInput/StartUpTable.KorvanRunExitsWithTheMessage/EmptyFile, instead of a bare index.
// GoogleTest therefore needs every pName to be unique and made of letters, digits and underscores.
// The table is built when the tests are registered, before any SetUp runs, so it cannot depend on
// the fixture.
INSTANTIATE_TEST_SUITE_P(BadInput, StartUpTable, ::testing::ValuesIn(StartUpCases()),
                         [](const auto& info) { return std::string(info.param.pName); });

}  // namespace
