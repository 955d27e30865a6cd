// The statistics list as CSV: the header
// "generation,min,max,average,median,diversity", then one line per record
// with the generation in decimal and every real as "%.17g" in the C locale
// (whatever locale the program runs in), so that the numbers read back
// exactly. korvan-run prints it on standard output; the fitness plot saves
// it to a file.
#pragma once

#include <cstdio>

#include "history_lists.h"

void PrintScoreCsvHeader(std::FILE* pOut);
void PrintScoreCsvLine(std::FILE* pOut, const GenerationScore& rScore);

// Writes the header and a line for every record from pList on, to a new
// file at pPath (replacing any file there). False when the file cannot be
// written in full.
bool WriteScoreCsvFile(const GenerationScore* pList, const char* pPath);
