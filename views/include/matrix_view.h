// TMatrixView: draws one chromosome's connection weights as a thumbnail, one
// block of coloured squares per layer-to-layer connection, and reports the
// size of that picture at the current magnification. It is a drawing object,
// not a window; the history windows share one per window.
//
// Layout: the block of layer l is s[l] squares wide (one column per node of
// layer l) and s[l-1] squares high (one row per node of layer l-1); blocks
// stand side by side with 2-pixel gaps, bottom-aligned, 3 pixels in from the
// left. Width and height are 32-bit so that pictures placed far down a long
// history keep their coordinates.
#pragma once

#include <cstdint>

#include "chromosome.h"
#include "network.h"
#include "platform/dc.h"
#include "weight_scale.h"

// Magnifications of the history windows; ZOOM_CUSTOM has no size of its own.
enum ZoomFactor : int16_t {
  ZOOM_25_PERCENT = 1,
  ZOOM_50_PERCENT = 2,
  ZOOM_100_PERCENT = 3,
  ZOOM_200_PERCENT = 4,
  ZOOM_400_PERCENT = 5,
  ZOOM_800_PERCENT = 6,
  ZOOM_CUSTOM = 7,
};

// Pixels per weight square of a zoom: 1, 2, 4, 8, 16, 32; -1 for a zoom
// without a size (ZOOM_CUSTOM or any other value).
int PixelsPerSquare(ZoomFactor zoom);

class TMatrixView {
 public:
  // Keeps pNetwork (not owned) for its layer sizes.
  TMatrixView(Network* pNetwork, int iPixelsPerSquare, double dMaxWeight);

  // Recomputes width and height from the layer sizes; returns 0.
  int CalculateSize();
  // Stores the magnification and recomputes the size; returns 0.
  int SetPixelsPerSquare(int iPixelsPerSquare);
  int GetPixelsPerSquare() const { return miPixelsPerSquare; }
  // The picture size, computed first while it is still unknown (-1). At 0
  // pixels per square the picture is 1 x 1 and nothing is painted.
  int GetWidth();
  int GetHeight();
  // The gap between layer blocks.
  int GetHSpacing() const { return 2; }
  int GetVSpacing() const { return 2; }

  // The scale the weights are coloured on; until set, the bound scale of
  // dMaxWeight.
  void SetScale(const WeightScale& scale) { mScale = scale; }
  const WeightScale& Scale() const { return mScale; }
  // The largest finite magnitude among the weights Paint would draw of the
  // chromosome; 0 when it draws none.
  double LargestWeight(const Chromosome* pChromosome) const;

  // Draws the weights (genes 0 ... weights - 1, each coloured by its share
  // on the scale) with the picture's top-left corner at (iXPos, iYPos).
  // Nothing else is drawn: no frame, no background.
  void Paint(TDC& dc, int iXPos, int iYPos, const Chromosome* pChromosome);

  Network* mpNetwork;
  int32_t miHeight;
  int32_t miWidth;
  int32_t miPixelsPerSquare;
  double mdMaxWeight;

 private:
  WeightScale mScale;
};
