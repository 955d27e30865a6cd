#include "child_draws.h"

#include "mutation.h"
#include "recombination.h"

void ChildDraws::SizeFor(const ESWorkspace& wksp) {
  const auto iUniforms = static_cast<std::size_t>(CrossoverUniforms(wksp));
  // A child takes at most one point more than half its deviates.
  const auto iPointValues = static_cast<std::size_t>(MutationDeviates(wksp) + 1);
  if (uniforms.size() < iUniforms) uniforms.resize(iUniforms);
  if (points.size() < iPointValues) points.resize(iPointValues);
}
