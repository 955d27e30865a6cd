// Straight-line fitness evaluations of four small sigmoid networks (linear
// inputs, no bias weights), written out by hand: what a user would write for
// one fixed network, and so the limit a general NetEval is measured against.
//
// Each sum is formed in the order NetEval forms it (from 0, node k of the
// previous layer ascending, then the squared errors of the outputs in
// ascending order, then the mean over the samples in sample order), so the
// results equal NetEval's bit for bit.
#pragma once

#include <vector>

class Network;

// The samples of a network, one row after the other.
struct FlatSamples {
  std::vector<double> in;   // nsamp rows of the input layer's width
  std::vector<double> out;  // nsamp rows of the output layer's width
  int nsamp = 0;
};

FlatSamples FlattenSamples(const Network& rNet);

// A straight-line fitness: weights in the network's layout, then the samples.
using StraightLineEval = double (*)(const double* w, const FlatSamples& rSamples);

double StraightLine_2_2_1(const double* w, const FlatSamples& rSamples);
double StraightLine_2_4_1(const double* w, const FlatSamples& rSamples);
double StraightLine_4_2_4(const double* w, const FlatSamples& rSamples);
double StraightLine_8_3_8(const double* w, const FlatSamples& rSamples);

// The straight-line evaluation of a network with these layer sizes; null
// for a shape without one.
StraightLineEval FindStraightLine(const std::vector<int>& sizes);
