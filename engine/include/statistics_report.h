// Text reports of Statistics: a header and a row function for each of three
// layouts (short: min, max, average; full: adds the median; final: count,
// mean, standard deviation, min, max under a label). Fields are right-aligned
// in width 12; the precision set for a field stays set on the stream. Each
// row recomputes the set's sum.
#pragma once

#include <iosfwd>

class Statistics;

void PrintShortHeader(std::ostream& stream);
void PrintShortIntermediate(std::ostream& stream, Statistics& s);
void PrintFullHeader(std::ostream& stream);
void PrintFullIntermediate(std::ostream& stream, Statistics& s);
void PrintFinalHeader(std::ostream& stream);
void PrintFinal(std::ostream& stream, Statistics& s, const char* label);
