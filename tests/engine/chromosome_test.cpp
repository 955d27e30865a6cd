/*
 * Pins down how a Chromosome is named, compared, copied, randomized, evaluated and carried through
 * text. WithGenes builds the subjects and Genes reads them back, so expectations are exact lists
 * of doubles. The randomizing test runs a second generator from the same seed and works out the
 * expected genes from its draws. The text tests check the reported message as well as what a
 * refused read leaves in its target.
 */
#include "chromosome.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "error_capture.h"
#include "parameter.h"
#include "random_number.h"

namespace {

Chromosome WithGenes(const std::vector<double>& genes) {
  Chromosome c(static_cast<int>(genes.size()));
  for (std::size_t i = 0; i < genes.size(); ++i) c.SetGene(static_cast<int>(i), genes[i]);
  return c;
}

std::vector<double> Genes(const Chromosome& c) { return std::vector<double>(c.chr, c.chr + c.len); }

std::string Name(const Chromosome& c) {
  char name[Chromosome::kNameSize];
  c.GetName(name);
  return name;
}

TEST(Chromosome, Names) {
  Chromosome c;
  // A fresh chromosome has generation -1 and index -1.
  EXPECT_EQ(Name(c), "G-1N-1");
  c.miGeneration = 12;
  c.miIndex = 3;
  EXPECT_EQ(Name(c), "G12N3");
  // Generations are 64-bit: a long run does not wrap to a negative number.
  c.miGeneration = 40000;
  EXPECT_EQ(Name(c), "G40000N3");
  c.miGeneration = 2147483648;
  EXPECT_EQ(Name(c), "G2147483648N3");
  // The longest name there is fits whole.
  c.miGeneration = INT64_MIN;
  // The name takes 1 + 20 + 1 + 6 = 28 characters, so kNameSize has to be at least 29 with the
  // terminating zero.
  c.miIndex = INT16_MIN;
  EXPECT_EQ(Name(c), "G-9223372036854775808N-32768");
}

TEST(Chromosome, ComparisonsLookAtGenesOnly) {
  Chromosome a = WithGenes({1.0, 2.0, 3.0});
  Chromosome b = WithGenes({1.0, 2.0, 3.0});
  a.worth = 1.0;
  b.worth = 2.0;
  b.miIndex = 4;
  EXPECT_EQ(a == b, 1);
  b.SetGene(2, 3.0000001);
  EXPECT_EQ(a == b, 0);
  Chromosome shorter = WithGenes({1.0, 2.0});
  EXPECT_EQ(a == shorter, 0);
  // The comparison is not symmetric: a shorter left side equals a longer right side that starts
  // with the same genes, while the line above, with the longer one on the left, gives 0.
  EXPECT_EQ(shorter == a, 1);
}

TEST(Chromosome, Distances) {
  Chromosome a = WithGenes({1.0, 5.0, 2.5, -1.0});
  Chromosome b = WithGenes({1.0, 3.0, 2.0, 1.5});
  double result[4] = {-1, -1, -1, -1};
  // Difference lists the places that differ and returns their count. Genes 1, 2 and 3 differ here,
  // so the fourth entry keeps its -1.
  EXPECT_EQ(a.Difference(result, b), 3);
  EXPECT_EQ(std::vector<double>(result, result + 4), (std::vector<double>{1, 2, 3, -1}));
  double untouched[1] = {-7.0};
  EXPECT_EQ(a.Difference(untouched, a), 0);
  EXPECT_EQ(untouched[0], -7.0);

  // Differences truncated toward zero: 2, 0 (0.5), -2 (-2.5) are counted.
  EXPECT_EQ(a - b, 2);
  Chromosome c = a;
  // Unlike operator-, this counts the 0.5 as well, hence 3 and not 2. The genes become absolute
  // differences: the last, -1.0 - 1.5 = -2.5, is stored as 2.5.
  EXPECT_EQ(c -= b, 3);
  EXPECT_EQ(Genes(c), (std::vector<double>{0.0, 2.0, 0.5, 2.5}));
}

TEST(Chromosome, AssignmentCopiesGenesWorthAndLineage) {
  Chromosome source = WithGenes({0.5, -0.25, 1.0});
  source.worth = 0.125;
  source.miGeneration = 70000;
  source.miIndex = 2;
  source.miWeightParent1 = 3;
  source.miWeightParent2 = 4;
  source.miSigmaParent1 = 5;
  source.miSigmaParent2 = 6;

  Chromosome small(1);  // grows
  small = source;
  Chromosome large(8);  // keeps its storage, takes the shorter length
  // Remembered to show that assigning a shorter chromosome does not reallocate; code holding the
  // gene pointer can keep using it.
  double* storage = large.chr;
  large = source;
  for (const Chromosome* c : {&small, &large}) {
    EXPECT_EQ(Genes(*c), Genes(source));
    EXPECT_EQ(c->worth, 0.125);
    EXPECT_EQ(c->miGeneration, 70000);
    EXPECT_EQ(c->miIndex, 2);
    EXPECT_EQ(c->miWeightParent1, 3);
    EXPECT_EQ(c->miWeightParent2, 4);
    EXPECT_EQ(c->miSigmaParent1, 5);
    EXPECT_EQ(c->miSigmaParent2, 6);
  }
  EXPECT_EQ(large.chr, storage);

  Chromosome copy(source);
  // The copy must have a gene array of its own, or a change to one would show in the other.
  EXPECT_NE(copy.chr, source.chr);
  EXPECT_EQ(Genes(copy), Genes(source));
}

// Initialising to a new length zeroes the genes and sets worth to -1, the mark for "not
// evaluated", but leaves the index alone.
TEST(Chromosome, InitKeepsLineageAndResetsWorth) {
  Chromosome c = WithGenes({1.0});
  c.worth = 3.0;
  c.miIndex = 9;
  c.InitChromosome(2);
  EXPECT_EQ(Genes(c), (std::vector<double>{0.0, 0.0}));
  EXPECT_EQ(c.worth, -1.0);
  EXPECT_EQ(c.miIndex, 9);
}

TEST(Chromosome, RangeRandomizeTakesOneDrawPerGeneWithItsBounds) {
  RandomNumber rn, reference;
  rn.SeedRandom(21);
  reference.SeedRandom(21);
  Chromosome c(5);
  c.worth = 0.5;
  double min[] = {-1.0, 10.0};
  double max[] = {1.0, 20.0};
  // The range is half open, so genes 2 and 3 are drawn and gene 4 stays 0. The bounds count from
  // the start of the range: gene 2 takes min[0] and max[0].
  c.Randomize(rn, 2, 4, min, max);
  // The minimum is passed as the upper bound: max + u * (min - max).
  EXPECT_EQ(c.GetGene(2), (min[0] - max[0]) * reference.Random() + max[0]);
  EXPECT_EQ(c.GetGene(3), (min[1] - max[1]) * reference.Random() + max[1]);
  EXPECT_EQ(c.GetGene(0), 0.0);
  EXPECT_EQ(c.GetGene(4), 0.0);
  EXPECT_EQ(c.worth, -1.0);
  // Equal states show that exactly two numbers were drawn, one per gene in the range.
  EXPECT_EQ(rn.GetSeed(), reference.GetSeed());

  c.Randomize(rn, 0, 1, -3.14, 3.14);
  EXPECT_EQ(c.GetGene(0), (-3.14 - 3.14) * reference.Random() + 3.14);
}

double SumOfSquares(double* v, int n) {
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += v[i] * v[i];
  return sum;
}

// Two parameters are scored out of three genes: 1 + 4 = 5. If the step size were included, worth
// would be 10005.
TEST(Chromosome, EvaluateScoresOnlyTheDecodedParameters) {
  ParamInfo owner;
  owner.InitPInfo(2);
  owner.SetValues(0, 8, -1, 1);
  owner.SetValues(1, 8, -1, 1);
  owner.SetEval(SumOfSquares);
  Parameter p(2);
  p.pinfo = owner.pinfo;
  Chromosome c = WithGenes({1.0, 2.0, 100.0});  // the last gene is a step size
  Evaluate(c, p);
  EXPECT_EQ(c.worth, 5.0);

  RandomNumber rn;
  rn.SeedRandom(2);
  c.Randomize(rn, p);
  // New genes make the old score stale, so worth goes back to -1. The two genes match the values
  // now in the Parameter, and the step size behind them is unchanged.
  EXPECT_EQ(c.worth, -1.0);
  EXPECT_EQ(c.GetGene(0), p.GetParam(0));
  EXPECT_EQ(c.GetGene(1), p.GetParam(1));
  EXPECT_EQ(c.GetGene(2), 100.0);
}

TEST(ChromosomeText, WritesGenerationIndexLengthThenOneGenePerLine) {
  Chromosome c = WithGenes({0.5, -0.25, 1.0});
  c.miGeneration = 4;
  c.miIndex = 0;
  std::ostringstream out;
  out << c;
  EXPECT_EQ(out.str(), "Generation 4\nIndex 0\nLength 3\n0.5\n-0.25\n1\n");
}

TEST(ChromosomeText, RoundTripKeepsSixDigitsAndLeavesWorthUnset) {
  Chromosome c = WithGenes({0.1234567, -1.5e-05, 2.0});
  c.miGeneration = 40000;
  c.miIndex = 12;
  c.worth = 0.5;
  c.miWeightParent1 = 7;
  std::stringstream text;
  text << c;
  Chromosome back;
  back.miWeightParent1 = 3;
  ASSERT_TRUE(ReadChromosome(text, back));
  // Six significant digits are written, so 0.1234567 comes back as 0.123457 while the shorter
  // values survive exactly.
  EXPECT_EQ(Genes(back), (std::vector<double>{0.123457, -1.5e-05, 2.0}));
  EXPECT_EQ(back.miGeneration, 40000);
  EXPECT_EQ(back.miIndex, 12);
  EXPECT_EQ(back.worth, -1.0);
  // Parents are not part of the text: the target keeps its own 3 and does not receive the 7 of the
  // source.
  EXPECT_EQ(back.miWeightParent1, 3);
}

// The reader must stop right after a zero length, so that whatever follows in the stream can still
// be read. The gene the target held before is gone.
TEST(ChromosomeText, LengthZeroConsumesNoFurtherWord) {
  std::istringstream in("Generation 1 Index 2 Length 0 next");
  Chromosome c = WithGenes({4.0});
  ASSERT_TRUE(ReadChromosome(in, c));
  EXPECT_EQ(c.len, 0);
  std::string rest;
  in >> rest;
  EXPECT_EQ(rest, "next");
}

TEST(ChromosomeText, UnconvertibleGeneReadsAsZero) {
  std::istringstream in("G 1 I 2 L 2 abc 3.5");
  Chromosome c;
  ASSERT_TRUE(ReadChromosome(in, c));
  EXPECT_EQ(Genes(c), (std::vector<double>{0.0, 3.5}));
}

struct BadTextCase {
  const char* text;
  const char* diag;
  // True where the header was accepted and the input ended among the genes; the old genes are then
  // not expected to survive.
  bool genesReplaced;
};

// Header errors must be found before the target is touched, so its single gene 9.0 has to remain.
// The limits in the messages are those of 16-bit integers: index 40000 exceeds 32767 and is
// refused, not wrapped.
TEST(ChromosomeText, BadInputIsRefused) {
  const char* truncated = "Chromosome section: input ends before the section is complete\n";
  const BadTextCase cases[] = {
      {"", truncated, false},
      {"Generation", truncated, false},
      {"Generation 1 Index", truncated, false},
      {"Generation 1 Index 2 Length", truncated, false},
      {"Generation 1 Index 2 Length 3 0.5 0.25", truncated, true},
      {"Generation one", "Chromosome section: \"one\" is not a number\n", false},
      {"Generation 1 Index 2 Length 3.5 1 2 3", "Chromosome section: \"3.5\" is not a number\n",
       false},
      {"Generation 1 Index 2 Length -4 1", "Chromosome section: length -4 is out of range (0 to 32767)\n",
       false},
      {"Generation 1 Index 2 Length 1000000",
       "Chromosome section: length 1000000 is out of range (0 to 32767)\n", false},
      {"Generation 1 Index 40000 Length 1",
       "Chromosome section: index 40000 is out of range (-32768 to 32767)\n", false},
  };
  for (const BadTextCase& c : cases) {
    std::istringstream in(c.text);
    std::ostringstream diag;
    Chromosome chromosome = WithGenes({9.0});
    EXPECT_FALSE(ReadChromosome(in, chromosome, diag)) << c.text;
    EXPECT_EQ(diag.str(), c.diag) << c.text;
    if (!c.genesReplaced) {
      EXPECT_EQ(Genes(chromosome), std::vector<double>{9.0}) << c.text;
    }
  }
}

// A refused chromosome must leave the stream false, so that callers can test the extraction
// itself; a good one leaves it true even though the input ends right after the last gene.
TEST(ChromosomeText, StreamOperatorSetsFailbitOnFailure) {
  std::istringstream bad("Generation 1 Index 2 Length -1");
  Chromosome c;
  {
    ErrorCapture errors;
    EXPECT_FALSE(static_cast<bool>(bad >> c));
  }
  std::istringstream good("Generation 1 Index 2 Length 1 0.5");
  EXPECT_TRUE(static_cast<bool>(good >> c));
}

}  // namespace
