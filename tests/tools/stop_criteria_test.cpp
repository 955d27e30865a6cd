// korvan-run's stop criteria: --until stops after the first generation whose
// best error is below the target, --evaluations before a generation that
// would go beyond the count, and the exit status tells whether the target
// was reached.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "long_run_fixture.h"

namespace {

double BestError(const std::string& line) { return std::strtod(line.c_str() + line.find(',') + 1, nullptr); }

// The first lines of a CSV: the header and lCount generations.
std::vector<std::string> Head(const std::vector<std::string>& lines, std::size_t lCount) {
  return std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(lCount) + 1);
}

TEST_F(LongRunTest, UntilStopsAfterTheFirstGenerationBelowTheTarget) {
  const ProcessResult unbroken = Run("--generations 300 --config " + Config());
  ASSERT_EQ(unbroken.iStatus, 0);
  const std::vector<std::string> all = Lines(unbroken.out);
  // A target the example reaches somewhere in the middle of the 300
  // generations, so that stopping early shows.
  const double dTarget = 0.05;
  std::size_t lFirstBelow = 0;
  for (std::size_t g = 1; g < all.size() && lFirstBelow == 0; g++)
    if (BestError(all[g]) < dTarget) lFirstBelow = g;
  ASSERT_GT(lFirstBelow, 10u);
  ASSERT_LT(lFirstBelow, 290u);

  const struct {
    const char* pName;
    std::string limit;
    int iStatus;
    std::size_t lGenerations;
  } cases[] = {
      {"reached within the generations", "--generations 300", 0, lFirstBelow},
      {"not reached within the generations", "--generations " + std::to_string(lFirstBelow - 1), 3,
       lFirstBelow - 1},
      {"reached at the last generation allowed", "--generations " + std::to_string(lFirstBelow), 0, lFirstBelow},
      // The example has 10 parents and 70 children: 10 + 70 g evaluations.
      {"not reached within the evaluations", "--evaluations " + std::to_string(10 + 70 * (lFirstBelow - 1) + 69), 3,
       lFirstBelow - 1},
      {"reached within the evaluations", "--evaluations " + std::to_string(10 + 70 * lFirstBelow), 0, lFirstBelow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pName);
    const ProcessResult result = Run(c.limit + " --until 0.05 --config " + Config());
    EXPECT_EQ(result.iStatus, c.iStatus) << result.err;
    EXPECT_EQ(Lines(result.out), Head(all, c.lGenerations));
  }
}

TEST_F(LongRunTest, EvaluationsCountTheInitialParentsAndEveryChildSinceTheRunStarted) {
  const ProcessResult unbroken = Run("--generations 40 --config " + Config());
  const std::vector<std::string> all = Lines(unbroken.out);
  const struct {
    long lEvaluations;
    std::size_t lGenerations;
  } cases[] = {{0, 0}, {9, 0}, {10, 0}, {79, 0}, {80, 1}, {10 + 70 * 25, 25}, {10 + 70 * 25 + 69, 25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lEvaluations);
    const ProcessResult result = Run("--evaluations " + std::to_string(c.lEvaluations) + " --config " + Config());
    EXPECT_EQ(result.iStatus, 0) << result.err;
    EXPECT_EQ(Lines(result.out), Head(all, c.lGenerations));
  }
  // With --generations too, whichever limit comes first.
  EXPECT_EQ(Lines(Run("--evaluations 100000 --generations 7 --config " + Config()).out), Head(all, 7));
  EXPECT_EQ(Lines(Run("--evaluations 500 --generations 30 --config " + Config()).out), Head(all, 7));

  // A resumed run counts the generations before its checkpoint: 20 of them
  // took 1410 evaluations, so 2810 allow 20 more.
  ASSERT_EQ(Run("--generations 20 --save-run " + At("twenty.ckpt") + " --config " + Config()).iStatus, 0);
  const ProcessResult resumed = Run("--resume " + At("twenty.ckpt") + " --evaluations 2810");
  ASSERT_EQ(resumed.iStatus, 0) << resumed.err;
  std::vector<std::string> expected = {all[0]};
  expected.insert(expected.end(), all.begin() + 21, all.end());
  EXPECT_EQ(Lines(resumed.out), expected);
}

TEST_F(LongRunTest, StopCriteriaRefuseWhatCannotEndOrIsNoNumber) {
  const struct {
    const char* pName;
    std::string arguments;
  } cases[] = {
      {"no limit", "--until 0.1 --config " + Config()},
      {"target 0", "--generations 5 --until 0 --config " + Config()},
      {"negative target", "--generations 5 --until -0.1 --config " + Config()},
      {"target not a number", "--generations 5 --until small --config " + Config()},
      {"target not finite", "--generations 5 --until inf --config " + Config()},
      {"negative evaluations", "--evaluations -5 --config " + Config()},
      {"evaluations not a number", "--evaluations many --config " + Config()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pName);
    const ProcessResult result = Run(c.arguments);
    EXPECT_EQ(result.iStatus, 2);
    EXPECT_EQ(result.out, "");
  }
  // The help's header says how evaluations are counted, its end what the
  // statuses mean.
  const std::string all = Run("--help").out;
  const std::size_t lHeader = all.find("A run counts its fitness evaluations from its start: the mu initial parents,\n"
                                       "then lambda children per generation (a resumed run counts the generations");
  ASSERT_NE(lHeader, std::string::npos) << all;
  EXPECT_LT(lHeader, all.find("  --generations N")) << "the header stands before the options";
  EXPECT_NE(all.find("3 --until's\nerror not reached within the limits"), std::string::npos) << all;
}

}  // namespace
