/*
 * Checks the text form of a network in both directions: operator<< writes the section, and
 * operator>> or ReadNetworkSection reads it and then loads the training set it names. The set's
 * own input and output counts replace those of the section. Failures show in the load status and
 * in a message, sent to the given stream by ReadNetworkSection and to standard error by
 * operator>>. A scratch folder made the working directory holds the training sets, as the sections
 * name them without a path.
 */
#include "network_section.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "error_capture.h"
#include "network.h"
#include "scratch_folder.h"
#include "test_networks.h"

namespace {

// The title holds a blank, so it has to be read as a line and not as a word.
const char kXor[] = "Exclusive or\n4\n2\n1\n0 0 0\n0 1 1\n1 0 1\n1 1 0\n";

// The separator line and the section word, then body.
std::string Section(const std::string& body) { return "#########\n#Network#\n" + body; }

// 28888 hidden layers of one node between 2 inputs and 1 output (28891 nodes,
// 28890 weights): a network whose layers once took time quadratic in their
// count to set up and to read.
constexpr int kDeepHiddenLayers = 28888;
std::vector<int> DeepSizes() {
  // Two more than the hidden layers, for input and output. The total of 28891 nodes stays under
  // the reader's limit of 32767.
  std::vector<int> sizes(kDeepHiddenLayers + 2, 1);
  sizes.front() = 2;
  return sizes;
}
std::vector<ActivationType> DeepTypes() {
  std::vector<ActivationType> types(kDeepHiddenLayers + 2, ACTIVATION_TANH);
  types.front() = ACTIVATION_LINEAR;
  return types;
}

}  // namespace

TEST(NetworkSectionWriter, WritesTheSectionLineByLine) {
  Network nn = MakeNetwork({2, 4, 1}, {ACTIVATION_LINEAR, ACTIVATION_SIGMOID, ACTIVATION_SIGMOID});
  nn.learnrate = 0.1;
  nn.momentum = 0.5;
  nn.mpTrainingFile = "xor.ts";
  std::ostringstream text;
  // An unusual format on purpose: inside the section it must not apply, or 0.1 would come out as
  // 0.100000000000, and after it the 0.25 must show it again.
  text << std::setprecision(12) << std::fixed;
  text << nn << 0.25;
  EXPECT_EQ(text.str(),
            "#########\n#Network#\n1\nLearnRate 0.1\nMomentum 0.5\n\nTestFile xor.ts\n"
            "Input Linear 2\nHidden Sigmoid 4 \nOutput Sigmoid 1\n0.250000000000")
      << "six significant digits inside the section, the caller's format restored after it";
}

TEST(NetworkSectionWriter, WritesNoHiddenLineWithoutHiddenLayersAndNamesAMissingFile) {
  const Network nn = MakeNetwork({3, 2}, {ACTIVATION_TANH, ACTIVATION_LINEAR});
  std::ostringstream text;
  text << nn;
  EXPECT_EQ(text.str(),
            "#########\n#Network#\n0\nLearnRate 0\nMomentum 0\n\nTestFile <none>\n"
            "Input TanH 3\nOutput Linear 2\n");
}

TEST(NetworkSectionWriter, RefusesAnIncompleteNetwork) {
  std::ostringstream text;
  // The fail bit is the only sign of the refusal. The text stays empty, so the check comes before
  // the first character is written.
  text << Network();
  EXPECT_TRUE(text.fail());
  EXPECT_EQ(text.str(), "");
  // Layers exist here but have no activation, whose name the section would need.
  Network noActivation;
  noActivation.SetNumLayers(2);
  // A second stream, since the first one is in a failed state and would write nothing in any case.
  std::ostringstream more;
  more << noActivation;
  EXPECT_TRUE(more.fail());
}

TEST(NetworkSectionReader, ReadsTheSectionAndLoadsItsTrainingSet) {
  ScratchFolder dir(ScratchFolder::Working::INSIDE);
  dir.Write("xor.ts", kXor);
  Network nn;
  // The keywords need not be those the writer uses: LR and trainingfile pass, and case does not
  // matter for them or for the activation names. An unknown activation, Banana, is no error and
  // gives the same entry as Linear.
  std::istringstream text(Section(
      "2\nLR 0.25\nmomentum 0.75\n\ntrainingfile xor.ts\nInput Linear 7\n"
      "Hidden sigmoid 3 TANH 5\nOutput Banana 9\n#Chromosome#\n"));
  text >> nn;
  EXPECT_TRUE(nn.GetLoadStatus());
  EXPECT_EQ(nn.learnrate, 0.25);
  EXPECT_EQ(nn.momentum, 0.75);
  EXPECT_EQ(nn.mpTrainingFile, "xor.ts");
  // The section says 7 inputs and 9 outputs, but xor.ts has 2 and 1, and these win. The hidden
  // sizes 3 and 5 come from the section alone.
  EXPECT_EQ(nn.lsize, (std::vector<int>{2, 3, 5, 1})) << "the training set sets input and output";
  EXPECT_EQ(nn.mppActivations,
            (std::vector<const Activation*>{&gpActivations[0], &gpActivations[1], &gpActivations[2],
                                            &gpActivations[0]}));
  EXPECT_EQ(nn.GetNumSamples(), 4);
  // 6 + 15 + 5 = 26, so the weights are sized after the training set has changed the outer layers.
  EXPECT_EQ(nn.wtvec.size(), static_cast<std::size_t>(2 * 3 + 3 * 5 + 5 * 1));
  std::string next;
  // The sections of a network file share one stream, so reading a word too many here would break
  // the reader of the next section.
  text >> next;
  EXPECT_EQ(next, "#Chromosome#") << "the reader stops right after the section";
}

TEST(NetworkSectionReader, UnreadableValuesLeaveTheirFieldsAndCRLFIsBlank) {
  ScratchFolder dir(ScratchFolder::Working::INSIDE);
  dir.Write("xor.ts", kXor);
  Network nn;
  // Set beforehand because the word fast is not a number: it is skipped, the rate stays 0.5, and
  // reading goes on with the momentum.
  nn.learnrate = 0.5;
  std::istringstream text(
      "#########\r\n#network#\r\n1\r\nLearnRate fast\r\nMomentum 0.3\r\n\r\nTestFile xor.ts\r\n"
      "Input Linear 2\r\nHidden TanH 4 \r\nOutput Sigmoid 1\r\n");
  text >> nn;
  EXPECT_TRUE(nn.GetLoadStatus());
  EXPECT_EQ(nn.learnrate, 0.5);
  EXPECT_EQ(nn.momentum, 0.3);
  EXPECT_EQ(nn.lsize, (std::vector<int>{2, 4, 1}));
}

TEST(NetworkSectionReader, FailingChecksReportAndStopReading) {
  // The layer count shows how far the reader came: 0 if it stopped before accepting a hidden-layer
  // count, otherwise that count plus 2. A size must fit in 16 bits, and so must the sum: two
  // layers of 20000 are fine singly but make 40000 nodes. Where the input ends, the missing word
  // is quoted as empty, and the deep case must report this once, not for each layer still to come.
  const struct {
    const char* what;
    std::string text;
    const char* message;
    int layers;  // the layer count once the hidden-layer count was read
  } cases[] = {
      {"section word", "#########\n#Parameters#\n1\n", "Error in Neural Network Config file\n", 0},
      {"lone #", "#\n#\n1\n", "Error in Neural Network Config file\n", 0},
      {"learning rate", Section("1\nRate 0.1\n"), "Specify learning rate\n", 3},
      {"momentum", Section("1\nL 0.1\nN 0.5\n"), "Specify momentum\n", 3},
      {"training file", Section("1\nL 0.1\nM 0.5\nFile xor.ts\n"),
       "Error in NN Config file--specify training file\n", 3},
      {"empty input", "", "Error in Neural Network Config file\n", 0},
      {"separator only", "#########\n", "Error in Neural Network Config file\n", 0},
      {"negative hidden layers", Section("-1\n"), "Error in NN Config file--bad number of hidden layers: -1\n", 0},
      {"non-numeric hidden layers", Section("two\n"),
       "Error in NN Config file--bad number of hidden layers: two\n", 0},
      {"two billion hidden layers", Section("2000000000\n"),
       "Error in NN Config file--bad number of hidden layers: 2000000000\n", 0},
      {"32-character file name", Section("0\nL 0.1\nM 0.5\nT " + std::string(32, 'f') + "\n"),
       "Error in NN Config file--training file name longer than 31 characters: ffffffffffffffffffffffffffffffff\n", 2},
      {"negative layer size", Section("0\nL 0.1\nM 0.5\nT xor.ts\nInput Linear -2\n"),
       "Error in NN Config file--bad size of layer 0: -2\n", 2},
      {"layer size beyond 16 bits", Section("1\nL 0.1\nM 0.5\nT xor.ts\nI Linear 2\nH Sigmoid 40000\n"),
       "Error in NN Config file--bad size of layer 1: 40000\n", 3},
      {"more nodes than 16 bits", Section("1\nL 0.1\nM 0.5\nT xor.ts\nI Linear 20000\nH Sigmoid 20000\n"),
       "Error in NN Config file--the layers hold more than 32767 nodes\n", 3},
      {"end inside the layers", Section("1\nL 0.1\nM 0.5\nT xor.ts\nInput Linear 2\nHidden"),
       "Error in NN Config file--bad size of layer 1: \n", 3},
      {"end after the first of 28888 hidden layers",
       Section("28888\nL 0.1\nM 0.5\nT xor.ts\nInput Linear 2\nHidden Sigmoid 1\n"),
       "Error in NN Config file--bad size of layer 2: \n", kDeepHiddenLayers + 2},
  };
  for (const auto& c : cases) {
    ScratchFolder dir(ScratchFolder::Working::INSIDE);
    // The training set is there and could be loaded, so the sample count of 0 below shows that a
    // section with an error never gets as far as loading it.
    dir.Write("xor.ts", kXor);
    Network nn;
    std::istringstream text(c.text);
    std::ostringstream diag;
    ReadNetworkSection(text, nn, "", diag);
    EXPECT_FALSE(nn.GetLoadStatus()) << c.what;
    EXPECT_EQ(diag.str(), c.message) << c.what;
    EXPECT_EQ(nn.GetLayers(), c.layers) << c.what;
    EXPECT_EQ(nn.GetNumSamples(), 0) << c.what;
  }
}

TEST(NetworkSectionReader, GarbageAndHugeWordsFailWithoutLoading) {
  std::string garbage;
  // A fixed seed gives the same bytes on every run, and the unsigned product wraps around by
  // definition.
  unsigned state = 11;
  for (int i = 0; i < 20000; ++i) {
    state = state * 1103515245u + 12345u;
    // The upper bits are taken because the low bits of such a generator repeat after short
    // periods.
    garbage.push_back(static_cast<char>(state >> 16));
  }
  // The long words sit where a count, a file name and a number are expected. The last input fails
  // in any case, whatever becomes of its long rate, because the hidden layer has no size.
  const std::string inputs[] = {
      garbage,
      Section(std::string(10000, '7') + "\n"),
      Section("1\nL 0.1\nM 0.5\nT " + std::string(10000, 'f') + "\n"),
      Section("1\nL " + std::string(100000, '1') + "\nM 0.5\nT xor.ts\nI Linear 2\nH Sigmoid\n"),
  };
  for (const std::string& input : inputs) {
    ScratchFolder dir(ScratchFolder::Working::INSIDE);
    dir.Write("xor.ts", kXor);
    Network nn;
    std::istringstream text(input);
    ErrorCapture errors;
    text >> nn;
    EXPECT_FALSE(nn.GetLoadStatus()) << input.substr(0, 40);
    EXPECT_FALSE(errors.Text().empty());
    // Words of 10000 characters and more are in play, so this bound fails if a message repeats one
    // in full.
    EXPECT_LT(errors.Text().size(), 700u) << "a message quotes at most the start of a word";
  }
}

TEST(NetworkSectionReader, A31CharacterFileNameIsReadAndATrainingSetThatFailsOnlyClearsTheStatus) {
  ScratchFolder dir(ScratchFolder::Working::INSIDE);
  // 28 + 3 = 31 characters, the longest name accepted; the failing checks above refuse 32.
  const std::string name = std::string(28, 'x') + ".ts";
  dir.Write(name, kXor);
  Network nn;
  std::istringstream text(Section("0\nL 0.1\nM 0.5\nT " + name + "\nInput Linear 5\nOutput Linear 3\n"));
  text >> nn;
  EXPECT_TRUE(nn.GetLoadStatus());
  EXPECT_EQ(nn.mpTrainingFile, name);

  std::istringstream missing(Section("0\nL 0.1\nM 0.5\nT absent.ts\nInput Linear 5\nOutput Linear 3\n"));
  ErrorCapture errors;
  // Read into the network that has just loaded well, so the status must be cleared and not merely
  // left unset. The section itself is sound, hence no message beginning with "Error in".
  missing >> nn;
  EXPECT_FALSE(nn.GetLoadStatus());
  EXPECT_EQ(errors.Text().find("Error in"), std::string::npos) << errors.Text();
  // With no set to replace them, the sizes 5 and 3 remain, whereas the first read ended with those
  // of xor.ts.
  EXPECT_EQ(nn.lsize, (std::vector<int>{5, 3})) << "the section's sizes stay";
}

TEST(NetworkSection, WhatIsWrittenReadsBack) {
  const struct {
    std::vector<int> sizes;
    std::vector<ActivationType> types;
  } cases[] = {
      {{2, 4, 1}, {ACTIVATION_LINEAR, ACTIVATION_SIGMOID, ACTIVATION_SIGMOID}},
      {{2, 3, 5, 1}, {ACTIVATION_TANH, ACTIVATION_SIGMOID, ACTIVATION_LINEAR, ACTIVATION_TANH}},
      {{2, 1}, {ACTIVATION_LINEAR, ACTIVATION_SIGMOID}},
      {DeepSizes(), DeepTypes()},
  };
  for (const auto& c : cases) {
    ScratchFolder dir(ScratchFolder::Working::INSIDE);
    dir.Write("xor.ts", kXor);
    Network nn = MakeNetwork(c.sizes, c.types);
    // Both values have more digits than the section keeps: six significant digits make them
    // 0.123457 and 0.333333 when read back.
    nn.learnrate = 0.123456789;
    nn.momentum = 1.0 / 3.0;
    // Gives the network its training file name. Every shape in the table already has 2 inputs and
    // 1 output, so loading leaves the sizes alone.
    ASSERT_EQ(nn.LoadTrainingSet("xor.ts"), 0);
    std::stringstream file;
    // The word after the section must still be there once the network has been read back.
    file << nn << "#Chromosome#\n";
    Network back;
    file >> back;
    EXPECT_TRUE(back.GetLoadStatus()) << file.str();
    EXPECT_EQ(back.lsize, nn.lsize);
    // Pointers are compared, which works because both networks point into the one table
    // gpActivations.
    EXPECT_EQ(back.mppActivations, nn.mppActivations);
    EXPECT_EQ(back.mpTrainingFile, "xor.ts");
    EXPECT_EQ(back.learnrate, 0.123457);
    EXPECT_EQ(back.momentum, 0.333333);
    std::string next;
    file >> next;
    EXPECT_EQ(next, "#Chromosome#");
  }
}

TEST(ReaderDiagnostics, GoToTheStreamGivenAndOnlyTheFixedSignaturesWriteToStandardError) {
  const char kShort[] = "short\n1\n2\n1\n1\n";
  const struct {
    const char* what;
    std::string section;
    const char* trainingFile;  // also loaded on its own, or null
    const char* message;
  } cases[] = {
      {"section word rejected", "#########\n#Xyz#\n", nullptr, "Error in Neural Network Config file\n"},
      {"training set missing", Section("0\nL 0.1\nM 0.5\nT absent.ts\nInput Linear 2\nOutput Linear 1\n"),
       "absent.ts", "Training set absent.ts: the file cannot be opened\n"},
      {"short sample line", Section("0\nL 0.1\nM 0.5\nT short.ts\nInput Linear 2\nOutput Linear 1\n"),
       "short.ts",
       "Training set short.ts: 1 sample line holds fewer than the 3 values of a sample (2 inputs and 1 target), "
       "the first is line 5; the missing values are 0\n"},
  };
  for (const auto& c : cases) {
    ScratchFolder dir(ScratchFolder::Working::INSIDE);
    dir.Write("short.ts", kShort);
    // Collects for the whole case and is never emptied, so each later check sees the text of all
    // calls so far.
    ErrorCapture errors;
    std::ostringstream diag;
    Network given;
    std::istringstream givenText(c.section);
    ReadNetworkSection(givenText, given, "", diag);
    EXPECT_EQ(diag.str(), c.message) << c.what;
    // With a stream given, nothing may reach standard error, not even the messages that come from
    // loading the training set within the section.
    EXPECT_EQ(errors.Text(), "") << c.what;

    Network standard;
    std::istringstream standardText(c.section);
    standardText >> standard;
    // The same section through operator>> gives the same text, now on standard error.
    EXPECT_EQ(errors.Text(), c.message) << c.what;
    // The rejected section word names no training set, so there is nothing to load separately.
    if (c.trainingFile == nullptr) continue;

    Network loaded = MakeNetwork({2, 1}, {ACTIVATION_LINEAR, ACTIVATION_LINEAR});
    std::ostringstream loadDiag;
    // Loading directly gives the message word for word as it came through the section.
    loaded.LoadTrainingSet(c.trainingFile, loadDiag);
    EXPECT_EQ(loadDiag.str(), c.message) << c.what;
    EXPECT_EQ(errors.Text(), c.message) << c.what << ": nothing more on standard error";
    loaded.LoadTrainingSet(c.trainingFile);
    // The call without a stream adds the message a second time, after the one from operator>>.
    EXPECT_EQ(errors.Text(), std::string(c.message) + c.message) << c.what;
  }
}
