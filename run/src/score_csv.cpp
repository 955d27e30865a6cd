#include "score_csv.h"

void PrintScoreCsvHeader(std::FILE* pOut) { std::fputs("generation,min,max,average,median,diversity\n", pOut); }

void PrintScoreCsvLine(std::FILE* pOut, const GenerationScore& rScore) {
  std::fprintf(pOut, "%d,%.17g,%.17g,%.17g,%.17g,%.17g\n", static_cast<int>(rScore.iGeneration), rScore.dMin,
               rScore.dMax, rScore.dAverage, rScore.dMedian, rScore.dDiversity);
}

bool WriteScoreCsvFile(const GenerationScore* pList, const char* pPath) {
  std::FILE* pOut = std::fopen(pPath, "wb");
  if (pOut == nullptr) return false;
  PrintScoreCsvHeader(pOut);
  for (const GenerationScore* p = pList; p != nullptr; p = p->pNext) PrintScoreCsvLine(pOut, *p);
  const bool bWritten = std::fflush(pOut) == 0 && std::ferror(pOut) == 0;
  return std::fclose(pOut) == 0 && bWritten;
}
