/*
 * Tests how StartUp fits a configuration to the network it describes, and how it refuses one it
 * cannot use. The cases turn ConfigValues into a configuration text, write it to the test's folder
 * and start a run on it. After a success they inspect the gene counts, parameter bounds and scored
 * parents; after a failure they expect -1 and a message in ConfigDiagnostics.
 */
#include <filesystem>
#include <string>

#include "run_fixture.h"

namespace {

// A parameter section with one entry per weight, entry i bounded by +-(i+1).
std::string DistinctParameters(int iCount) {
  std::string text = "#Parameters#\n" + std::to_string(iCount) + "\nBinary\nFunction 0\n";
  for (int i = 0; i < iCount; i++) text += "16 -" + std::to_string(i + 1) + " " + std::to_string(i + 1) + "\n";
  return text;
}

}  // namespace

using StartUpTest = RunFixture;

TEST_F(StartUpTest, DescriptorAndChromosomeAreFittedToTheNetwork) {
  struct Case {
    const char* pName;
    int iVars, iSigmas;
    bool bAngles;
    // A chromosome's length is the sum of weights, step sizes and angles: 12 + 12 + 66 = 90 when
    // widened, but 12 + 3 + 3 = 18 when the variables match and the step sizes stay as configured.
    int iAngles, iClen;
  };
  // The exclusive-or network of the fixture has 2 * 4 + 4 * 1 = 12 weights.
  // Widening gives each weight a step size, and with angles in use the
  // 12 * 11 / 2 angles between them.
  for (const Case& c : {Case{"template parameter, one variable", 1, 1, false, 0, 24},
                        Case{"template parameter, matching variables", 12, 1, false, 0, 13},
                        Case{"angles, one variable", 1, 4, true, 66, 90},
                        Case{"angles, matching variables", 12, 3, true, 3, 18}}) {
    SCOPED_TRACE(c.pName);
    ConfigValues values;
    values.iVars = c.iVars;
    values.iSigmas = c.iSigmas;
    values.bAngles = c.bAngles;
    Start(values);
    EXPECT_EQ(mRun.mPInfo.GetNParams(), 12);
    EXPECT_EQ(mRun.mES.nvars, 12);
    EXPECT_EQ(mRun.mES.nalpha, c.iAngles);
    EXPECT_EQ(mRun.mES.clen, c.iClen);
    EXPECT_EQ(mRun.mParent.pop[0]->GetLength(), c.iClen);
    for (int i = 0; i < 12; i++) {
      // The template's bounds of -1 and 1 must have been copied to each of the 12 weights.
      EXPECT_EQ(mRun.mPInfo.GetLower(i), -1.0);
      EXPECT_EQ(mRun.mPInfo.GetUpper(i), 1.0);
    }
    // The strategy and the run must refer to the same parameter array after the fitting, or they
    // could disagree about the bounds.
    EXPECT_EQ(mRun.mES.param.pinfo, mRun.mPInfo.pinfo);
    EXPECT_EQ(mRun.mPInfo.pinfo->Eval, &Eval);
    // Scored by the network, not given the fixed mismatch fitness.
    for (int i = 0; i < mRun.mParent.size; i++) {
      EXPECT_NE(mRun.mParent.pop[i]->worth, 1.0);
      EXPECT_GT(mRun.mParent.pop[i]->worth, 0.0);
    }
  }
}

TEST_F(StartUpTest, MatchingCountsChangeNothing) {
  ConfigValues values;
  values.iSigmas = 3;
  values.parameters = DistinctParameters(12);
  Start(values);
  EXPECT_EQ(mRun.mES.nvars, 12);
  EXPECT_EQ(mRun.mES.nsigma, 3);
  EXPECT_EQ(mRun.mES.clen, 15);
  ASSERT_EQ(mRun.mPInfo.GetNParams(), 12);
  // Distinct bounds show that no entry was overwritten: spreading the first one as a template
  // would give 1 everywhere.
  for (int i = 0; i < 12; i++) EXPECT_EQ(mRun.mPInfo.GetUpper(i), i + 1.0);
}

TEST_F(StartUpTest, UnusableConfigurationFailsWithItsMessage) {
  struct Case {
    const char* pName;
    ConfigValues values;
    std::string from, to;  // replaced in the configuration text
    const char* pMessage;
  };
  ConfigValues noParameters;
  noParameters.parameters = "#Parameters#\n0\nBinary\nFunction 0\n";
  ConfigValues noMu;
  noMu.iMu = 0;
  ConfigValues emptyLayer;
  emptyLayer.hiddenLayer = "Sigmoid 0";
  ConfigValues wideLayer;
  // 6000 nodes with 2 inputs and 1 output make 18000 weights; with a step size for each, that is
  // 36000 genes, over the limit of 32767.
  wideLayer.hiddenLayer = "Sigmoid 6000";
  ConfigValues missingSet;
  missingSet.trainingSet = "missing.ts";
  // 300 weights take 300 step sizes and 44850 angles.
  ConfigValues wideAngled;
  wideAngled.bAngles = true;
  wideAngled.iVars = 1;
  wideAngled.hiddenLayer = "TanH 100";
  const Case cases[] = {
      {"parameter section without header", {}, "#Parameters#", "Parameters", "Error in configuration file --"},
      {"workspace section without header", {}, "#Workspace#", "Workspace", "Error in Workspace section"},
      {"no parameters", noParameters, "", "", "declares no parameters"},
      {"mu 0", noMu, "", "", "Mu 0"},
      {"no mu entry", {}, "Mu 4", "Seed 1", "Mu and Lambda"},
      {"training set missing", missingSet, "", "", "training set"},
      {"hidden layer without nodes", emptyLayer, "", "", "network section could not be read"},
      {"more weights than a chromosome holds", wideLayer, "", "", "18000 weights"},
      {"more weights than a chromosome with angles holds", wideAngled, "", "",
       "The network has 300 weights; with a step size and the rotation angles for each, a chromosome would need "
       "45450 genes, at most 32767 fit"},
  };
  const std::filesystem::path cwd = std::filesystem::current_path();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pName);
    std::string text = ConfigText(c.values);
    // The text to replace must occur in the configuration, because replace throws when find
    // returns npos. An empty one means that the values alone cause the failure.
    if (!c.from.empty()) text.replace(text.find(c.from), c.from.size(), c.to);
    const std::string file = Write("bad.cfg", text);
    // The network is a global shared by the runs, so it is emptied to keep one case from leaking
    // into the next.
    TestNet = Network();
    EvolutionRun run;
    EXPECT_EQ(run.StartUp(file.c_str()), -1);
    EXPECT_NE(run.ConfigDiagnostics().find(c.pMessage), std::string::npos) << run.ConfigDiagnostics();
    // A failed start-up must leave the working directory as it was, at whichever stage it gave up.
    EXPECT_EQ(std::filesystem::current_path(), cwd);
  }

  EvolutionRun run;
  EXPECT_EQ(run.StartUp((mDir / "absent.cfg").string().c_str()), -1);
  EXPECT_NE(run.ConfigDiagnostics().find("Cannot open"), std::string::npos);
}
