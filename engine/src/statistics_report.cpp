/*
 * Prints sample sets as text rows for the headers defined beside them: short and full intermediate
 * rows, and a labelled final row with the standard deviation. Empty sets give a No Data row.
 * Printing a non-empty set also rewrites its sum, so the set is not left untouched.
 */
#include "statistics_report.h"

#include <cmath>
#include <iomanip>
#include <ostream>

#include "statistics.h"

namespace {

// Recomputes the set's sum (kept in the member, as the rows promise) and
// returns the average, 0 for an empty set.
double RowAverage(Statistics& s) {
  s.sum = 0.0;
  for (int i = 0; i < s.nsamples; ++i) s.sum += s.values[i];
  return s.nsamples > 0 ? s.sum / s.nsamples : 0.0;
}

void Field(std::ostream& stream, double value) {
  // The width applies to this value only, but the precision stays set on the stream for later
  // output.
  stream << std::setprecision(6) << std::setw(12) << value;
}

// Min, max and average of the set, and its median when asked for.
void IntermediateRow(std::ostream& stream, Statistics& s, bool bMedian) {
  if (s.nsamples <= 0) {
    // The newline counts towards the width, so the text gets 4 spaces of padding rather than 5.
    stream << std::setw(12) << "No Data\n";
    return;
  }
  const double average = RowAverage(s);
  Field(stream, s.Min());
  Field(stream, s.Max());
  Field(stream, average);
  if (bMedian) Field(stream, s.Median());
  stream << "\n";
}

}  // namespace

void PrintShortHeader(std::ostream& stream) {
  stream << std::setw(12) << "Min" << std::setw(12) << "Max" << std::setw(12) << "Avg" << "\n";
}

void PrintShortIntermediate(std::ostream& stream, Statistics& s) {
  IntermediateRow(stream, s, false);
}

void PrintFullHeader(std::ostream& stream) {
  stream << std::setw(12) << "Min" << std::setw(12) << "Max" << std::setw(12) << "Avg"
         << std::setw(12) << "Median" << "\n";
}

void PrintFullIntermediate(std::ostream& stream, Statistics& s) {
  IntermediateRow(stream, s, true);
}

void PrintFinalHeader(std::ostream& stream) {
  stream << std::setw(12) << "Variable" << std::setw(12) << "Samp" << std::setw(12) << "Mean"
         << std::setw(12) << "Stddev" << std::setw(12) << "Min" << std::setw(12) << "Max" << "\n";
}

void PrintFinal(std::ostream& stream, Statistics& s, const char* label) {
  if (s.nsamples <= 0) {
    stream << std::setw(12) << label << "No Data" << std::endl;
    return;
  }
  double squares = 0.0;
  s.sum = 0.0;
  for (int i = 0; i < s.nsamples; ++i) {
    s.sum += s.values[i];
    squares += s.values[i] * s.values[i];
  }
  const long count = s.nsamples;
  const double mean = s.sum / s.nsamples;
  stream << std::setw(12) << label << std::setw(5) << count << std::setw(12) << mean;
  // A single sample would make the divisor n - 1 zero.
  if (s.nsamples == 1) {
    stream << std::setw(12) << "Undefined";
  } else {
    const double n = s.nsamples;
    // The sample standard deviation from running sums: 1, 2, 3 give squares 14 and sum 6, so (14 -
    // 36 / 3) / 2 = 1 and the root is 1.
    Field(stream, std::sqrt((squares - s.sum * s.sum / n) / (n - 1)));
  }
  Field(stream, s.Min());
  // Max is printed with the precision Field has just set.
  stream << std::setw(12) << s.Max() << "\n";
}
