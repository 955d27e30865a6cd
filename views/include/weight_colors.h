// The colours in which the network view and the weight-matrix thumbnails
// show a weight and a mutation step size, each given as a share of full
// colour (weight_scale.h turns a weight into its share).
#pragma once

#include "platform/color.h"

// Red for a negative weight, cyan for zero or positive, brighter with the
// magnitude: 0 is (0, 96, 96), +1 (0, 255, 255), -1 (255, 0, 0). A magnitude
// beyond 1 is drawn as 1 (clipped, never wrapped); NaN is black.
TColor WeightToColor(double dNormWeight);

// Green, from (0, 96, 0) for 0 to (0, 255, 0) for 1, clipped to that range.
TColor SigmaToColor(double dNormSigma);
