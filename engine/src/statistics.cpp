/*
 * Stores up to maxsamples values, of which the first nsamples are in use; InitStatistics sets the
 * capacity. AddSampleSorted relies on ascending order, which the other ways of storing and Permute
 * do not keep.
 */
#include "statistics.h"

#include <iostream>

#include "random_number.h"

Statistics::Statistics() : values(nullptr), sum(0.0), maxsamples(0), nsamples(0) {}

Statistics::~Statistics() { delete[] values; }

void Statistics::InitStatistics(int n) {
  delete[] values;
  values = new double[n]();
  sum = 0.0;
  maxsamples = static_cast<int16_t>(n);
  nsamples = 0;
}

// A full set keeps its smallest samples: 1, 4, 6 with val 4 becomes 1, 4, 4.
void Statistics::AddSampleSorted(double val) {
  // 1. Make room: a free slot, or the largest sample if val beats it.
  if (nsamples < maxsamples) {
    ++nsamples;
  } else if (maxsamples == 0) {
    std::cerr << "You forgot to initialize a Statistics instance!" << std::endl;
    // This case must come before the next test, which would read values[-1].
    return;
  } else if (!(values[nsamples - 1] > val)) {
    return;
  }
  // 2. Shift the larger and equal samples up; val goes in front of its equals.
  int i = nsamples - 1;
  while (i > 0 && values[i - 1] >= val) {
    values[i] = values[i - 1];
    --i;
  }
  values[i] = val;
}

void Statistics::AddSample(double val) {
  if (nsamples != maxsamples) values[nsamples++] = val;
}

void Statistics::ReplaceSample(int pos, double val) {
  if (pos < nsamples) values[pos] = val;
}

double Statistics::GetSample(int i) const {
  return i >= 0 && i < nsamples ? values[i] : 0.0;
}

void Statistics::Reset() {
  nsamples = 0;
  sum = 0.0;
}

double Statistics::Average() {
  if (nsamples == 0) return -1.0;
  // Replaced samples do not update sum, so it is rebuilt on each call.
  sum = 0.0;
  for (int i = 0; i < nsamples; ++i) sum += values[i];
  return sum / nsamples;
}

void Statistics::Permute(RandomNumber& rn) {
  for (int curpos = nsamples - 1; curpos >= 1; --curpos) {
    // With Random() below 1, ndx stays below curpos, so no element is swapped with itself.
    const int ndx = static_cast<int>(rn.Random() * curpos);
    const double kept = values[curpos];
    values[curpos] = values[ndx];
    values[ndx] = kept;
  }
}
