// How large a strategy the run accepts: what the chromosome's 16-bit length,
// the memory for the populations and the strategy's operators can hold.
#pragma once

#include <string>

class ESWorkspace;

// Whether parent and child populations of chromosomes of llClen genes fit
// into the memory the run allows them (1 GiB of gene storage).
inline bool PopulationsFit(long long llMu, long long llLambda, long long llClen) {
  return (llMu + llLambda) * llClen <= (1LL << 30) / static_cast<long long>(sizeof(double));
}

// A workspace of its own with rFrom's population sizes, layout, type codes
// and mutation constants, and working chromosomes of rFrom's length: what a
// change may try out before it touches the run. Its generator is not rFrom's.
void CopyLayout(const ESWorkspace& rFrom, ESWorkspace& rTo);

// Why the operators cannot run on rWorkspace: the reason MutationLayoutError
// gives, or, when there are parents to recombine, the one CrossoverLayoutError
// gives for mu parents of its chromosome length. Empty when both accept it.
std::string StrategyLayoutError(const ESWorkspace& rWorkspace);

// Why a strategy laid out as rWorkspace cannot take a network of llWeights
// weights once SetChromosomeLength has widened it to one step size per
// weight (and their rotation angles when in use): the chromosome must fit in
// its 16-bit length, the populations into memory and the layout the
// operators. Empty when it can; otherwise the reason starting with the
// weight count ("300 weights; ..."), for the caller to put after its
// subject.
std::string NetworkFitError(const ESWorkspace& rWorkspace, long long llWeights);
