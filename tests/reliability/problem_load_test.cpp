// Loading a bad training set as the new problem, in the middle of a
// generation: the message on the error stream, and the network, strategy
// and running generation exactly as before, so that the run goes on as if
// the load had never been tried.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bad_input.h"
#include "evolution_run.h"

using namespace bad_input;

namespace {

// Tries to load bad training sets into a run that is ten children into its third generation, and
// checks that nothing but the message comes of it. Each case names the file to write and the
// message expected. The test first plays an undisturbed reference run to the end of that
// generation, then repeats the run, takes a RunState, attempts the load, compares a second
// RunState with the first and completes the generation, whose best score must equal the reference.
// A last test loads untidy but valid text. The runs share the global TestNet, so one must be over
// before the next starts.
struct ProblemCase {
  const char* pName;
  std::string file;  // written with the bytes below ("x/": a folder); empty: none
  std::string bytes;
  std::string message;  // after "Training set <path>: " unless it starts with ':'
  bool bAngles = false;  // the run uses rotation angles
  std::string warning{};  // a warning of the loaded set before the message
};

// GoogleTest finds this overload by the type's namespace and prints the case's name instead of the
// raw bytes of the struct.
void PrintTo(const ProblemCase& c, std::ostream* pOut) { *pOut << c.pName; }

std::string Repeated(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

std::string Set(const std::string& counts, const std::string& samples) { return "Problem\n" + counts + samples; }

// The network keeps the example's 4 hidden nodes and 1 output, so n inputs give n*4 + 4 weights:
// 5000 inputs make 20004, and doubled for the step sizes 40008 genes. With 32767 inputs there are
// 32767 + 4 + 1 = 32772 nodes. With angles, 284 weights need 284*283/2 = 40186 more genes. Texts
// with a NUL are built with an explicit length, because a string made from a plain literal would
// end at the NUL.
std::vector<ProblemCase> ProblemCases() {
  // Four samples of two inputs and a target, valid in themselves, so that in the cases using it
  // the counts or an added line are at fault.
  const std::string xor4 = "0 0 0\n0 1 1\n1 0 1\n1 1 0\n";
  return {
      {"MissingFile", "", "", "the file cannot be opened"},
      {"Folder", "problem.ts/", "", "the file cannot be read"},
      {"EmptyFile", "problem.ts", "", "the file ends before line 1, the problem name"},
      {"NameOnly", "problem.ts", "Problem\n", "the file ends before line 2, the number of samples"},
      {"NonNumericSampleCount", "problem.ts", Set("many\n2\n1\n", xor4),
       "line 2 must hold the number of samples, a whole number from 0 to 32767"},
      {"NegativeSampleCount", "problem.ts", Set("-4\n2\n1\n", xor4),
       "line 2 must hold the number of samples, a whole number from 0 to 32767"},
      {"HugeSampleCount", "problem.ts", Set("99999999999999999999\n2\n1\n", xor4),
       "line 2 must hold the number of samples, a whole number from 0 to 32767"},
      {"NonNumericInputCount", "problem.ts", Set("4\ntwo\n1\n", xor4),
       "line 3 must hold the number of inputs, a whole number from 1 to 32767"},
      {"ZeroOutputs", "problem.ts", Set("4\n2\n0\n", xor4),
       "line 4 must hold the number of outputs, a whole number from 1 to 32767"},
      {"HugeCounts", "problem.ts", Set("32767\n32767\n32767\n", xor4),
       "32767 samples of 65534 values exceed the limit of 16777216 stored values"},
      {"DeclaresMoreSamplesThanItHolds", "problem.ts", Set("5\n2\n1\n", xor4),
       "the file holds 4 sample lines, but 5 are declared"},
      {"HoldsMoreSamplesThanDeclared", "problem.ts", Set("3\n2\n1\n", xor4),
       "line 8 is a sample line beyond the 3 declared"},
      {"EndsInAnEmptyLine", "problem.ts", Set("4\n2\n1\n", xor4 + "\n"),
       "line 9 is a sample line beyond the 4 declared"},
      {"NoSamples", "problem.ts", Set("0\n2\n1\n", ""), ": the training set holds no samples"},
      {"OverlongLine", "problem.ts", Set("4\n2\n1\n", std::string(100000, '1') + "\n"),
       "line 5 is longer than 510 characters"},
      {"OverlongLineWithoutLineEnd", "problem.ts", Set("4\n2\n1\n", std::string(100000, '1')),
       "line 5 is longer than 510 characters"},
      {"NulInACount", "problem.ts", Set(std::string("4\0\n2\n1\n", 7), xor4), "line 2 holds a NUL character"},
      {"NulInASample", "problem.ts", Set("4\n2\n1\n", std::string("0 0 0\n0 1\0 1\n", 13) + "1 0 1\n1 1 0\n"),
       "line 6 holds a NUL character"},
      {"CarriageReturnsAlone", "problem.ts", "Problem\r4\r2\r1\r0 0 0\r0 1 1\r1 0 1\r1 1 0\r",
       "the file ends before line 2, the number of samples"},
      {"NanTarget", "problem.ts", Set("4\n2\n1\n", "0 0 nan\n0 1 1\n1 0 1\n1 1 0\n"),
       "line 5, value 3 is not a finite number: nan"},
      {"DecimalComma", "problem.ts", Set("4\n2\n1\n", "0 0 0\n0 1 1\n1 0,5 1\n1 1 0\n"),
       "line 7, value 2 is not a number: 0,5"},
      {"CommaSeparatedValues", "problem.ts", Set("4\n2\n1\n", "0,0,0\n0,1,1\n1,0,1\n1,1,0\n"),
       "line 5, value 1 is not a number: 0,0,0"},
      {"WordForANumber", "problem.ts", Set("4\n2\n1\n", "0 0 0\n0 1 x\n1 0 1\n1 1 0\n"),
       "line 6, value 3 is not a number: x"},
      {"NumberWithATail", "problem.ts", Set("4\n2\n1\n", "0 0 0\n0 1 1\n1 0 1\n1.5abc 1 0\n"),
       "line 8, value 1 is not a number: 1.5abc"},
      {"InputBeyondTheRangeOfDouble", "problem.ts", Set("4\n2\n1\n", "0 0 0\n0 1 1\n1e999 0 1\n1 1 0\n"),
       "line 7, value 1 is not a finite number: 1e999"},
      {"MoreNodesThanANetworkHolds", "problem.ts", Set("1\n32767\n1\n", "1\n"),
       "the network would have 32772 nodes and 131072 weights; at most 32767 of each can be held"},
      {"MoreWeightsThanTheStrategyHolds", "problem.ts", Set("1\n5000\n1\n", "1\n"),
       ": the network would have 20004 weights; with a step size for each, a chromosome would need 40008 genes, "
       "at most 32767 fit.",
       false,
       "1 sample line holds fewer than the 5001 values of a sample (5000 inputs and 1 target), the first is line 5; "
       "the missing values are 0"},
      {"CsvMissingValue", "problem.csv", "a,b,t\n1,2,0\n1,,1\n", "line 3, column 2 (b): the value is missing"},
      {"CsvRaggedRow", "problem.csv", "a,b,t\n1,2,0\n1,2\n", "line 3 holds 2 fields, but line 1 holds 3"},
      {"CsvTextInput", "problem.Csv", "a;b;t\n1;2,5;0\n1;n/a;1\n", "line 3, column 2 (b): not a number: n/a"},
      {"CsvOneClass", "problem.csv", "a,b,t\n1,2,x\n3,4,x\n", "the class column t holds one class only: x"},
      {"CsvHeaderAlone", "problem.csv", "a,b,t\n", "the file holds a header but no rows of data"},
      {"CsvTooManyWeights", "problem.csv", "1" + Repeated(",1", 5000) + "\n",
       ": the network would have 20004 weights; with a step size for each, a chromosome would need 40008 genes, "
       "at most 32767 fit."},
      // 70 inputs give 284 weights, which with their step sizes and angles
      // need 284 + 284 + 40186 genes.
      {"MoreWeightsThanTheStrategyHoldsWithAngles", "problem.ts", Set("1\n70\n1\n", Repeated("1 ", 71) + "\n"),
       ": the network would have 284 weights; with a step size and the rotation angles for each, a chromosome "
       "would need 40754 genes, at most 32767 fit.",
       true},
  };
}

// What a problem load must not touch when it fails.
struct RunState {
  // A copy, not a reference, because the global network it is compared with later could be changed
  // by the load.
  Network net;
  int16_t iNVars, iClen, iMu, iLambda;
  int32_t iEvals, iGeneration;
  int iParams;
  GenerationState state;
  int16_t iChildren;
  bool bRunning;
  std::vector<std::vector<double>> parents;  // genes, then worth
  // The child under construction counts too, since the load comes in the middle of a generation.
  std::vector<double> childGenes;

  // Copies everything by value at the moment of construction. The same constructor takes both
  // snapshots, so a field added here also needs its line in ExpectSameState.
  explicit RunState(EvolutionRun& rRun)
      : net(TestNet),
        iNVars(rRun.mES.nvars),
        iClen(rRun.mES.clen),
        iMu(rRun.mES.mu),
        iLambda(rRun.mES.lambda),
        iEvals(rRun.mES.evals),
        iGeneration(rRun.mES.generation),
        iParams(rRun.mPInfo.GetNParams()),
        state(rRun.mGenerationState),
        iChildren(rRun.miChildrenGenerated),
        bRunning(rRun.Running()),
        childGenes(rRun.mES.child.chr, rRun.mES.child.chr + rRun.mES.child.len) {
    for (int i = 0; i < rRun.mParent.size; ++i) {
      const Chromosome& c = *rRun.mParent.pop[i];
      parents.emplace_back(c.chr, c.chr + c.len);
      // The score sits behind the genes, so one vector comparison covers both.
      parents.back().push_back(c.worth);
    }
  }
};

// Doubles are compared exactly: an untouched value has the same bits, and a tolerance would hide
// one that was computed anew.
void ExpectSameState(const RunState& before, EvolutionRun& rRun) {
  const RunState now(rRun);
  EXPECT_EQ(now.net.lsize, before.net.lsize);
  EXPECT_EQ(now.net.mppActivations, before.net.mppActivations);
  EXPECT_EQ(now.net.in, before.net.in);
  EXPECT_EQ(now.net.out, before.net.out);
  EXPECT_EQ(now.net.GetNumSamples(), before.net.GetNumSamples());
  EXPECT_EQ(now.net.mpTrainingFile, before.net.mpTrainingFile);
  EXPECT_EQ(now.net.mpProblemName, before.net.mpProblemName);
  EXPECT_EQ(now.net.NumWeights(), before.net.NumWeights());
  EXPECT_EQ(now.net.wcount, before.net.wcount);
  EXPECT_EQ(now.iNVars, before.iNVars);
  EXPECT_EQ(now.iClen, before.iClen);
  EXPECT_EQ(now.iMu, before.iMu);
  EXPECT_EQ(now.iLambda, before.iLambda);
  EXPECT_EQ(now.iEvals, before.iEvals);
  EXPECT_EQ(now.iGeneration, before.iGeneration);
  EXPECT_EQ(now.iParams, before.iParams);
  EXPECT_EQ(now.state, before.state);
  EXPECT_EQ(now.iChildren, before.iChildren);
  EXPECT_EQ(now.bRunning, before.bRunning);
  EXPECT_EQ(now.parents, before.parents);
  EXPECT_EQ(now.childGenes, before.childGenes);
}

class ProblemLoad : public ::testing::TestWithParam<ProblemCase> {
 protected:
  void SetUp() override {
    // TestNet is global and outlives a test, so it is emptied to keep an earlier problem out of
    // this one.
    TestNet = Network();
    mFolder.Write("xor.ts", ExampleText("xor.ts"));
    mConfig = mFolder.Write("default.cfg", ExampleText("default.cfg"));
    // Adds a line "Angles" behind the step sizes. Replaced fails the test if the example no longer
    // has "Sigmas 12", as the angle case would otherwise run without angles.
    mAnglesConfig = mFolder.Write("angles.cfg", Replaced(ExampleText("default.cfg"), "Sigmas 12", "Sigmas 12\nAngles"));
  }

  // Starts on the example (with rotation angles if asked) and stops ten
  // children into generation 3.
  void StartAndRunIntoGeneration3(EvolutionRun& rRun, bool bAngles = false) {
    // Holds the error stream until the function returns, so only the load under test is examined
    // for messages.
    ErrorCapture quiet;
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_EQ(rRun.StartUp((bAngles ? mAnglesConfig : mConfig).c_str()), 0) << rRun.ConfigDiagnostics();
    rRun.StartRunning();
    // IdleStep returns true when a step completes a generation. Two such steps finish generations
    // 1 and 2, and the loop after them stops well short of the example's 70 children.
    for (int iDone = 0; iDone < 2;)
      if (rRun.IdleStep()) ++iDone;
    while (rRun.miChildrenGenerated < 10) rRun.IdleStep();
  }

  // Completes the current generation; returns its best score.
  double CompleteGeneration(EvolutionRun& rRun) {
    // The loop needs no body, since the step in its condition does the work.
    while (!rRun.IdleStep()) {
    }
    return rRun.LatestScore().dMin;
  }

  ScratchFolder mFolder;
  std::string mConfig;
  std::string mAnglesConfig;
};

// Two runs from the same start take the same steps, one with the failed load in between, so a
// difference in their scores can only come from the load.
TEST_P(ProblemLoad, FailsWithItsMessageAndTheRunGoesOnUntouched) {
  const ProblemCase& c = GetParam();
  double dUndisturbed;
  {
    // The inner scope ends the reference run before the second one starts up and fills TestNet
    // again.
    EvolutionRun reference;
    StartAndRunIntoGeneration3(reference, c.bAngles);
    dUndisturbed = CompleteGeneration(reference);
  }
  EvolutionRun run;
  StartAndRunIntoGeneration3(run, c.bAngles);
  const RunState before(run);
  // An empty name means that nothing is written and the path leads nowhere. A name ending in a
  // slash makes a folder.
  const std::string file = c.file.empty() ? mFolder.PathOf("problem.ts") : mFolder.Write(c.file, c.bytes);
  std::string errorText;
  std::string reason;
  {
    // The capture spans the load alone, and its text is fetched before the scope closes it.
    ErrorCapture errors;
    EXPECT_EQ(run.LoadProblem(file.c_str(), &reason), -1);
    errorText = errors.Text();
  }
  // The reason carries any warning as well as the error, but not the final line end.
  EXPECT_EQ(reason + "\n", errorText) << "the reason is what went to the error stream";
  const std::string warning = c.warning.empty() ? "" : "Training set " + file + ": " + c.warning + "\n";
  // Messages about the file's text begin with "Training set"; those about the network as a whole
  // begin with the path. For NoSamples the expected text is the path followed by ": the training
  // set holds no samples".
  const std::string expected = c.message[0] == ':' ? file + c.message : "Training set " + file + ": " + c.message;
  EXPECT_EQ(errorText, warning + expected + "\n");
  // Has to come before the generation is completed, which changes most of what is compared.
  ExpectSameState(before, run);
  // Catches changes in anything that RunState leaves out but that affects the score.
  EXPECT_EQ(CompleteGeneration(run), dUndisturbed) << "the run goes on as if nothing had happened";
}

// The names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(BadTrainingSet, ProblemLoad, ::testing::ValuesIn(ProblemCases()),
                         [](const auto& info) { return std::string(info.param.pName); });

// Line ends and blanks that a hand-edited or copied file may carry load the
// same problem as the clean file, and a name beyond 255 characters is cut.
TEST_F(ProblemLoad, CrLfBlanksAndALongNameLoadTheSameProblem) {
  // This test takes no case from the table, so GetParam must not be called in it.
  EvolutionRun run;
  StartAndRunIntoGeneration3(run);
  const std::string clean = ExampleText("parity3.ts");
  ASSERT_EQ(run.LoadProblem(mFolder.Write("clean.ts", clean).c_str()), 0);
  // The next load overwrites TestNet, so the clean result is copied first.
  const Network cleanNet(TestNet);
  ASSERT_EQ(cleanNet.GetNumSamples(), 8);

  std::string messy = "  " + std::string(300, 'P') + " \t\r\n";
  // The first line is cut off because messy already has its own. The line ends are converted last,
  // so the edited sample gets its carriage return too.
  messy += WithCrLf(Replaced(clean.substr(clean.find('\n') + 1), "0 0 0 0", "\t0  0\t\t0 0  "));
  ASSERT_EQ(run.LoadProblem(mFolder.Write("messy.ts", messy).c_str()), 0);
  // The blanks must go before the name is cut: cut first, it would hold the two leading blanks and
  // only 253 letters.
  EXPECT_EQ(TestNet.mpProblemName, std::string(255, 'P'));
  EXPECT_EQ(TestNet.in, cleanNet.in);
  EXPECT_EQ(TestNet.out, cleanNet.out);
  EXPECT_EQ(TestNet.lsize, cleanNet.lsize);
  EXPECT_EQ(run.mES.generation, 0) << "a problem that loaded starts a new run";
  // The strategy has been sized anew for the problem's network.
  EXPECT_EQ(run.mES.nvars, TestNet.NumWeights());
}

}  // namespace
