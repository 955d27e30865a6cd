/*
 * Keeps an owned array of double genes with a worth and lineage fields, and moves the genes to and
 * from random draws, parameter sets and text. Evaluate decodes the genes into a Parameter, has
 * that scored and stores the result as worth; Randomize writes new genes and puts worth back to
 * -1.0, since the old value belonged to the old genes. Encode, Decode and the difference functions
 * stop at the shorter of the two lengths, whereas assignment takes over the source's length.
 */
#include "chromosome.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <istream>
#include <limits>
#include <ostream>
#include <string>

#include "count_limits.h"
#include "parameter.h"
#include "random_number.h"
#include "text_input.h"

Chromosome::Chromosome()
    : chr(nullptr),
      len(0),
      miGeneration(-1),
      miIndex(-1),
      miWeightParent1(-1),
      miWeightParent2(-1),
      miSigmaParent1(-1),
      miSigmaParent2(-1),
      worth(-1.0) {}

Chromosome::Chromosome(int Size) : Chromosome() { InitChromosome(Size); }

// Delegating first sets chr to null and len to 0, which the assignment relies on when it compares
// lengths and deletes the old array.
Chromosome::Chromosome(const Chromosome& c) : Chromosome() { *this = c; }

Chromosome::~Chromosome() { delete[] chr; }

// Leaves Size zeroed genes and does not touch the lineage. Size must fit the 16-bit len.
void Chromosome::InitChromosome(int Size) {
  delete[] chr;
  chr = new double[Size]();
  len = static_cast<int16_t>(Size);
  worth = -1.0;
}

void Chromosome::Randomize(RandomNumber& rn, Parameter& p) {
  p.Randomize(rn);
  worth = -1.0;
  Encode(*this, p);
}

// The bounds are indexed from the segment's start and end is exclusive: with start 3 and end 5,
// gene 3 uses min[0] and gene 4 uses min[1].
void Chromosome::Randomize(RandomNumber& rn, int start, int end, double* min, double* max) {
  for (int i = start; i < end; ++i) chr[i] = rn.Random(min[i - start], max[i - start]);
  worth = -1.0;
}

void Chromosome::Randomize(RandomNumber& rn, int start, int end, double min, double max) {
  for (int i = start; i < end; ++i) chr[i] = rn.Random(min, max);
  worth = -1.0;
}

void Chromosome::GetName(char* pDest) const {
  std::snprintf(pDest, kNameSize, "G%lldN%d", static_cast<long long>(miGeneration),
                static_cast<int>(miIndex));
}

// Stores the positions of the differing genes, not the amounts, so result needs room for as many
// entries as the shorter chromosome has genes.
int Chromosome::Difference(double* result, const Chromosome& c) const {
  const int n = std::min(len, c.len);
  int count = 0;
  for (int j = 0; j < n; ++j)
    if (chr[j] != c.chr[j]) result[count++] = j;
  return count;
}

Chromosome& Chromosome::operator=(const Chromosome& c) {
  if (&c == this) return *this;
  // The array is replaced only when the source is longer; after a shorter source it keeps its size
  // and len alone shrinks.
  if (len < c.len) {
    delete[] chr;
    chr = new double[c.len];
  }
  std::copy(c.chr, c.chr + c.len, chr);
  len = c.len;
  CopyWorthAndLineage(c);
  return *this;
}

void Chromosome::CopyWorthAndLineage(const Chromosome& c) {
  worth = c.worth;
  miGeneration = c.miGeneration;
  miIndex = c.miIndex;
  miWeightParent1 = c.miWeightParent1;
  miWeightParent2 = c.miWeightParent2;
  miSigmaParent1 = c.miSigmaParent1;
  miSigmaParent2 = c.miSigmaParent2;
}

int operator==(const Chromosome& c1, const Chromosome& c2) {
  if (c2.len < c1.len) return 0;
  return std::equal(c1.chr, c1.chr + c1.len, c2.chr) ? 1 : 0;
}

int operator-=(Chromosome& c1, const Chromosome& c2) {
  const int n = std::min(c1.len, c2.len);
  int count = 0;
  for (int i = 0; i < n; ++i) {
    c1.chr[i] = std::fabs(c1.chr[i] - c2.chr[i]);
    if (c1.chr[i] != 0.0) ++count;
  }
  return count;
}

// Counts genes whose difference has a non-zero whole part: 1.5 counts, 0.9 truncates to 0 and does
// not, and 65536.0 wraps to 0 and does not either.
int operator-(const Chromosome& c1, const Chromosome& c2) {
  const int n = std::min(c1.len, c2.len);
  int count = 0;
  for (int i = 0; i < n; ++i) {
    // Truncation to 16 bits wraps; differences beyond the range of a long
    // long (or NaN) count as non-zero.
    const double d = std::trunc(c1.chr[i] - c2.chr[i]);
    if (!(std::fabs(d) < 9.2e18) || static_cast<int16_t>(static_cast<int64_t>(d)) != 0) ++count;
  }
  return count;
}

void Encode(Chromosome& c, const Parameter& p) {
  const int n = std::min<int>(p.pinfo->nparams, c.len);
  for (int i = 0; i < n; ++i) c.chr[i] = p.param[i];
}

void Decode(const Chromosome& c, Parameter& p) {
  const int n = std::min<int>(p.pinfo->nparams, c.len);
  for (int i = 0; i < n; ++i) p.param[i] = c.chr[i];
}

// Overwrites p's parameters with the genes. If the chromosome is shorter than nparams, the
// remaining parameters enter the score with the values p already held.
void Evaluate(Chromosome& c, Parameter& p) {
  Decode(c, p);
  c.worth = p.pinfo->Eval(p.param, p.pinfo->nparams);
}

std::ostream& operator<<(std::ostream& stream, const Chromosome& c) {
  stream << "Generation " << c.miGeneration << "\n";
  stream << "Index " << c.miIndex << "\n";
  stream << "Length " << c.len << "\n";
  for (int i = 0; i < c.len; ++i) stream << c.chr[i] << "\n";
  return stream;
}

// Reads what operator<< writes. The labels may be any words, so only the order counts: generation,
// index, length, genes. Fields are stored as they are read, so a failure can leave c partly
// changed.
bool ReadChromosome(std::istream& stream, Chromosome& c, std::ostream& diag) {
  text_input::SectionReader in(stream, diag, "Chromosome");
  std::string label;
  long long generation = 0;
  long long index = 0;
  long long length = 0;
  if (!in.Word(label) ||
      !in.Integer(generation, std::numeric_limits<int64_t>::min(),
                  std::numeric_limits<int64_t>::max(), "generation"))
    return false;
  c.miGeneration = generation;
  if (!in.Word(label) || !in.Integer(index, kMinCount, kMaxCount, "index")) return false;
  c.miIndex = static_cast<int16_t>(index);
  if (!in.Word(label) || !in.Integer(length, 0, kMaxCount, "length")) return false;
  // The length was range-checked just before, so the input cannot cause an oversized allocation;
  // if the genes run out, the rest stay 0.
  c.InitChromosome(static_cast<int>(length));
  for (int i = 0; i < c.len; ++i) {
    std::string gene;
    if (!in.Word(gene)) return false;
    c.chr[i] = text_input::WordToReal(gene);
  }
  return true;
}

std::istream& operator>>(std::istream& stream, Chromosome& c) {
  if (!ReadChromosome(stream, c)) stream.setstate(std::ios::failbit);
  return stream;
}
