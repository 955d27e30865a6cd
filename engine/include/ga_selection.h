// Parent selection for a genetic algorithm: uniform random pairs, linearly
// rank-biased pairs and tournaments over a population.
//
// GAWorkspace holds what the operators work on: its own generator (every
// draw is rn.Random(), a uniform deviate in [0, 1)), the problem's parameter
// vector, the two parent slots the operators copy into, and the GA's work
// arrays and counters. An index "drawn from n" is the integer part of
// rn.Random() * n. The operators read members by rank (p.pop), so after a
// Sort place 0 holds the lowest worth.
//
// Each operator returns false, without drawing or copying anything, when its
// arguments leave no valid choice: a pair needs popsize (or max) of at least
// 2, and popsize may not exceed the population's size. Otherwise it returns
// true and its draws follow a fixed order, so a seeded workspace selects the
// same parents every time.
#pragma once

#include <cstdint>

#include "chromosome.h"
#include "parameter.h"
#include "population.h"
#include "random_number.h"

class GAWorkspace {
public:
  RandomNumber rn;
  // Borrows its descriptor record; releases only its own vector.
  Parameter param;
  Chromosome parent[2];
  // GA work arrays, owned: diffs holds clen entries, temp and seq popsize
  // entries (room for a permutation of the population). Null until
  // InitWorkspace.
  std::int16_t* diffs;
  std::int16_t* temp;
  std::int16_t* seq;
  std::int16_t popsize;
  std::int16_t clen;
  std::int16_t evals;
  std::int16_t generation;

  // Clock-seeded generator, no parents, no work arrays, every count 0.
  GAWorkspace();
  ~GAWorkspace();
  GAWorkspace(const GAWorkspace&) = delete;
  GAWorkspace& operator=(const GAWorkspace&) = delete;

  // Prepares a run for chromosomes of Clen genes over a population of
  // `popsize` members (set popsize first): reseeds rn unless seed is 0,
  // gives both parents Clen zero genes and replaces the work arrays by
  // zeroed ones. The counters are left alone. Returns false, changing
  // nothing, when Clen or popsize is negative.
  bool InitWorkspace(long seed, int Clen);
};

// Draws i from popsize, then j from popsize until j != i, and copies member
// i into parent[0] and member j into parent[1].
bool RandomSelect(GAWorkspace& wksp, Population& p);

// Draws p1 from max, then p2 from max until p2 != p1. Copies nothing.
bool RandomSelect(GAWorkspace& wksp, int max, int& p1, int& p2);

// As the first RandomSelect, with each index drawn by linear rank bias:
// index = integer part of (bias - sqrt(bias^2 - 4 (bias - 1) u)) * popsize
// / 2 / (bias - 1). Index 0 is the most likely; bias 2 makes it twice as
// likely as the mean. A bias of at most 1 means no bias: the indices are
// then drawn uniformly, one draw each as before. A bias above 2 (or NaN) is
// refused: the far ranks could never be drawn.
bool BiasSelect(GAWorkspace& wksp, Population& p, double bias);

// Two independent tournaments, each among tsize distinct members drawn from
// popsize (a repeated index is drawn again); the lowest worth wins, the
// earliest drawn on ties. The winners go to p1 and parent[0], then p2 and
// parent[1]; they may be the same member. Needs 1 <= tsize <= popsize.
bool TournSelect(GAWorkspace& wksp, Population& p, int tsize, int& p1, int& p2);
