// The chromosome text: an accepted text has len genes, and writing it out
// and reading it back gives the same length, generation and index.
#include <sstream>

#include "chromosome.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto input = fuzz::InputStream(data, size);
  std::ostringstream diag;
  Chromosome c;
  if (!ReadChromosome(input, c, diag)) {
    fuzz::Require(!diag.str().empty(), "an abandoned chromosome text says why");
    return 0;
  }
  fuzz::Require(c.len >= 0 && (c.len == 0 || c.chr != nullptr), "genes are allocated");
  double dSum = 0.0;
  for (int i = 0; i < c.len; ++i) dSum += c.chr[i];
  (void)dSum;
  fuzz::Require(c.worth == -1.0, "a read chromosome is unevaluated");

  std::stringstream text;
  text << c;
  Chromosome back;
  std::ostringstream backDiag;
  fuzz::Require(ReadChromosome(text, back, backDiag), "a written chromosome reads back");
  fuzz::Require(back.len == c.len && back.miGeneration == c.miGeneration && back.miIndex == c.miIndex,
                "the round trip keeps length, generation and index");
  return 0;
}
