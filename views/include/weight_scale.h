// WeightScale: how the network view and the weight-matrix thumbnails turn a
// weight into a share of full colour (and of a full-length line), -1 ... 1.
//
// The strategy bounds only the initial weights, so an evolved network soon
// holds weights far beyond the parameter bound b. Three kinds of scale:
//
//   LOGARITHMIC  linear up to b, logarithmic beyond it (as matplotlib's
//                SymLogNorm with linear threshold b): share = sign(w) g(|w|) /
//                g(max(M, b)) with g(x) = x / b up to b and 1 + ln(x / b)
//                beyond, so that 10 and 1000 are told apart. The default.
//   LINEAR       share = w / max(M, b): full colour at the largest weight.
//   BOUND        share = w / b, clipped: every weight beyond the bound is
//                drawn as the bound.
//
// M is the largest finite magnitude among the weights a window shows. While
// no weight lies beyond the bound (M <= |b|) all three give exactly w / b,
// clipped, so the picture is that of the bound scale. A bound of 0 gives
// every weight a share of 0 on every scale: there is nothing to measure
// against. Beyond the bound its magnitude |b| is the threshold. A share is
// never NaN: a NaN weight has share 0, an infinite one +-1.
#pragma once

#include <string>

enum class WeightScaleKind { LOGARITHMIC, LINEAR, BOUND };

class WeightScale {
 public:
  WeightScale() = default;
  WeightScale(WeightScaleKind kind, double dBound, double dLargest);

  // The share of full colour of a weight, -1 ... 1.
  double Share(double dWeight) const;
  // The magnitude whose share is dShare (0 ... 1): where a drag along the
  // line to that share puts the weight.
  double MagnitudeAt(double dShare) const;
  // The magnitude drawn at full colour.
  double FullColour() const;
  // True when some weight lies beyond the bound and the picture therefore
  // differs from that of the bound scale.
  bool BeyondBound() const;

  WeightScaleKind Kind() const { return mKind; }
  double Bound() const { return mdBound; }

 private:
  // g(x / t) of the logarithmic kind, for x >= 0.
  double Compressed(double dMagnitude) const;

  WeightScaleKind mKind = WeightScaleKind::BOUND;
  double mdBound = 1.0;
  double mdLargest = 0.0;
  // Compressed(mdLargest), once for every weight a paint shares out.
  double mdCompressedLargest = 1.0;
};

// The largest finite magnitude among n weights; 0 when there is none.
double LargestMagnitude(const double* pWeights, int n);

// The scale kind the user last chose (remembered in the settings, shared by
// the network view and the history windows); LOGARITHMIC until one is chosen.
WeightScaleKind RememberedWeightScaleKind();
void RememberWeightScaleKind(WeightScaleKind kind);

// What the legend says full colour is: "±" (UTF-8, as every text) and the
// magnitude with four significant digits (from 1000 to 10^7 the whole
// number), followed by " log" for the logarithmic kind. Independent of the
// user's locale.
std::string FullColourLabel(const WeightScale& scale);
