// Population: a fixed-size set of chromosomes ranked by ascending worth.
//
// pop is the ranking: pop[0] is the best (lowest worth) member. It is always a
// permutation of the addresses of the members stored in member, which never
// move: ranking changes permute pointers, and an insertion copies the new
// chromosome into the storage of the member it displaces. stats holds the
// members' worths in step with the ranking. Sort and the sorted insertions
// keep pop ascending; positional AddMember and Randomize do not (sort after).
#pragma once

#include <cstdint>
#include <iosfwd>

#include "chromosome.h"
#include "statistics.h"

class Parameter;
class RandomNumber;

class Population {
public:
  Chromosome** pop;    // size pointers into member
  Chromosome* member;  // size chromosomes, owned
  int16_t size;
  Statistics stats;

  Population();
  Population(int n, int len);
  // Also randomises and evaluates every member, in storage order.
  Population(int n, int len, RandomNumber& rn, Parameter& p);
  ~Population();
  Population(const Population&) = delete;
  Population& operator=(const Population&) = delete;

  // n members of len zero genes and worth -1.0, ranked in storage order.
  void InitPopulation(int n, int len);
  // Resets the ranking to storage order, then draws and evaluates every
  // member in that order. Not sorted afterwards.
  void Randomize(RandomNumber& rn, Parameter& p);

  Chromosome* GetMember(int i) { return pop[i]; }
  double GetWorth(int i) const { return pop[i]->worth; }
  // c = the member at place i.
  void CopyMember(int i, Chromosome& c) const;

  // Positional replacement: *pop[pos] = c (after evaluating c in the first
  // form); pos must lie in 0..size-1.
  void AddMember(int pos, Chromosome& c, Parameter& p);
  void AddMember(int pos, Chromosome& c);
  // The same replacement without copying genes when c and the member hold
  // as many: the member takes c's gene storage, worth and lineage, and c
  // takes the member's former gene storage (so c's genes are then those
  // the member had). Copies, as AddMember, when the lengths differ.
  void ExchangeMember(int pos, Chromosome& c);
  // Sorted insertion: replaces the worst member unless c is worse than it
  // (or unordered); c goes in front of members of equal worth.
  void AddMember(Chromosome& c, Parameter& p);
  void AddMember(Chromosome& c);
  // Sorted insertion that always replaces the worst member.
  void DisplaceMember(Chromosome& c, Parameter& p);
  void DisplaceMember(Chromosome& c);
  // Sorted insertion that also rejects a copy of a member of equal worth.
  void AddUniqueMember(Chromosome& c, Parameter& p);
  void AddUniqueMember(Chromosome& c);

  // Selection sort by ascending worth over pop (unstable).
  void Sort();
  // Total squared distance of the members' first len/2 genes from their
  // centre: the spread of the object variables when each has one step size.
  long double Diversity() const;

  // Per place: the decoded parameters (width 10, then " "), the worth
  // (width 10), "\n".
  void Print(std::ostream& stream, Parameter& p) const;
  // Per place: res[a][b] += 1 for the first two decoded parameters rounded;
  // the caller provides a table large enough.
  void Track(Parameter& p, int** res) const;

private:
  void Release();
  // Moves the members not better than c one place down from the end and
  // copies c into the storage of the former worst member.
  void InsertSorted(Chromosome& c);
};

// Per place: the worth in width 10, the chromosome's text form, "\n".
std::ostream& operator<<(std::ostream& stream, Population& p);
