#include "recombination.h"

namespace {

// A place among the first mu of the ranking, uniformly.
int DrawPlace(RandomNumber& rn, int mu) { return static_cast<int>(rn.Random() * mu); }

bool HasPair(const ESWorkspace& wksp, const Population& p) {
  return wksp.mu >= 2 && wksp.mu <= p.size;
}

bool ValidType(int type) { return type >= 0 && type <= 5; }

// Types of the segments that exist in the layout; an absent segment's type
// is never used, so it may hold anything (the constructor leaves -1).
bool ValidTypes(const ESWorkspace& wksp) {
  return (wksp.nvars <= 0 || ValidType(wksp.rcxtype)) &&
         (wksp.nsigma <= 0 || ValidType(wksp.rcstype)) &&
         (wksp.clen <= wksp.nvars + wksp.nsigma || ValidType(wksp.rcatype));
}

// The pair of RandomSelect, drawn the same way, recorded without genes.
void ChoosePair(ESWorkspace& wksp, Population& p, const double* from[2]) {
  const int i = DrawPlace(wksp.rn, wksp.mu);
  int j = DrawPlace(wksp.rn, wksp.mu);
  while (j == i) j = DrawPlace(wksp.rn, wksp.mu);
  wksp.parent[0].CopyWorthAndLineage(*p.pop[i]);
  wksp.parent[1].CopyWorthAndLineage(*p.pop[j]);
  from[0] = p.pop[i]->chr;
  from[1] = p.pop[j]->chr;
}

// The fixed parent of a whole-population type, recorded without genes.
const double* ChooseOne(ESWorkspace& wksp, Population& p) {
  const Chromosome& chosen = *p.pop[DrawPlace(wksp.rn, wksp.mu)];
  wksp.parent[0].CopyWorthAndLineage(chosen);
  return chosen.chr;
}

// Fills child genes begin..end-1 by one type code. Each random draw is a
// statement of its own, so the order of draws never depends on the order in
// which the compiler evaluates operands.
void FillSegment(ESWorkspace& wksp, Population& p, int type, int begin, int end) {
  RandomNumber& rn = wksp.rn;
  const int mu = wksp.mu;
  Chromosome** pop = p.pop;
  double* child = wksp.child.chr;

  switch (type) {
    case 0: {
      const double* from[2];
      ChoosePair(wksp, p, from);
      for (int g = begin; g < end; ++g) {
        const int k = static_cast<int>(rn.Random() + 0.5);
        child[g] = from[k][g];
      }
      break;
    }
    case 1:
      ChooseOne(wksp, p);
      for (int g = begin; g < end; ++g) child[g] = pop[DrawPlace(rn, mu)]->chr[g];
      break;
    case 2: {
      const double* from[2];
      ChoosePair(wksp, p, from);
      const double* a = from[0];
      const double* b = from[1];
      for (int g = begin; g < end; ++g) child[g] = (a[g] + b[g]) / 2.0;
      break;
    }
    case 3: {
      const double* a = ChooseOne(wksp, p);
      for (int g = begin; g < end; ++g) child[g] = (pop[DrawPlace(rn, mu)]->chr[g] + a[g]) / 2.0;
      break;
    }
    case 4: {
      const double* from[2];
      ChoosePair(wksp, p, from);
      const double* a = from[0];
      const double* b = from[1];
      for (int g = begin; g < end; ++g) {
        const double w = rn.Random();
        child[g] = (a[g] * w + b[g] * (1 - w)) / 2.0;
      }
      break;
    }
    case 5: {
      const double* a = ChooseOne(wksp, p);
      for (int g = begin; g < end; ++g) {
        const double* drawn = pop[DrawPlace(rn, mu)]->chr;
        const double w = rn.Random();
        child[g] = (drawn[g] * w + a[g] * (1 - w)) / 2.0;
      }
      break;
    }
  }
}

}  // namespace

bool RandomSelect(ESWorkspace& wksp, Population& p) {
  if (!HasPair(wksp, p)) return false;
  const int i = DrawPlace(wksp.rn, wksp.mu);
  int j = DrawPlace(wksp.rn, wksp.mu);
  while (j == i) j = DrawPlace(wksp.rn, wksp.mu);
  wksp.parent[0] = *p.pop[i];
  wksp.parent[1] = *p.pop[j];
  return true;
}

bool ESCrossover(ESWorkspace& wksp, Population& p) {
  if (!HasPair(wksp, p) || !ValidTypes(wksp)) return false;

  const int nvars = wksp.nvars;
  const int nsigma = wksp.nsigma;
  const int clen = wksp.clen;
  Chromosome& child = wksp.child;

  int g = 0;
  while (g < clen) {
    // 1. The segment that gene g opens, and its type.
    int type;
    int end;
    if (g < nvars) {
      type = wksp.rcxtype;
      end = nvars;
    } else if (g < nvars + nsigma) {
      type = wksp.rcstype;
      end = nvars + nsigma;
    } else {
      type = wksp.rcatype;
      end = clen;
    }

    // 2. Its genes.
    FillSegment(wksp, p, type, g, end);

    // 3. Lineage of the object variables and of the step sizes; the
    //    angles record none.
    if (end == nvars) {
      child.miWeightParent1 = wksp.parent[0].miIndex;
      child.miWeightParent2 = wksp.parent[1].miIndex;
    } else if (end == nvars + nsigma) {
      child.miSigmaParent1 = wksp.parent[0].miIndex;
      child.miSigmaParent2 = wksp.parent[1].miIndex;
    }
    g = end;
  }
  return true;
}

const char* CrossoverLayoutError(const ESWorkspace& wksp, const Population& p) {
  if (wksp.nvars < 0 || wksp.nsigma < 1 || wksp.nalpha < 0)
    return "The chromosome needs non-negative counts and at least 1 sigma";
  if (wksp.clen != wksp.nvars + wksp.nsigma + wksp.nalpha)
    return "The chromosome length is not nvars + nsigma + nalpha";
  if (!ValidTypes(wksp)) return "A recombination type lies outside 0..5";
  if (!HasPair(wksp, p)) return "Recombination needs at least 2 parents, all in the population";
  if (wksp.child.len < wksp.clen || (wksp.clen > 0 && wksp.child.chr == nullptr))
    return "The child holds fewer genes than the chromosome length";
  for (int i = 0; i < wksp.mu; ++i) {
    const Chromosome* member = p.pop[i];
    if (member->len < wksp.clen || (wksp.clen > 0 && member->chr == nullptr))
      return "A parent holds fewer genes than the chromosome length";
  }
  return nullptr;
}
