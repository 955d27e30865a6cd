// Recombination of the evolution strategy.
//
// ESCrossover builds all genes of the workspace's child from the first `mu`
// places of the ranked parent population, segment by segment: object
// variables with rcxtype, step sizes with rcstype, rotation angles with
// rcatype. The type codes are those of the workspace section:
//
//   0 discrete            each gene from one of a pair of distinct parents
//   1 discrete, whole     each gene from a member drawn anew for every gene
//   2 averaged            mean of the pair
//   3 averaged, whole     mean of a fixed parent and a member drawn per gene
//   4 weighted            (a * w + b * (1 - w)) / 2.0, w drawn per gene
//   5 weighted, whole     the same with a fixed parent and a drawn member
//
// The weighted types halve the convex combination on purpose; runs depend on
// it. The child's lineage records which parents the object variables
// (miWeightParent1/2) and the step sizes (miSigmaParent1/2) came from, as the
// miIndex of parent[0] and parent[1] after the segment; whole-population
// types never choose parent[1], so the second field then repeats whatever
// parent[1] held before (-1 when no pair was chosen since the workspace was
// built). Every random decision comes from wksp.rn in a fixed order.
//
// The operators do not check chromosome lengths: a caller accepts a
// workspace and its parent population once with CrossoverLayoutError.
#pragma once

#include "child_draws.h"
#include "es_workspace.h"
#include "population.h"
#include "uniform_stream.h"

// Copies two distinct members among the first `mu` places of p's ranking
// into wksp.parent[0] and wksp.parent[1] (genes, worth and lineage). The
// second index is redrawn until it differs from the first. Returns false,
// without drawing or copying, when there is no such pair (mu < 2 or mu
// larger than the population).
bool RandomSelect(ESWorkspace& wksp, Population& p);

// Overwrites the `clen` genes of wksp.child and its four parent fields;
// records the chosen members' worth and lineage fields in wksp.parent[0] and
// wksp.parent[1] but not their genes (those are read from the population,
// so no chromosome is copied; the slots' genes stay as they were); advances
// wksp.rn. Worth, miIndex and miGeneration of the child are not changed.
// Returns false, with nothing changed and nothing drawn, when mu does not
// allow a pair (see RandomSelect) or a type code lies outside 0..5.
bool ESCrossover(ESWorkspace& wksp, Population& p);

// ESCrossover in two halves (see child_draws.h). PlanCrossover takes every
// draw ESCrossover would take, from rStream (a stream of wksp.rn), and has
// the same effect on wksp (parent records, the child's four parent fields)
// except on the child's genes; it records the chosen parents' genes and the gene-wise uniforms in
// rDraws, which must be sized for the layout. Returns false as ESCrossover
// does.
bool PlanCrossover(ESWorkspace& wksp, Population& p, UniformStream& rStream, ChildDraws& rDraws);
// Writes the clen genes ESCrossover would have given the child into child,
// from a plan made on this layout and these parents (whose genes must not
// have changed since). Touches nothing else, so plans of different children
// may be formed at the same time.
void FormPlannedCrossover(const ChildDraws& rDraws, const ESWorkspace& wksp, const Population& p, double* child);
// The gene-wise uniforms one child of this layout draws (the parents'
// places not counted).
int CrossoverUniforms(const ESWorkspace& wksp);

// Returns nullptr when ESCrossover may run on wksp and p, otherwise a message
// saying what is wrong: the counts must be non-negative with at least one
// step size and add up to clen, the type codes must lie in 0..5, mu must lie
// in 2..p.size and each of the first mu ranked members, like the child, must
// hold at least clen genes.
const char* CrossoverLayoutError(const ESWorkspace& wksp, const Population& p);
