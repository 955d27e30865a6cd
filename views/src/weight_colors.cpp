#include "weight_colors.h"

#include <algorithm>
#include <cmath>

namespace {

// The intensity 159 * share + 96 of a share clipped into 0 ... 1, formed in
// single precision and truncated. A share without a value (NaN) counts as 0.
int Intensity(float fShare) {
  if (std::isnan(fShare)) return 0;
  return static_cast<int>(std::trunc(std::clamp(fShare, 0.0f, 1.0f) * 159.0f + 96.0f));
}

}  // namespace

TColor WeightToColor(double dNormWeight) {
  const int i = Intensity(static_cast<float>(std::fabs(dNormWeight)));
  return dNormWeight < 0.0 ? TColor(i, 0, 0) : TColor(0, i, i);
}

TColor SigmaToColor(double dNormSigma) { return TColor(0, Intensity(static_cast<float>(dNormSigma)), 0); }
