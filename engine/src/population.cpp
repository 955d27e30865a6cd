/*
 * Holds a fixed number of chromosomes in member and ranks them through the pointer array pop,
 * where a lower worth comes first. Sorting and inserting move pointers, so member keeps its
 * storage order while pop changes. The worths are also passed to stats by place. The adding
 * methods without a position expect pop to be in ascending order, which the constructors and
 * Randomize do not establish; Sort does.
 */
#include "population.h"

#include <iomanip>
#include <utility>
#include <ostream>
#include <vector>

#include "parameter.h"
#include "random_number.h"

Population::Population() : pop(nullptr), member(nullptr), size(0) {}

Population::Population(int n, int len) : Population() { InitPopulation(n, len); }

Population::Population(int n, int len, RandomNumber& rn, Parameter& p) : Population() {
  InitPopulation(n, len);
  for (int i = 0; i < size; ++i) {
    member[i].Randomize(rn, p);
    Evaluate(member[i], p);
    stats.ReplaceSample(i, member[i].worth);
  }
}

Population::~Population() { Release(); }

void Population::Release() {
  delete[] pop;
  delete[] member;
  pop = nullptr;
  member = nullptr;
  size = 0;
}

void Population::InitPopulation(int n, int len) {
  Release();
  size = static_cast<int16_t>(n);
  member = new Chromosome[n];
  pop = new Chromosome*[n];
  for (int i = 0; i < n; ++i) {
    member[i].InitChromosome(len);
    pop[i] = &member[i];
  }
  stats.InitStatistics(n);
  // ReplaceSample ignores places not yet filled, so every place gets a sample now for later calls
  // to overwrite.
  for (int i = 0; i < n; ++i) stats.AddSample(pop[i]->worth);
}

void Population::Randomize(RandomNumber& rn, Parameter& p) {
  for (int i = 0; i < size; ++i) {
    // Undoes any earlier ranking, so that place, storage index and sample index agree again.
    pop[i] = &member[i];
    member[i].Randomize(rn, p);
    Evaluate(member[i], p);
    stats.ReplaceSample(i, member[i].worth);
  }
}

void Population::CopyMember(int i, Chromosome& c) const { c = *pop[i]; }

void Population::AddMember(int pos, Chromosome& c, Parameter& p) {
  Evaluate(c, p);
  AddMember(pos, c);
}

// Overwrites the member at this place without ranking it, so the order may be broken until Sort
// runs.
void Population::AddMember(int pos, Chromosome& c) {
  stats.ReplaceSample(pos, c.worth);
  *pop[pos] = c;
}

void Population::ExchangeMember(int pos, Chromosome& c) {
  Chromosome& m = *pop[pos];
  if (m.len != c.len) return AddMember(pos, c);
  stats.ReplaceSample(pos, c.worth);
  // Swapping the gene arrays avoids a copy. Afterwards c holds the member's former genes, no
  // longer those its worth belongs to.
  std::swap(m.chr, c.chr);
  m.CopyWorthAndLineage(c);
}

void Population::AddMember(Chromosome& c, Parameter& p) {
  Evaluate(c, p);
  AddMember(c);
}

void Population::AddMember(Chromosome& c) {
  // A child worse than the worst member (or unordered) is rejected.
  if (size <= 0 || !(c.worth <= pop[size - 1]->worth)) return;
  InsertSorted(c);
}

void Population::DisplaceMember(Chromosome& c, Parameter& p) {
  Evaluate(c, p);
  DisplaceMember(c);
}

// Makes no test of worth: the last member is dropped even if c is worse than it.
void Population::DisplaceMember(Chromosome& c) { InsertSorted(c); }

void Population::AddUniqueMember(Chromosome& c, Parameter& p) {
  Evaluate(c, p);
  AddUniqueMember(c);
}

void Population::AddUniqueMember(Chromosome& c) {
  const double w = c.worth;
  const int last = size - 1;
  // Reject a child worse than the worst member, and a copy of a member of
  // exactly its worth; only place 0 is compared among the lowest of equal
  // members.
  if (size <= 0 || !(w <= pop[last]->worth)) return;
  // Place 0 is tested here because the loop below ends at i = 1.
  if (w == pop[0]->worth && *pop[0] == c) return;
  for (int i = last; i > 0 && pop[i - 1]->worth >= w; --i)
    if (pop[i]->worth == w && *pop[i] == c) return;
  InsertSorted(c);
}

// Needs ascending order and drops the last member. With worths 1, 3, 3, 7 and w = 3, both 3s move
// down, the 7 is dropped, and the new member takes place 1, ahead of its equals.
void Population::InsertSorted(Chromosome& c) {
  const double w = c.worth;
  const int last = size - 1;
  if (last < 0) return;
  // 1. The worst member's storage receives the new one.
  Chromosome* t = pop[last];
  // 2. Shift members not better than w one place down.
  int i = last;
  while (i > 0 && pop[i - 1]->worth >= w) {
    pop[i] = pop[i - 1];
    --i;
  }
  // 3. Copy the new member into that storage, rank it in the gap and
  //    record its worth in the sorted statistics.
  *t = c;
  pop[i] = t;
  stats.AddSampleSorted(w);
}

// A selection sort on the pointers. Each pass touches just places ndx and min, so only their
// samples are rewritten.
void Population::Sort() {
  for (int ndx = 0; ndx < size - 1; ++ndx) {
    int min = ndx;
    for (int next = ndx + 1; next < size; ++next)
      if (pop[next]->worth < pop[min]->worth) min = next;
    if (min != ndx) {
      Chromosome* kept = pop[ndx];
      pop[ndx] = pop[min];
      pop[min] = kept;
    }
    stats.ReplaceSample(ndx, pop[ndx]->worth);
    stats.ReplaceSample(min, pop[min]->worth);
  }
}

// Sums the squared distances from the mean over the first half of the genes, without dividing by
// the size. Two members whose single counted gene is 1 and 3 have centre 2 and give 1 + 1 = 2.
long double Population::Diversity() const {
  if (size <= 0) return 0.0L;
  const int genes = pop[0]->len / 2;
  std::vector<double> centre(genes, 0.0);
  for (int m = 0; m < genes; ++m) {
    double total = 0.0;
    for (int i = 0; i < size; ++i) total += pop[i]->chr[m];
    centre[m] = total / size;
  }
  long double spread = 0.0L;
  for (int i = 0; i < size; ++i) {
    for (int m = 0; m < genes; ++m) {
      const double d = pop[i]->chr[m] - centre[m];
      spread += d * d;
    }
  }
  return spread;
}

void Population::Print(std::ostream& stream, Parameter& p) const {
  for (int i = 0; i < size; ++i) {
    // p serves as scratch space; its previous values are lost.
    Decode(*pop[i], p);
    for (int k = 0; k < p.pinfo->nparams; ++k) stream << std::setw(10) << p.param[k] << " ";
    stream << std::setw(10) << pop[i]->worth << "\n";
  }
}

void Population::Track(Parameter& p, int** res) const {
  for (int i = 0; i < size; ++i) {
    Decode(*pop[i], p);
    // Adding 0.5 before truncation rounds non-negative values to the nearest integer: 2.6 gives 3.
    // The table res must have a cell for each rounded pair, and its counts accumulate across
    // calls.
    const int a = static_cast<int>(p.param[0] + 0.5);
    const int b = static_cast<int>(p.param[1] + 0.5);
    ++res[a][b];
  }
}

std::ostream& operator<<(std::ostream& stream, Population& p) {
  for (int i = 0; i < p.size; ++i) stream << std::setw(10) << p.pop[i]->worth << *p.pop[i] << "\n";
  return stream;
}
