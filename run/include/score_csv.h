// The statistics list as CSV: the header
// "generation,min,max,average,median,diversity", then one line per record
// with the generation in decimal and every real as "%.17g" in the C locale
// (whatever locale the program runs in), so that the numbers read back
// exactly. korvan-run prints it on standard output; the fitness plot saves
// it to a file. A run with a validation set adds the column "validation"
// at the end (the records' dValidation, "nan" where a record has none).
#pragma once

#include <cstdio>

#include "history_lists.h"

void PrintScoreCsvHeader(std::FILE* pOut, bool bValidation = false);
void PrintScoreCsvLine(std::FILE* pOut, const GenerationScore& rScore, bool bValidation = false);

// Whether a record from pList on holds a validation error.
bool HoldsValidation(const GenerationScore* pList);

// Writes the header and a line for every record from pList on, to a new
// file at pPath (replacing any file there), with the validation column
// when HoldsValidation(pList). False when the file cannot be written in
// full.
bool WriteScoreCsvFile(const GenerationScore* pList, const char* pPath);
