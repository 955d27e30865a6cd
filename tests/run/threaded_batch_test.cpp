// A generation's children made in parts on the run's batch thread, as the
// panel makes them, against one child per step; and the changes of the run
// that finish the part in flight before they act.
#include <atomic>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "run_description.h"
#include "run_fixture.h"

namespace {

// An exclusive-or training set of many samples, so that a part of a few
// children is still being made when the test acts.
std::string LargeXorTrainingSet(int iSamples) {
  std::ostringstream text;
  text << "large xor\n" << iSamples << "\n2\n1\n";
  for (int s = 0; s < iSamples; s++) text << (s & 1) << " " << ((s >> 1) & 1) << " " << ((s ^ (s >> 1)) & 1) << "\n";
  return text.str();
}

// Steps a running run until a generation completes, every part of the
// children going to the batch thread: sizes[i] children for the i-th part
// of each generation, the last size again for the rest.
void BatchGeneration(EvolutionRun& rRun, const std::vector<int>& sizes, std::atomic<int>& rSignals) {
  std::size_t part = 0;
  for (;;) {
    if (rRun.mGenerationState != GENERATE_CHILD) {
      if (rRun.IdleStep()) return;
      continue;
    }
    const int iSize = sizes[std::min(part++, sizes.size() - 1)];
    rRun.BeginChildBatch(std::min<int>(rRun.miChildrenGenerated + iSize, rRun.mES.lambda), [&rSignals] { rSignals++; });
    EXPECT_TRUE(rRun.ChildBatchInFlight());
    rRun.FinishChildBatch();
    EXPECT_FALSE(rRun.ChildBatchInFlight());
  }
}

}  // namespace

using ThreadedBatchTest = RunFixture;

TEST_F(ThreadedBatchTest, PartsOnTheBatchThreadBreedTheRunOfSingleStepsWhateverTheSplit) {
  struct Case {
    int iThreads;
    std::vector<int> parts;
    bool bPlus;
  };
  const std::vector<Case> cases = {
      {1, {10}, true}, {2, {1, 3}, true}, {4, {4}, true}, {8, {7, 1}, true}, {3, {2, 5}, false},
  };
  constexpr int kGenerations = 12;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "threads " << c.iThreads << " first part " << c.parts[0] << " plus " << c.bPlus);
    const std::string file = Write("default.cfg", ConfigText(ConfigValues()));
    EvolutionRun single;
    EvolutionRun threaded;
    ASSERT_EQ(single.StartUp(file.c_str()), 0);
    ASSERT_EQ(threaded.StartUp(file.c_str()), 0);
    single.mbPlus = threaded.mbPlus = c.bPlus;
    threaded.SetEvaluationThreads(c.iThreads);
    single.StartRunning();
    for (int g = 0; g < kGenerations;) g += single.IdleStep() ? 1 : 0;
    threaded.StartRunning();
    std::atomic<int> iSignals{0};
    for (int g = 0; g < kGenerations; g++) BatchGeneration(threaded, c.parts, iSignals);
    ExpectSameRun(threaded, single);
    EXPECT_GE(iSignals.load(), kGenerations - 1) << "every part came back with a signal";
  }
}

TEST_F(ThreadedBatchTest, EveryChangeOfTheRunFinishesThePartInFlightFirst) {
  Write("large.ts", LargeXorTrainingSet(4000));
  const std::string other = Write("other.ts", LargeXorTrainingSet(200));
  ConfigValues values;
  values.trainingSet = "large.ts";
  const std::string file = Write("default.cfg", ConfigText(values));
  constexpr int kPartEnd = 6;  // of lambda 10
  const struct {
    const char* pName;
    std::function<void(EvolutionRun&)> change;
  } cases[] = {
      {"a reset", [](EvolutionRun& r) { r.Reset(); }},
      {"a strategy", [](EvolutionRun& r) { EXPECT_EQ(r.ApplyStrategy(5, 20, false), ""); }},
      {"a network", [](EvolutionRun& r) { EXPECT_EQ(r.ApplyNetworkArchitecture(1, "3"), ""); }},
      {"a problem", [&other](EvolutionRun& r) { EXPECT_EQ(r.LoadProblem(other.c_str()), 0); }},
      {"the parents' sigmas", [](EvolutionRun& r) { r.SetParentSigmas(0.25); }},
      {"the thread count", [](EvolutionRun& r) { r.SetEvaluationThreads(2); }},
      {"a step", [](EvolutionRun& r) { r.IdleStep(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pName);
    // The same three generations and the first children of a fourth: one
    // child per step, or the children in a part still in flight when the
    // change comes.
    TestNet = Network();
    EvolutionRun expected;
    ASSERT_EQ(expected.StartUp(file.c_str()), 0);
    expected.StartRunning();
    for (int g = 0; g < 3;) g += expected.IdleStep() ? 1 : 0;
    for (int i = 0; i < 1 + kPartEnd; i++) expected.IdleStep();
    c.change(expected);

    TestNet = Network();
    EvolutionRun threaded;
    ASSERT_EQ(threaded.StartUp(file.c_str()), 0);
    threaded.SetEvaluationThreads(4);
    threaded.StartRunning();
    for (int g = 0; g < 3;) g += threaded.IdleStep() ? 1 : 0;
    threaded.IdleStep();
    ASSERT_EQ(threaded.mGenerationState, GENERATE_CHILD);
    threaded.BeginChildBatch(kPartEnd, [] {});
    c.change(threaded);
    EXPECT_FALSE(threaded.ChildBatchInFlight());

    // Both go on alike.
    threaded.SetEvaluationThreads(1);
    expected.StartRunning();
    threaded.StartRunning();
    for (int g = 0; g < 2;) g += expected.IdleStep() ? 1 : 0;
    for (int g = 0; g < 2;) g += threaded.IdleStep() ? 1 : 0;
    ExpectSameRun(threaded, expected);
  }
}

TEST_F(ThreadedBatchTest, ARunEndedWithAPartInFlightWaitsForItsSignal) {
  Write("large.ts", LargeXorTrainingSet(4000));
  ConfigValues values;
  values.trainingSet = "large.ts";
  const std::string file = Write("default.cfg", ConfigText(values));
  std::atomic<int> iSignals{0};
  auto pRun = std::make_unique<EvolutionRun>();
  ASSERT_EQ(pRun->StartUp(file.c_str()), 0);
  pRun->SetEvaluationThreads(4);
  pRun->StartRunning();
  pRun->IdleStep();
  pRun->BeginChildBatch(pRun->mES.lambda, [&iSignals] { iSignals++; });
  pRun.reset();
  EXPECT_EQ(iSignals.load(), 1);
}
