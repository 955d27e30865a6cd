/*
 * Tells as text why a strategy cannot run, with an empty string when nothing stands against it.
 * NetworkFitError goes through weight count, chromosome length and memory first, then widens a
 * copy of the workspace and has StrategyLayoutError put the mutation and crossover checks to it.
 * The caller's workspace is const throughout, so a refusal leaves the run as it was.
 */
#include "strategy_limits.h"

#include "count_limits.h"
#include "es_workspace.h"
#include "mutation.h"
#include "population.h"
#include "recombination.h"

void CopyLayout(const ESWorkspace& rFrom, ESWorkspace& rTo) {
  rTo.mu = rFrom.mu;
  rTo.lambda = rFrom.lambda;
  rTo.nvars = rFrom.nvars;
  rTo.nsigma = rFrom.nsigma;
  rTo.nalpha = rFrom.nalpha;
  rTo.rcxtype = rFrom.rcxtype;
  rTo.rcstype = rFrom.rcstype;
  rTo.rcatype = rFrom.rcatype;
  rTo.usealpha = rFrom.usealpha;
  rTo.tau = rFrom.tau;
  rTo.taup = rFrom.taup;
  rTo.lbsigma = rFrom.lbsigma;
  rTo.ubsigma = rFrom.ubsigma;
  rTo.beta = rFrom.beta;
  // The copy takes the source's chromosome length but is seeded with 0; the source's generator
  // state is not carried over.
  rTo.InitWorkspace(0, rFrom.clen);
}

std::string StrategyLayoutError(const ESWorkspace& rWorkspace) {
  if (const char* pError = MutationLayoutError(rWorkspace)) return pError;
  // A single parent is copied, not recombined.
  if (rWorkspace.mu >= 2) {
    const Population parents(rWorkspace.mu, rWorkspace.clen);
    if (const char* pError = CrossoverLayoutError(rWorkspace, parents)) return pError;
  }
  return "";
}

std::string NetworkFitError(const ESWorkspace& rWorkspace, long long llWeights) {
  const std::string weights = std::to_string(llWeights) + " weights";
  if (llWeights < 1) return weights + "; the strategy needs at least 1";
  const long long llLength = rWorkspace.LengthForVars(llWeights);
  // Compared as long long, ahead of the cast to int that SetNumVars needs below.
  if (llLength > kMaxCount)
    return weights + "; with a step size " + (rWorkspace.usealpha ? "and the rotation angles " : "") +
           "for each, a chromosome would need " + std::to_string(llLength) + " genes, at most " +
           std::to_string(kMaxCount) + " fit";
  // Must precede the trial widening, because StrategyLayoutError builds a whole population of Mu
  // chromosomes of this length.
  if (!PopulationsFit(rWorkspace.mu, rWorkspace.lambda, llLength))
    return weights + "; Mu " + std::to_string(rWorkspace.mu) + " and Lambda " + std::to_string(rWorkspace.lambda) +
           " with chromosomes of " + std::to_string(llLength) + " genes would not fit into memory";
  // Widen a copy as SetChromosomeLength would widen the run and ask the
  // operators about the result.
  ESWorkspace widened;
  CopyLayout(rWorkspace, widened);
  if (!widened.SetNumVars(static_cast<int>(llWeights)))
    return weights + "; the workspace cannot take one step size per weight";
  const std::string layout = StrategyLayoutError(widened);
  if (!layout.empty()) return weights + "; the strategy cannot run them: " + layout;
  return "";
}
