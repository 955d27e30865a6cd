/*
 * Pairs each activation function with its derivative and finds a pair by name, falling back to the
 * linear entry when nothing matches, so the result is not null.
 */
#include "activation.h"

const Activation gpActivations[3] = {
    {"Linear", Linear, DLinear},
    {"Sigmoid", Sigmoid, DSigmoid},
    {"TanH", TanH, DTanH},
};

namespace {

// ASCII only, so that the match does not depend on the process locale.
bool SameIgnoringCase(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    const auto ca = static_cast<unsigned char>(*a);
    const auto cb = static_cast<unsigned char>(*b);
    const int la = (ca >= 'A' && ca <= 'Z') ? ca - 'A' + 'a' : ca;
    const int lb = (cb >= 'A' && cb <= 'Z') ? cb - 'A' + 'a' : cb;
    if (la != lb) return false;
  }
  // One string has ended here; they match only if both have, so "Tan" does not find "TanH".
  return *a == *b;
}

}  // namespace

const Activation* FindActivation(const char* pName) {
  for (const Activation& a : gpActivations) {
    if (SameIgnoringCase(a.pName, pName)) return &a;
  }
  return &gpActivations[ACTIVATION_LINEAR];
}
