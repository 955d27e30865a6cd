/*
 * Feeds CSV text through ReadCsvProblem and compares the samples, column names and scaling it
 * builds with values worked out by hand. Most tests read from a string stream, and the last one
 * goes through Network::LoadTrainingSet with real files. Refused input must name its line or
 * column and leave the caller's problem or network as it was. The scaling made from training data
 * is also passed to ReadCsvProblemWith, which applies it to new data instead of measuring that
 * data afresh.
 */
#include "csv_problem.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "network.h"
#include "scratch_folder.h"
#include "test_networks.h"

namespace {

using Rows = std::vector<std::vector<double>>;

// Values as the file holds them: no scaling, and classes as 0 and 1.
CsvImportOptions Unscaled(std::vector<std::string> targets = {}) {
  // With scaling off and a linear output the expected tables can hold the very numbers of the
  // text. An empty target list leaves the choice to the reader, which takes the last column.
  CsvImportOptions options;
  options.targets = std::move(targets);
  options.scaling = false;
  options.pOutputActivation = &gpActivations[ACTIVATION_LINEAR];
  return options;
}

bool Import(const std::string& text, const CsvImportOptions& options, CsvProblem& problem, std::string& error) {
  // Each call gets its own stream, so no position or fail state passes from one case to the next.
  // The name p is arbitrary.
  std::istringstream in(text);
  return ReadCsvProblem(in, "p", options, problem, error);
}

std::vector<std::string> InputNames(const ProblemScaling& scaling) {
  std::vector<std::string> names;
  // The order of the names matters as much as the names: it is the order of the values in each row
  // of set.in.
  for (const ColumnScaling& input : scaling.inputs) names.push_back(input.name);
  return names;
}

std::vector<std::string> TargetNames(const ProblemScaling& scaling) {
  std::vector<std::string> names;
  // One name per target column, not per output: a class column with three classes fills three
  // outputs but appears here once.
  for (const TargetColumn& target : scaling.targets) names.push_back(target.column.name);
  return names;
}

}  // namespace

TEST(CsvImport, ReadsTheFormsSpreadsheetsAndDataFramesWrite) {
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> targets;
    std::vector<std::string> inputNames;
    std::vector<std::string> targetNames;
    Rows in;
    // A class column becomes one output per class, 1 for the row's class and 0 elsewhere. In the
    // last case the sorted classes are apple, fig, pear, so pear with w = 7 gives {0, 0, 1, 7}. In
    // the quoted case the text starting with s sorts before the one starting with t, so the first
    // row is {1, 0}.
    Rows out;
  } cases[] = {
      {"comma, header, LF", "a,b,t\n1,2,3\n4,5,6\n", {}, {"a", "b"}, {"t"}, {{1, 2}, {4, 5}}, {{3}, {6}}},
      {"semicolon, decimal comma, CRLF", "a;b;t\r\n1,5;2;3\r\n4;5,25;-6,5\r\n", {}, {"a", "b"}, {"t"},
       {{1.5, 2}, {4, 5.25}}, {{3}, {-6.5}}},
      {"tab, no header: columns named by number", "1\t2\t3\n4\t5\t6\n", {}, {"1", "2"}, {"3"}, {{1, 2}, {4, 5}},
       {{3}, {6}}},
      {"quotes, a doubled quote, a separator and a line end inside",
       "\"x, y\",\"b\",label\n1,\"2\",\"say \"\"hi\"\"\"\n3,4,\"two\nlines\"\n", {}, {"x, y", "b"}, {"label"},
       {{1, 2}, {3, 4}}, {{1, 0}, {0, 1}}},
      {"empty lines, also at the end, and blanks around fields", "a , t\n\n 1 , 2 \n\r\n3,4\n\n", {}, {"a"}, {"t"},
       {{1}, {3}}, {{2}, {4}}},
      {"byte order mark before the header", "\xEF\xBB\xBF" "a,t\n1,2\n", {}, {"a"}, {"t"}, {{1}}, {{2}}},
      {"targets chosen by name, in the order named", "t1,a,t2,b\n1,2,3,4\n", {"t2", "t1"}, {"a", "b"},
       {"t2", "t1"}, {{2, 4}}, {{3, 1}}},
      {"a text column among the targets gives one output per class, sorted",
       "a,kind,w\n1,pear,7\n2,apple,8\n3,fig,9\n", {"kind", "w"}, {"a"}, {"kind", "w"}, {{1}, {2}, {3}},
       {{0, 0, 1, 7}, {1, 0, 0, 8}, {0, 1, 0, 9}}},
  };
  for (const auto& c : cases) {
    CsvProblem problem;
    std::string error;
    ASSERT_TRUE(Import(c.text, Unscaled(c.targets), problem, error)) << c.what << ": " << error;
    EXPECT_EQ(InputNames(problem.scaling), c.inputNames) << c.what;
    EXPECT_EQ(TargetNames(problem.scaling), c.targetNames) << c.what;
    EXPECT_EQ(problem.set.in, c.in) << c.what;
    EXPECT_EQ(problem.set.out, c.out) << c.what;
    // The counts are compared with the width of the first expected row, so each case must list at
    // least one sample.
    EXPECT_EQ(problem.set.inputs, static_cast<int>(c.in[0].size())) << c.what;
    EXPECT_EQ(problem.set.outputs, static_cast<int>(c.out[0].size())) << c.what;
  }
}

TEST(CsvImport, ClassesKeepTheirNamesInByteOrder) {
  CsvProblem problem;
  std::string error;
  ASSERT_TRUE(Import("a,s\n1,virginica\n2,setosa\n3,Versicolor\n4,setosa\n", Unscaled(), problem, error)) << error;
  ASSERT_EQ(problem.scaling.targets.size(), 1u);
  // Byte order puts capitals before small letters, so Versicolor comes first even though it stands
  // third in the file. The repeated setosa is one class, at index 1, which makes sample 3 {0, 1,
  // 0}.
  EXPECT_EQ(problem.scaling.targets[0].classes, (std::vector<std::string>{"Versicolor", "setosa", "virginica"}));
  EXPECT_EQ(problem.set.out[3], (std::vector<double>{0, 1, 0}));
}

TEST(CsvImport, RefusesWhatCannotBecomeSamplesNamingTheLineAndReason) {
  std::string tooWide = "1";
  // The first 1 plus 32767 more makes 32768 fields, one beyond the limit.
  for (int c = 1; c <= 32767; ++c) tooWide += ",1";
  std::string tooLong = "a,t\n";
  for (int r = 0; r < 32768; ++r) tooLong += "1,2\n";
  // 32767 rows of 600 fields: within the limits of rows and columns, beyond
  // those of values.
  std::string tooMany;
  // 599 commas separate 600 empty fields, and 32767 rows of them make 19660200 values, above the
  // limit of 16777216. The empty fields would count as missing values too, so the case also shows
  // that the limit is reported first.
  for (int r = 0; r < 32767; ++r) tooMany += std::string(599, ',') + "\n";
  const struct {
    const char* what;
    // A std::string rather than a pointer, because the NUL case must carry its zero byte: the
    // length 8 is given explicitly, as a plain literal would end at that byte.
    std::string text;
    std::vector<std::string> targets;
    const char* reason;
  } cases[] = {
      {"missing value", "a,b,t\n1,,3\n", {}, "line 2, column 2 (b): the value is missing"},
      {"ragged row", "a,b,t\n1,2,3\n4,5\n", {}, "line 3 holds 2 fields, but line 1 holds 3"},
      {"text in an input", "a,b,t\n1,2,3\n1,x,3\n", {}, "line 3, column 2 (b): not a number: x"},
      {"decimal comma outside a semicolon file", "a\tt\n1,5\t2\n", {}, "line 2, column 1 (a): not a number: 1,5"},
      {"infinite input", "a,t\n1,2\ninf,3\n", {}, "line 3, column 1 (a): not a finite number: inf"},
      {"one class only", "a,t\n1,cat\n2,cat\n", {}, "the class column t holds one class only: cat"},
      {"missing class", "a,t\n1,x\n2,\n", {}, "line 3, column 2 (t): the class is missing"},
      {"unknown target", "a,t\n1,2\n", {"z"}, "there is no column named z to take as a target"},
      {"target named twice", "a,b,t\n1,2,3\n", {"t", "t"}, "the column t is named twice as a target"},
      {"no input left", "a,t\n1,2\n", {"a", "t"}, "every column is a target; at least one must be an input"},
      {"quote not closed", "a,t\n1,2\n3,\"x\n", {}, "line 3: a quoted field is not closed"},
      {"text after a closing quote", "a,t\n1,\"2\"x\n", {}, "line 2: text after the closing quote of a field"},
      {"two columns of one name", "a,b,a\n1,2,3\n", {}, "line 1: columns 1 and 3 are both named a"},
      {"nothing", "\n\n", {}, "the file holds no rows"},
      {"a header alone", "a,t\n", {}, "the file holds a header but no rows of data"},
      {"too many columns", tooWide + "\n", {}, "line 1 holds more than 32767 fields"},
      {"too many rows", tooLong, {}, "line 32769: the file holds more than 32767 rows of data"},
      {"a range too wide to scale", "a,t\n-1e308,1\n1e308,2\n", {},
       "the column a spans -1e+308 to 1e+308, a range that cannot be scaled"},
      {"a range too narrow to scale", "a,t\n0,1\n1e-320,2\n", {}, "the column a spans 0 to 9.99989e-321"},
      {"too many values", tooMany, {}, "line 28017: the file holds more than 16777216 values"},
      {"a NUL byte", std::string("a,t\n1,\0\n", 8), {}, "the file holds a NUL character"},
  };
  for (const auto& c : cases) {
    CsvProblem problem;
    // A sentinel: a refused import must not have begun to fill the problem.
    problem.set.problemName = "untouched";
    std::string error;
    // The default options scale, unlike Unscaled(), and the two range cases depend on it. From
    // -1e308 to 1e308 the difference overflows a double, and 1e-320 is so small that dividing by
    // it does.
    CsvImportOptions options;
    options.targets = c.targets;
    EXPECT_FALSE(Import(c.text, options, problem, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(problem.set.problemName, "untouched") << c.what;
  }
}

TEST(CsvImport, ScalesInputsToPlusMinusOneAndPlacesTargetsWithinTheOutputsReach) {
  const struct {
    ActivationType output;
    double low;
    double high;
  } cases[] = {
      {ACTIVATION_SIGMOID, 0.1, 0.9},
      {ACTIVATION_TANH, -0.8, 0.8},
      {ACTIVATION_LINEAR, 0.0, 1.0},
  };
  // Input big runs from 1000 to 3000, so 2000 lands on 0. Target w runs from 10 to 30, so 20 lands
  // halfway between low and high. Class a sorts before b and owns the first of the two class
  // outputs.
  const std::string text = "big,same,w,kind\n1000,7,10,a\n3000,7,30,b\n2000,7,20,a\n";
  for (const auto& c : cases) {
    CsvImportOptions options;
    options.targets = {"w", "kind"};
    options.pOutputActivation = &gpActivations[c.output];
    CsvProblem problem;
    std::string error;
    ASSERT_TRUE(Import(text, options, problem, error)) << error;
    // The constant column keeps its unit and sits in the middle of the range.
    EXPECT_EQ(problem.set.in, (Rows{{-1, 0}, {1, 0}, {0, 0}})) << c.output;
    ASSERT_EQ(problem.set.out.size(), 3u);
    // The columns are w, then class a, then class b, following options.targets. For the sigmoid
    // the first row, w = 10 and class a, is {0.1, 0.9, 0.1}.
    const Rows placed = {{c.low, c.high, c.low}, {c.high, c.low, c.high}, {(c.low + c.high) / 2, c.high, c.low}};
    for (std::size_t s = 0; s < placed.size(); ++s)
      for (std::size_t o = 0; o < placed[s].size(); ++o)
        EXPECT_NEAR(problem.set.out[s][o], placed[s][o], 1e-12) << c.output << " sample " << s << " output " << o;
    // Unscaled is the way back from a network output to the unit of the file: the midpoint becomes
    // 20 again, whichever output range was used.
    EXPECT_DOUBLE_EQ(problem.scaling.targets[0].column.Unscaled(problem.set.out[2][0]), 20.0);
  }
}

TEST(CsvImport, NewDataIsScaledAsTheTrainingDataWasWhateverItsColumnOrder) {
  CsvProblem training;
  std::string error;
  // The scaling learnt here maps x from 0..4 and y from 10..30 to -1..1; the steps below rely on
  // these ranges.
  ASSERT_TRUE(Import("x,y,kind\n0,10,a\n4,30,b\n", CsvImportOptions{}, training, error)) << error;

  CsvProblem fresh;
  std::istringstream reordered("kind;y;x\nb;20;2\na;50;6\n");
  ASSERT_TRUE(ReadCsvProblemWith(reordered, "new", training.scaling, fresh, error)) << error;
  EXPECT_EQ(fresh.scaling, training.scaling);
  // Columns are matched by name, so the inputs come out as x, y again. The row a;50;6 lies outside
  // the training ranges and is extended, not clipped: x = 6 gives (6 - 2) / 2 = 2 and y = 50 gives
  // (50 - 20) / 10 = 3.
  EXPECT_EQ(fresh.set.in, (Rows{{0, 0}, {2, 3}}));
  EXPECT_EQ(fresh.set.out, (Rows{{0.1, 0.9}, {0.9, 0.1}}));

  // New data must hold exactly the columns and classes of the training data: one missing, one
  // extra or an unknown class is refused.
  const struct {
    const char* text;
    const char* reason;
  } refused[] = {
      {"x,kind\n1,a\n", "there is no column named y, which the network takes as an input"},
      {"x,y\n1,2\n", "there is no column named kind, which the network takes as a target"},
      {"x,y,kind,z\n1,2,a,3\n", "the column z is neither an input nor a target of the network"},
      {"x,y,kind\n1,2,c\n", "line 2, column 3 (kind): not one of the network's classes: c"},
  };
  for (const auto& c : refused) {
    std::istringstream in(c.text);
    EXPECT_FALSE(ReadCsvProblemWith(in, "new", training.scaling, fresh, error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

// Only the last extension counts, in upper or lower case. A bare csv has no extension, so it is
// not a CSV file and keeps its whole name, and table.csv.ts loses just the .ts.
TEST(CsvImport, FileNameChoosesTheReaderAndNamesTheProblem) {
  const struct {
    const char* path;
    bool csv;
    const char* name;
  } cases[] = {
      {"data/iris.csv", true, "iris"},
      {"IRIS.CSV", true, "IRIS"},
      {"wine.Csv", true, "wine"},
      {"xor.ts", false, "xor"},
      {"csv", false, "csv"},
      {"table.csv.ts", false, "table.csv"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsCsvFile(c.path), c.csv) << c.path;
    EXPECT_EQ(CsvProblemName(c.path), c.name) << c.path;
  }
}

TEST(LoadTrainingSet, CsvFileSetsTheLayersAndKeepsTheScalingABadOneChangesNothing) {
  ScratchFolder dir;
  // Input and output sizes differ from the file's on purpose: loading must change 5 and 3 to 2 and
  // 3 classes' worth of outputs, while the hidden layer keeps its 4 nodes.
  Network nn = MakeNetwork({5, 4, 3}, {ACTIVATION_LINEAR, ACTIVATION_SIGMOID, ACTIVATION_TANH});
  const std::string good = dir.Write("Flowers.CSV", "a,b,kind\n1,2,x\n3,4,y\n5,6,z\n");
  std::ostringstream diag;
  ASSERT_EQ(nn.LoadTrainingSet(good.c_str(), diag), 0) << diag.str();
  EXPECT_STREQ(nn.GetProblemName(), "Flowers");
  EXPECT_EQ(nn.GetNumInputs(), 2);
  EXPECT_EQ(nn.GetNumOutputs(), 3);
  EXPECT_EQ(nn.GetNumSamples(), 3);
  EXPECT_EQ(nn.NumWeights(), 2 * 4 + 4 * 3);
  ASSERT_EQ(nn.scaling.targets.size(), 1u);
  EXPECT_EQ(nn.scaling.targets[0].low, -0.8);  // placed for the tanh output layer
  EXPECT_EQ(nn.out[0], (std::vector<double>{0.8, -0.8, -0.8}));

  // A full copy taken after the good load, so that the failed load can be compared field by field.
  const Network before = nn;
  const std::string bad = dir.Write("bad.csv", "a,b,kind\n1,2,x\n3,,y\n");
  // Empties the stream, since the message is compared as a whole further down.
  diag.str("");
  EXPECT_EQ(nn.LoadTrainingSet(bad.c_str(), diag), -1);
  EXPECT_EQ(diag.str(), "Training set " + bad + ": line 3, column 2 (b): the value is missing\n");
  EXPECT_EQ(nn.in, before.in);
  EXPECT_EQ(nn.mpTrainingFile, before.mpTrainingFile);
  EXPECT_EQ(nn.scaling, before.scaling);

  // A *.ts set holds its values as they are: no scaling stays behind.
  const std::string ts = dir.Write("xor.ts", "Exclusive or\n4\n2\n1\n0 0 0\n0 1 1\n1 0 1\n1 1 0\n");
  ASSERT_EQ(nn.LoadTrainingSet(ts.c_str(), diag), 0);
  EXPECT_TRUE(nn.scaling.Empty());
}
