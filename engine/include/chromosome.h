// Chromosome: one individual of the evolution strategy.
//
// The genes are laid out as object variables (the network weights), then the
// mutation step sizes, then optional rotation angles; the segment lengths
// live in the workspace. worth is an error to minimise (-1.0 = not evaluated
// since the genes were last set). The lineage fields name the individual and
// the parents it was recombined from (-1 = none); nothing checks their range.
// Assignment copies into the existing storage and allocates only when the
// destination holds fewer genes.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <iostream>

class Parameter;
class RandomNumber;

class Chromosome {
public:
  double* chr;  // owned
  int16_t len;
  int64_t miGeneration;
  int16_t miIndex;
  int16_t miWeightParent1;
  int16_t miWeightParent2;
  int16_t miSigmaParent1;
  int16_t miSigmaParent2;
  double worth;

  Chromosome();
  explicit Chromosome(int Size);
  Chromosome(const Chromosome& c);
  ~Chromosome();

  // Size zero genes, worth -1.0; lineage untouched.
  void InitChromosome(int Size);
  // Draws p's parameters, then encodes them into the first nparams genes.
  void Randomize(RandomNumber& rn, Parameter& p);
  // chr[i] = rn.Random(min[i - start], max[i - start]) for i = start..end-1.
  void Randomize(RandomNumber& rn, int start, int end, double* min, double* max);
  void Randomize(RandomNumber& rn, int start, int end, double min, double max);
  // "G<generation>N<index>", e.g. G3N12; pDest must hold kNameSize chars.
  void GetName(char* pDest) const;
  static constexpr int kNameSize = 32;

  void SetGene(int i, double v) { chr[i] = v; }
  double GetGene(int i) const { return chr[i]; }
  int GetLength() const { return len; }

  // Stores, as reals, the positions where the genes differ from c's (exact
  // comparison) into result and returns their count; result needs len slots.
  int Difference(double* result, const Chromosome& c) const;
  // Copies genes, worth, len and the six lineage fields.
  Chromosome& operator=(const Chromosome& c);
  // Copies worth and the six lineage fields, not the genes.
  void CopyWorthAndLineage(const Chromosome& c);
};

// 1 when the first c1.len genes are exactly equal (worth and lineage are
// not compared); 0 when they differ or c2 is shorter.
int operator==(const Chromosome& c1, const Chromosome& c2);
// Replaces c1's genes by |c1 - c2| and returns how many are non-zero.
int operator-=(Chromosome& c1, const Chromosome& c2);
// Number of positions whose difference, truncated to a 16-bit integer, is
// non-zero.
int operator-(const Chromosome& c1, const Chromosome& c2);

// chr[i] = param[i] for the first nparams genes (at most len).
void Encode(Chromosome& c, const Parameter& p);
// param[i] = chr[i] for the first nparams genes (at most len).
void Decode(const Chromosome& c, Parameter& p);
// Decode, then worth = Eval(param, nparams). p needs a record with Eval.
void Evaluate(Chromosome& c, Parameter& p);

// Text form: "Generation g", "Index i", "Length n", then one gene per line.
std::ostream& operator<<(std::ostream& stream, const Chromosome& c);
// Reads the text form. Returns false, with the reason as one line on diag,
// when a label or number is missing, a number does not convert or the length
// is negative or too large; the genes are then left as they were unless the
// length had already been accepted.
bool ReadChromosome(std::istream& stream, Chromosome& c,
                    std::ostream& diag = std::cerr);
// As ReadChromosome with std::cerr; a failure sets the stream's failbit.
std::istream& operator>>(std::istream& stream, Chromosome& c);
