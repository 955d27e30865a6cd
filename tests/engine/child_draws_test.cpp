// Children formed from recorded draws against children formed by the
// operators themselves, one after the other on one generator.
#include "child_draws.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "mutation.h"
#include "recombination.h"
#include "same_generator.h"

namespace {

struct Layout {
  int nvars;
  int nsigma;
  bool angles;
};

// A workspace of the layout over mu parents with genes and worths of their
// own (from a generator apart from the run's), the run's generator seeded
// with seed and, when bWaiting, holding a normal deviate.
struct Strategy {
  ESWorkspace ws;
  Population pop;
  std::vector<double> lower;
  std::vector<double> upper;

  Strategy(const Layout& layout, int mu, int x, int s, int a, int32_t seed, bool bWaiting) {
    ws.mu = static_cast<int16_t>(mu);
    ws.nvars = static_cast<int16_t>(layout.nvars);
    ws.nsigma = static_cast<int16_t>(layout.nsigma);
    ws.usealpha = layout.angles;
    ws.nalpha = static_cast<int16_t>(layout.angles ? layout.nsigma * (layout.nsigma - 1) / 2 : 0);
    ws.rcxtype = static_cast<int16_t>(x);
    ws.rcstype = static_cast<int16_t>(s);
    ws.rcatype = static_cast<int16_t>(a);
    ws.tau = 0.3;
    ws.taup = 0.2;
    ws.beta = 0.4;
    const int clen = ws.nvars + ws.nsigma + ws.nalpha;
    ws.InitWorkspace(seed, clen);
    pop.InitPopulation(mu, clen);
    RandomNumber genes(99);
    for (int i = 0; i < mu; ++i) {
      for (int g = 0; g < clen; ++g) pop.member[i].chr[g] = genes.Random(-2.0, 2.0);
      pop.member[i].worth = genes.Random();
      pop.member[i].miIndex = static_cast<int16_t>(i);
    }
    pop.Sort();
    // Bounds that clamp some step sizes from either side.
    lower.assign(static_cast<std::size_t>(ws.nsigma), 0.3);
    upper.assign(static_cast<std::size_t>(ws.nsigma), 1.5);
    if (bWaiting) ws.rn.Gauss();
  }
};

std::string Genes(const double* chr, int n) {
  std::string text;
  char number[32];
  for (int g = 0; g < n; ++g) {
    std::snprintf(number, sizeof number, " %a", chr[g]);
    text += number;
  }
  return text;
}

std::string Lineage(const Chromosome& c) {
  return std::to_string(c.miWeightParent1) + "," + std::to_string(c.miWeightParent2) + "," +
         std::to_string(c.miSigmaParent1) + "," + std::to_string(c.miSigmaParent2) + " worth " +
         std::to_string(c.worth) + " index " + std::to_string(c.miIndex);
}

}  // namespace

// Several children per strategy, so that a deviate left waiting by one child
// and the second parent recorded by another carry over as they do in a run.
TEST(ChildDraws, PlannedChildrenAreTheOperatorsChildrenBitForBit) {
  const std::vector<Layout> layouts = {
      {6, 1, false},  // one step size, an even number of deviates per child
      {7, 1, false},  // one step size, an odd number
      {5, 5, false},  // a step size per weight
      {4, 3, true},   // rotation angles
      {2, 4, true},   // more step sizes than weights, with angles
  };
  constexpr int kChildren = 5;
  for (const Layout& layout : layouts) {
    for (const int mu : {2, 5}) {
      for (int x = 0; x < 6; ++x) {
        for (int s = 0; s < 6; ++s) {
          for (const bool bWaiting : {false, true}) {
            const int a = (x + s) % 6;
            SCOPED_TRACE(testing::Message() << "layout " << layout.nvars << "/" << layout.nsigma << "/"
                                            << layout.angles << " mu " << mu << " types " << x << s << a
                                            << " waiting " << bWaiting);
            Strategy sequential(layout, mu, x, s, a, 4711, bWaiting);
            Strategy planned(layout, mu, x, s, a, 4711, bWaiting);
            const int clen = sequential.ws.clen;

            std::vector<std::string> expected;
            for (int c = 0; c < kChildren; ++c) {
              ASSERT_TRUE(ESCrossover(sequential.ws, sequential.pop));
              ESMutate(sequential.ws, sequential.lower.data(), sequential.upper.data());
              expected.push_back(Genes(sequential.ws.child.chr, clen) + " | " + Lineage(sequential.ws.child));
            }

            std::vector<ChildDraws> draws(kChildren);
            std::vector<std::string> lineages;
            {
              UniformStream stream(planned.ws.rn);
              for (ChildDraws& rDraws : draws) {
                rDraws.SizeFor(planned.ws);
                ASSERT_TRUE(PlanCrossover(planned.ws, planned.pop, stream, rDraws));
                PlanMutation(stream, MutationDeviates(planned.ws), rDraws);
                lineages.push_back(Lineage(planned.ws.child));
              }
              stream.Return();
            }
            // Formed last child first, each into genes of its own.
            std::vector<std::vector<double>> genes(kChildren, std::vector<double>(static_cast<std::size_t>(clen)));
            std::vector<double> sigmas(static_cast<std::size_t>(planned.ws.nsigma));
            for (int c = kChildren - 1; c >= 0; --c) {
              FormPlannedCrossover(draws[c], planned.ws, planned.pop, genes[c].data());
              FormPlannedMutation(draws[c], planned.ws, genes[c].data(), sigmas.data(), planned.lower.data(),
                                  planned.upper.data());
              EXPECT_EQ(Genes(genes[c].data(), clen) + " | " + lineages[c], expected[c]) << "child " << c;
            }
            if (HasFailure()) return;
            ExpectSameGenerator(planned.ws.rn, sequential.ws.rn);
            // Formed last, the first child leaves its own effective step
            // sizes; the workspace's parent records are the last child's.
            EXPECT_EQ(Lineage(planned.ws.parent[0]), Lineage(sequential.ws.parent[0]));
            EXPECT_EQ(Lineage(planned.ws.parent[1]), Lineage(sequential.ws.parent[1]));
            if (HasFailure()) return;
          }
        }
      }
    }
  }
}

TEST(ChildDraws, EffectiveStepSizesAreThoseOfTheMutation) {
  Strategy sequential({4, 3, true}, 3, 0, 3, 5, 17, false);
  Strategy planned({4, 3, true}, 3, 0, 3, 5, 17, false);
  ASSERT_TRUE(ESCrossover(sequential.ws, sequential.pop));
  ESMutate(sequential.ws, sequential.lower.data(), sequential.upper.data());

  ChildDraws draws;
  draws.SizeFor(planned.ws);
  UniformStream stream(planned.ws.rn);
  ASSERT_TRUE(PlanCrossover(planned.ws, planned.pop, stream, draws));
  PlanMutation(stream, MutationDeviates(planned.ws), draws);
  stream.Return();
  std::vector<double> genes(static_cast<std::size_t>(planned.ws.clen));
  std::vector<double> sigmas(3);
  FormPlannedCrossover(draws, planned.ws, planned.pop, genes.data());
  FormPlannedMutation(draws, planned.ws, genes.data(), sigmas.data(), planned.lower.data(), planned.upper.data());
  EXPECT_EQ(Genes(sigmas.data(), 3), Genes(sequential.ws.tmpsigma, 3));
}

TEST(ChildDraws, PlanningRefusesWhatRecombinationRefusesWithoutDrawing) {
  Strategy strategy({3, 1, false}, 2, 0, 0, 0, 5, false);
  strategy.ws.mu = 1;  // no pair to choose
  ChildDraws draws;
  draws.SizeFor(strategy.ws);
  strategy.ws.rn.Random();  // a table built, so that only draws could change the state
  const RandomNumber before = strategy.ws.rn;
  UniformStream stream(strategy.ws.rn);
  EXPECT_FALSE(PlanCrossover(strategy.ws, strategy.pop, stream, draws));
  stream.Return();
  ExpectSameGenerator(strategy.ws.rn, before);
}
