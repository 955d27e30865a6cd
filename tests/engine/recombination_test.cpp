#include "recombination.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "uniforms_taken.h"

namespace {

// The uniform deviates of a generator seeded with 1, as numerators over
// 714025: the first five, which random_number_test.cpp pins, then the
// next nine.
// Drawn as places among mu = 4 (integer part of 4u) they are
// 0 0 2 0 1 0 0 3 2 1 2 2 1 0; as discrete choices (u >= 0.5 picks the
// second parent) 0 0 1 0 0 0 0 1 1 0 1 1 0 0.
constexpr int kSeedOne[] = {157787, 119308, 399988, 163260, 327917, 27820,  52381,
                            672382, 477513, 346800, 481592, 481114, 202605, 83637};

// The n-th uniform deviate of seed 1, counting from 1.
double U(int n) { return kSeedOne[n - 1] / 714025.0; }

// Gene g of the parent at rank `place`: 100 * (place + 1) + g, so every
// child gene tells where it came from.
double TaggedGene(int place, int g) { return 100.0 * (place + 1) + g; }

// Every gene of the parent at rank `place` is place + 1.
double PlainGene(int place, int) { return place + 1.0; }

// A workspace seeded with 1 over four parents whose ranking is the reverse
// of their storage order, so that reading members by storage instead of by
// rank shows. The parent at rank i has miIndex i and worth i + 1.
struct Parents {
  ESWorkspace ws;
  Population pop;

  Parents(int nvars, int nsigma, int nalpha, double (*gene)(int, int)) {
    ws.mu = 4;
    ws.nvars = static_cast<int16_t>(nvars);
    ws.nsigma = static_cast<int16_t>(nsigma);
    ws.nalpha = static_cast<int16_t>(nalpha);
    ws.usealpha = nalpha > 0;
    ws.rcxtype = ws.rcstype = ws.rcatype = 0;
    const int clen = nvars + nsigma + nalpha;
    ws.InitWorkspace(1, clen);
    pop.InitPopulation(4, clen);
    for (int s = 0; s < 4; ++s) pop.member[s].worth = 4.0 - s;
    pop.Sort();
    for (int i = 0; i < 4; ++i) {
      pop.pop[i]->miIndex = static_cast<int16_t>(i);
      for (int g = 0; g < clen; ++g) pop.pop[i]->chr[g] = gene(i, g);
    }
  }

  std::vector<double> Child() const {
    return std::vector<double>(ws.child.chr, ws.child.chr + ws.child.len);
  }
};

TEST(RandomSelect, RedrawsASecondIndexEqualToTheFirst) {
  Parents p(3, 2, 1, TaggedGene);
  ASSERT_EQ(p.pop.pop[0], &p.pop.member[3]);

  ASSERT_TRUE(RandomSelect(p.ws, p.pop));

  // Places 0, then 0 again (redrawn), then 2.
  EXPECT_EQ(p.ws.parent[0].miIndex, 0);
  EXPECT_EQ(p.ws.parent[0].worth, 1.0);
  EXPECT_EQ(p.ws.parent[0].chr[5], 105.0);
  EXPECT_EQ(p.ws.parent[1].miIndex, 2);
  EXPECT_EQ(p.ws.parent[1].worth, 3.0);
  EXPECT_EQ(p.ws.parent[1].chr[5], 305.0);
  ExpectUniformsTaken(p.ws.rn, 1, 3);
}

TEST(RandomSelect, OperatorsRefuseParentCountsWithoutAPairAndDrawNothing) {
  for (int mu : {1, 0, -1, 5}) {
    SCOPED_TRACE(mu);
    Parents p(3, 2, 1, TaggedGene);
    p.ws.mu = static_cast<int16_t>(mu);
    p.ws.child.chr[0] = 7.0;
    EXPECT_FALSE(RandomSelect(p.ws, p.pop));
    EXPECT_FALSE(ESCrossover(p.ws, p.pop));
    EXPECT_EQ(p.ws.parent[0].miIndex, -1);
    EXPECT_EQ(p.ws.child.chr[0], 7.0);
    ExpectUniformsTaken(p.ws.rn, 1, 0);
  }
}

TEST(ESCrossover, RefusesATypeCodeOutsideTheSixAndDrawsNothing) {
  for (int type : {-1, 6}) {
    SCOPED_TRACE(type);
    Parents p(3, 2, 1, TaggedGene);
    p.ws.rcstype = static_cast<int16_t>(type);
    EXPECT_FALSE(ESCrossover(p.ws, p.pop));
    EXPECT_EQ(p.ws.child.miWeightParent1, -1);
    ExpectUniformsTaken(p.ws.rn, 1, 0);
  }
}

struct SegmentCase {
  const char* name;
  int xtype, stype, atype;
  std::vector<double> child;
  int weightParent1, weightParent2, sigmaParent1, sigmaParent2;
  int draws;
};

// Three object variables, two step sizes, one angle; seed 1 (see kSeedOne).
TEST(ESCrossover, FillsEachSegmentByItsOwnTypeAndRecordsItsParents) {
  const SegmentCase cases[] = {
      // Pairs (0, 2), (0, 3), (2, 1); one choice per gene.
      {"discrete", 0, 0, 0, {100, 101, 102, 403, 104, 305}, 0, 2, 0, 3, 14},
      // Pairs (0, 2), (0, 1), (0, 3): the mean of each.
      {"averaged", 2, 2, 2, {200, 201, 202, 153, 154, 255}, 0, 2, 0, 1, 8},
      // Fixed parents 0, 1, 3; genes from the places drawn per gene. No
      // pair is ever chosen, so the second parents stay -1.
      {"discrete whole population", 1, 1, 1, {100, 301, 102, 103, 104, 305}, 0, -1, 1, -1, 9},
      {"averaged whole population", 3, 3, 3, {100, 201, 102, 153, 154, 355}, 0, -1, 1, -1, 9},
      // The step sizes' fixed parent is 0; their second parent is parent[1]
      // of the variables' pair (0, 2).
      {"pair, then whole population", 0, 1, 3, {100, 101, 102, 403, 304, 255}, 0, 2, 0, 2, 11},
      // No pair for the variables; the step sizes' pair is (1, 0).
      {"whole population, then pair", 1, 0, 2, {100, 301, 102, 203, 104, 255}, 0, -1, 1, 0, 10},
  };
  for (const SegmentCase& c : cases) {
    SCOPED_TRACE(c.name);
    Parents p(3, 2, 1, TaggedGene);
    p.ws.rcxtype = static_cast<int16_t>(c.xtype);
    p.ws.rcstype = static_cast<int16_t>(c.stype);
    p.ws.rcatype = static_cast<int16_t>(c.atype);

    ASSERT_TRUE(ESCrossover(p.ws, p.pop));

    EXPECT_EQ(p.Child(), c.child);
    EXPECT_EQ(p.ws.child.miWeightParent1, c.weightParent1);
    EXPECT_EQ(p.ws.child.miWeightParent2, c.weightParent2);
    EXPECT_EQ(p.ws.child.miSigmaParent1, c.sigmaParent1);
    EXPECT_EQ(p.ws.child.miSigmaParent2, c.sigmaParent2);
    ExpectUniformsTaken(p.ws.rn, 1, c.draws);
  }
}

// One object variable and one step size, no angles: the draw counts show
// that no third segment is recombined. The parent at rank i has genes i + 1.
TEST(ESCrossover, AveragedTypesTakeTheMeanAndWeightedTypesHalfTheCombination) {
  const SegmentCase cases[] = {
      // Pairs (0, 2) and (0, 1): genes 1 and 3, then 1 and 2.
      {"averaged", 2, 2, 0, {2.0, 1.5}, 0, 2, 0, 1, 5},
      // Pair (0, 2), w = U(4): (1 w + 3 (1 - w)) / 2 = 1.5 - w.
      // Pair (1, 0), w = U(7): (2 w + 1 (1 - w)) / 2 = (1 + w) / 2.
      {"weighted", 4, 4, 0, {1.5 - U(4), (1 + U(7)) / 2}, 0, 2, 1, 0, 7},
      // Fixed 0 (genes 1), drawn 0, w = U(3): (w + (1 - w)) / 2 = 0.5.
      // Fixed 0, drawn 1 (genes 2), w = U(6): (2 w + (1 - w)) / 2.
      {"weighted whole population", 5, 5, 0, {0.5, (1 + U(6)) / 2}, 0, -1, 0, -1, 6},
  };
  for (const SegmentCase& c : cases) {
    SCOPED_TRACE(c.name);
    Parents p(1, 1, 0, PlainGene);
    p.ws.rcxtype = static_cast<int16_t>(c.xtype);
    p.ws.rcstype = static_cast<int16_t>(c.stype);
    p.ws.rcatype = -1;

    ASSERT_TRUE(ESCrossover(p.ws, p.pop));

    ASSERT_EQ(p.ws.child.len, 2);
    EXPECT_DOUBLE_EQ(p.ws.child.chr[0], c.child[0]);
    EXPECT_DOUBLE_EQ(p.ws.child.chr[1], c.child[1]);
    EXPECT_EQ(p.ws.child.miWeightParent1, c.weightParent1);
    EXPECT_EQ(p.ws.child.miWeightParent2, c.weightParent2);
    EXPECT_EQ(p.ws.child.miSigmaParent1, c.sigmaParent1);
    EXPECT_EQ(p.ws.child.miSigmaParent2, c.sigmaParent2);
    ExpectUniformsTaken(p.ws.rn, 1, c.draws);
  }
}

TEST(ESCrossover, LeavesTheChildsWorthAndNameAlone) {
  Parents p(3, 2, 1, TaggedGene);
  p.ws.child.worth = 0.25;
  p.ws.child.miIndex = 9;
  p.ws.child.miGeneration = 12;

  ASSERT_TRUE(ESCrossover(p.ws, p.pop));

  EXPECT_EQ(p.ws.child.worth, 0.25);
  EXPECT_EQ(p.ws.child.miIndex, 9);
  EXPECT_EQ(p.ws.child.miGeneration, 12);
}

TEST(CrossoverLayoutError, AcceptsOnlyLayoutsTheOperatorCanFillWithinBounds) {
  struct Case {
    const char* name;
    std::function<void(Parents&)> change;
    bool valid;
  };
  const Case cases[] = {
      {"as built", [](Parents&) {}, true},
      {"absent angle segment with an unset type",
       [](Parents& p) {
         p.ws.nalpha = 0;
         p.ws.clen = 5;
         p.ws.rcatype = -1;
       },
       true},
      {"length beyond the segments", [](Parents& p) { p.ws.clen = 7; }, false},
      {"length short of the segments", [](Parents& p) { p.ws.clen = 5; }, false},
      {"no step size", [](Parents& p) { p.ws.nsigma = 0; }, false},
      {"negative variable count", [](Parents& p) { p.ws.nvars = -1; }, false},
      {"type code 6", [](Parents& p) { p.ws.rcxtype = 6; }, false},
      {"type code of the angles -1", [](Parents& p) { p.ws.rcatype = -1; }, false},
      {"one parent", [](Parents& p) { p.ws.mu = 1; }, false},
      {"more parents than members", [](Parents& p) { p.ws.mu = 5; }, false},
      {"a short parent", [](Parents& p) { p.pop.pop[3]->InitChromosome(5); }, false},
      {"a short child", [](Parents& p) { p.ws.child.InitChromosome(5); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Parents p(3, 2, 1, TaggedGene);
    c.change(p);
    const char* error = CrossoverLayoutError(p.ws, p.pop);
    if (c.valid)
      EXPECT_EQ(error, nullptr) << error;
    else
      EXPECT_NE(error, nullptr);
  }
}

}  // namespace
