#include "ga_selection.h"

#include <gtest/gtest.h>

#include <vector>

#include "uniforms_taken.h"

namespace {

// Seed 1 starts with the uniform deviates 157787, 119308, 399988, 163260,
// 327917, 27820, 52381, 672382, ... over 714025; as indices among 4 they are
// 0 0 2 0 1 0 0 3 2 1 2 2 1 0 3, among 10 they are 2 1 5 2 4 0 0 9 6 4.

// A GA workspace over n members whose ranking is the reverse of their storage
// order. The member at rank i has one gene i and miIndex i; its worth is
// given per rank.
struct Members {
  GAWorkspace ws;
  Population pop;

  Members(int32_t seed, int n, std::vector<double> worths = {}) {
    ws.popsize = static_cast<int16_t>(n);
    EXPECT_TRUE(ws.InitWorkspace(seed, 1));
    pop.InitPopulation(n, 1);
    for (int s = 0; s < n; ++s) pop.member[s].worth = n - s;
    pop.Sort();
    for (int i = 0; i < n; ++i) {
      pop.pop[i]->chr[0] = i;
      pop.pop[i]->miIndex = static_cast<int16_t>(i);
      if (!worths.empty()) pop.pop[i]->worth = worths[i];
    }
  }
};

TEST(RandomSelect, DrawsTheSecondIndexAgainUntilItDiffers) {
  struct Case {
    int32_t seed;
    int max, p1, p2, draws;
  };
  const Case cases[] = {
      {1, 4, 0, 2, 3},  // 0, then 0 again, then 2
      {1, 10, 2, 1, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.max);
    GAWorkspace ws;
    ws.rn.SeedRandom(k.seed);
    int p1 = -1, p2 = -1;
    ASSERT_TRUE(RandomSelect(ws, k.max, p1, p2));
    EXPECT_EQ(p1, k.p1);
    EXPECT_EQ(p2, k.p2);
    ExpectUniformsTaken(ws.rn, k.seed, k.draws);
  }
}

TEST(RandomSelect, FromTwoAlwaysGivesBothInEitherOrder) {
  int firstIsZero = 0;
  for (int32_t seed = 1; seed <= 40; ++seed) {
    GAWorkspace ws;
    ws.rn.SeedRandom(seed);
    int p1 = -1, p2 = -1;
    ASSERT_TRUE(RandomSelect(ws, 2, p1, p2));
    EXPECT_TRUE((p1 == 0 && p2 == 1) || (p1 == 1 && p2 == 0)) << p1 << ", " << p2;
    firstIsZero += p1 == 0;
  }
  EXPECT_GT(firstIsZero, 0);
  EXPECT_LT(firstIsZero, 40);
}

TEST(RandomSelect, CopiesTheMembersAtTheDrawnRanks) {
  Members m(1, 4);
  ASSERT_TRUE(RandomSelect(m.ws, m.pop));
  EXPECT_EQ(m.ws.parent[0].miIndex, 0);
  EXPECT_EQ(m.ws.parent[0].chr[0], 0.0);
  EXPECT_EQ(m.ws.parent[0].worth, 1.0);
  EXPECT_EQ(m.ws.parent[1].miIndex, 2);
  EXPECT_EQ(m.ws.parent[1].chr[0], 2.0);
  EXPECT_EQ(m.ws.parent[1].worth, 3.0);
  ExpectUniformsTaken(m.ws.rn, 1, 3);
}

// With bias 2 an index is the integer part of n (1 - sqrt(1 - u)).
TEST(BiasSelect, FavoursTheFirstRanksLinearly) {
  struct Case {
    const char* name;
    int32_t seed;
    double bias;
    int first, second, draws;
  };
  const Case cases[] = {
      // u = 0.22098: 10 (1 - 0.88262) = 1.17; u = 0.16709: 0.87.
      {"bias 2", 1, 2.0, 1, 0, 2},
      // The first draw of seed 62 is 709778 / 714025 = 0.99405:
      // 10 (1 - 0.07712) = 9.23, the last rank.
      {"bias 2, u close to 1", 62, 2.0, 9, 1, 2},
      // The first draw of seed 191 is 0.00212: 0.011, the first rank.
      {"bias 2, u close to 0", 191, 2.0, 0, 1, 2},
      // 10 (1.5 - sqrt(2.25 - 2u)): 1.55, then 1.16 (redrawn), then 4.37.
      {"bias 1.5", 1, 1.5, 1, 4, 3},
      // No bias: 10 u.
      {"bias 1", 1, 1.0, 2, 1, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Members m(k.seed, 10);
    ASSERT_TRUE(BiasSelect(m.ws, m.pop, k.bias));
    EXPECT_EQ(m.ws.parent[0].miIndex, k.first);
    EXPECT_EQ(m.ws.parent[1].miIndex, k.second);
    ExpectUniformsTaken(m.ws.rn, k.seed, k.draws);
  }
}

TEST(BiasSelect, DrawsEveryRankAndTheFirstMostOften) {
  Members m(7, 10);
  std::vector<int> hits(10, 0);
  for (int i = 0; i < 5000; ++i) {
    ASSERT_TRUE(BiasSelect(m.ws, m.pop, 2.0));
    ++hits[m.ws.parent[0].miIndex];
  }
  // Expected shares for bias 2: 19 % for rank 0 down to 1 % for rank 9.
  EXPECT_GT(hits[0], 800);
  EXPECT_GT(hits[9], 0);
  EXPECT_LT(hits[9], 150);
  EXPECT_GT(hits[0], hits[5]);
  EXPECT_GT(hits[5], hits[9]);
}

TEST(TournSelect, FullTournamentsBothPickTheLowestWorthEarliestDrawnOnTies) {
  struct Case {
    const char* name;
    std::vector<double> worths;
    int winner;
  };
  // Seed 1 draws the ranks 0, 2, 1, 3 for the first tournament and 2, 1, 0,
  // 3 for the second.
  const Case cases[] = {
      {"single best", {5.0, 4.0, 2.0, 1.0}, 3},
      {"tie between ranks 1 and 2: rank 2 is drawn first", {5.0, 1.0, 1.0, 3.0}, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Members m(1, 4, k.worths);
    int p1 = -1, p2 = -1;
    ASSERT_TRUE(TournSelect(m.ws, m.pop, 4, p1, p2));
    EXPECT_EQ(p1, k.winner);
    EXPECT_EQ(p2, k.winner);
    EXPECT_EQ(m.ws.parent[0].miIndex, k.winner);
    EXPECT_EQ(m.ws.parent[1].miIndex, k.winner);
    ExpectUniformsTaken(m.ws.rn, 1, 15);
  }
}

TEST(TournSelect, OneEntrantIsTwoIndependentUniformDraws) {
  struct Case {
    int n, p1, p2;
  };
  const Case cases[] = {
      {4, 0, 0},  // the same member twice
      {10, 2, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.n);
    Members m(1, k.n);
    int p1 = -1, p2 = -1;
    ASSERT_TRUE(TournSelect(m.ws, m.pop, 1, p1, p2));
    EXPECT_EQ(p1, k.p1);
    EXPECT_EQ(p2, k.p2);
    EXPECT_EQ(m.ws.parent[1].miIndex, k.p2);
    ExpectUniformsTaken(m.ws.rn, 1, 2);
  }
}

TEST(GASelection, RefusesArgumentsWithoutAValidChoiceAndDrawsNothing) {
  Members m(1, 4);
  int p1 = -1, p2 = -1;
  EXPECT_FALSE(RandomSelect(m.ws, 1, p1, p2));
  EXPECT_FALSE(TournSelect(m.ws, m.pop, 0, p1, p2));
  EXPECT_FALSE(TournSelect(m.ws, m.pop, 5, p1, p2));
  EXPECT_FALSE(BiasSelect(m.ws, m.pop, 2.5));
  m.ws.popsize = 5;  // more than the population holds
  EXPECT_FALSE(RandomSelect(m.ws, m.pop));
  EXPECT_FALSE(BiasSelect(m.ws, m.pop, 2.0));
  EXPECT_FALSE(TournSelect(m.ws, m.pop, 1, p1, p2));
  m.ws.popsize = 1;
  EXPECT_FALSE(RandomSelect(m.ws, m.pop));
  EXPECT_FALSE(BiasSelect(m.ws, m.pop, 2.0));
  EXPECT_EQ(p1, -1);
  EXPECT_EQ(p2, -1);
  EXPECT_EQ(m.ws.parent[0].miIndex, -1);
  ExpectUniformsTaken(m.ws.rn, 1, 0);
}

TEST(GAWorkspace, InitWorkspaceSizesTheParentsAndReseedsUnlessTheSeedIsZero) {
  GAWorkspace ws;
  ws.popsize = 6;
  ASSERT_TRUE(ws.InitWorkspace(1, 3));
  EXPECT_EQ(ws.clen, 3);
  EXPECT_EQ(ws.parent[0].len, 3);
  EXPECT_EQ(ws.parent[1].len, 3);
  ASSERT_NE(ws.diffs, nullptr);
  ASSERT_NE(ws.temp, nullptr);
  ASSERT_NE(ws.seq, nullptr);
  EXPECT_EQ(ws.seq[5], 0);
  EXPECT_EQ(ws.rn.Random(), 157787 / 714025.0);

  ASSERT_TRUE(ws.InitWorkspace(0, 2));
  EXPECT_EQ(ws.parent[0].len, 2);
  EXPECT_EQ(ws.rn.Random(), 119308 / 714025.0);

  EXPECT_FALSE(ws.InitWorkspace(1, -1));
  EXPECT_EQ(ws.clen, 2);
  EXPECT_EQ(ws.rn.Random(), 399988 / 714025.0);
}

}  // namespace
