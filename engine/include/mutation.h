// Self-adaptive mutation of the evolution strategy.
//
// ESMutate changes the workspace's child in place: first its step sizes by
// log-normal factors (clamped to per-step-size bounds), then, when rotation
// angles are in use, the angles, which also rotate the effective step sizes,
// and last every object variable by a normal deviate scaled with its
// effective step size. One call draws exactly 1 + nsigma + nalpha + nvars
// normal deviates from the workspace's generator, in a fixed order, whatever
// the values; a seeded run therefore mutates every child the same way.
//
// The operator does not check the layout it is given: a caller accepts a
// workspace once with MutationLayoutError and may then mutate as often as it
// likes without any further test.
#pragma once

#include "child_draws.h"
#include "es_workspace.h"
#include "uniform_stream.h"

// Mutates wksp.child (step sizes, angles, object variables) and rewrites
// wksp.tmpsigma. lbsigma and ubsigma hold one bound per step size. Worth and
// lineage of the child are left alone.
//
// Object variable i uses effective step size min(i, nsigma - 1): with one
// step size all variables share it, with one per variable each has its own.
// When there are more step sizes than variables, the surplus ones are still
// adapted (and rotated) but drive no variable, and the step-size genes only
// ever change by their own log-normal factor and clamping.
void ESMutate(ESWorkspace& wksp, double* lbsigma, double* ubsigma);

// The normal deviates one call of ESMutate draws on this layout.
int MutationDeviates(const ESWorkspace& wksp);

// ESMutate in two halves (see child_draws.h). PlanMutation leaves the stream
// exactly where drawing iDeviates normal deviates would leave its generator,
// computing at most one polar factor instead of one per point, and records
// in rDraws (sized for the layout) the deviate that was waiting and the
// points drawn. FormPlannedMutation then mutates chr, a child of wksp's layout
// after its recombination, and its effective step sizes tmpsigma (nsigma
// entries), as ESMutate would have mutated it at the planned point of the
// sequence. It touches nothing else: plans of different children may be
// formed at the same time, each with its own chr and tmpsigma.
void PlanMutation(UniformStream& rStream, int iDeviates, ChildDraws& rDraws);
void FormPlannedMutation(const ChildDraws& rDraws, const ESWorkspace& wksp, double* chr, double* tmpsigma,
                         const double* lbsigma, const double* ubsigma);

// Returns nullptr when ESMutate may run on wksp, otherwise a message saying
// what is wrong with the layout: the counts must be non-negative with at
// least one step size, the angles (when used) must number
// nsigma * (nsigma - 1) / 2, clen must be nvars + nsigma + nalpha, the child
// must hold clen genes and tmpsigma must be allocated (InitWorkspace gives it
// nsigma entries).
const char* MutationLayoutError(const ESWorkspace& wksp);
