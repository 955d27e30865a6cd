/*
 * Draws a chromosome's weights as coloured squares, one block for each pair of neighbouring
 * layers. The zoom sets the square size, from which the cached width and height follow. Paint
 * recalculates them before it places the blocks.
 */
#include "matrix_view.h"

#include <algorithm>

#include "weight_colors.h"

int PixelsPerSquare(ZoomFactor zoom) {
  switch (zoom) {
    case ZOOM_25_PERCENT:
      return 1;
    case ZOOM_50_PERCENT:
      return 2;
    case ZOOM_100_PERCENT:
      return 4;
    case ZOOM_200_PERCENT:
      return 8;
    case ZOOM_400_PERCENT:
      return 16;
    case ZOOM_800_PERCENT:
      return 32;
    // A factor without a fixed size gives -1, which callers must test before using it as a size.
    default:
      return -1;
  }
}

TMatrixView::TMatrixView(Network* pNetwork, int iPixelsPerSquare, double dMaxWeight)
    : mpNetwork(pNetwork),
      miHeight(-1),
      miWidth(-1),
      miPixelsPerSquare(iPixelsPerSquare),
      mdMaxWeight(dMaxWeight),
      mScale(WeightScaleKind::BOUND, dMaxWeight, 0.0) {}

// Layers of 3, 4 and 2 nodes at 4 pixels give a width of (4 + 2) * 4 + 2 * 3 = 30 and a height of
// 4 * 4 + 4 = 20.
int TMatrixView::CalculateSize() {
  const int32_t p = miPixelsPerSquare;
  if (p == 0) {
    miWidth = 1;
    miHeight = 1;
    return 0;
  }
  const int iLayers = mpNetwork->GetLayers();
  int32_t iWidth = 0;
  int32_t iTallest = 0;
  for (int l = 1; l < iLayers; l++) {
    iWidth += mpNetwork->GetLayerSize(l) * p;
    iTallest = std::max(iTallest, mpNetwork->GetLayerSize(l - 1) * p);
  }
  miWidth = iWidth + 2 * iLayers;
  miHeight = iTallest + 4;
  return 0;
}

int TMatrixView::SetPixelsPerSquare(int iPixelsPerSquare) {
  miPixelsPerSquare = iPixelsPerSquare;
  return CalculateSize();
}

int TMatrixView::GetWidth() {
  if (miWidth == -1) CalculateSize();
  return miWidth;
}

int TMatrixView::GetHeight() {
  if (miHeight == -1) CalculateSize();
  return miHeight;
}

double TMatrixView::LargestWeight(const Chromosome* pChromosome) const {
  const int iWeights = mpNetwork->NumWeights();
  // Too few genes for this network: 0.0 is returned instead of reading past the end.
  if (pChromosome->GetLength() < iWeights) return 0.0;
  return LargestMagnitude(pChromosome->chr, iWeights);
}

void TMatrixView::Paint(TDC& dc, int iXPos, int iYPos, const Chromosome* pChromosome) {
  CalculateSize();
  const int32_t p = miPixelsPerSquare;
  if (p == 0) return;
  // A chromosome of another architecture (saved before a change of the
  // network) has too few genes to be read in this layout.
  if (pChromosome->GetLength() < mpNetwork->NumWeights()) return;
  const int iLayers = mpNetwork->GetLayers();
  // Blocks share a bottom edge, so shorter ones start lower.
  const int32_t iBaseline = iYPos + miHeight - 1;
  int32_t iCursor = iXPos + 3;
  int k = 0;
  for (int l = 1; l < iLayers; l++) {
    const int iColumns = mpNetwork->GetLayerSize(l);
    const int iRows = mpNetwork->GetLayerSize(l - 1);
    for (int x = 0; x < iColumns; x++)
      for (int y = 0; y < iRows; y++) {
        const int32_t iLeft = iCursor + p * x;
        const int32_t iTop = iBaseline - p * iRows + p * y;
        // Genes are read in sequence, target node by target node, so the loop order must match
        // their storage.
        const TColor color = WeightToColor(mScale.Share(pChromosome->chr[k++]));
        dc.FillRect(TRect(iLeft, iTop, iLeft + p, iTop + p), TBrush(color));
      }
    iCursor += iColumns * p + 2;
  }
}
