// The scaling part of a network file: exact round trips, refused sections,
// and that it carries a CSV import's scaling from a saved network to the
// evaluation of new data, while files of other networks stay as they were.
#include "scaling_section.h"

#include <gtest/gtest.h>

#include <locale>
#include <sstream>
#include <string>

#include "chromosome.h"
#include "network_file.h"
#include "parameter.h"
#include "problem_evaluation.h"
#include "scratch_folder.h"
#include "test_networks.h"

namespace {

// Values that are hard to carry through text: 1/3 has no finite decimal form, the magnitudes run
// from 1e-300 to 7.25e200, and the names hold quotes, a comma, blanks and a line end. The targets
// cover both kinds, classes with a low and a high value and a plain number.
ProblemScaling AwkwardScaling() {
  ProblemScaling scaling;
  scaling.inputs = {{"plain", 1.0 / 3.0, -1e-300}, {"with \"quotes\", blanks\nand a line end", -0.1, 7.25e200}};
  TargetColumn classes;
  classes.column.name = "kind";
  classes.classes = {"a b", "\"q\"", "z"};
  classes.low = 0.1;
  classes.high = 0.9;
  TargetColumn number;
  number.column = {"weight", 12.5, 0.02};
  scaling.targets = {classes, number};
  return scaling;
}

// Under a locale with a decimal comma and digit grouping where the machine
// has one.
std::locale CommaLocale() {
  // std::locale throws a runtime_error for a name the system lacks; the classic locale then lets
  // the test run on, only with a weaker check.
  try {
    return std::locale("de_DE.UTF-8");
  } catch (const std::runtime_error&) {
    return std::locale::classic();
  }
}

// A 2-3-3 network (15 weights) on flowers.csv, whose class column comes first: an
// import with the default options (the last column as target) would refuse
// the species as an input, so the file's scaling part must decide.
struct CsvNetwork {
  ScratchFolder dir{ScratchFolder::Working::INSIDE};
  Network network = MakeNetwork({2, 3, 3}, {ACTIVATION_LINEAR, ACTIVATION_SIGMOID, ACTIVATION_SIGMOID});
  Chromosome chromosome{30};
  ParamInfo info;

  CsvNetwork() {
    dir.Write("flowers.csv", "species,length,width\nsetosa,1.4,0.2\nvirginica,6.0,2.5\nversicolor,4.5,1.5\n");
    CsvImportOptions options;
    options.targets = {"species"};
    std::ostringstream diag;
    EXPECT_EQ(network.LoadCsvProblem("flowers.csv", options, diag), 0) << diag.str();
    // The values repeat in steps of five: -0.5, -0.25, 0, 0.25, 0.5. The first 15 are the weights
    // that the evaluation uses.
    for (int i = 0; i < 30; ++i) chromosome.chr[i] = 0.25 * (i % 5) - 0.5;
    std::string text = "#Parameters#\n15\nBinary\nFunction 0\n";
    for (int i = 0; i < 15; ++i) text += "16 -1 1\n";
    std::istringstream in(text);
    EXPECT_TRUE(ReadParameterSection(in, info));
  }
};

}  // namespace

TEST(ScalingSection, ReadsBackExactlyWhatItWrites) {
  const ProblemScaling scaling = AwkwardScaling();
  std::ostringstream out;
  out.imbue(CommaLocale());
  WriteScalingSection(out, scaling);
  std::istringstream in(out.str());
  // The reader starts after the section's opening word, so the caller has to take that word off
  // the stream first.
  std::string word;
  in >> word;
  EXPECT_EQ(word, kScalingSectionWord);
  ProblemScaling back;
  std::string error;
  ASSERT_TRUE(ReadScalingSection(in, back, error)) << error << "\n" << out.str();
  EXPECT_TRUE(back == scaling) << out.str();
  // A quote inside a name is doubled and a line end is kept as it is, so a name may span lines.
  // The numbers keep the decimal point even if the stream has a comma locale.
  EXPECT_NE(out.str().find("\"with \"\"quotes\"\", blanks\nand a line end\" -0.1 7.25e+200\n"), std::string::npos)
      << out.str();
}

TEST(ScalingSection, RefusesASectionThatIsCutShortOrOutOfShape) {
  // The texts begin where the reader does, after the section word. The rules they break include a
  // count of 0, a factor of 0 or nan, a single class, and fewer names than the class count.
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"", "does not begin with Inputs and a count"},
      {"Inputs 0\n", "does not begin with Inputs and a count"},
      {"Inputs 1\nplain 0 1\n", "for input 1"},
      {"Inputs 1\n\"a\" 0 0\n", "an offset and a factor other than 0 for input 1"},
      {"Inputs 1\n\"a\" 0 nan\n", "for input 1"},
      {"Inputs 1\n\"a\" 0 1\nTargets 1\n\"t\" Number 0\n", "does not hold an offset and a factor for target 1"},
      {"Inputs 1\n\"a\" 0 1\nTargets 1\n\"t\" Classes 1 0 1\n\"x\"\n", "a class count of at least 2"},
      {"Inputs 1\n\"a\" 0 1\nTargets 1\n\"t\" Classes 2 0 1\n\"x\"\n", "the quoted names of the classes of target 1"},
      {"Inputs 1\n\"a\" 0 1\nTargets 1\n\"t\" Labels 2\n", "says neither Number nor Classes for target 1"},
      {"Inputs 1\n\"a\" 0 1\nTargets 1\n\"unclosed 0 1\n", "does not hold a quoted name for target 1"},
  };
  for (const auto& c : cases) {
    // Filled beforehand, so that the check below shows a refused section leaves the caller's
    // scaling whole, even when the inputs were read before the error.
    ProblemScaling scaling = AwkwardScaling();
    std::istringstream in(c.text);
    std::string error;
    EXPECT_FALSE(ReadScalingSection(in, scaling, error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
    EXPECT_TRUE(scaling == AwkwardScaling()) << c.text;
  }
}

TEST(ScalingSection, TravelsWithASavedNetworkSoThatNewDataIsEvaluatedAlike) {
  CsvNetwork saved;
  std::string error;
  ASSERT_TRUE(WriteNetworkFile("flowers.net", saved.network, saved.chromosome, saved.info, error)) << error;
  const std::string text = saved.dir.Read("flowers.net");
  EXPECT_NE(text.find("\n#Scaling#\nInputs 2\n\"length\" "), std::string::npos) << text;

  Network loaded;
  Chromosome chromosome;
  Parameter param;
  ASSERT_TRUE(ReadNetworkFile("flowers.net", loaded, chromosome, param, error)) << error;
  ExpectSameNetwork(loaded, saved.network);

  // New flowers, their columns in another order, through both networks.
  saved.dir.Write("new.csv", "width;length;species\n0,3;1,5;setosa\n2,1;5,9;virginica\n");
  // Both networks load with default options and so must find species as the target from their own
  // scaling. The file has semicolons, decimal commas and only two of the three classes, which must
  // not change the three outputs.
  Network before = saved.network;
  ASSERT_TRUE(LoadEvaluationProblem(before, "new.csv", CsvImportOptions{}, error)) << error;
  ASSERT_TRUE(LoadEvaluationProblem(loaded, "new.csv", CsvImportOptions{}, error)) << error;
  EXPECT_EQ(loaded.in, before.in);
  EXPECT_EQ(loaded.out, before.out);
  // Input 0 is length, though width stands first in the new file, and its 1.5 is scaled with the
  // offset and factor of the training data, not with the new file's own range.
  EXPECT_NEAR(loaded.in[0][0], saved.network.scaling.inputs[0].Scaled(1.5), 1e-15);
  const ProblemEvaluation a = EvaluateProblem(before, saved.chromosome.chr, 15);
  const ProblemEvaluation b = EvaluateProblem(loaded, chromosome.chr, 15);
  ASSERT_EQ(a.outputs.size(), 2u);
  // The comparison is exact: weights and scaling are written with enough digits to come back as
  // the same doubles.
  EXPECT_EQ(a.outputs, b.outputs);
  EXPECT_EQ(a.rmse, b.rmse);
}

TEST(ScalingSection, FilesOfNetworksTrainedOnATrainingSetStayAsTheyWere) {
  ScratchFolder dir(ScratchFolder::Working::INSIDE);
  dir.Write("xor.ts", "xor\n4\n2\n1\n0 0 0\n0 1 1\n1 0 1\n1 1 0\n");
  Network network = MakeNetwork({2, 1}, {ACTIVATION_LINEAR, ACTIVATION_SIGMOID});
  ASSERT_EQ(network.LoadTrainingSet("xor.ts"), 0);
  Chromosome chromosome(4);
  chromosome.chr[0] = 0.5;
  chromosome.chr[1] = -0.25;
  chromosome.chr[2] = 0.1;
  chromosome.chr[3] = 1.0 / 3.0;
  ParamInfo info;
  std::istringstream parameters("#Parameters#\n2\nBinary\nFunction 0\n16 -1 1\n16 -1 1\n");
  ASSERT_TRUE(ReadParameterSection(parameters, info));
  std::string error;
  ASSERT_TRUE(WriteNetworkFile("xor.net", network, chromosome, info, error)) << error;
  // No scaling part is written here. The numbers have up to 17 significant digits, enough to
  // restore a double exactly: 0.1 becomes 0.10000000000000001 while 0.5 stays short.
  EXPECT_EQ(dir.Read("xor.net"),
            "#########\n#Network#\n0\nLearnRate 0\nMomentum 0\n\nTestFile xor.ts\nInput Linear 2\n"
            "Output Sigmoid 1\n#Chromosome#\nGeneration -1\nIndex -1\nLength 4\n0.5\n-0.25\n"
            "0.10000000000000001\n0.33333333333333331\n#Parameters#\n2\nBinary\nFunction 0\n16 -1 1\n16 -1 1\n");
}
