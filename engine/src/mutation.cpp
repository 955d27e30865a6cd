#include "mutation.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

// The mutation of chr (a child of wksp's layout) with the normal deviates of
// rn: the run's generator, or a record of its draws.
template <class Draws>
void Mutate(Draws& rn, const ESWorkspace& wksp, double* chr, double* tmpsigma, const double* lbsigma,
            const double* ubsigma) {
  const int nvars = wksp.nvars;
  const int nsigma = wksp.nsigma;

  // 1. One global factor shared by all step sizes of this child.
  const double offset = rn.Gauss() * wksp.taup;

  // 2. Each step size gets its own log-normal factor on top, then is
  //    clamped; a lower bound wins over an upper bound below it.
  for (int i = 0; i < nsigma; ++i) {
    double s = chr[nvars + i] * std::exp(rn.Gauss() * wksp.tau + offset);
    if (lbsigma[i] > s)
      s = lbsigma[i];
    else if (ubsigma[i] < s)
      s = ubsigma[i];
    tmpsigma[i] = s;
    chr[nvars + i] = s;
  }

  // 3. Each angle rotates the effective step sizes of its pair; the
  //    step-size genes keep the values of step 2.
  if (wksp.usealpha) {
    int k = nvars + nsigma;
    for (int i = 0; i < nsigma - 1; ++i) {
      for (int j = i + 1; j < nsigma; ++j, ++k) {
        double a = chr[k] + rn.Gauss() * wksp.beta;
        if (std::fabs(a) > kPi) a = a > 0 ? a - kTwoPi : a + kTwoPi;
        chr[k] = a;
        const double c = std::cos(a);
        const double s = std::sin(a);
        const double si = tmpsigma[i];
        const double sj = tmpsigma[j];
        tmpsigma[i] = si * c + sj * s;
        tmpsigma[j] = -si * s + sj * c;
      }
    }
  }

  // 4. Variables below the last step size use their own one. The bound by
  //    nvars keeps surplus step sizes from perturbing step-size genes.
  const int own = std::min(nsigma - 1, nvars);
  for (int j = 0; j < own; ++j) chr[j] = chr[j] + rn.Gauss() * tmpsigma[j];

  // 5. The remaining variables share the last step size.
  const double shared = tmpsigma[nsigma - 1];
  for (int i = nsigma - 1; i < nvars; ++i) chr[i] = chr[i] + rn.Gauss(0.0, shared);
}

}  // namespace

void ESMutate(ESWorkspace& wksp, double* lbsigma, double* ubsigma) {
  Mutate(wksp.rn, wksp, wksp.child.chr, wksp.tmpsigma, lbsigma, ubsigma);
}

int MutationDeviates(const ESWorkspace& wksp) {
  const int angles = wksp.usealpha ? wksp.nsigma * (wksp.nsigma - 1) / 2 : 0;
  return 1 + wksp.nsigma + angles + wksp.nvars;
}

void PlanMutation(UniformStream& rStream, int iDeviates, ChildDraws& rDraws) {
  rDraws.iset = rStream.iset;
  rDraws.gset = rStream.gset;
  // The waiting deviate comes first; every further pair costs one point.
  const int iFromPoints = iDeviates - (rStream.iset == 1 ? 1 : 0);
  const int iPoints = (iFromPoints + 1) / 2;
  rStream.DrawPolarPoints(rDraws.points.data(), iPoints);
  rStream.iset = static_cast<int16_t>(2 * iPoints - iFromPoints);
  if (rStream.iset == 1) rStream.gset = rStream.LastPointSecondDeviate();
}

void FormPlannedMutation(const ChildDraws& rDraws, const ESWorkspace& wksp, double* chr, double* tmpsigma,
                         const double* lbsigma, const double* ubsigma) {
  ReplayedDraws rn(nullptr, rDraws.points.data(), rDraws.iset, rDraws.gset);
  Mutate(rn, wksp, chr, tmpsigma, lbsigma, ubsigma);
}

const char* MutationLayoutError(const ESWorkspace& wksp) {
  if (wksp.nvars < 0) return "The number of object variables is negative";
  if (wksp.nsigma < 1) return "There must be at least 1 sigma";
  const int pairs = wksp.nsigma * (wksp.nsigma - 1) / 2;
  if (wksp.nalpha != (wksp.usealpha ? pairs : 0))
    return wksp.usealpha ? "The number of angles must be nsigma * (nsigma - 1) / 2"
                         : "Angles are counted but not in use";
  if (wksp.clen != wksp.nvars + wksp.nsigma + wksp.nalpha)
    return "The chromosome length is not nvars + nsigma + nalpha";
  if (wksp.child.len < wksp.clen || (wksp.clen > 0 && wksp.child.chr == nullptr))
    return "The child holds fewer genes than the chromosome length";
  if (wksp.tmpsigma == nullptr) return "The step-size scratch vector is not allocated";
  return nullptr;
}
