// ProblemScaling: how the columns of an imported CSV file became a training
// set's inputs and targets. It travels with the network (Network::scaling,
// the "#Scaling#" part of a network file), so that new data with the same
// columns is turned into network values exactly as the training data was,
// and network outputs can be read back in the target's own terms.
//
// An input value x enters the network as (x - offset) * factor. A numeric
// target t is placed as (t - offset) * factor; a class target becomes one
// output per class, high for the sample's class and low for the others.
// A set loaded from a *.ts file has no scaling (Empty()).
#pragma once

#include <string>
#include <vector>

#include "activation.h"

struct ColumnScaling {
  std::string name;     // the column's header, or its number from 1 without a header
  double offset = 0.0;
  double factor = 1.0;  // never 0
  double Scaled(double x) const { return (x - offset) * factor; }
  double Unscaled(double y) const { return y / factor + offset; }
};

struct TargetColumn {
  ColumnScaling column;              // offset and factor used for a numeric target only
  std::vector<std::string> classes;  // empty: a numeric target with one output
  double low = 0.0;                  // a class output for the other classes
  double high = 1.0;                 // a class output for the sample's class
  bool IsClasses() const { return !classes.empty(); }
  int Outputs() const { return classes.empty() ? 1 : static_cast<int>(classes.size()); }
};

struct ProblemScaling {
  std::vector<ColumnScaling> inputs;  // in the order of the network's input nodes
  std::vector<TargetColumn> targets;  // their outputs in order, one after another
  bool Empty() const { return inputs.empty() && targets.empty(); }
  int Outputs() const;
  bool operator==(const ProblemScaling& other) const;
};

// Where targets are placed for an output layer of this activation: a
// tenth of the reachable range in from each end for sigmoid (0.1 ... 0.9)
// and tanh (-0.8 ... 0.8), since those outputs never reach their limits;
// 0 ... 1 for a linear output.
struct TargetRange {
  double low;
  double high;
};
TargetRange TargetRangeFor(const Activation* pOutputActivation);

// The range inputs are scaled into: -1 ... 1, centred on 0 where a network
// without bias weights is most flexible, and within the steep part of a
// sigmoid or tanh hidden layer.
inline constexpr double kInputLow = -1.0;
inline constexpr double kInputHigh = 1.0;
