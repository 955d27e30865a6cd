#include "recombination.h"

namespace {

// A place among the first mu of the ranking, uniformly.
template <class Draws>
int DrawPlace(Draws& rn, int mu) {
  return static_cast<int>(rn.Random() * mu);
}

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

// Genes begin..end-1, recombined by one type code.
struct Segment {
  int type;
  int begin;
  int end;
};

// The segments of the layout that hold genes, in gene order; their count.
int LayoutSegments(const ESWorkspace& wksp, Segment segments[3]) {
  const int nvars = wksp.nvars;
  const int nsigma = wksp.nsigma;
  int n = 0;
  int g = 0;
  while (g < wksp.clen) {
    Segment& rSegment = segments[n++];
    rSegment.begin = g;
    if (g < nvars) {
      rSegment.type = wksp.rcxtype;
      rSegment.end = nvars;
    } else if (g < nvars + nsigma) {
      rSegment.type = wksp.rcstype;
      rSegment.end = nvars + nsigma;
    } else {
      rSegment.type = wksp.rcatype;
      rSegment.end = wksp.clen;
    }
    g = rSegment.end;
  }
  return n;
}

// Uniform draws each gene of a segment of this type takes.
int UniformsPerGene(int type) {
  switch (type) {
    case 0:
    case 1:
    case 3:
    case 4:
      return 1;
    case 5:
      return 2;
    default:
      return 0;
  }
}

// The pair of RandomSelect, drawn the same way, recorded without genes.
template <class Draws>
void ChoosePair(Draws& rn, ESWorkspace& wksp, Population& p, const double* from[2]) {
  const int i = DrawPlace(rn, wksp.mu);
  int j = DrawPlace(rn, wksp.mu);
  while (j == i) j = DrawPlace(rn, wksp.mu);
  wksp.parent[0].CopyWorthAndLineage(*p.pop[i]);
  wksp.parent[1].CopyWorthAndLineage(*p.pop[j]);
  from[0] = p.pop[i]->chr;
  from[1] = p.pop[j]->chr;
}

// The fixed parent of a whole-population type, recorded without genes;
// parent[1] keeps what it held.
template <class Draws>
void ChooseOne(Draws& rn, ESWorkspace& wksp, Population& p, const double* from[2]) {
  const Chromosome& chosen = *p.pop[DrawPlace(rn, wksp.mu)];
  wksp.parent[0].CopyWorthAndLineage(chosen);
  from[0] = chosen.chr;
  from[1] = nullptr;
}

// The draws a segment takes before its genes: a pair for the two-parent
// types, the fixed parent for the whole-population ones.
template <class Draws>
void ChooseParents(Draws& rn, ESWorkspace& wksp, Population& p, int type, const double* from[2]) {
  if (type % 2 == 0)
    ChoosePair(rn, wksp, p, from);
  else
    ChooseOne(rn, wksp, p, from);
}

// The child's lineage after a segment: the object variables and the step
// sizes record their parents; the angles record none.
void RecordLineage(ESWorkspace& wksp, int end) {
  Chromosome& child = wksp.child;
  if (end == wksp.nvars) {
    child.miWeightParent1 = wksp.parent[0].miIndex;
    child.miWeightParent2 = wksp.parent[1].miIndex;
  } else if (end == wksp.nvars + wksp.nsigma) {
    child.miSigmaParent1 = wksp.parent[0].miIndex;
    child.miSigmaParent2 = wksp.parent[1].miIndex;
  }
}

// Fills child genes begin..end-1 by one type code from the parents chosen
// for the segment, taking the gene-wise uniforms from rn (the run's
// generator, or a record of its draws). Each random draw is a statement of
// its own, so the order of draws never depends on the order in which the
// compiler evaluates operands.
template <class Draws>
void FillGenes(Draws& rn, int type, const double* const from[2], Chromosome* const* pop, int mu, double* child,
               int begin, int end) {
  switch (type) {
    case 0:
      for (int g = begin; g < end; ++g) {
        const int k = static_cast<int>(rn.Random() + 0.5);
        child[g] = from[k][g];
      }
      break;
    case 1:
      for (int g = begin; g < end; ++g) child[g] = pop[DrawPlace(rn, mu)]->chr[g];
      break;
    case 2: {
      const double* a = from[0];
      const double* b = from[1];
      for (int g = begin; g < end; ++g) child[g] = (a[g] + b[g]) / 2.0;
      break;
    }
    case 3: {
      const double* a = from[0];
      for (int g = begin; g < end; ++g) child[g] = (pop[DrawPlace(rn, mu)]->chr[g] + a[g]) / 2.0;
      break;
    }
    case 4: {
      const double* a = from[0];
      const double* b = from[1];
      for (int g = begin; g < end; ++g) {
        const double w = rn.Random();
        child[g] = (a[g] * w + b[g] * (1 - w)) / 2.0;
      }
      break;
    }
    case 5: {
      const double* a = from[0];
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
  Segment segments[3];
  const int n = LayoutSegments(wksp, segments);
  for (int s = 0; s < n; s++) {
    const Segment& rSegment = segments[s];
    // 1. The parents of the segment; 2. its genes; 3. the lineage.
    const double* from[2];
    ChooseParents(wksp.rn, wksp, p, rSegment.type, from);
    FillGenes(wksp.rn, rSegment.type, from, p.pop, wksp.mu, wksp.child.chr, rSegment.begin, rSegment.end);
    RecordLineage(wksp, rSegment.end);
  }
  return true;
}

bool PlanCrossover(ESWorkspace& wksp, Population& p, UniformStream& rStream, ChildDraws& rDraws) {
  if (!HasPair(wksp, p) || !ValidTypes(wksp)) return false;
  Segment segments[3];
  const int n = LayoutSegments(wksp, segments);
  int32_t* pUniform = rDraws.uniforms.data();
  for (int s = 0; s < n; s++) {
    const Segment& rSegment = segments[s];
    ChooseParents(rStream, wksp, p, rSegment.type, rDraws.from[s]);
    const int iDraws = UniformsPerGene(rSegment.type) * (rSegment.end - rSegment.begin);
    rStream.Fill(pUniform, iDraws);
    pUniform += iDraws;
    RecordLineage(wksp, rSegment.end);
  }
  return true;
}

void FormPlannedCrossover(const ChildDraws& rDraws, const ESWorkspace& wksp, const Population& p, double* child) {
  Segment segments[3];
  const int n = LayoutSegments(wksp, segments);
  ReplayedDraws rn(rDraws.uniforms.data(), nullptr, 0, 0.0);
  for (int s = 0; s < n; s++) {
    const Segment& rSegment = segments[s];
    FillGenes(rn, rSegment.type, rDraws.from[s], p.pop, wksp.mu, child, rSegment.begin, rSegment.end);
  }
}

int CrossoverUniforms(const ESWorkspace& wksp) {
  Segment segments[3];
  const int n = LayoutSegments(wksp, segments);
  int iDraws = 0;
  for (int s = 0; s < n; s++) iDraws += UniformsPerGene(segments[s].type) * (segments[s].end - segments[s].begin);
  return iDraws;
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
