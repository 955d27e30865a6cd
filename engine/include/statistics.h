// Statistics: a bounded set of double samples with min, max, median, average.
//
// Filled either in arrival order (AddSample) or kept ascending while samples
// arrive (AddSampleSorted: a full set then keeps only its smallest samples).
// Min, Max and Median read by position, so they are the true values only for
// a sorted set, and need at least one sample. Unusable until InitStatistics.
#pragma once

#include <cstdint>

class RandomNumber;

class Statistics {
public:
  double* values;  // maxsamples entries, owned; null until initialised
  double sum;      // as last computed by Average or a report row
  int16_t maxsamples;
  int16_t nsamples;

  Statistics();
  ~Statistics();
  Statistics(const Statistics&) = delete;
  Statistics& operator=(const Statistics&) = delete;

  // Drops all samples and makes room for n (zeroed) samples.
  void InitStatistics(int n);
  // Ordered insertion in front of equal samples; a full set drops its largest
  // sample for a smaller one and rejects one not smaller than its largest.
  void AddSampleSorted(double val);
  // Appends; a full set ignores the sample.
  void AddSample(double val);
  // Overwrites the sample at pos when pos < nsamples; the order is not restored.
  void ReplaceSample(int pos, double val);
  // The sample at i, or 0.0 when i is not a stored position.
  double GetSample(int i) const;
  // Drops all samples, keeping the capacity.
  void Reset();

  double Min() const { return values[0]; }
  double Max() const { return values[nsamples - 1]; }
  double Median() const { return values[nsamples / 2]; }
  // -1.0 when empty; otherwise recomputes sum and returns sum / nsamples.
  double Average();
  // Moves every sample to another position (a single cycle).
  void Permute(RandomNumber& rn);
};
