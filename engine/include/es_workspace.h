// The settings and the working state of an evolution-strategy run.
//
// ESParams holds the run limits of the ES section (read and echoed, never
// consulted). ESWorkspace holds what the strategy operators work on: the
// run's generator rn, the scratch parameter vector (whose descriptor record is
// borrowed from the application's ParamInfo), the two chosen parents and the
// child being built, the population sizes, the chromosome layout
// (nvars object variables, nsigma step sizes, nalpha rotation angles), the
// recombination type codes, the mutation constants and the counters. After
// InitWorkspace, clen and the three working chromosomes agree and tmpsigma
// holds nsigma entries.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <iostream>

#include "chromosome.h"
#include "count_limits.h"
#include "parameter.h"
#include "random_number.h"

class ESParams {
public:
  int32_t maxevals = -1;
  int16_t experiments = -1;
  int16_t printfreq = -1;
  double cutoff = -1.0;
};

class ESWorkspace {
public:
  RandomNumber rn;
  Parameter param;
  Chromosome parent[2];
  Chromosome child;
  int16_t mu = -1;
  int16_t lambda = -1;
  int16_t nvars = -1;
  int16_t nsigma = -1;
  int16_t nalpha = -1;
  int16_t rcxtype = -1;
  int16_t rcstype = -1;
  int16_t rcatype = -1;
  int16_t usealpha = 0;
  double tau = -1.0;
  double taup = -1.0;
  double lbsigma = -1.0;
  double ubsigma = -1.0;
  double beta = -1.0;
  double* tmpsigma = nullptr;  // nsigma entries, owned
  int16_t clen = 0;
  int32_t evals = 0;
  int64_t generation = 0;

  // rn is seeded from the clock.
  ESWorkspace() = default;
  // Releases the working chromosomes, param's vector (never its borrowed
  // record) and tmpsigma.
  ~ESWorkspace();
  ESWorkspace(const ESWorkspace&) = delete;
  ESWorkspace& operator=(const ESWorkspace&) = delete;

  // clen = Clen; reseeds rn unless seed is 0; the parents and the child get
  // Clen zero genes; tmpsigma gets nsigma entries.
  void InitWorkspace(int32_t seed, int Clen);
  // One step size per variable: nvars = nsigma = iVars, no reseeding. With
  // angles in use, nalpha follows nsigma and the chromosome keeps room for
  // them. Returns false, with a message on diag and nothing changed, when
  // iVars is negative or the chromosome would exceed kMaxCount genes.
  bool SetNumVars(int iVars, std::ostream& diag = std::cerr);
  // The chromosome length SetNumVars(llVars) would give: a step size per
  // variable and, with angles in use, llVars * (llVars - 1) / 2 angles.
  long long LengthForVars(long long llVars) const;
};

// Read the ES and workspace sections. Each returns false when it abandons its
// section (wrong header or key, a value out of its field's range, end of
// input, a number that does not convert) after writing the reason to diag as
// one line; the input then stands after the word where reading stopped (a
// number that did not convert leaves it failed, so later reads take nothing).
// Values read before the failure stay in place. A workspace whose read fails
// is not initialised; besides the grammar's own checks it needs Mu and Lambda
// of at least 1, a number of variables (now or from an earlier read) and a
// chromosome of at most 32767 genes. A rotation-angle entry is echoed to
// std::cout.
bool ReadESSection(std::istream& stream, ESParams& params,
                   std::ostream& diag = std::cerr);
bool ReadWorkspaceSection(std::istream& stream, ESWorkspace& wksp,
                          std::ostream& diag = std::cerr);

// As the readers above with std::cerr; they never set the stream's state
// beyond what reading did, so the caller reads on from where they stopped.
std::istream& operator>>(std::istream& stream, ESParams& params);
std::istream& operator>>(std::istream& stream, ESWorkspace& wksp);

// Echo reports; the ES report leaves the stream's precision at 10.
std::ostream& operator<<(std::ostream& stream, ESParams& params);
std::ostream& operator<<(std::ostream& stream, ESWorkspace& wksp);

// Writes the name of a recombination type code; nothing for other codes.
void PrintRecoType(std::ostream& stream, int rctype);
