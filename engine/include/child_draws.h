// ChildDraws: what forming one child takes from the run's generator, kept so
// that the child can be formed later, on any thread, with genes equal bit for
// bit to those ESCrossover and ESMutate would give at that point of the
// sequence.
//
// Forming a child has a cheap half that fixes the generator's sequence (the
// uniform draws, the parents chosen, the rejections of the polar method) and
// an expensive half that only computes (the conversions of the draws to
// reals, logarithms, square roots, exponentials, the gene arithmetic).
// PlanCrossover and PlanMutation do the first half on a UniformStream of the
// run's generator and leave it exactly where the operators would;
// FormPlannedCrossover and FormPlannedMutation do the second half from the
// record. A record is sized once per layout (SizeFor) and then reused:
// planning and forming allocate nothing. Draws are kept as the integers k of
// k / 714025, the form in which the generator makes them.
#pragma once

#include <cstdint>
#include <vector>

#include "es_workspace.h"
#include "random_number.h"

struct ChildDraws {
  // Recombination: the genes of the parents each segment (object variables,
  // step sizes, angles) combines, and the uniforms drawn gene by gene, in
  // draw order. A whole-population type uses only from[s][0], its fixed
  // parent; the gene-wise partners are drawn from the uniforms again.
  const double* from[3][2] = {};
  std::vector<int32_t> uniforms;
  // Mutation: the normal deviate waiting in the generator when the child
  // began (iset 1, value gset), then the two draws of every accepted polar
  // point the child took, in order.
  int16_t iset = 0;
  double gset = 0.0;
  std::vector<int32_t> points;

  // Room for a child of this layout; allocates only when the layout grew.
  void SizeFor(const ESWorkspace& wksp);
};

// A generator that hands out a record instead of drawing: Random() the next
// recorded uniform, Gauss() the deviates of the recorded points, with the
// arithmetic of RandomNumber::Gauss(). It trusts the record to hold what is
// asked of it.
class ReplayedDraws {
public:
  ReplayedDraws(const int32_t* pUniforms, const int32_t* pPoints, int16_t iset, double gset)
      : uniform(pUniforms), point(pPoints), iset(iset), gset(gset) {}

  double Random() { return *uniform++ / 714025.0; }

  double Gauss() {
    if (iset == 1) {
      iset = 0;
      return gset;
    }
    const double v1 = 2.0 * (point[0] / 714025.0) - 1;
    const double v2 = 2.0 * (point[1] / 714025.0) - 1;
    point += 2;
    const double fac = PolarFactor(v1 * v1 + v2 * v2);
    gset = v1 * fac;
    iset = 1;
    return v2 * fac;
  }

  double Gauss(double mean, double stddev) { return Gauss() * stddev + mean; }

private:
  const int32_t* uniform;
  const int32_t* point;
  int16_t iset;
  double gset;
};
