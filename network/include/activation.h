// The activation functions of the network's layers and the shared table that
// layers point into. Each derivative takes the node's output (its
// activation), not its net input: backpropagation relies on that.
#pragma once

#include <cmath>

enum ActivationType {
  ACTIVATION_LINEAR = 0,
  ACTIVATION_SIGMOID = 1,
  ACTIVATION_TANH = 2,
};

struct Activation {
  const char* pName;           // as written in network sections
  double (*actfn)(double);     // of the net input
  double (*dactfn)(double);    // of the node's output
};

// Indexed by ActivationType; the entries are never freed or changed.
extern const Activation gpActivations[3];

inline double Linear(double x) { return x; }

inline double Sigmoid(double x) { return 1 / (1 + std::exp(-1.0 * x)); }

// When exp overflows (net inputs below about -354.9) the quotient would be
// inf / inf; the limit -1 is returned instead.
inline double TanH(double x) {
  const double e = std::exp(-2.0 * x);
  if (std::isinf(e)) return -1.0;
  return (1 - e) / (1 + e);
}

inline double DLinear(double) { return 1; }

inline double DSigmoid(double y) { return (1 - y) * y; }

inline double DTanH(double y) { return 1 - y * y; }

// The entry whose name matches pName ignoring case; "Linear" when none does.
const Activation* FindActivation(const char* pName);
