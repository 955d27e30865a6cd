/*
 * Checks a sample store of fixed capacity and the report rows printed from it. Samples are added
 * either in arrival order or in sorted order, and the two ways treat a full store differently:
 * arrival order ignores the newcomer, sorted order lets a smaller value push out the largest.
 * InitStatistics must come first, since it sets the capacity. Report tests compare whole lines, so
 * column widths are part of what they pin.
 */
#include "statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "error_capture.h"
#include "random_number.h"
#include "statistics_report.h"

namespace {

// Copies the nsamples values in use, not the whole capacity.
std::vector<double> Samples(const Statistics& s) {
  return std::vector<double>(s.values, s.values + s.nsamples);
}

struct SortedCase {
  const char* name;
  int capacity;
  std::vector<double> added;
  std::vector<double> expected;
};

class SortedSamples : public testing::TestWithParam<SortedCase> {};

// Values go in one at a time, in the listed order, so a case controls what the store holds when it
// becomes full.
TEST_P(SortedSamples, KeepsTheSmallestSamplesInAscendingOrder) {
  const SortedCase& c = GetParam();
  Statistics s;
  s.InitStatistics(c.capacity);
  for (double v : c.added) s.AddSampleSorted(v);
  EXPECT_EQ(Samples(s), c.expected);
}

// In the first case 5, 1 and 4 fill the store as 1 4 5; then 2 goes in after 1 and pushes out 5,
// leaving 1 2 4. In a full store a value equal to the largest changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Statistics, SortedSamples,
    testing::Values(SortedCase{"FullDropsLargest", 3, {5, 1, 4, 2}, {1, 2, 4}},
                    SortedCase{"EqualToLargestOfFullIsRejected", 3, {1, 2, 4, 4}, {1, 2, 4}},
                    SortedCase{"SmallerReplacesLargest", 3, {1, 2, 4, 3}, {1, 2, 3}},
                    SortedCase{"EqualGoesInFront", 4, {1, 2, 2}, {1, 2, 2}},
                    SortedCase{"CapacityOne", 1, {3, 5, 2}, {2}}),
    [](const testing::TestParamInfo<SortedCase>& info) { return info.param.name; });

TEST(Statistics, EqualSampleIsPlacedBeforeItsEquals) {
  // -0.0 and 0.0 compare equal but stay distinguishable by their sign.
  Statistics s;
  s.InitStatistics(4);
  s.AddSampleSorted(-1.0);
  s.AddSampleSorted(-0.0);
  // Added last but found at index 1, ahead of the -0.0 that was there before it.
  s.AddSampleSorted(0.0);
  ASSERT_EQ(s.nsamples, 3);
  EXPECT_FALSE(std::signbit(s.values[1]));
  EXPECT_TRUE(std::signbit(s.values[2]));
}

TEST(Statistics, SortedAddBeforeInitialisationWarnsAndStoresNothing) {
  Statistics s;
  {
    // Lives in its own scope, so the capture ends before the sample count is checked.
    ErrorCapture errors;
    s.AddSampleSorted(1.0);
    EXPECT_EQ(errors.Text(), "You forgot to initialize a Statistics instance!\n");
  }
  EXPECT_EQ(s.nsamples, 0);
}

TEST(Statistics, ArrivalOrderIgnoresSamplesBeyondCapacity) {
  Statistics s;
  s.InitStatistics(2);
  // The 2.0 arrives when the store is full and is ignored, although it is smaller than the stored
  // 3.0.
  for (double v : {3.0, 1.0, 2.0}) s.AddSample(v);
  EXPECT_EQ(Samples(s), (std::vector<double>{3, 1}));
  s.ReplaceSample(1, 7.0);
  // Index 2 is past the last sample, so nothing is replaced or added.
  s.ReplaceSample(2, 9.0);
  EXPECT_EQ(Samples(s), (std::vector<double>{3, 7}));
}

TEST(Statistics, SummaryValues) {
  Statistics s;
  s.InitStatistics(4);
  // With no samples the average is -1, a value that real samples could also produce.
  EXPECT_EQ(s.Average(), -1.0);
  for (double v : {1.0, 2.0, 3.0}) s.AddSampleSorted(v);
  EXPECT_EQ(s.Median(), 2.0);
  s.AddSampleSorted(4.0);
  EXPECT_EQ(s.Min(), 1.0);
  EXPECT_EQ(s.Max(), 4.0);
  // With an even count the median is the upper of the two middle samples, 3 here, not their mean
  // of 2.5.
  EXPECT_EQ(s.Median(), 3.0);

  Statistics pair;
  pair.InitStatistics(2);
  pair.AddSample(2.0);
  pair.AddSample(4.0);
  EXPECT_EQ(pair.Average(), 3.0);
  EXPECT_EQ(pair.sum, 6.0);
}

TEST(Statistics, PermuteMovesEverySample) {
  RandomNumber rn;
  rn.SeedRandom(9);
  Statistics one;
  one.InitStatistics(1);
  // A single sample has nowhere to go and stays.
  one.AddSample(5.0);
  one.Permute(rn);
  EXPECT_EQ(Samples(one), std::vector<double>{5.0});

  Statistics two;
  two.InitStatistics(2);
  two.AddSample(1.0);
  two.AddSample(2.0);
  two.Permute(rn);
  // Swapping is the one way in which both samples can change place, so the result does not depend
  // on the seed.
  EXPECT_EQ(Samples(two), (std::vector<double>{2.0, 1.0}));

  Statistics many;
  many.InitStatistics(6);
  // Each value equals its index, so a sample that stayed put shows up as a match.
  for (int i = 0; i < 6; ++i) many.AddSample(i);
  many.Permute(rn);
  for (int i = 0; i < 6; ++i) EXPECT_NE(many.values[i], i) << "position " << i;
}

TEST(Statistics, ReInitialisationDropsSamples) {
  Statistics s;
  s.InitStatistics(2);
  s.AddSample(1.0);
  // Initialising again changes the capacity and discards the stored sample.
  s.InitStatistics(3);
  EXPECT_EQ(s.nsamples, 0);
  EXPECT_EQ(s.maxsamples, 3);
}

TEST(StatisticsReport, Layouts) {
  std::ostringstream out;
  PrintShortHeader(out);
  PrintFullHeader(out);
  PrintFinalHeader(out);
  EXPECT_EQ(out.str(),
            "         Min         Max         Avg\n"
            "         Min         Max         Avg      Median\n"
            "    Variable        Samp        Mean      Stddev         Min         Max\n");

  Statistics empty;
  empty.InitStatistics(2);
  std::ostringstream none;
  PrintShortIntermediate(none, empty);
  PrintFullIntermediate(none, empty);
  // The name column is still written for an empty set, followed directly by the notice.
  PrintFinal(none, empty, "x");
  EXPECT_EQ(none.str(), "    No Data\n    No Data\n           xNo Data\n");
}

TEST(StatisticsReport, Rows) {
  Statistics pair;
  // Capacity 3 with two samples: the rows must use the sample count, giving an average of 3 / 2 =
  // 1.5.
  pair.InitStatistics(3);
  pair.AddSampleSorted(2.0);
  pair.AddSampleSorted(1.0);
  std::ostringstream shortRow;
  PrintShortIntermediate(shortRow, pair);
  EXPECT_EQ(shortRow.str(), "           1           2         1.5\n");
  EXPECT_EQ(pair.sum, 3.0);

  std::ostringstream fullRow;
  PrintFullIntermediate(fullRow, pair);
  // The last column is the median, again the upper middle sample, 2.
  EXPECT_EQ(fullRow.str(), "           1           2         1.5           2\n");

  Statistics single;
  single.InitStatistics(1);
  single.AddSampleSorted(4.0);
  std::ostringstream one;
  PrintFinal(one, single, "w");
  // The sample deviation divides by n - 1, which is zero for one sample, so a word takes the place
  // of the number.
  EXPECT_EQ(one.str(), "           w    1           4   Undefined           4           4\n");

  // 1, 2, 3: mean 2, sample standard deviation 1.
  Statistics three;
  three.InitStatistics(3);
  for (double v : {3.0, 1.0, 2.0}) three.AddSampleSorted(v);
  std::ostringstream final;
  // The squared distances from the mean add up to 1 + 0 + 1 = 2, and 2 / (3 - 1) = 1. Dividing by
  // n would print about 0.816.
  PrintFinal(final, three, "worth");
  EXPECT_EQ(final.str(), "       worth    3           2           1           1           3\n");
}

}  // namespace
