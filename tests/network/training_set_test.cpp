/*
 * Checks the reading of training set files: four header lines with the name and the counts of
 * samples, inputs and outputs, then one line per sample. A load replaces the sizes of the first
 * and last layer, keeps the hidden one and sizes the weights anew, so the tests start from a
 * network of other sizes. It returns 0, or -1 with a reason on the given stream or on std::cerr,
 * and a failed load must leave the network as it was.
 */
#include "training_set.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "error_capture.h"
#include "network.h"
#include "scratch_folder.h"
#include "test_networks.h"

namespace {

const char kXor[] = "Exclusive or\n4\n2\n1\n0 0 0\n0 1 1\n1 0 1\n1 1 0\n";

// A 5-4-3 network: its input and output sizes are not those of the files.
Network Unloaded() {
  Network nn = MakeNetwork({5, 4, 3}, {ACTIVATION_LINEAR, ACTIVATION_SIGMOID, ACTIVATION_SIGMOID});
  // Values other than 0 make it visible whether a load resets delta or leaves it.
  nn.delta.assign(nn.delta.size(), 0.5);
  return nn;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text. Turning \n into \r\n would otherwise find the new
  // \n again and never end.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace

TEST(PreparseLine, DropsLeadingBlanksAndSqueezesEveryOtherRun) {
  // A run at the end shrinks to one blank rather than none, and a carriage return does not count
  // as a blank.
  const struct {
    const char* line;
    const char* normalised;
  } cases[] = {
      {"  0.5\t\t1  0\n", "0.5 1 0\n"},
      {"\t \tx", "x"},
      {"a \t b  ", "a b "},
      {"", ""},
      {"   ", ""},
      {"1\r\n", "1\r\n"},
  };
  for (const auto& c : cases) {
    // PreparseLine edits in place, so it gets a writable copy that includes the terminating zero,
    // hence the + 1.
    std::vector<char> line(c.line, c.line + std::strlen(c.line) + 1);
    Network::PreparseLine(line.data());
    EXPECT_STREQ(line.data(), c.normalised) << '"' << c.line << '"';
  }
}

TEST(LoadTrainingSet, ExclusiveOrTakesItsCountsOverTheNetworksSizes) {
  for (const std::string ending : {"\n", "\r\n"}) {
    ScratchFolder dir(ScratchFolder::Working::INSIDE);
    Network nn = Unloaded();
    ASSERT_EQ(nn.LoadTrainingSet(dir.Write("xor.ts", Replace(kXor, "\n", ending)).c_str()), 0);
    EXPECT_STREQ(nn.GetProblemName(), "Exclusive or");
    EXPECT_EQ(nn.mpTrainingFile, "xor.ts");
    EXPECT_EQ(nn.GetNumSamples(), 4);
    EXPECT_EQ(nn.GetNumInputs(), 2);
    EXPECT_EQ(nn.GetNumOutputs(), 1);
    EXPECT_EQ(nn.GetLayerSize(1), 4);
    EXPECT_EQ(nn.in, (std::vector<std::vector<double>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(nn.out, (std::vector<std::vector<double>>{{0}, {1}, {1}, {0}}));
    // The hidden layer keeps its 4 units, which gives 2 * 4 + 4 * 1 = 12 weights.
    EXPECT_EQ(nn.delta, std::vector<double>(2 * 4 + 4 * 1, 0.0));
    EXPECT_EQ(nn.wtvec.size(), 12u);
    EXPECT_EQ(nn.activ[0].size(), 2u);
    EXPECT_EQ(nn.errvals[2].size(), 1u);
  }
}

TEST(LoadTrainingSet, SampleLinesFillInputsThenTargetsAndKeepZerosForMissingValues) {
  // Values fill the 2 inputs, then the 1 target; what is missing stays 0 and what is left over is
  // ignored, so 1 2 3 4 5 gives the inputs 1 and 2 and the target 3.
  const struct {
    const char* line;
    std::vector<double> inputs;
    std::vector<double> targets;
  } cases[] = {
      {"1", {1, 0}, {0}},
      {"", {0, 0}, {0}},
      {"1 2 3 4 5", {1, 2}, {3}},
      {"\t-0.5   2.5e1\t 0.25 ", {-0.5, 25}, {0.25}},
  };
  for (const auto& c : cases) {
    ScratchFolder dir(ScratchFolder::Working::INSIDE);
    Network nn = Unloaded();
    ASSERT_EQ(nn.LoadTrainingSet(dir.Write("one.ts", std::string("one\n1\n2\n1\n") + c.line + "\n").c_str()), 0)
        << c.line;
    EXPECT_EQ(nn.in[0], c.inputs) << c.line;
    EXPECT_EQ(nn.out[0], c.targets) << c.line;
  }
}

TEST(LoadTrainingSet, ProblemNameIsNormalisedAndCutTo255Characters) {
  ScratchFolder dir(ScratchFolder::Working::INSIDE);
  Network nn = Unloaded();
  ASSERT_EQ(nn.LoadTrainingSet(dir.Write("a.ts", "  Exclusive\t\tor  \r\n0\n2\n1\n").c_str()), 0);
  // The blank at the end is what remains of the run before the line end; the carriage return is
  // gone.
  EXPECT_STREQ(nn.GetProblemName(), "Exclusive or ");
  EXPECT_EQ(nn.GetNumSamples(), 0);

  // A name over 255 characters is cut, not refused, as long as its line keeps to the limit of 510.
  const std::string longName(300, 'n');
  ASSERT_EQ(nn.LoadTrainingSet(dir.Write("b.ts", longName + "\n0\n2\n1\n").c_str()), 0);
  EXPECT_EQ(nn.mpProblemName, std::string(255, 'n'));
}

TEST(LoadTrainingSet, ReadsLinesOf510CharactersWholeAndRefusesLongerOnes) {
  // Blanks in the middle make the raw line long; the last value shows
  // whether the line was read to its end.
  const std::string line510 = "1" + std::string(505, ' ') + " 2 3";
  ASSERT_EQ(line510.size(), 510u);
  // The limit leaves out a closing carriage return: 510 characters and \r load, while one more
  // blank fails with or without it.
  const struct {
    std::string line;
    bool loads;
  } cases[] = {
      {line510, true},
      {line510 + "\r", true},
      {line510 + " ", false},
      {line510 + " \r", false},
  };
  for (const auto& c : cases) {
    ScratchFolder dir(ScratchFolder::Working::INSIDE);
    Network nn = Unloaded();
    ErrorCapture errors;
    const int result = nn.LoadTrainingSet(dir.Write("long.ts", "long\n1\n2\n1\n" + c.line + "\n").c_str());
    if (c.loads) {
      ASSERT_EQ(result, 0) << errors.Text();
      EXPECT_EQ(nn.in[0], (std::vector<double>{1, 2}));
      EXPECT_EQ(nn.out[0], (std::vector<double>{3}));
    } else {
      EXPECT_EQ(result, -1) << c.line.size();
      EXPECT_NE(errors.Text().find("line 5 is longer than 510 characters"), std::string::npos)
          << errors.Text();
    }
  }
}

TEST(LoadTrainingSet, BadFilesFailWithAReasonAndLeaveTheNetworkAsItWas) {
  std::string garbage;
  // A congruential generator with a fixed start gives the same bytes in every run. The unsigned
  // arithmetic wraps by definition, and the shift takes higher bits, which vary more than the
  // lowest ones.
  unsigned state = 7;
  for (int i = 0; i < 5000; ++i) {
    state = state * 1103515245u + 12345u;
    garbage.push_back(static_cast<char>(state >> 16));
  }
  // Some limits need arithmetic. 32767 samples of 300 + 300 values make 19660200, above 16777216.
  // With 5000 inputs and 5000 outputs the hidden layer of 4 needs 5000 * 4 + 4 * 5000 = 40000
  // weights, which is too many even though no sample is declared. A sample count of 32768 lies one
  // above the largest accepted.
  const struct {
    const char* what;
    std::string text;
    const char* reason;
  } cases[] = {
      {"empty file", "", "ends before line 1, the problem name"},
      {"name only", "name\n", "ends before line 2, the number of samples"},
      {"no outputs line", "name\n4\n2\n", "ends before line 4, the number of outputs"},
      {"negative samples", "name\n-1\n2\n1\n", "line 2 must hold the number of samples"},
      {"non-numeric samples", "name\nfour\n2\n1\n", "line 2 must hold the number of samples"},
      {"two billion samples", "name\n2000000000\n2\n1\n", "line 2 must hold the number of samples"},
      {"samples beyond 16 bits", "name\n32768\n2\n1\n", "line 2 must hold the number of samples"},
      {"no inputs", "name\n0\n0\n1\n", "line 3 must hold the number of inputs"},
      {"inputs beyond long", "name\n0\n99999999999999999999\n1\n", "line 3 must hold the number of inputs"},
      {"negative outputs", "name\n0\n2\n-2\n", "line 4 must hold the number of outputs"},
      {"too many values", "name\n32767\n300\n300\n", "exceed the limit of 16777216 stored values"},
      {"a fifth sample line", std::string(kXor) + "1 1 1\n", "line 9 is a sample line beyond the 4 declared"},
      {"an empty fifth sample line", std::string(kXor) + "\n", "line 9 is a sample line beyond the 4 declared"},
      {"a missing sample line", "name\n4\n2\n1\n0 0 0\n0 1 1\n1 0 1\n", "holds 3 sample lines, but 4 are declared"},
      {"a line of 100000 characters", "name\n1\n2\n1\n" + std::string(100000, '1') + "\n", "line 5 is longer"},
      {"a name of 10000 characters", std::string(10000, 'n') + "\n0\n2\n1\n", "line 1 is longer"},
      {"binary garbage", garbage, ""},
      {"too many weights for the hidden layer", "name\n0\n5000\n5000\n", "40000 weights; at most 32767"},
  };
  for (const auto& c : cases) {
    ScratchFolder dir(ScratchFolder::Working::INSIDE);
    Network nn = Unloaded();
    // A good load comes first, and the weights and delta then get values of their own, so that a
    // partly applied change shows in the comparison with before.
    ASSERT_EQ(nn.LoadTrainingSet(dir.Write("before.ts", kXor).c_str()), 0);
    nn.wtvec.assign(nn.wtvec.size(), 0.75);
    nn.delta.assign(nn.delta.size(), 0.125);
    const Network before = nn;
    std::ostringstream diag;
    EXPECT_EQ(nn.LoadTrainingSet(dir.Write("bad.ts", c.text).c_str(), diag), -1) << c.what;
    EXPECT_EQ(diag.str().rfind("Training set bad.ts: ", 0), 0u) << c.what << ": " << diag.str();
    EXPECT_NE(diag.str().find(c.reason), std::string::npos) << c.what << ": " << diag.str();
    ExpectSameNetwork(nn, before);
  }
}

TEST(LoadTrainingSet, MissingFileOrNetworkWithoutLayersFails) {
  ScratchFolder dir(ScratchFolder::Working::INSIDE);
  Network nn = Unloaded();
  const Network before = nn;
  // The loads below are given no stream, so their messages go to std::cerr, where this object
  // collects them.
  ErrorCapture errors;
  EXPECT_EQ(nn.LoadTrainingSet("absent.ts"), -1);
  EXPECT_EQ(nn.LoadTrainingSet(nullptr), -1);
  ExpectSameNetwork(nn, before);
  // Without layers there is no input or output size to replace, so even a valid file is refused.
  Network empty;
  EXPECT_EQ(empty.LoadTrainingSet(dir.Write("xor.ts", kXor).c_str()), -1);
  EXPECT_EQ(empty.GetNumSamples(), 0);
  EXPECT_NE(errors.Text().find("Training set absent.ts: the file cannot be opened"), std::string::npos);
  EXPECT_NE(errors.Text().find("Training set xor.ts: the network has no input and output layers"),
            std::string::npos);
}

TEST(ExampleTrainingSets, LoadWithTheirShapes) {
  const struct {
    const char* file;
    int samples;
    int inputs;
    int outputs;
  } cases[] = {
      {"xor.ts", 4, 2, 1},          {"parity3.ts", 8, 3, 1}, {"encoder424.ts", 4, 4, 4},
      {"encoder838.ts", 8, 8, 8},   {"sine.ts", 20, 1, 1},   {"iris.ts", 150, 4, 3},
  };
  for (const auto& c : cases) {
    Network nn = Unloaded();
    const std::string path = (std::filesystem::path(KORVAN_EXAMPLES_DIR) / c.file).string();
    // The hidden layer of 4 stays, so iris.ts turns the 5-4-3 network into a 4-4-3 one.
    ASSERT_EQ(nn.LoadTrainingSet(path.c_str()), 0) << c.file;
    EXPECT_EQ(nn.GetNumSamples(), c.samples) << c.file;
    EXPECT_EQ(nn.GetNumInputs(), c.inputs) << c.file;
    EXPECT_EQ(nn.GetNumOutputs(), c.outputs) << c.file;
    for (int s = 0; s < c.samples; ++s) {
      for (int o = 0; o < c.outputs; ++o) {
        // The margin of 1e-12 lets targets of exactly 0 and 1 pass the strict comparisons.
        EXPECT_GT(nn.out[s][o], 0.0 - 1e-12) << c.file << " targets must lie in the sigmoid's range";
        EXPECT_LT(nn.out[s][o], 1.0 + 1e-12) << c.file;
      }
    }
  }
}
