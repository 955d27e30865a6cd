/*
 * Maps weights to colour shares from -1 to 1 and back to magnitudes. The bound sets full colour
 * until the largest magnitude exceeds it; then, unless the kind is BOUND, the linear or
 * logarithmic scale stretches to that largest magnitude. The chosen kind is kept in the settings
 * by name.
 */
#include "weight_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/settings.h"

namespace {

const char kScaleKey[] = "Colours/WeightScale";

struct KindName {
  WeightScaleKind kind;
  const char* pName;
};
// The first entry is also the default when no setting is stored. A renamed entry makes stored
// values unknown, and they then read as logarithmic.
const KindName kKindNames[] = {
    {WeightScaleKind::LOGARITHMIC, "logarithmic"},
    {WeightScaleKind::LINEAR, "linear"},
    {WeightScaleKind::BOUND, "bound"},
};

}  // namespace

WeightScale::WeightScale(WeightScaleKind kind, double dBound, double dLargest)
    : mKind(kind), mdBound(dBound), mdLargest(dLargest) {
  // Compressed divides by the bound, so it is called only once BeyondBound has ruled out zero.
  if (BeyondBound()) mdCompressedLargest = Compressed(mdLargest);
}

bool WeightScale::BeyondBound() const {
  return mKind != WeightScaleKind::BOUND && mdBound != 0.0 && mdLargest > std::fabs(mdBound);
}

// Linear up to the bound, logarithmic above, meeting at 1 with equal slope. With bound 1 and
// largest 20.1 the full length is about 4, so a weight of 1 gets the share 0.25 instead of the
// linear 0.05.
double WeightScale::Compressed(double dMagnitude) const {
  const double t = std::fabs(mdBound);
  return dMagnitude <= t ? dMagnitude / t : 1.0 + std::log(dMagnitude / t);
}

double WeightScale::Share(double dWeight) const {
  if (std::isnan(dWeight)) return 0.0;
  if (!BeyondBound()) {
    if (mdBound == 0.0) return 0.0;
    return std::clamp(dWeight / mdBound, -1.0, 1.0);
  }
  if (mKind == WeightScaleKind::LINEAR) return std::clamp(dWeight / mdLargest, -1.0, 1.0);
  const double dShare = Compressed(std::fabs(dWeight)) / mdCompressedLargest;
  // An infinite weight, which LargestMagnitude skips, ends at full colour here.
  return std::copysign(std::min(dShare, 1.0), dWeight);
}

double WeightScale::MagnitudeAt(double dShare) const {
  dShare = std::clamp(dShare, 0.0, 1.0);
  if (!BeyondBound()) return dShare * mdBound;
  if (mKind == WeightScaleKind::LINEAR) return dShare * mdLargest;
  const double t = std::fabs(mdBound);
  const double v = dShare * mdCompressedLargest;
  // Inverts Compressed: with bound 1 and length 4, share 0.25 gives 1 and share 0.5 gives e, about
  // 2.72.
  return v <= 1.0 ? v * t : t * std::exp(v - 1.0);
}

double WeightScale::FullColour() const { return BeyondBound() ? mdLargest : std::fabs(mdBound); }

// Without a finite weight the result is 0, which never counts as beyond the bound.
double LargestMagnitude(const double* pWeights, int n) {
  double dLargest = 0.0;
  for (int i = 0; i < n; ++i)
    if (std::isfinite(pWeights[i])) dLargest = std::max(dLargest, std::fabs(pWeights[i]));
  return dLargest;
}

WeightScaleKind RememberedWeightScaleKind() {
  const std::string name = ReadSetting(kScaleKey, kKindNames[0].pName);
  for (const KindName& k : kKindNames)
    if (name == k.pName) return k.kind;
  return WeightScaleKind::LOGARITHMIC;
}

void RememberWeightScaleKind(WeightScaleKind kind) {
  for (const KindName& k : kKindNames)
    if (k.kind == kind) WriteSetting(kScaleKey, k.pName);
}

std::string FullColourLabel(const WeightScale& scale) {
  // Four significant digits; from 1000 on the whole number, which is no
  // longer and reads more easily than an exponent.
  const double dFull = scale.FullColour();
  char pNumber[32];
  // 12345.6 becomes 12346 rather than 1.235e+04.
  const auto result = dFull >= 1000.0 && dFull < 1e7
                          ? std::to_chars(pNumber, pNumber + sizeof pNumber, dFull, std::chars_format::fixed, 0)
                          : std::to_chars(pNumber, pNumber + sizeof pNumber, dFull, std::chars_format::general, 4);
  std::string label = "±" + std::string(pNumber, result.ptr);
  if (scale.Kind() == WeightScaleKind::LOGARITHMIC) label += " log";
  return label;
}
