#include "weight_colors.h"

#include <cmath>

namespace {

// The intensity 159 * share + 96, formed in single precision and truncated;
// its low 8 bits. A value no integer holds (NaN) counts as 0.
int Intensity(float fShare) {
  const float fIntensity = std::trunc(fShare * 159.0f + 96.0f);
  if (!std::isfinite(fIntensity)) return 0;
  const float fLow = std::fmod(fIntensity, 256.0f);
  return static_cast<int>(fLow < 0.0f ? fLow + 256.0f : fLow);
}

}  // namespace

TColor WeightToColor(double dNormWeight) {
  const int i = Intensity(static_cast<float>(std::fabs(dNormWeight)));
  return dNormWeight < 0.0 ? TColor(i, 0, 0) : TColor(0, i, i);
}

TColor SigmaToColor(double dNormSigma) { return TColor(0, Intensity(static_cast<float>(dNormSigma)), 0); }
