// Formatting of the control panel's status texts.
#include "panel_texts.h"

#include <charconv>
#include <cmath>

std::string StrategyStaticText(int iMu, int iLambda, bool bPlus) {
  return "(" + std::to_string(iMu) + (bPlus ? "+" : ",") + std::to_string(iLambda) + ")";
}

std::string ProblemStaticText(const char* pName, int iInputs, int iOutputs, int iSamples) {
  return std::string(pName ? pName : "") + ProblemShapeText(iInputs, iOutputs, iSamples);
}

std::string ProblemShapeText(int iInputs, int iOutputs, int iSamples) {
  return " (" + std::to_string(iInputs) + "i," + std::to_string(iOutputs) + "o," + std::to_string(iSamples) +
         "s)";
}

std::string FitProblemText(const std::string& name, const std::string& shape, int iMaxWidth,
                           const std::function<int(const std::string&)>& width) {
  const std::string whole = name + shape;
  if (width(whole) <= iMaxWidth) return whole;
  // The longest start of text that fits with "..." and the tail after it;
  // blanks before the ellipsis would only take room.
  // A cut never falls inside a letter's UTF-8 bytes.
  auto cut = [&](const std::string& text, const std::string& tail) -> std::string {
    for (std::size_t n = text.size(); n-- > 0;) {
      if ((static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) continue;
      std::string start = text.substr(0, n);
      while (!start.empty() && start.back() == ' ') start.pop_back();
      if (start.empty()) break;
      std::string candidate = start + "..." + tail;
      if (width(candidate) <= iMaxWidth) return candidate;
    }
    return "";
  };
  std::string fitted = cut(name, shape);
  if (fitted.empty()) fitted = cut(whole, "");
  return fitted.empty() ? "..." : fitted;
}

std::string NetworkStaticText(int iHiddenLayers, int iFirstLayerSize) {
  return "Feedforward " + std::to_string(iHiddenLayers) + "x" + std::to_string(iFirstLayerSize);
}

std::string GenerationNumStaticText(int64_t iGeneration) { return std::to_string(iGeneration); }

std::string BestScoreStaticText(int64_t iGeneration, double dBestWorth) {
  if (iGeneration == 0) return "NA";
  // Six decimals as "%lf" gives them in the C locale: the application adopts
  // the user's locale, whose decimal comma printf would take.
  char pText[400];
  const auto result = std::to_chars(pText, pText + sizeof pText, std::sqrt(dBestWorth), std::chars_format::fixed, 6);
  return std::string(pText, result.ptr);
}

std::string HiddenNodesPerLayerText(const Network& rNet) {
  const int iLast = rNet.GetLayers() - 1;
  int iHiddenNodesPerLayer = -1;
  bool bAllHiddenLayersEqual = true;
  for (int l = 1; l < iLast; l++) {
    if (l == 1)
      iHiddenNodesPerLayer = rNet.GetLayerSize(l);
    else if (rNet.GetLayerSize(l) != iHiddenNodesPerLayer)
      bAllHiddenLayersEqual = false;
  }
  if (bAllHiddenLayersEqual) return std::to_string(iHiddenNodesPerLayer);
  std::string text;
  for (int l = 1; l < iLast; l++) {
    if (l > 1) text += ", ";
    text += std::to_string(rNet.GetLayerSize(l));
  }
  return text;
}
