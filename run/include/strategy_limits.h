// How large a strategy the run accepts: what the chromosome's 16-bit length
// and the memory for the populations can hold.
#pragma once

// The largest number of object variables the strategy can hold: a
// chromosome carries one step size per variable and its length is 16-bit.
inline constexpr long kMaxObjectVariables = 16383;

// Whether parent and child populations of chromosomes of llClen genes fit
// into the memory the run allows them (1 GiB of gene storage).
inline bool PopulationsFit(long long llMu, long long llLambda, long long llClen) {
  return (llMu + llLambda) * llClen <= (1LL << 30) / static_cast<long long>(sizeof(double));
}
