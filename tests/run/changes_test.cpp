/*
 * Exercises changing an evolution run after it has started: new strategy sizes, a new hidden-layer
 * layout, or another problem file. A refused change must leave the run as it was, which the tests
 * show by comparing snapshots taken before and after. An accepted one must bring network, strategy
 * and populations into line with each other and go back to generation 0. Each test completes a
 * generation first, so that a reset shows in the counters. The network is the global TestNet; the
 * rest of the state sits in the fixture's mRun.
 */
#include <functional>
#include <string>
#include <vector>

#include "run_fixture.h"

namespace {

// Follows pNext from the head of the list, so an empty list gives 0. The tests below expect 1, not
// 0, right after a reset.
int SavedCount(const EvolutionRun& rRun) {
  int iCount = 0;
  for (const TGeneration* p = rRun.mpGenerationList; p != nullptr; p = p->pNext) iCount++;
  return iCount;
}

// What a refused change or a failed load must leave as it was.
struct Snapshot {
  // Reads pop[0] and layer 1, so the run must have been started up first. The network fields come
  // from the global TestNet and not from rRun, so starting up another run between two snapshots
  // could make them differ as well.
  explicit Snapshot(const EvolutionRun& rRun)
      : iMu(rRun.mES.mu),
        iLambda(rRun.mES.lambda),
        iClen(rRun.mES.clen),
        iGeneration(rRun.mES.generation),
        iChildren(rRun.miChildrenGenerated),
        state(rRun.mGenerationState),
        bRunning(rRun.mbRunning),
        iSaved(SavedCount(rRun)),
        dBestWorth(rRun.mParent.pop[0]->worth),
        iLayers(TestNet.GetLayers()),
        iInputs(TestNet.GetNumInputs()),
        iHidden(TestNet.GetLayerSize(1)),
        problem(TestNet.GetProblemName()) {}
  // Compares member by member, so a field added to the struct takes part by itself. dBestWorth is
  // compared exactly, without a tolerance, because an untouched run still holds the very same
  // value.
  bool operator==(const Snapshot&) const = default;

  int iMu, iLambda, iClen, iGeneration, iChildren;
  GenerationState state;
  bool bRunning;
  int iSaved;
  double dBestWorth;
  int iLayers, iInputs, iHidden;
  std::string problem;
};

}  // namespace

using ChangesTest = RunFixture;

TEST_F(ChangesTest, RefusedChangeNamesTheFieldAndKeepsTheRun) {
  struct Case {
    const char* pName;
    bool bNetwork;         // else the strategy
    long lFirst;           // mu, or the number of hidden layers
    long lLambda;          // strategy only
    const char* pNodes;    // network only
    ConfigField field;     // NONE: the values are accepted
    const char* pField;    // how the message begins
    bool bAngles = false;  // on a run with rotation angles
  };
  // The weight counts follow from xor's two inputs and one output: 8000 hidden nodes give 2 * 8000
  // + 8000 = 24000 weights, and a step size for each doubles that to 48000 genes.
  const Case cases[] = {
      {"mu 0", false, 0, 10, nullptr, ConfigField::PARENTS, "Number of parents"},
      {"mu beyond 16 bits", false, 40000, 10, nullptr, ConfigField::PARENTS, "Number of parents"},
      {"lambda negative", false, 4, -3, nullptr, ConfigField::CHILDREN, "Number of children"},
      {"populations beyond memory", false, 32767, 32767, nullptr, ConfigField::CHILDREN, "Number of children"},
      {"hidden layers negative", true, -1, 0, "4", ConfigField::HIDDEN_LAYERS, "Hidden layers"},
      {"layer size 0", true, 1, 0, "0", ConfigField::NODES_PER_LAYER, "Hidden nodes per layer"},
      {"no leading digits", true, 1, 0, "x5", ConfigField::NODES_PER_LAYER, "Hidden nodes per layer"},
      {"the -1 of a network without hidden layers", true, 2, 0, "-1", ConfigField::NODES_PER_LAYER,
       "Hidden nodes per layer"},
      {"more weights than a chromosome holds", true, 1, 0, "8000", ConfigField::NODES_PER_LAYER,
       "Hidden nodes per layer: the network would have 24000 weights; with a step size for each, a chromosome "
       "would need 48000 genes, at most 32767 fit."},
      {"a usable strategy", false, 5, 20, nullptr, ConfigField::NONE, ""},
      {"a usable network", true, 2, 0, "5s, 3t", ConfigField::NONE, ""},
      // 300 weights, their step sizes and 44850 angles.
      {"more weights than a chromosome with angles holds", true, 1, 0, "100", ConfigField::NODES_PER_LAYER,
       "Hidden nodes per layer: the network would have 300 weights; with a step size and the rotation angles for "
       "each, a chromosome would need 45450 genes, at most 32767 fit.",
       true},
      {"a usable network with angles", true, 1, 0, "6", ConfigField::NONE, "", true},
  };
  for (const bool bAngles : {false, true}) {
    // Without angles: with 2100 weights a chromosome is longer than 2048 genes,
    // too long for 32767 parents and 32767 children in the 1 GiB the
    // populations may use. With angles: the example's 12 weights, their 12
    // step sizes and 66 angles.
    ConfigValues values;
    values.bAngles = bAngles;
    // Two inputs and one output make 3 * 700 = 2100 weights. 65534 chromosomes of 2048 genes at 8
    // bytes a gene stay just below 1 GiB, so longer ones go over it.
    if (!bAngles) values.hiddenLayer = "Sigmoid 700";
    Start(values);
    CompleteGeneration();
    mRun.StartRunning();
    // The first step only opens the generation and the second breeds one child, so the snapshot
    // holds a child count of 1 that a reset would lose.
    mRun.IdleStep();
    mRun.IdleStep();  // a generation in progress
    const Snapshot before(mRun);
    // The number of step sizes is not part of Snapshot, so it is kept separately.
    const int16_t iSigmas = mRun.mES.nsigma;
    for (const Case& c : cases) {
      // Each case runs in just one of the two passes, on the run with the matching layout.
      if (c.bAngles != bAngles) continue;
      SCOPED_TRACE(c.pName);
      // Asks for the verdict alone. For a refused case the applying call further down must return
      // the same text.
      const ConfigRefusal refusal =
          c.bNetwork ? mRun.CheckNetworkArchitecture(c.lFirst, c.pNodes) : mRun.CheckStrategy(c.lFirst, c.lLambda);
      EXPECT_EQ(refusal.field, c.field);
      EXPECT_EQ(refusal.Refused(), c.field != ConfigField::NONE);
      EXPECT_TRUE(Snapshot(mRun) == before) << "a check changes nothing";
      // Accepted values are not applied here: that would reset the run, while the later cases
      // still compare with the same snapshot.
      if (!refusal.Refused()) {
        EXPECT_EQ(refusal.text, "");
        continue;
      }
      // With a start position of 0, rfind can match only at the beginning, so this is a prefix
      // test.
      EXPECT_EQ(refusal.text.rfind(c.pField, 0), 0u) << refusal.text;
      const std::string message = c.bNetwork ? mRun.ApplyNetworkArchitecture(c.lFirst, c.pNodes)
                                             : mRun.ApplyStrategy(c.lFirst, c.lLambda, true);
      EXPECT_EQ(message, refusal.text);
      EXPECT_TRUE(Snapshot(mRun) == before);
      EXPECT_EQ(mRun.mES.nsigma, iSigmas);
    }
  }
}

TEST_F(ChangesTest, NodesPerLayerTextShapesTheHiddenLayers) {
  struct Case {
    long lHidden;
    const char* pText;
    std::vector<int> sizes;
    std::vector<std::string> activations;
  };
  // One size given for several layers serves them all, an empty entry is skipped ("3,,4" is 3 and
  // 4), and entries beyond the number of layers are ignored ("7, 9" for one layer is 7). The
  // letter may follow a space and be upper case; in "5ts" the s has no effect. With no hidden
  // layers the text does not matter.
  const Case cases[] = {
      {2, "5s, 3t", {5, 3}, {"Sigmoid", "TanH"}},
      {2, "5", {5, 5}, {"Sigmoid", "Sigmoid"}},
      {1, "5 L", {5}, {"Linear"}},
      {1, "5ts", {5}, {"TanH"}},
      {3, "6", {6, 6, 6}, {"Sigmoid", "Sigmoid", "Sigmoid"}},
      {2, "3,,4", {3, 4}, {"Sigmoid", "Sigmoid"}},
      {1, "7, 9", {7}, {"Sigmoid"}},
      {0, "4", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pText);
    Start();
    CompleteGeneration();
    EXPECT_EQ(mRun.ApplyNetworkArchitecture(c.lHidden, c.pText), "");
    // The input and output layers are counted too, hence the 2; hidden layer i of the table is
    // layer i + 1 of the network.
    ASSERT_EQ(TestNet.GetLayers(), static_cast<int>(c.sizes.size()) + 2);
    for (std::size_t i = 0; i < c.sizes.size(); i++) {
      EXPECT_EQ(TestNet.GetLayerSize(static_cast<int>(i) + 1), c.sizes[i]);
      EXPECT_EQ(std::string(TestNet.GetActivationName(static_cast<int>(i) + 1)), c.activations[i]);
    }
    // One variable and one parameter description per weight: both must follow the new network, or
    // a chromosome could no longer be laid over its weights.
    EXPECT_EQ(mRun.mES.nvars, TestNet.NumWeights());
    EXPECT_EQ(mRun.mPInfo.GetNParams(), TestNet.NumWeights());
    // The completed generation had raised the counter to 1; the change must start again from 0.
    EXPECT_EQ(mRun.mES.generation, 0);
    EXPECT_EQ(SavedCount(mRun), 1);
    EXPECT_NE(mRun.mParent.pop[0]->worth, 1.0);
  }
}

TEST_F(ChangesTest, ValidStrategyIsAppliedAndResets) {
  Start();
  CompleteGeneration();
  // The third argument chooses the selection: false is comma, so mbPlus ends up false.
  EXPECT_EQ(mRun.ApplyStrategy(5, 20, false), "");
  EXPECT_EQ(mRun.mES.mu, 5);
  EXPECT_EQ(mRun.mES.lambda, 20);
  EXPECT_FALSE(mRun.mbPlus);
  EXPECT_EQ(mRun.mParent.size, 5);
  EXPECT_EQ(mRun.mChild.size, 20);
  EXPECT_EQ(mRun.mES.generation, 0);
  // CompleteGeneration returns the idle steps it took: one for each of the 20 children and five
  // more.
  EXPECT_EQ(CompleteGeneration(), 25);
}

TEST_F(ChangesTest, FailedProblemLoadLeavesNetworkStrategyAndRunAsTheyWere) {
  struct Case {
    const char* pName;
    const char* pText;  // null: no such file
  };
  // The second text ends in an extra empty line, which counts as the fifth sample. In the third,
  // 5000 inputs and the four hidden nodes make 5000 * 4 + 4 = 20004 weights; with a step size for
  // each that is 40008 genes, above 32767.
  const Case cases[] = {
      {"missing file", nullptr},
      {"a fifth sample line where four are declared", "xor\n4\n2\n1\n0 0 0\n0 1 1\n1 0 1\n1 1 0\n\n"},
      {"more weights than a chromosome holds", "wide\n1\n5000\n1\n0\n"},
  };
  Start();
  CompleteGeneration();
  mRun.StartRunning();
  mRun.IdleStep();
  mRun.IdleStep();
  const Snapshot before(mRun);
  // The cases share one run in progress, with no new start between them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pName);
    const std::string file = c.pText != nullptr ? Write("problem.ts", c.pText) : (mDir / "none.ts").string();
    std::string reason;
    EXPECT_EQ(mRun.LoadProblem(file.c_str(), &reason), -1);
    // The reason names the file and ends without a line end.
    EXPECT_NE(reason.find(file + ":"), std::string::npos) << reason;
    EXPECT_TRUE(!reason.empty() && reason.back() != '\n') << reason;
    EXPECT_TRUE(Snapshot(mRun) == before);
    EXPECT_STREQ(TestNet.GetProblemName(), "xor");
  }
  // The run goes on with the next child.
  EXPECT_FALSE(mRun.IdleStep());
  // The snapshot was taken after one child, so this step must breed the second instead of opening
  // a new generation.
  EXPECT_EQ(mRun.miChildrenGenerated, before.iChildren + 1);
}

TEST_F(ChangesTest, ProblemLoadResizesTheStrategyAndResets) {
  Start();
  CompleteGeneration();
  const std::string file = Write("and3.ts", "and3\n2\n3\n1\n0 0 0 0\n1 1 1 1\n");
  ASSERT_EQ(mRun.LoadProblem(file.c_str()), 0);
  EXPECT_STREQ(TestNet.GetProblemName(), "and3");
  EXPECT_EQ(TestNet.GetNumInputs(), 3);
  // The four hidden nodes stay and only the inputs grow from 2 to 3: 3 * 4 weights into the hidden
  // layer and 4 out of it make 16.
  EXPECT_EQ(mRun.mES.nvars, 3 * 4 + 4);
  EXPECT_EQ(mRun.mPInfo.GetNParams(), 16);
  EXPECT_EQ(mRun.mES.generation, 0);
  EXPECT_EQ(SavedCount(mRun), 1);
  EXPECT_NE(mRun.mParent.pop[0]->worth, 1.0);
}

// A change that widens the chromosome under rotation angles makes room for
// nsigma * (nsigma - 1) / 2 of them, and the run goes on with that layout.
TEST_F(ChangesTest, WideningUnderAnglesMakesRoomForThem) {
  struct Case {
    const char* pName;
    // Held as a function so that the change is made only when the loop calls it, after the run has
    // been started and a generation completed.
    std::function<std::string()> apply;
    int iWeights;
  };
  const Case cases[] = {
      {"network dialog", [this] { return mRun.ApplyNetworkArchitecture(1, "6"); }, 2 * 6 + 6},
      {"problem load",
       [this] {
         const std::string file = Write("and3.ts", "and3\n2\n3\n1\n0 0 0 0\n1 1 1 1\n");
         return std::string(mRun.LoadProblem(file.c_str()) == 0 ? "" : "refused");
       },
       3 * 4 + 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pName);
    ConfigValues values;
    values.bAngles = true;
    // Fewer step sizes than the 12 weights, so the layout has to grow in step sizes as well as in
    // weights.
    values.iSigmas = 3;
    Start(values);
    CompleteGeneration();
    EXPECT_EQ(c.apply(), "");
    EXPECT_EQ(TestNet.NumWeights(), c.iWeights);
    EXPECT_EQ(mRun.mES.nvars, c.iWeights);
    // The 3 configured step sizes become one per weight. For 18 weights that makes 18 * 17 / 2 =
    // 153 angles and 2 * 18 + 153 = 189 genes.
    EXPECT_EQ(mRun.mES.nsigma, c.iWeights);
    EXPECT_EQ(mRun.mES.nalpha, c.iWeights * (c.iWeights - 1) / 2);
    EXPECT_EQ(mRun.mES.clen, 2 * c.iWeights + mRun.mES.nalpha);
    // Parents and children must both be rebuilt at the new length, since a generation moves
    // chromosomes between the two populations.
    EXPECT_EQ(mRun.mParent.pop[0]->GetLength(), mRun.mES.clen);
    EXPECT_EQ(mRun.mChild.pop[0]->GetLength(), mRun.mES.clen);
    CompleteGeneration();
    EXPECT_EQ(mRun.mES.generation, 1);
    EXPECT_NE(mRun.mParent.pop[0]->worth, 1.0) << "scored by the network, not the mismatch value";
  }
}
