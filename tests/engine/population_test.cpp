/*
 * Checks a population that keeps its chromosomes in the member array and ranks them through the
 * pointer array pop, lowest worth first. Statistics shadow the worths by rank, so most operations
 * have to update both. The fixture stores known worths and tags, a test then sorts, inserts,
 * exchanges or randomizes, and the ranking is read back through the pointers. Insertion by worth
 * relies on a ranking that is already in order, which the tests get by filling in ascending
 * worths.
 */
#include "population.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <vector>

#include "parameter.h"
#include "random_number.h"

namespace {

// A population whose member i has worth worths[i] and gene 0 = i, so that
// the ranking shows which stored member sits where.
class Ranked : public testing::Test {
protected:
  // Leaves the ranking in storage order and does not sort; a test that passes unordered worths
  // must call Sort itself. ReplaceSample is used because InitPopulation has already filled the
  // sample set.
  void Fill(const std::vector<double>& worths) {
    pop.InitPopulation(static_cast<int>(worths.size()), 2);
    for (int i = 0; i < pop.size; ++i) {
      pop.member[i].SetGene(0, i);
      pop.member[i].worth = worths[i];
      pop.stats.ReplaceSample(i, worths[i]);
    }
  }
  // Reads through the ranking pointers, so the result is in rank order whatever the storage order.
  std::vector<double> Worths() const {
    std::vector<double> w;
    for (int i = 0; i < pop.size; ++i) w.push_back(pop.pop[i]->worth);
    return w;
  }
  std::vector<double> Tags() const {
    std::vector<double> t;
    for (int i = 0; i < pop.size; ++i) t.push_back(pop.pop[i]->GetGene(0));
    return t;
  }
  std::vector<double> Stats() const {
    return std::vector<double>(pop.stats.values, pop.stats.values + pop.stats.nsamples);
  }
  // Gene 1 keeps what the constructor gave it. The uniqueness cases need it to match the members'
  // gene 1, so that an equal tag makes a true copy.
  Chromosome Child(double worth, double tag) {
    Chromosome c(2);
    c.SetGene(0, tag);
    c.worth = worth;
    return c;
  }
  Population pop;
};

TEST_F(Ranked, InitPopulationRanksInStorageOrder) {
  pop.InitPopulation(3, 4);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(pop.pop[i], &pop.member[i]);
    EXPECT_EQ(pop.member[i].len, 4);
  }
  // The sample set starts full, one -1 per member.
  EXPECT_EQ(Stats(), (std::vector<double>{-1.0, -1.0, -1.0}));
}

TEST_F(Ranked, SortTakesTheFirstOfEqualMinima) {
  Fill({3, 1, 2, 1});
  // Tags 1 and 3 share worth 1. Taking the first minimum puts tag 1 ahead of tag 3; taking the
  // last would give 3 before 1.
  pop.Sort();
  EXPECT_EQ(Worths(), (std::vector<double>{1, 1, 2, 3}));
  EXPECT_EQ(Tags(), (std::vector<double>{1, 3, 2, 0}));
  // The samples have to be reordered along with the pointers.
  EXPECT_EQ(Stats(), Worths());
}

TEST_F(Ranked, SortOfOneMemberChangesNothing) {
  Fill({5});
  pop.Sort();
  EXPECT_EQ(Tags(), std::vector<double>{0});
}

struct InsertionCase {
  const char* name;
  // Chooses which insertion method the case calls.
  enum { ADD, DISPLACE, UNIQUE } op;
  double worth;
  double tag;
  std::vector<double> worths;  // ranking afterwards
  std::vector<double> tags;
  // stats afterwards when they differ from the ranking: a displacing child
  // worse than the worst is not taken into a full sample set.
  std::vector<double> stats = {};
};

class RankedInsertion : public Ranked, public testing::WithParamInterface<InsertionCase> {};

TEST_P(RankedInsertion, Ranking) {
  const InsertionCase& c = GetParam();
  Fill({1, 2, 2, 4});  // tags 0..3
  Chromosome child = Child(c.worth, c.tag);
  // Must be taken before the insertion, because place 3 may point to another member afterwards.
  const Chromosome* worstStorage = pop.pop[3];
  switch (c.op) {
    case InsertionCase::ADD: pop.AddMember(child); break;
    case InsertionCase::DISPLACE: pop.DisplaceMember(child); break;
    case InsertionCase::UNIQUE: pop.AddUniqueMember(child); break;
  }
  EXPECT_EQ(Worths(), c.worths);
  EXPECT_EQ(Tags(), c.tags);
  // An empty stats list stands for samples equal to the ranking.
  EXPECT_EQ(Stats(), c.stats.empty() ? c.worths : c.stats);
  // Unchanged tags mean that the child was rejected and no storage was reused.
  if (c.tags != std::vector<double>{0, 1, 2, 3}) {
    // The new member lives in the storage of the member it displaced.
    bool found = false;
    for (int i = 0; i < pop.size; ++i) found = found || pop.pop[i] == worstStorage;
    EXPECT_TRUE(found);
    // Tag 3 belonged to the displaced worst member, so its storage must now carry a different tag.
    EXPECT_NE(worstStorage->GetGene(0), 3);
  }
}

// A child of worth 2 enters at place 1, ahead of tags 1 and 2, and pushes tag 3 out: 0 9 1 2.
// AddMember accepts a tie with the worst but turns down anything worse, whereas DisplaceMember
// takes a worse child too. Case names become test names, so they must be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Population, RankedInsertion,
    testing::Values(
        InsertionCase{"BetterGoesFirst", InsertionCase::ADD, 0.5, 9, {0.5, 1, 2, 2}, {9, 0, 1, 2}},
        InsertionCase{"InFrontOfEquals", InsertionCase::ADD, 2, 9, {1, 2, 2, 2}, {0, 9, 1, 2}},
        InsertionCase{"EqualToWorstReplacesIt", InsertionCase::ADD, 4, 9, {1, 2, 2, 4},
                      {0, 1, 2, 9}},
        InsertionCase{"WorseIsRejected", InsertionCase::ADD, 5, 9, {1, 2, 2, 4}, {0, 1, 2, 3}},
        InsertionCase{"NaNIsRejected", InsertionCase::ADD, std::numeric_limits<double>::quiet_NaN(),
                      9, {1, 2, 2, 4}, {0, 1, 2, 3}},
        InsertionCase{"DisplaceWorstTakesTheLastPlace", InsertionCase::DISPLACE, 5, 9,
                      {1, 2, 2, 5}, {0, 1, 2, 9}, {1, 2, 2, 4}},
        InsertionCase{"UniqueCopyOfBestIsRejected", InsertionCase::UNIQUE, 1, 0, {1, 2, 2, 4},
                      {0, 1, 2, 3}},
        InsertionCase{"UniqueCopyOfEqualIsRejected", InsertionCase::UNIQUE, 2, 2, {1, 2, 2, 4},
                      {0, 1, 2, 3}},
        InsertionCase{"UniqueNewGenesAreAccepted", InsertionCase::UNIQUE, 2, 9, {1, 2, 2, 2},
                      {0, 9, 1, 2}},
        InsertionCase{"UniqueWorseIsRejected", InsertionCase::UNIQUE, 5, 9, {1, 2, 2, 4},
                      {0, 1, 2, 3}}),
    [](const testing::TestParamInfo<InsertionCase>& info) { return info.param.name; });

TEST_F(Ranked, UniqueTestComparesTheLowestEqualOnlyAtPlaceZero) {
  // Places 1 and 2 share worth 2; a copy of place 1 (the lowest of the
  // equals, not at place 0) is not recognised and enters.
  Fill({1, 2, 2, 4});
  Chromosome copyOfPlace1 = Child(2, 1);
  pop.AddUniqueMember(copyOfPlace1);
  // The copy enters in front of place 1, so tag 1 appears twice and tag 3 drops out.
  EXPECT_EQ(Tags(), (std::vector<double>{0, 1, 1, 2}));
}

TEST_F(Ranked, InsertionIntoOneMember) {
  // The single member is both best and worst: worth 2 replaces worth 3, then worth 4 is rejected
  // against 2.
  Fill({3});
  Chromosome better = Child(2, 9);
  pop.AddMember(better);
  EXPECT_EQ(Tags(), std::vector<double>{9});
  Chromosome worse = Child(4, 8);
  pop.AddMember(worse);
  EXPECT_EQ(Tags(), std::vector<double>{9});
}

TEST_F(Ranked, PositionalReplacementDoesNotSort) {
  Fill({1, 2, 3});
  Chromosome child = Child(0.5, 9);
  // The overload with a place compares nothing and moves nothing, so the best worth ends up last
  // and the ranking stays out of order until Sort is called.
  pop.AddMember(2, child);
  EXPECT_EQ(Worths(), (std::vector<double>{1, 2, 0.5}));
  EXPECT_EQ(Stats(), Worths());
}

// Exchange leaves the member as positional replacement would and hands the
// member's former genes to the child; a child of another length is copied.
TEST_F(Ranked, ExchangeReplacesLikeAddMemberAndHandsBackTheFormerGenes) {
  Fill({1, 2, 3});
  Chromosome child = Child(0.5, 9);
  // Values other than the genes are set as well, to show that the exchange carries them into the
  // member.
  child.miIndex = 4;
  child.miWeightParent2 = 6;
  pop.ExchangeMember(2, child);
  EXPECT_EQ(Worths(), (std::vector<double>{1, 2, 0.5}));
  EXPECT_EQ(Stats(), Worths());
  EXPECT_EQ(Tags(), (std::vector<double>{0, 1, 9}));
  // The ranking pointer still leads to the same storage; the contents were exchanged, not the
  // pointer.
  EXPECT_EQ(pop.pop[2], &pop.member[2]);
  EXPECT_EQ(pop.pop[2]->miIndex, 4);
  EXPECT_EQ(pop.pop[2]->miWeightParent2, 6);
  EXPECT_EQ(child.GetGene(0), 2);
  EXPECT_EQ(child.len, 2);

  // The members have length 2. A child of length 3 takes the copying path, so it still holds its
  // own 7 afterwards.
  Chromosome longer(3);
  longer.SetGene(0, 7);
  longer.worth = 0.25;
  pop.ExchangeMember(0, longer);
  EXPECT_EQ(pop.pop[0]->len, 3);
  EXPECT_EQ(pop.pop[0]->GetGene(0), 7);
  EXPECT_EQ(longer.GetGene(0), 7);
  EXPECT_EQ(Stats(), Worths());
}

// Makes the worth equal to gene 0, so one draw predicts both the gene and the evaluated worth.
double FirstGene(double* v, int) { return v[0]; }

TEST_F(Ranked, RandomizeRestoresStorageOrderBeforeDrawing) {
  ParamInfo owner;
  owner.InitPInfo(1);
  owner.SetValues(0, 8, 0.0, 1.0);
  owner.SetEval(FirstGene);
  Parameter p(1);
  p.pinfo = owner.pinfo;
  Fill({3, 1, 2});
  // Sorting moves the ranking to tags 1, 2, 0; without it, a Randomize that failed to restore
  // storage order would go unnoticed.
  pop.Sort();
  RandomNumber rn, reference;
  rn.SeedRandom(13);
  reference.SeedRandom(13);
  pop.Randomize(rn, p);
  for (int i = 0; i < pop.size; ++i) {
    EXPECT_EQ(pop.pop[i], &pop.member[i]);
    // With bounds 0 and 1 the gene is the uniform deviate itself, one draw per member.
    const double expected = reference.Random();
    EXPECT_EQ(pop.member[i].GetGene(0), expected);
    EXPECT_EQ(pop.member[i].worth, expected);
    EXPECT_EQ(pop.member[i].GetGene(1), 0.0);  // beyond the parameters
  }
  EXPECT_EQ(Stats(), Worths());

  // The constructor continues the same random stream, so matching values also show that Randomize
  // took exactly three draws.
  Population drawn(3, 2, rn, p);
  for (int i = 0; i < drawn.size; ++i) {
    const double expected = reference.Random();
    EXPECT_EQ(drawn.member[i].worth, expected);
    EXPECT_EQ(drawn.stats.values[i], expected);
  }
}

TEST_F(Ranked, Diversity) {
  Fill({1, 2});
  pop.member[0].SetGene(0, 0.0);
  pop.member[1].SetGene(0, 2.0);
  pop.member[1].SetGene(1, 50.0);  // a step size: not counted
  EXPECT_EQ(pop.Diversity(), 2.0L);
  // The counted genes now agree. The members still differ by 50 in gene 1, yet the diversity is
  // zero.
  pop.member[0].SetGene(0, 2.0);
  EXPECT_EQ(pop.Diversity(), 0.0L);
}

TEST_F(Ranked, TextForms) {
  Fill({0.5, 0.25});
  pop.Sort();
  std::ostringstream out;
  // The stream operator writes members by rank with all their genes, so the member with worth 0.25
  // and tag 1 comes first.
  out << pop;
  EXPECT_EQ(out.str(),
            "      0.25Generation -1\nIndex -1\nLength 2\n1\n0\n\n"
            "       0.5Generation -1\nIndex -1\nLength 2\n0\n0\n\n");

  ParamInfo owner;
  // The descriptor has one parameter, so Print shows gene 0 and the worth and leaves gene 1 out.
  owner.InitPInfo(1);
  Parameter p(1);
  p.pinfo = owner.pinfo;
  std::ostringstream printed;
  pop.Print(printed, p);
  EXPECT_EQ(printed.str(), "         1       0.25\n         0        0.5\n");
}

}  // namespace
