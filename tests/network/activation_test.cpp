/*
 * Checks the activation table, the functions behind it and the lookup by name. The comparisons are
 * exact, so even a rearranged formula that rounds differently fails.
 */
#include "activation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

TEST(ActivationTable, HoldsTheThreeFunctionsInTypeOrder) {
  EXPECT_STREQ(gpActivations[ACTIVATION_LINEAR].pName, "Linear");
  EXPECT_STREQ(gpActivations[ACTIVATION_SIGMOID].pName, "Sigmoid");
  EXPECT_STREQ(gpActivations[ACTIVATION_TANH].pName, "TanH");
  EXPECT_EQ(gpActivations[ACTIVATION_LINEAR].actfn(-2.5), -2.5);
  EXPECT_EQ(gpActivations[ACTIVATION_SIGMOID].actfn(0), 0.5);
  EXPECT_EQ(gpActivations[ACTIVATION_TANH].actfn(0), 0.0);
  // The derivative takes the function's output, not its input: 0.5 * (1 - 0.5) = 0.25.
  EXPECT_EQ(gpActivations[ACTIVATION_SIGMOID].dactfn(0.5), 0.25);
  EXPECT_EQ(gpActivations[ACTIVATION_TANH].dactfn(0), 1.0);
  EXPECT_EQ(gpActivations[ACTIVATION_LINEAR].dactfn(123.0), 1.0);
  EXPECT_EQ(gpActivations[ACTIVATION_LINEAR].dactfn(-7.0), 1.0);
}

TEST(ActivationTable, FunctionsFollowTheirFormulasBitForBit) {
  for (double x : {-3.7, -0.25, 0.001, 1.0, 2.5, 40.0}) {
    EXPECT_EQ(Sigmoid(x), 1 / (1 + std::exp(-1.0 * x))) << x;
    EXPECT_EQ(TanH(x), (1 - std::exp(-2.0 * x)) / (1 + std::exp(-2.0 * x))) << x;
  }
}

TEST(ActivationTable, SaturatesWhereTheExponentialOverflows) {
  EXPECT_EQ(Sigmoid(-800.0), 0.0);
  EXPECT_EQ(Sigmoid(800.0), 1.0);
  // exp(800) is infinite, and the plain formula would then divide infinity by infinity and give
  // NaN, so TanH has to treat this end separately. Sigmoid needs no such care, as 1 / infinity is
  // 0.
  EXPECT_EQ(TanH(-400.0), -1.0);
  EXPECT_EQ(TanH(400.0), 1.0);
}

TEST(ActivationTable, NamesMatchIgnoringCaseAndUnknownNamesSelectLinear) {
  const struct {
    const char* name;
    ActivationType type;
  } cases[] = {
      {"Sigmoid", ACTIVATION_SIGMOID}, {"sigmoid", ACTIVATION_SIGMOID},
      {"TANH", ACTIVATION_TANH},       {"tanh", ACTIVATION_TANH},
      {"linear", ACTIVATION_LINEAR},   {"Sigmoidal", ACTIVATION_LINEAR},
      {"Sig", ACTIVATION_LINEAR},      {"", ACTIVATION_LINEAR},
  };
  for (const auto& c : cases) {
    // Compares addresses, so the lookup must return the table's own entry.
    EXPECT_EQ(FindActivation(c.name), &gpActivations[c.type]) << '"' << c.name << '"';
  }
}
