// Mutation slider arithmetic. The slider runs from 0 to 1000 and the upper
// bound is that of the first sigma. The position shows the average sigma as
// a share of the bound, clamped to the range (0 when the bound is not
// positive); a position sets that share of the bound.
#pragma once

int SliderPositionForSigma(double dAverageSigma, double dUpperBound);
double SigmaForSliderPosition(int iPosition, double dUpperBound);
