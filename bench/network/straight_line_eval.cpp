/*
 * Computes the mean squared error of four fixed network shapes with every weight index written
 * out, as a yardstick for the general evaluation. A caller flattens a network's samples once,
 * looks up the function for its layer sizes and then calls it with any number of weight vectors.
 * The functions keep no state and find each sample by a fixed stride, so samples and weights must
 * belong to the very shape the function was written for; nothing checks this.
 */
#include "straight_line_eval.h"

#include "network.h"

namespace {

inline double S(double x) { return Sigmoid(x); }

inline double Squared(double d) { return d * d; }

}  // namespace

// Appends the rows end to end: with two inputs, sample 3 lies at in[6] and in[7]. Rows of unequal
// width would shift all later samples away from the strides the evaluators use.
FlatSamples FlattenSamples(const Network& rNet) {
  FlatSamples samples;
  samples.nsamp = rNet.nsamp;
  for (int s = 0; s < rNet.nsamp; ++s) {
    samples.in.insert(samples.in.end(), rNet.in[s].begin(), rNet.in[s].end());
    samples.out.insert(samples.out.end(), rNet.out[s].begin(), rNet.out[s].end());
  }
  return samples;
}

// Weights are grouped by the node they lead into: w[0] and w[1] feed h0, w[2] and w[3] feed h1,
// and w[4] and w[5] feed the output. With no samples the final division is 0/0, which gives NaN.
double StraightLine_2_2_1(const double* w, const FlatSamples& rSamples) {
  double errsum = 0;
  for (int s = 0; s < rSamples.nsamp; ++s) {
    const double* x = &rSamples.in[2 * s];
    const double* t = &rSamples.out[s];
    const double h0 = S(0.0 + x[0] * w[0] + x[1] * w[1]);
    const double h1 = S(0.0 + x[0] * w[2] + x[1] * w[3]);
    const double y0 = S(0.0 + h0 * w[4] + h1 * w[5]);
    // The division by the output width does nothing for one output, but keeps the form of the
    // wider shapes.
    errsum += (0.0 + Squared(t[0] - y0)) / 1;
  }
  return errsum / rSamples.nsamp;
}

// Twelve weights: w[0] to w[7] in pairs for the four hidden nodes, then w[8] to w[11] for the
// output.
double StraightLine_2_4_1(const double* w, const FlatSamples& rSamples) {
  double errsum = 0;
  for (int s = 0; s < rSamples.nsamp; ++s) {
    const double* x = &rSamples.in[2 * s];
    const double* t = &rSamples.out[s];
    const double h0 = S(0.0 + x[0] * w[0] + x[1] * w[1]);
    const double h1 = S(0.0 + x[0] * w[2] + x[1] * w[3]);
    const double h2 = S(0.0 + x[0] * w[4] + x[1] * w[5]);
    const double h3 = S(0.0 + x[0] * w[6] + x[1] * w[7]);
    const double y0 = S(0.0 + h0 * w[8] + h1 * w[9] + h2 * w[10] + h3 * w[11]);
    errsum += (0.0 + Squared(t[0] - y0)) / 1;
  }
  return errsum / rSamples.nsamp;
}

double StraightLine_4_2_4(const double* w, const FlatSamples& rSamples) {
  double errsum = 0;
  for (int s = 0; s < rSamples.nsamp; ++s) {
    const double* x = &rSamples.in[4 * s];
    const double* t = &rSamples.out[4 * s];
    const double h0 = S(0.0 + x[0] * w[0] + x[1] * w[1] + x[2] * w[2] + x[3] * w[3]);
    const double h1 = S(0.0 + x[0] * w[4] + x[1] * w[5] + x[2] * w[6] + x[3] * w[7]);
    const double y0 = S(0.0 + h0 * w[8] + h1 * w[9]);
    const double y1 = S(0.0 + h0 * w[10] + h1 * w[11]);
    const double y2 = S(0.0 + h0 * w[12] + h1 * w[13]);
    const double y3 = S(0.0 + h0 * w[14] + h1 * w[15]);
    // Averages over the outputs before adding to the sum: four errors of 0.1 contribute 0.04 / 4 =
    // 0.01 for the sample.
    errsum += (0.0 + Squared(t[0] - y0) + Squared(t[1] - y1) + Squared(t[2] - y2) + Squared(t[3] - y3)) / 4;
  }
  return errsum / rSamples.nsamp;
}

// Uses 48 weights, 24 into the hidden layer and 24 out of it. Output k reads three weights from
// w[24 + 3k], so y7 ends at w[47].
double StraightLine_8_3_8(const double* w, const FlatSamples& rSamples) {
  double errsum = 0;
  for (int s = 0; s < rSamples.nsamp; ++s) {
    const double* x = &rSamples.in[8 * s];
    const double* t = &rSamples.out[8 * s];
    const double h0 = S(0.0 + x[0] * w[0] + x[1] * w[1] + x[2] * w[2] + x[3] * w[3] + x[4] * w[4] +
                        x[5] * w[5] + x[6] * w[6] + x[7] * w[7]);
    const double h1 = S(0.0 + x[0] * w[8] + x[1] * w[9] + x[2] * w[10] + x[3] * w[11] + x[4] * w[12] +
                        x[5] * w[13] + x[6] * w[14] + x[7] * w[15]);
    const double h2 = S(0.0 + x[0] * w[16] + x[1] * w[17] + x[2] * w[18] + x[3] * w[19] + x[4] * w[20] +
                        x[5] * w[21] + x[6] * w[22] + x[7] * w[23]);
    const double y0 = S(0.0 + h0 * w[24] + h1 * w[25] + h2 * w[26]);
    const double y1 = S(0.0 + h0 * w[27] + h1 * w[28] + h2 * w[29]);
    const double y2 = S(0.0 + h0 * w[30] + h1 * w[31] + h2 * w[32]);
    const double y3 = S(0.0 + h0 * w[33] + h1 * w[34] + h2 * w[35]);
    const double y4 = S(0.0 + h0 * w[36] + h1 * w[37] + h2 * w[38]);
    const double y5 = S(0.0 + h0 * w[39] + h1 * w[40] + h2 * w[41]);
    const double y6 = S(0.0 + h0 * w[42] + h1 * w[43] + h2 * w[44]);
    const double y7 = S(0.0 + h0 * w[45] + h1 * w[46] + h2 * w[47]);
    // The squares are added strictly left to right; floating-point addition is not associative, so
    // regrouping them could change the last bits and fail the benchmark's comparison.
    errsum += (0.0 + Squared(t[0] - y0) + Squared(t[1] - y1) + Squared(t[2] - y2) + Squared(t[3] - y3) +
               Squared(t[4] - y4) + Squared(t[5] - y5) + Squared(t[6] - y6) + Squared(t[7] - y7)) /
              8;
  }
  return errsum / rSamples.nsamp;
}

// Matches the number of layers, their sizes and their order exactly; {1, 2, 2} does not find the
// 2-2-1 function.
StraightLineEval FindStraightLine(const std::vector<int>& sizes) {
  if (sizes == std::vector<int>{2, 2, 1}) return StraightLine_2_2_1;
  if (sizes == std::vector<int>{2, 4, 1}) return StraightLine_2_4_1;
  if (sizes == std::vector<int>{4, 2, 4}) return StraightLine_4_2_4;
  if (sizes == std::vector<int>{8, 3, 8}) return StraightLine_8_3_8;
  return nullptr;
}
