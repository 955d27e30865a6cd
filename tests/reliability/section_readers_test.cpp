// Each reader on bad text, read into an object that already holds a good
// read: the reader's one-line message, and which values the failed read
// leaves (those read before the failure, the earlier contents for the rest).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bad_input.h"
#include "chromosome.h"
#include "es_workspace.h"
#include "network_section.h"
#include "parameter.h"
#include "training_set.h"

using namespace bad_input;

namespace {

// Feeds damaged text to the section, chromosome and training set readers and checks the result,
// the exact message and what is left in the target object. The first five tables share one
// pattern: fill an object with known values, read the case's text into the same object, then
// compare it field by field, so an expected value equal to the earlier one means that the read did
// not get that far. The last table opens a folder as a file and runs six readers on it. Bytes
// builds texts that hold a NUL, which would end a plain literal early.
std::string Bytes(const char* pText, std::size_t lLength) { return std::string(pText, lLength); }
// Longer than any word the readers expect. Where a message quotes such a word, it shows the first
// 40 characters and "...".
const std::string kLongWord(100000, 'q');
// As digits this is far beyond the range of a double, so it tests overflow as well as length.
const std::string kLongNumber(100000, '1');

// --- ES section ---------------------------------------------------------

struct ESCase {
  const char* pName;
  std::string text;
  bool bRead;
  std::string diag;
  // The values after the read; 7 stands for a field that was not reached.
  int32_t iMaxEvals;
  int16_t iExperiments, iPrintFreq;
  double dCutoff;
};
// Makes GoogleTest print the case's name in place of the struct's bytes; the other tables have the
// same helper.
void PrintTo(const ESCase& c, std::ostream* pOut) { *pOut << c.pName; }

// Empty, but TEST_P needs a fixture class that carries the type of the cases.
class ESSectionTable : public ::testing::TestWithParam<ESCase> {};

TEST_P(ESSectionTable, ReportsAndKeepsWhatWasRead) {
  const ESCase& c = GetParam();
  ESParams params;
  // None of the texts holds a 7, so a field that still has it was not written by the read.
  params.maxevals = params.experiments = params.printfreq = 7;
  params.cutoff = 7.0;
  std::istringstream in(c.text);
  std::ostringstream diag;
  // EXPECT rather than ASSERT, so that the fields are compared even if the result is wrong.
  EXPECT_EQ(ReadESSection(in, params, diag), c.bRead);
  EXPECT_EQ(diag.str(), c.diag);
  EXPECT_EQ(params.maxevals, c.iMaxEvals);
  EXPECT_EQ(params.experiments, c.iExperiments);
  EXPECT_EQ(params.printfreq, c.iPrintFreq);
  EXPECT_EQ(params.cutoff, c.dCutoff);
}

// Values are stored as they are read: in NonNumericValue, MaxEvals 5 is kept, Experiments x stops
// the read, and the two fields after it stay at 7. A number beyond its field's range is refused,
// not cut: 40000 does not fit PrintFreq's 16 bits. A NUL inside a word is shown as "?". Once the
// four values are read, a stray word before the closing # is passed over, but without that # the
// read fails although its values are kept.
INSTANTIATE_TEST_SUITE_P(
    BadInput, ESSectionTable,
    ::testing::Values(ESCase{"Empty", "", false,
                             "Error in configuration file -- see documentation for correct format\n", 7, 7, 7, 7.0},
                      ESCase{"CrLf", "#ES#\r\nMaxEvals 5\r\nExperiments 1\r\nPrintFreq 2\r\nCutoff 0.5\r\n#\r\n", true,
                             "", 5, 1, 2, 0.5},
                      ESCase{"NonNumericValue", "#ES#\nMaxEvals 5\nExperiments x\nPrintFreq 2\nCutoff 0.5\n#\n", false,
                             "ES section: \"x\" is not a number\n", 5, 7, 7, 7.0},
                      ESCase{"HugeValue", "#ES#\nMaxEvals 5\nExperiments 1\nPrintFreq 40000\nCutoff 0.5\n#\n", false,
                             "ES section: PrintFreq 40000 is out of range (-32768 to 32767)\n", 5, 1, 7, 7.0},
                      ESCase{"NegativeBeyond32Bits", "#ES#\nMaxEvals -99999999999\n", false,
                             "ES section: MaxEvals -99999999999 is out of range (-2147483648 to 2147483647)\n", 7, 7, 7,
                             7.0},
                      ESCase{"OverlongKey", "#ES#\nMaxEvals 5\n" + kLongWord + " 1\n", false,
                             "First 4 lines of data file incorrect -- see documentation \n", 5, 7, 7, 7.0},
                      ESCase{"OverlongNumber", "#ES#\nCutoff " + kLongNumber + "\n", false,
                             "ES section: \"" + std::string(40, '1') + "...\" is not a number\n", 7, 7, 7, 7.0},
                      ESCase{"OverlongCommentBeforeTheEnd",
                             "#ES#\nMaxEvals 5\nExperiments 1\nPrintFreq 2\nCutoff 0.5\n" + kLongWord + "\n#\n", true,
                             "", 5, 1, 2, 0.5},
                      ESCase{"NulInAValue", Bytes("#ES#\nMaxEvals 5\0\nExperiments 1\n", 30), false,
                             "ES section: \"5?\" is not a number\n", 7, 7, 7, 7.0},
                      ESCase{"NoClosingWord", "#ES#\nMaxEvals 5\nExperiments 1\nPrintFreq 2\nCutoff 0.5\n", false,
                             "ES section: input ends before the section is complete\n", 5, 1, 2, 0.5}),
    [](const auto& info) { return std::string(info.param.pName); });

// --- Workspace section --------------------------------------------------

struct WorkspaceCase {
  const char* pName;
  std::string text;
  bool bRead;
  std::string diag;
  int16_t iMu, iLambda, iNVars, iClen;  // the good read gave 2, 3, 4 and 5
};
void PrintTo(const WorkspaceCase& c, std::ostream* pOut) { *pOut << c.pName; }

class WorkspaceSectionTable : public ::testing::TestWithParam<WorkspaceCase> {};

TEST_P(WorkspaceSectionTable, ReportsAndLeavesTheWorkspaceAsInitialisedBefore) {
  const WorkspaceCase& c = GetParam();
  ESWorkspace wksp;
  // Four variables and, as no Sigmas line is given, one step size make a chromosome of 5 genes.
  std::istringstream good("#Workspace#\nMu 2\nLambda 3\nSeed 1\nVars 4\n#\n");
  ASSERT_TRUE(ReadWorkspaceSection(good, wksp));
  std::istringstream in(c.text);
  std::ostringstream diag;
  // Reads into the workspace that is already set up, so the good read's sizes are there to be kept
  // or lost.
  EXPECT_EQ(ReadWorkspaceSection(in, wksp, diag), c.bRead);
  EXPECT_EQ(diag.str(), c.diag);
  EXPECT_EQ(wksp.mu, c.iMu);
  EXPECT_EQ(wksp.lambda, c.iLambda);
  EXPECT_EQ(wksp.nvars, c.iNVars);
  EXPECT_EQ(wksp.clen, c.iClen);
  // clen and the lengths of the chromosomes must change together or not at all. A failed read may
  // already have changed mu, lambda or nvars, but here it must leave both at 5.
  EXPECT_EQ(wksp.child.len, c.iClen) << "the working chromosomes agree with clen";
  EXPECT_EQ(wksp.parent[1].len, c.iClen);
}

// Single values are taken over as they are read, while clen changes only when the whole section is
// good. ZeroSigmas therefore leaves 6 variables beside the old length of 5. The good example has
// 12 variables and 12 step sizes, 24 genes. AnglesBeyondTheChromosome asks for 12 + 300 +
// 300*299/2 = 45162 genes, above the limit of 32767. Zero is refused for Lambda but is within the
// range given for Vars.
INSTANTIATE_TEST_SUITE_P(
    BadInput, WorkspaceSectionTable,
    ::testing::Values(WorkspaceCase{"Empty", "", false,
                                    "Error in Workspace section -- see documentation for correct format\n", 2, 3, 4, 5},
                      WorkspaceCase{"CrLfExample",
                                    WithCrLf("#Workspace#\nMu 10\nLambda 70\nSeed 4711\nVars 12\nSigmas 12\n"
                                             "Recombination Discrete X\n#\n"),
                                    true, "", 10, 70, 12, 24},
                      WorkspaceCase{"NonNumericMu", "#Workspace#\nMu ten\nLambda 70\n", false,
                                    "Workspace section: \"ten\" is not a number\n", 2, 3, 4, 5},
                      WorkspaceCase{"ZeroLambda", "#Workspace#\nMu 10\nLambda 0\n", false,
                                    "Workspace section: Lambda 0 is out of range (1 to 32767)\n", 10, 3, 4, 5},
                      WorkspaceCase{"NegativeVars", "#Workspace#\nMu 10\nLambda 70\nSeed 1\nVars -1\n#\n", false,
                                    "Workspace section: Vars -1 is out of range (0 to 32767)\n", 10, 70, 4, 5},
                      WorkspaceCase{"ZeroSigmas", "#Workspace#\nMu 10\nLambda 70\nSeed 1\nVars 6\nSigmas 0\n#\n", false,
                                    "There must be at least 1 sigma\n", 10, 70, 6, 5},
                      WorkspaceCase{"AnglesBeyondTheChromosome",
                                    "#Workspace#\nMu 10\nLambda 70\nSeed 1\nVars 12\nAngles\nSigmas 300\n#\n", false,
                                    "Workspace section: a chromosome of 45162 genes is too long (at most 32767)\n", 10,
                                    70, 12, 5},
                      WorkspaceCase{"UnknownKey", "#Workspace#\nMu 10\nLambda 70\nSeed 1\nXtra 3\n#\n", false,
                                    "Workspace data incorrect \n", 10, 70, 4, 5},
                      WorkspaceCase{"OverlongKey", "#Workspace#\nMu 10\nLambda 70\nSeed 1\n" + kLongWord + "\n#\n",
                                    false, "Workspace data incorrect \n", 10, 70, 4, 5},
                      WorkspaceCase{"NulInAValue", Bytes("#Workspace#\nMu 10\nLambda 70\nSeed 1\nVars 1\0 2\n#\n", 43),
                                    false, "Workspace section: \"1?\" is not a number\n", 10, 70, 4, 5},
                      WorkspaceCase{"EndsInsideARecombinationEntry",
                                    "#Workspace#\nMu 10\nLambda 70\nSeed 1\nRecombination Discrete", false,
                                    "Workspace section: input ends before the section is complete\n", 10, 70, 4, 5}),
    [](const auto& info) { return std::string(info.param.pName); });

// --- Parameter section --------------------------------------------------

struct ParameterCase {
  const char* pName;
  std::string text;
  bool bRead;
  std::string diag;
  int iParams;  // entry 0 then holds the bits and bounds below
  int iBits;
  double dLower, dUpper;
};
void PrintTo(const ParameterCase& c, std::ostream* pOut) { *pOut << c.pName; }

// The count is the turning point in these cases: before it is read the earlier record stays,
// afterwards a new one has taken its place.
class ParameterSectionTable : public ::testing::TestWithParam<ParameterCase> {};

TEST_P(ParameterSectionTable, ReportsAndKeepsTheRecordUnlessTheCountWasRead) {
  const ParameterCase& c = GetParam();
  ParamInfo info;
  // Two parameters of 8 bits from -2 to 2; no case expects these numbers from its own text, so
  // they mark a record that was kept.
  std::istringstream good("#Parameters#\n2\nBinary\nFunction 0\n8 -2 2\n8 -2 2\n");
  ASSERT_TRUE(ReadParameterSection(good, info));
  std::istringstream in(c.text);
  std::ostringstream diag;
  EXPECT_EQ(ReadParameterSection(in, info, diag), c.bRead);
  EXPECT_EQ(diag.str(), c.diag);
  // These two checks stop the test, because entry 0 is read next and must exist.
  ASSERT_NE(info.pinfo, nullptr);
  ASSERT_EQ(info.GetNParams(), c.iParams);
  EXPECT_EQ(info.GetNBits(0), c.iBits);
  EXPECT_EQ(info.GetLower(0), c.dLower);
  EXPECT_EQ(info.GetUpper(0), c.dUpper);
}

// Failures up to the count keep the 2 old entries. Once a count is read the record has that many:
// NonNumericFunction leaves 1 entry of zeros, and FewerLinesThanCounted leaves 3, the first filled
// from the text. A count that is negative or above 32767 is refused before the record is touched.
// The overlong bound is consumed as one word and gives 0 without a message, unlike the overlong
// Cutoff of the ES section, which is refused.
INSTANTIATE_TEST_SUITE_P(
    BadInput, ParameterSectionTable,
    ::testing::Values(
        ParameterCase{"Empty", "", false, "Error in configuration file -- see documentation for correct format\n", 2, 8,
                      -2, 2},
        ParameterCase{"WrongHeader", "#Network#\n1\n", false,
                      "Error in configuration file -- see documentation for correct format\n", 2, 8, -2, 2},
        ParameterCase{"CrLfExample", "#Parameters#\r\n1\r\nBinary\r\nFunction 0\r\n16 -1 1\r\n", true, "", 1, 16, -1,
                      1},
        ParameterCase{"NonNumericCount", "#Parameters#\nx\n", false, "Parameter section: \"x\" is not a number\n", 2, 8,
                      -2, 2},
        ParameterCase{"NegativeCount", "#Parameters#\n-1\n", false,
                      "Parameter section: parameter count -1 is out of range (0 to 32767)\n", 2, 8, -2, 2},
        ParameterCase{"HugeCount", "#Parameters#\n99999\n", false,
                      "Parameter section: parameter count 99999 is out of range (0 to 32767)\n", 2, 8, -2, 2},
        ParameterCase{"FewerLinesThanCounted", "#Parameters#\n3\nBinary\nFunction 0\n16 -1 1\n", false,
                      "Parameter section: input ends before the section is complete\n", 3, 16, -1, 1},
        ParameterCase{"NonNumericFunction", "#Parameters#\n1\nBinary\nFunction f\n16 -1 1\n", false,
                      "Parameter section: \"f\" is not a number\n", 1, 0, 0, 0},
        ParameterCase{"NulInTheCount", Bytes("#Parameters#\n1\0\n", 16), false,
                      "Parameter section: \"1?\" is not a number\n", 2, 8, -2, 2},
        ParameterCase{"OverlongBoundIsOneWord", "#Parameters#\n1\nBinary\nFunction 0\n16 -1 " + kLongNumber + "\n",
                      true, "", 1, 16, -1, 0}),
    [](const auto& info) { return std::string(info.param.pName); });

// --- Chromosome text ----------------------------------------------------

struct ChromosomeCase {
  const char* pName;
  std::string text;
  bool bRead;
  std::string diag;
  int32_t iGeneration;
  int16_t iIndex, iLength;
  double dGene0;  // the earlier read gave generation 5, index 6, genes 1 2 3
};
void PrintTo(const ChromosomeCase& c, std::ostream* pOut) { *pOut << c.pName; }

class ChromosomeTextTable : public ::testing::TestWithParam<ChromosomeCase> {};

TEST_P(ChromosomeTextTable, ReportsAndKeepsTheGenesUnlessTheLengthWasRead) {
  const ChromosomeCase& c = GetParam();
  Chromosome chromosome;
  // The good read leaves values that differ from those in the cases, so an old generation, index
  // or gene can be told from a new one.
  std::istringstream good("Generation 5\nIndex 6\nLength 3\n1\n2\n3\n");
  ASSERT_TRUE(ReadChromosome(good, chromosome));
  std::istringstream in(c.text);
  std::ostringstream diag;
  EXPECT_EQ(ReadChromosome(in, chromosome, diag), c.bRead);
  EXPECT_EQ(diag.str(), c.diag);
  EXPECT_EQ(chromosome.miGeneration, c.iGeneration);
  EXPECT_EQ(chromosome.miIndex, c.iIndex);
  // Stops the test on a wrong length before gene 0 is looked at.
  ASSERT_EQ(chromosome.len, c.iLength);
  EXPECT_EQ(chromosome.chr[0], c.dGene0);
}

// The fields are read in the order generation, index, length, and a failure keeps what came before
// it: HugeIndex has the new generation 7 but the old index 6. The genes change only after a good
// length. FewerGenesThanTheLength then has length 4 and its first gene although the input ends
// after two. A length with too many digits for an integer is still reported as it was written. A
// word in place of a gene reads as 0 without a message.
INSTANTIATE_TEST_SUITE_P(
    BadInput, ChromosomeTextTable,
    ::testing::Values(
        ChromosomeCase{"Empty", "", false, "Chromosome section: input ends before the section is complete\n", 5, 6, 3,
                       1},
        ChromosomeCase{"CrLf", "Generation 7\r\nIndex 8\r\nLength 2\r\n0.5\r\n-0.25\r\n", true, "", 7, 8, 2, 0.5},
        ChromosomeCase{"NonNumericGeneration", "Generation g\nIndex 8\n", false,
                       "Chromosome section: \"g\" is not a number\n", 5, 6, 3, 1},
        ChromosomeCase{"NegativeLength", "Generation 7\nIndex 8\nLength -1\n", false,
                       "Chromosome section: length -1 is out of range (0 to 32767)\n", 7, 8, 3, 1},
        ChromosomeCase{"HugeLength", "Generation 7\nIndex 8\nLength 99999999999999999999999\n", false,
                       "Chromosome section: length 99999999999999999999999 is out of range (0 to 32767)\n", 7, 8, 3, 1},
        ChromosomeCase{"HugeIndex", "Generation 7\nIndex 32768\n", false,
                       "Chromosome section: index 32768 is out of range (-32768 to 32767)\n", 7, 6, 3, 1},
        ChromosomeCase{"FewerGenesThanTheLength", "Generation 7\nIndex 8\nLength 4\n0.5\n-0.25\n", false,
                       "Chromosome section: input ends before the section is complete\n", 7, 8, 4, 0.5},
        ChromosomeCase{"OverlongGeneIsOneWord", "Generation 7\nIndex 8\nLength 2\n" + kLongWord + "\n0.5\n", true, "",
                       7, 8, 2, 0},
        ChromosomeCase{"NulInTheIndex", Bytes("Generation 7\nIndex 8\0\n", 22), false,
                       "Chromosome section: \"8?\" is not a number\n", 7, 6, 3, 1}),
    [](const auto& info) { return std::string(info.param.pName); });

// --- Network section ----------------------------------------------------

struct NetworkCase {
  const char* pName;
  std::string text;
  bool bLoaded;
  std::string diag;
  int iLayers;
  double dLearnRate;
  int iSamples;  // the network held the 4 samples of xor.ts before the read
  std::string trainingFile;
};
void PrintTo(const NetworkCase& c, std::ostream* pOut) { *pOut << c.pName; }

// Cuts the section out of the example configuration, from the line of # signs above its heading to
// the end of the file. If that heading is not found, substr throws instead of handing an empty
// section to the tests.
std::string NetworkSection() {
  const std::string text = ExampleText("default.cfg");
  return text.substr(text.find("#########\n#Network#"));
}
// One edit of the good section per case, so the message can be traced to that edit.
std::string NetworkWith(const std::string& from, const std::string& to) { return Replaced(NetworkSection(), from, to); }

// The training sets a section names are looked up in the working directory.
class NetworkSectionTable : public ::testing::TestWithParam<NetworkCase> {
 protected:
  void SetUp() override {
    mFolder.Write("xor.ts", ExampleText("xor.ts"));
    // Declares 5 samples but still holds 4. The replaced text spans three lines so that the first
    // 4 cannot be mistaken for another one.
    mFolder.Write("xor5.ts", Replaced(ExampleText("xor.ts"), "4\n2\n1", "5\n2\n1"));
    // The working directory belongs to the whole process, so it is remembered before it is changed
    // and TearDown can put it back for the tests that follow.
    mPrevious = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(mFolder.PathOf("xor.ts")).parent_path());
  }
  // Runs before the members are destroyed, so the process has left the scratch folder by the time
  // mFolder goes.
  void TearDown() override { std::filesystem::current_path(mPrevious); }

  ScratchFolder mFolder;
  std::filesystem::path mPrevious;
};

TEST_P(NetworkSectionTable, ReportsAndKeepsTheLoadedTrainingSet) {
  const NetworkCase& c = GetParam();
  Network nn;
  // The learning rate is changed to 0.2, while the cases' texts have 0.1, so the rate found later
  // tells whether the second read got that far. default.cfg is opened here after the change of
  // directory, so KORVAN_EXAMPLES_DIR must be an absolute path.
  std::istringstream good(NetworkWith("LearnRate 0.1", "LearnRate 0.2"));
  good >> nn;
  ASSERT_TRUE(nn.GetLoadStatus());
  ASSERT_EQ(nn.GetNumSamples(), 4);
  // A copy, so the comparison after the second read is with the values of the first.
  const auto inputs = nn.in;
  std::istringstream in(c.text);
  std::ostringstream diag;
  // The folder argument is empty, so the bare names in the text are found in the working directory
  // that SetUp chose.
  ReadNetworkSection(in, nn, "", diag);
  EXPECT_EQ(diag.str(), c.diag);
  // The reader's success is asked from the network itself.
  EXPECT_EQ(nn.GetLoadStatus(), c.bLoaded);
  EXPECT_EQ(nn.GetLayers(), c.iLayers);
  EXPECT_EQ(nn.learnrate, c.dLearnRate);
  EXPECT_EQ(nn.GetNumSamples(), c.iSamples);
  EXPECT_EQ(nn.mpTrainingFile, c.trainingFile);
  if (c.iSamples == 4) {
    EXPECT_EQ(nn.in, inputs);
  }
  // A failed read may leave layers that its old weights no longer fit;
  // scoring them must then refuse instead of reading beyond them.
  const double dError = nn.NetEval(nn.wtvec.data(), static_cast<int>(nn.wtvec.size()));
  EXPECT_GE(dError, 0.0);
  EXPECT_LE(dError, 1.0);
}

// A bad number of hidden layers stops the read before the learning rate, so 0.2 remains; the later
// failures show 0.1. With 2 hidden layers declared and one given there are 4 layers, and the words
// that follow are taken for the second hidden one, hence "Sigmoid" as its size. In every case the
// 4 samples and the name xor.ts stay. An overlong activation name is accepted, an overlong file
// name is not. The literal with the NUL is split because "\04" would be read as a single octal
// character.
INSTANTIATE_TEST_SUITE_P(
    BadInput, NetworkSectionTable,
    ::testing::Values(NetworkCase{"Empty", "", false, "Error in Neural Network Config file\n", 3, 0.2, 4, "xor.ts"},
                      NetworkCase{"CrLfExample", WithCrLf(NetworkSection()), true, "", 3, 0.1, 4, "xor.ts"},
                      NetworkCase{"TrainingSetMissing", NetworkWith("xor.ts", "nosuch.ts"), false,
                                  "Training set nosuch.ts: the file cannot be opened\n", 3, 0.1, 4, "xor.ts"},
                      NetworkCase{"TrainingSetDeclaresMoreSamples", NetworkWith("xor.ts", "xor5.ts"), false,
                                  "Training set xor5.ts: the file holds 4 sample lines, but 5 are declared\n", 3, 0.1,
                                  4, "xor.ts"},
                      NetworkCase{"NonNumericHiddenLayerCount", NetworkWith("#Network#\n1", "#Network#\none"), false,
                                  "Error in NN Config file--bad number of hidden layers: one\n", 3, 0.2, 4, "xor.ts"},
                      NetworkCase{"HugeHiddenLayerCount", NetworkWith("#Network#\n1", "#Network#\n99999"), false,
                                  "Error in NN Config file--bad number of hidden layers: 99999\n", 3, 0.2, 4, "xor.ts"},
                      NetworkCase{"TwoHiddenLayersDeclaredOneGiven", NetworkWith("#Network#\n1", "#Network#\n2"), false,
                                  "Error in NN Config file--bad size of layer 2: Sigmoid\n", 4, 0.1, 4, "xor.ts"},
                      NetworkCase{"NegativeLayerSize", NetworkWith("Hidden Sigmoid 4", "Hidden Sigmoid -4"), false,
                                  "Error in NN Config file--bad size of layer 1: -4\n", 3, 0.1, 4, "xor.ts"},
                      NetworkCase{"OverlongActivationNameIsOneWord",
                                  NetworkWith("Hidden Sigmoid", "Hidden " + kLongWord), true, "", 3, 0.1, 4, "xor.ts"},
                      NetworkCase{"OverlongTrainingFileName", NetworkWith("xor.ts", kLongWord), false,
                                  "Error in NN Config file--training file name longer than 31 characters: " +
                                      std::string(40, 'q') + "...\n",
                                  3, 0.1, 4, "xor.ts"},
                      NetworkCase{"NulInTheLayerSize",
                                  NetworkWith("Hidden Sigmoid 4", Bytes("Hidden Sigmoid \0"
                                                                        "4",
                                                                        17)),
                                  false, "Error in NN Config file--bad size of layer 1: ?4\n", 3, 0.1, 4, "xor.ts"}),
    [](const auto& info) { return std::string(info.param.pName); });

// --- Any reader on a folder opened as a file ----------------------------

// A folder opens like a file but every read fails; the file buffer then
// throws, which the readers must turn into a failed read.
struct FolderCase {
  const char* pName;
  // A plain function pointer is enough because the lambdas in the table capture nothing. It gives
  // readers with different targets one common shape.
  bool (*pRead)(std::istream& in, std::ostream& diag);
  std::string diag;
};
void PrintTo(const FolderCase& c, std::ostream* pOut) { *pOut << c.pName; }

class FolderAsFile : public ::testing::TestWithParam<FolderCase> {};

TEST_P(FolderAsFile, ReadsNothingAndSaysSo) {
  ScratchFolder folder;
  // The slash at the end makes Write create a folder instead of a file.
  std::ifstream in(folder.Write("folder/", ""));
  // The case is only worth something if the open succeeds, since a stream that did not open would
  // fail for a different reason.
  ASSERT_TRUE(in.is_open());
  std::ostringstream diag;
  EXPECT_FALSE(GetParam().pRead(in, diag));
  EXPECT_EQ(diag.str(), GetParam().diag);
}

// The section readers for ES, workspace, parameters and network report a folder just as they
// report empty text. The chromosome reader tells the two apart: "the input cannot be read" here,
// "input ends before the section is complete" for empty text.
INSTANTIATE_TEST_SUITE_P(
    BadInput, FolderAsFile,
    ::testing::Values(FolderCase{"ESSection",
                                 [](std::istream& in, std::ostream& diag) {
                                   ESParams params;
                                   return ReadESSection(in, params, diag);
                                 },
                                 "Error in configuration file -- see documentation for correct format\n"},
                      FolderCase{"WorkspaceSection",
                                 [](std::istream& in, std::ostream& diag) {
                                   ESWorkspace wksp;
                                   return ReadWorkspaceSection(in, wksp, diag);
                                 },
                                 "Error in Workspace section -- see documentation for correct format\n"},
                      FolderCase{"ParameterSection",
                                 [](std::istream& in, std::ostream& diag) {
                                   ParamInfo info;
                                   return ReadParameterSection(in, info, diag);
                                 },
                                 "Error in configuration file -- see documentation for correct format\n"},
                      FolderCase{"ChromosomeText",
                                 [](std::istream& in, std::ostream& diag) {
                                   Chromosome chromosome;
                                   return ReadChromosome(in, chromosome, diag);
                                 },
                                 "Chromosome section: the input cannot be read\n"},
                      FolderCase{"NetworkSection",
                                 [](std::istream& in, std::ostream& diag) {
                                   Network nn;
                                   ReadNetworkSection(in, nn, "", diag);
                                   // The network's load status stands in for the return value that
                                   // the table's function type asks for.
                                   return nn.GetLoadStatus();
                                 },
                                 "Error in Neural Network Config file\n"},
                      FolderCase{"TrainingSet",
                                 [](std::istream& in, std::ostream& diag) {
                                   TrainingSet set;
                                   std::string error;
                                   const bool bRead = ReadTrainingSet(in, set, error);
                                   // This reader puts its message into a string without a line
                                   // end, so it is copied to the stream with one to match the
                                   // other cases.
                                   diag << error << "\n";
                                   return bRead;
                                 },
                                 "the file cannot be read\n"}),
    [](const auto& info) { return std::string(info.param.pName); });

}  // namespace
