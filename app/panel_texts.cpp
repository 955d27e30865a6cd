// Formatting of the control panel's status texts.
#include "panel_texts.h"

#include <cmath>
#include <cstdio>

std::string StrategyStaticText(int iMu, int iLambda, bool bPlus) {
  return "(" + std::to_string(iMu) + (bPlus ? "+" : ",") + std::to_string(iLambda) + ")";
}

// A null name becomes an empty string, since building a std::string from a null pointer is
// undefined; the text then starts with the blank, as in " (2i,1o,4s)".
std::string ProblemStaticText(const char* pName, int iInputs, int iOutputs, int iSamples) {
  return std::string(pName ? pName : "") + " (" + std::to_string(iInputs) + "i," +
         std::to_string(iOutputs) + "o," + std::to_string(iSamples) + "s)";
}

std::string NetworkStaticText(int iHiddenLayers, int iFirstLayerSize) {
  return "Feedforward " + std::to_string(iHiddenLayers) + "x" + std::to_string(iFirstLayerSize);
}

std::string GenerationNumStaticText(int32_t iGeneration) { return std::to_string(iGeneration); }

// At generation 0 the worth is not read at all. Later a worth of 0.25 shows as 0.500000; snprintf
// cuts a very long number to 63 characters.
std::string BestScoreStaticText(int32_t iGeneration, double dBestWorth) {
  if (iGeneration == 0) return "NA";
  char pText[64];
  std::snprintf(pText, sizeof pText, "%lf", std::sqrt(dBestWorth));
  return pText;
}
