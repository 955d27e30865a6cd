#include "mutation_slider.h"

int SliderPositionForSigma(double dAverageSigma, double dUpperBound) {
  if (!(dUpperBound > 0.0)) return 0;  // no share of a bound of 0 (or NaN)
  float f = static_cast<float>(dAverageSigma / dUpperBound);
  if (!(f >= 0.0f)) f = 0.0f;  // also catches a NaN
  if (f > 1.0f) f = 1.0f;
  return static_cast<int>(f * 1000.0f);
}

double SigmaForSliderPosition(int iPosition, double dUpperBound) {
  return static_cast<float>(iPosition) / 1000.0f * dUpperBound;
}
