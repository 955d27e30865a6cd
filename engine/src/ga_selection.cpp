#include "ga_selection.h"

#include <cmath>
#include <vector>

namespace {

int DrawIndex(RandomNumber& rn, int n) { return static_cast<int>(rn.Random() * n); }

// Linear rank bias (bias in (1, 2]) or none (bias <= 1). The index is kept
// below n, which rounding of the square root could otherwise reach for a
// bias just above 1.
int DrawBiasedIndex(RandomNumber& rn, int n, double bias) {
  const double u = rn.Random();
  if (bias <= 1) return static_cast<int>(u * n);
  const int index =
      static_cast<int>((bias - std::sqrt(bias * bias - 4 * (bias - 1) * u)) * n / 2 / (bias - 1));
  return index < n ? index : n - 1;
}

bool HasPair(const GAWorkspace& wksp, const Population& p) {
  return wksp.popsize >= 2 && wksp.popsize <= p.size;
}

// One tournament among tsize distinct members; `drawn` is the caller's
// scratch list, emptied here.
int Tournament(GAWorkspace& wksp, Population& p, int tsize, std::vector<int>& drawn) {
  drawn.clear();
  int winner = -1;
  double best = 0.0;
  while (static_cast<int>(drawn.size()) < tsize) {
    const int index = DrawIndex(wksp.rn, wksp.popsize);
    bool repeated = false;
    for (int d : drawn) repeated = repeated || d == index;
    if (repeated) continue;
    drawn.push_back(index);
    const double worth = p.pop[index]->worth;
    if (winner < 0 || worth < best) {
      winner = index;
      best = worth;
    }
  }
  return winner;
}

}  // namespace

GAWorkspace::GAWorkspace()
    : diffs(nullptr), temp(nullptr), seq(nullptr), popsize(0), clen(0), evals(0), generation(0) {}

GAWorkspace::~GAWorkspace() {
  delete[] diffs;
  delete[] temp;
  delete[] seq;
}

bool GAWorkspace::InitWorkspace(long seed, int Clen) {
  if (Clen < 0 || popsize < 0) return false;
  clen = static_cast<std::int16_t>(Clen);
  if (seed != 0) rn.SeedRandom(static_cast<int32_t>(seed));
  parent[0].InitChromosome(Clen);
  parent[1].InitChromosome(Clen);
  delete[] diffs;
  delete[] temp;
  delete[] seq;
  diffs = new std::int16_t[Clen]();
  temp = new std::int16_t[popsize]();
  seq = new std::int16_t[popsize]();
  return true;
}

bool RandomSelect(GAWorkspace& wksp, Population& p) {
  if (!HasPair(wksp, p)) return false;
  const int i = DrawIndex(wksp.rn, wksp.popsize);
  int j = DrawIndex(wksp.rn, wksp.popsize);
  while (j == i) j = DrawIndex(wksp.rn, wksp.popsize);
  wksp.parent[0] = *p.pop[i];
  wksp.parent[1] = *p.pop[j];
  return true;
}

bool RandomSelect(GAWorkspace& wksp, int max, int& p1, int& p2) {
  if (max < 2) return false;
  p1 = DrawIndex(wksp.rn, max);
  p2 = DrawIndex(wksp.rn, max);
  while (p2 == p1) p2 = DrawIndex(wksp.rn, max);
  return true;
}

bool BiasSelect(GAWorkspace& wksp, Population& p, double bias) {
  // Above 2 the far ranks can never be drawn, and from popsize + 1 on no
  // second index either, so the redraw would never end.
  if (!HasPair(wksp, p) || !(bias <= 2)) return false;
  const int i = DrawBiasedIndex(wksp.rn, wksp.popsize, bias);
  int j = DrawBiasedIndex(wksp.rn, wksp.popsize, bias);
  while (j == i) j = DrawBiasedIndex(wksp.rn, wksp.popsize, bias);
  wksp.parent[0] = *p.pop[i];
  wksp.parent[1] = *p.pop[j];
  return true;
}

bool TournSelect(GAWorkspace& wksp, Population& p, int tsize, int& p1, int& p2) {
  if (tsize < 1 || tsize > wksp.popsize || wksp.popsize > p.size) return false;
  std::vector<int> drawn;
  drawn.reserve(tsize);
  p1 = Tournament(wksp, p, tsize, drawn);
  wksp.parent[0] = *p.pop[p1];
  p2 = Tournament(wksp, p, tsize, drawn);
  wksp.parent[1] = *p.pop[p2];
  return true;
}
