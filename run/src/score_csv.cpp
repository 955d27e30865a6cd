/*
 * Writes the scores of a run's generations as comma-separated text, a header and then one row per
 * list node. WriteScoreCsvFile settles once, over the whole list, whether there is a validation
 * column, and passes that answer to header and rows alike. So the column counts agree, and a
 * generation without a validation error shows nan there.
 */
#include "score_csv.h"

#include <charconv>
#include <cmath>

namespace {

// "%.17g" in the C locale, whatever locale the program adopted: a decimal
// comma would split the fields.
char* PutReal(char* pOut, char* pEnd, double d) {
  *pOut++ = ',';
  return std::to_chars(pOut, pEnd, d, std::chars_format::general, 17).ptr;
}

}  // namespace

void PrintScoreCsvHeader(std::FILE* pOut, bool bValidation) {
  std::fputs(bValidation ? "generation,min,max,average,median,diversity,validation\n"
                         : "generation,min,max,average,median,diversity\n",
             pOut);
}

void PrintScoreCsvLine(std::FILE* pOut, const GenerationScore& rScore, bool bValidation) {
  // Holds the longest line: a 64-bit generation takes up to 20 characters and each of six reals up
  // to 25 with its comma, 171 with the line feed.
  char pLine[256];
  char* const pEnd = pLine + sizeof pLine;
  char* p = std::to_chars(pLine, pEnd, rScore.iGeneration).ptr;
  for (double d : {rScore.dMin, rScore.dMax, rScore.dAverage, rScore.dMedian, rScore.dDiversity}) p = PutReal(p, pEnd, d);
  if (bValidation) p = PutReal(p, pEnd, rScore.dValidation);
  *p++ = '\n';
  std::fwrite(pLine, 1, static_cast<std::size_t>(p - pLine), pOut);
}

bool HoldsValidation(const GenerationScore* pList) {
  for (const GenerationScore* p = pList; p != nullptr; p = p->pNext)
    if (!std::isnan(p->dValidation)) return true;
  return false;
}

bool WriteScoreCsvFile(const GenerationScore* pList, const char* pPath) {
  std::FILE* pOut = std::fopen(pPath, "wb");
  if (pOut == nullptr) return false;
  const bool bValidation = HoldsValidation(pList);
  PrintScoreCsvHeader(pOut, bValidation);
  for (const GenerationScore* p = pList; p != nullptr; p = p->pNext) PrintScoreCsvLine(pOut, *p, bValidation);
  // Flushing first brings errors of still buffered rows to light before ferror is asked.
  const bool bWritten = std::fflush(pOut) == 0 && std::ferror(pOut) == 0;
  return std::fclose(pOut) == 0 && bWritten;
}
