/*
 * Counts the outputs of a problem's scaling, compares two scalings exactly and picks a target
 * range by output activation.
 */
#include "problem_scaling.h"

#include <algorithm>

int ProblemScaling::Outputs() const {
  int outputs = 0;
  for (const TargetColumn& target : targets) outputs += target.Outputs();
  return outputs;
}

bool ProblemScaling::operator==(const ProblemScaling& other) const {
  auto sameColumn = [](const ColumnScaling& a, const ColumnScaling& b) {
    return a.name == b.name && a.offset == b.offset && a.factor == b.factor;
  };
  auto sameTarget = [&](const TargetColumn& a, const TargetColumn& b) {
    return sameColumn(a.column, b.column) && a.classes == b.classes && a.low == b.low && a.high == b.high;
  };
  // The four-iterator form of std::equal also compares lengths, so lists of different size are
  // unequal.
  return std::equal(inputs.begin(), inputs.end(), other.inputs.begin(), other.inputs.end(), sameColumn) &&
         std::equal(targets.begin(), targets.end(), other.targets.begin(), other.targets.end(), sameTarget);
}

// Compares addresses, so the pointer must be an entry of gpActivations itself; a null pointer or a
// copy gets 0 to 1.
TargetRange TargetRangeFor(const Activation* pOutputActivation) {
  if (pOutputActivation == &gpActivations[ACTIVATION_SIGMOID]) return {0.1, 0.9};
  if (pOutputActivation == &gpActivations[ACTIVATION_TANH]) return {-0.8, 0.8};
  return {0.0, 1.0};
}
