#include "mutation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;

// The first n normal deviates of a generator seeded with `seed`.
std::vector<double> Deviates(int32_t seed, int n) {
  RandomNumber twin;
  twin.SeedRandom(seed);
  std::vector<double> d;
  for (int i = 0; i < n; ++i) d.push_back(twin.Gauss());
  return d;
}

// Expects rn to stand right after the first `taken` normal deviates of a
// generator seeded with `seed`: the next deviate (which may be the stored
// second one of a pair) and the next uniform draw agree.
void ExpectDeviatesTaken(RandomNumber& rn, int32_t seed, int taken) {
  RandomNumber twin;
  twin.SeedRandom(seed);
  for (int i = 0; i < taken; ++i) twin.Gauss();
  EXPECT_EQ(rn.Gauss(), twin.Gauss()) << "the mutation did not take " << taken << " deviates";
  EXPECT_EQ(rn.Random(), twin.Random());
}

// A child of nvars object variables, nsigma step sizes and, with angles, one
// angle per pair of step sizes; seed 1, learning rates and beta 0, step-size
// bounds 0.001..2.5.
struct Child {
  ESWorkspace ws;
  std::vector<double> lb, ub;

  Child(int nvars, int nsigma, bool angles) {
    ws.nvars = static_cast<int16_t>(nvars);
    ws.nsigma = static_cast<int16_t>(nsigma);
    ws.usealpha = angles;
    ws.nalpha = static_cast<int16_t>(angles ? nsigma * (nsigma - 1) / 2 : 0);
    ws.tau = ws.taup = ws.beta = 0.0;
    ws.InitWorkspace(1, nvars + nsigma + ws.nalpha);
    lb.assign(nsigma, 0.001);
    ub.assign(nsigma, 2.5);
  }

  double& Var(int i) { return ws.child.chr[i]; }
  double& Sigma(int i) { return ws.child.chr[ws.nvars + i]; }
  double& Angle(int i) { return ws.child.chr[ws.nvars + ws.nsigma + i]; }
  // Both bounds of every step size at the given values.
  void FixSigmas(const std::vector<double>& sigmas) { lb = ub = sigmas; }
  void Mutate() {
    ASSERT_EQ(MutationLayoutError(ws), nullptr);
    ESMutate(ws, lb.data(), ub.data());
  }
};

// Seed 1 gives the deviates -0.574980, -0.481904, -1.496186: the global
// factor, the step size's own factor and the variable's step, in this order.
TEST(ESMutate, TakesTheGlobalFactorFirstThenStepSizesThenVariables) {
  Child c(1, 1, false);
  c.ws.tau = 0.5;
  c.ws.taup = 0.25;
  c.Sigma(0) = 1.0;

  c.Mutate();

  // exp(-0.481904 * 0.5 - 0.574980 * 0.25) = exp(-0.384697)
  EXPECT_NEAR(c.Sigma(0), 0.680657, 2e-6);
  EXPECT_NEAR(c.ws.tmpsigma[0], 0.680657, 2e-6);
  EXPECT_NEAR(c.Var(0), -1.496186 * 0.680657, 2e-6);
  ExpectDeviatesTaken(c.ws.rn, 1, 3);
}

TEST(ESMutate, RotatesTheEffectiveStepSizesByThePerturbedAngle) {
  Child c(3, 2, true);
  c.ws.tau = 0.3;
  c.ws.taup = 0.2;
  c.ws.beta = 0.1;
  c.Var(0) = 1.0;
  c.Var(1) = 2.0;
  c.Var(2) = 3.0;
  c.Sigma(0) = 0.5;
  c.Sigma(1) = 0.8;
  c.Angle(0) = 0.4;

  c.Mutate();

  // The same steps written out for this one layout: global factor, two step
  // sizes, one angle, variable 0 with its own step size, 1 and 2 with the
  // last one.
  const std::vector<double> d = Deviates(1, 7);
  const double s0 = 0.5 * std::exp(d[1] * 0.3 + d[0] * 0.2);
  const double s1 = 0.8 * std::exp(d[2] * 0.3 + d[0] * 0.2);
  const double a = 0.4 + d[3] * 0.1;
  const double t0 = s0 * std::cos(a) + s1 * std::sin(a);
  const double t1 = -s0 * std::sin(a) + s1 * std::cos(a);
  EXPECT_DOUBLE_EQ(c.Sigma(0), s0);
  EXPECT_DOUBLE_EQ(c.Sigma(1), s1);
  EXPECT_DOUBLE_EQ(c.Angle(0), a);
  EXPECT_DOUBLE_EQ(c.ws.tmpsigma[0], t0);
  EXPECT_DOUBLE_EQ(c.ws.tmpsigma[1], t1);
  EXPECT_DOUBLE_EQ(c.Var(0), 1.0 + d[4] * t0);
  EXPECT_DOUBLE_EQ(c.Var(1), 2.0 + d[5] * t1);
  EXPECT_DOUBLE_EQ(c.Var(2), 3.0 + d[6] * t1);
  ExpectDeviatesTaken(c.ws.rn, 1, 7);
}

TEST(ESMutate, WithoutLearningRatesStepSizesChangeOnlyByClamping) {
  struct Case {
    const char* name;
    double sigma, lb, ub, expected;
  };
  const Case cases[] = {
      {"inside the bounds", 1.0, 0.1, 2.5, 1.0},
      {"below the lower bound", 0.05, 0.1, 2.5, 0.1},
      {"above the upper bound", 3.0, 0.1, 2.5, 2.5},
      {"equal bounds", 1.0, 0.7, 0.7, 0.7},
      {"crossed bounds: the lower one wins", 0.5, 1.0, 0.2, 1.0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Child c(1, 1, false);
    c.Sigma(0) = k.sigma;
    c.lb = {k.lb};
    c.ub = {k.ub};
    c.Mutate();
    EXPECT_EQ(c.Sigma(0), k.expected);
    EXPECT_EQ(c.ws.tmpsigma[0], k.expected);
  }
}

// 1 + nsigma + nalpha + nvars deviates whatever the values: with every step
// size held at 0 the variables stay put, and the generator still advances.
TEST(ESMutate, DrawsTheSameNumberOfDeviatesWhenAllStepSizesAreZero) {
  struct Case {
    int nvars, nsigma;
    bool angles;
    int deviates;
  };
  const Case cases[] = {
      {4, 1, false, 6}, {4, 4, false, 9}, {5, 2, false, 8},
      {3, 3, true, 10}, {3, 1, true, 5},  // one step size: no angles
      {2, 4, false, 7},                   // surplus step sizes
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.nvars << " variables, " << k.nsigma << " sigmas");
    Child c(k.nvars, k.nsigma, k.angles);
    c.ws.tau = c.ws.taup = 0.5;
    c.ws.beta = 0.0873;
    for (int i = 0; i < k.nvars; ++i) c.Var(i) = i + 0.5;
    c.FixSigmas(std::vector<double>(k.nsigma, 0.0));

    c.Mutate();

    for (int i = 0; i < k.nvars; ++i) EXPECT_EQ(c.Var(i), i + 0.5);
    ExpectDeviatesTaken(c.ws.rn, 1, k.deviates);
  }
}

// beta 0 leaves the angle's value, so only the wrap changes it.
TEST(ESMutate, AnAngleBeyondHalfATurnWrapsByOneFullTurn) {
  struct Case {
    double angle, expected;
  };
  const Case cases[] = {
      {3.2, 3.2 - 6.283185307179586},
      {-3.2, -3.2 + 6.283185307179586},
      {3.0, 3.0},
      {kPi, kPi},
      {-kPi, -kPi},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.angle);
    Child c(1, 2, true);
    c.Angle(0) = k.angle;
    c.Mutate();
    EXPECT_DOUBLE_EQ(c.Angle(0), k.expected);
  }
}

// Step sizes 1 and 2 kept by zero learning rates; beta 0 keeps the angle.
TEST(ESMutate, AnAngleRotatesThePairOfEffectiveStepSizesOnly) {
  struct Case {
    double angle, t0, t1;
  };
  const Case cases[] = {
      {0.0, 1.0, 2.0},
      {kPi / 2, 2.0, -1.0},
      {-kPi / 2, -2.0, 1.0},
      {kPi, -1.0, -2.0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.angle);
    Child c(2, 2, true);
    c.Sigma(0) = 1.0;
    c.Sigma(1) = 2.0;
    c.Angle(0) = k.angle;
    c.Mutate();
    EXPECT_NEAR(c.ws.tmpsigma[0], k.t0, 1e-12);
    EXPECT_NEAR(c.ws.tmpsigma[1], k.t1, 1e-12);
    EXPECT_EQ(c.Sigma(0), 1.0);
    EXPECT_EQ(c.Sigma(1), 2.0);
  }
}

// Step sizes held by equal bounds; variable i moves by its deviate times the
// step size it uses.
TEST(ESMutate, VariablesBelowTheLastStepSizeUseTheirOwnAndTheRestShareTheLast) {
  struct Case {
    int nvars;
    std::vector<double> sigmas;
    std::vector<double> used;  // the step size of each variable
  };
  const Case cases[] = {
      {5, {0.0, 1.0}, {0.0, 1.0, 1.0, 1.0, 1.0}},
      {4, {2.0}, {2.0, 2.0, 2.0, 2.0}},
      {3, {1.0, 2.0, 3.0}, {1.0, 2.0, 3.0}},
      // Surplus step sizes drive no variable and leave the step-size genes
      // as clamped.
      {2, {1.0, 2.0, 3.0, 4.0}, {1.0, 2.0}},
  };
  for (const Case& k : cases) {
    const int nsigma = static_cast<int>(k.sigmas.size());
    SCOPED_TRACE(testing::Message() << k.nvars << " variables, " << nsigma << " sigmas");
    Child c(k.nvars, nsigma, false);
    c.FixSigmas(k.sigmas);

    c.Mutate();

    const std::vector<double> d = Deviates(1, 1 + nsigma + k.nvars);
    for (int i = 0; i < k.nvars; ++i)
      EXPECT_EQ(c.Var(i), d[1 + nsigma + i] * k.used[i]) << "variable " << i;
    for (int i = 0; i < nsigma; ++i) EXPECT_EQ(c.Sigma(i), k.sigmas[i]) << "step size " << i;
  }
}

TEST(MutationLayoutError, AcceptsOnlyLayoutsTheOperatorCanMutateWithinBounds) {
  struct Case {
    const char* name;
    std::function<void(ESWorkspace&)> change;
    bool valid;
  };
  const Case cases[] = {
      {"as built", [](ESWorkspace&) {}, true},
      {"angles off",
       [](ESWorkspace& w) {
         w.usealpha = 0;
         w.nalpha = 0;
         w.clen = 6;
       },
       true},
      {"more step sizes than variables",
       [](ESWorkspace& w) {
         w.nvars = 1;
         w.clen = 7;
       },
       true},
      {"no step size", [](ESWorkspace& w) { w.nsigma = 0; }, false},
      {"negative variable count", [](ESWorkspace& w) { w.nvars = -1; }, false},
      {"too few angles", [](ESWorkspace& w) { w.nalpha = 2; }, false},
      {"angles counted while off", [](ESWorkspace& w) { w.usealpha = 0; }, false},
      // 300 * 299 / 2 wraps in 16 bits.
      {"wrapped angle count",
       [](ESWorkspace& w) {
         w.nsigma = 300;
         w.nalpha = static_cast<int16_t>(300 * 299 / 2);
       },
       false},
      {"length beyond the genes", [](ESWorkspace& w) { w.clen = 10; }, false},
      {"a short child", [](ESWorkspace& w) { w.child.InitChromosome(8); }, false},
      {"no scratch vector",
       [](ESWorkspace& w) {
         delete[] w.tmpsigma;
         w.tmpsigma = nullptr;
       },
       false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Child c(3, 3, true);
    k.change(c.ws);
    const char* error = MutationLayoutError(c.ws);
    if (k.valid)
      EXPECT_EQ(error, nullptr) << error;
    else
      EXPECT_NE(error, nullptr);
  }
}

}  // namespace
