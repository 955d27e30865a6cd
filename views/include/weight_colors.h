// The colours in which the network view and the weight-matrix thumbnails
// show a weight and a mutation step size, each given as a share of the
// largest magnitude the window shows.
#pragma once

#include "platform/color.h"

// Red for a negative weight, cyan for zero or positive, brighter with the
// magnitude: 0 is (0, 96, 96), +1 (0, 255, 255), -1 (255, 0, 0). Beyond a
// magnitude of 1 only the low 8 bits of the intensity count, so the colour
// starts again from dark.
TColor WeightToColor(double dNormWeight);

// Green, from (0, 96, 0) for 0 to (0, 255, 0) for 1, with the same wrap.
TColor SigmaToColor(double dNormSigma);
