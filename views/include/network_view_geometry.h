// Where the network view draws what: node circles, activity discs, weight
// lines with their coloured share and step-size bars, computed from the
// network's layer sizes and outputs, the weights and the client rectangle.
// The view's paint only walks this geometry, and its hit tests read the same
// numbers, so everything here is testable without a window.
#pragma once

#include <vector>

#include "platform/color.h"
#include "platform/geometry.h"
#include "weight_scale.h"

// One weight line as the hit tests see it: P1 on the rim of the source node
// (upper), P2 on the rim of the destination node, PCenter the end of the
// coloured share, which is the weight's drag handle.
struct TDrawnWeight {
  TPoint P1;
  TPoint P2;
  TPoint PCenter;
};

// Everything drawn for one weight.
struct WeightShape {
  TDrawnWeight ends;
  TColor color;               // of the coloured share, P1 ... PCenter
  bool bBars = false;         // step-size bars across the line at PCenter
  TPoint grayBarFrom, grayBarTo;
  TPoint sigmaBarFrom, sigmaBarTo;
  TColor sigmaColor;
};

// One node: its circle's centre and bounds and the activity disc's bounds.
struct NodeShape {
  TPoint center;
  TRect ring;
  TRect disc;
  int iFirstDrawn = 0;  // its outgoing weights: drawOrder[iFirstDrawn ...
  int iDrawnCount = 0;  // ... + iDrawnCount), painted before its ring
};

struct NetworkGeometry {
  bool bDrawn = false;         // false: the band is too small or the data do not fit
  float fNodeRadius = 0.0f;
  std::vector<NodeShape> nodes;      // global node order
  std::vector<WeightShape> weights;  // weight order
  std::vector<int> drawOrder;        // weight indices in painting order
};

// What the picture is made from. pStepSizes holds iStepSizes genes (those
// after the weights); weight w is shown with step size min(w, iStepSizes - 1),
// the one that mutates it, and with none (a gray bar) when iStepSizes is 0.
struct NetworkPicture {
  const std::vector<int>* pLayerSizes = nullptr;
  const std::vector<std::vector<double>>* pOutputs = nullptr;  // [layer][node]
  const double* pWeights = nullptr;
  int iWeights = 0;
  const double* pStepSizes = nullptr;
  int iStepSizes = 0;
  WeightScale scale;  // turns a weight into its share of the line and of full colour
  bool bShowSigmas = true;
};

// The clear drawing band inside a client rectangle: below the sample
// controls, above the node-information panel and the scroll bar. False (and
// nothing drawn) when the client area is less than 90 pixels high.
bool DrawingBand(const TRect& client, TRect& band);

// Fills geometry for the picture in the client rectangle; reuses its storage.
void ComputeNetworkGeometry(const NetworkPicture& picture, const TRect& client, NetworkGeometry& geometry);

// The line of one weight from P1 to P2: the coloured share for a normalised
// weight (clamped into -1 ... 1), the bars for a normalised step size, the
// gray bar dMaxSigmaLen - dMinSigmaLen long.
WeightShape ComputeWeightShape(const TPoint& P1, const TPoint& P2, double dNormWeight, double dNormSigma,
                               double dMinSigmaLen, double dMaxSigmaLen, bool bShowSigmas);

// Index into the step sizes of the one that mutates weight w, or -1 for none.
int StepSizeOfWeight(int iWeight, int iStepSizes);

// The weight a drag to y gives: 0 at P1's rim, dMaxWeight at P2's, with the
// sign the weight had when the drag began. False when the rims share one y.
bool DraggedWeight(const TDrawnWeight& ends, int y, double dMaxWeight, int iSign, double& dWeight);
// The same through a scale: the weight whose coloured share ends at y, so
// that the line follows the pointer; on a scale beyond the bound the drag
// reaches the scale's full colour at P2's rim.
bool DraggedWeight(const TDrawnWeight& ends, int y, const WeightScale& scale, int iSign, double& dWeight);

// First node whose centre lies closer than fRadius to the point; -1 if none.
int FindNodeAt(const std::vector<TPoint>& centers, float fRadius, const TPoint& point);
// First weight whose handle lies closer than 2 * fRadius; -1 if none.
int FindWeightAt(const std::vector<TDrawnWeight>& weights, float fRadius, const TPoint& point);
