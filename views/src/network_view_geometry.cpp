/*
 * Lays out a layered network as screen shapes and maps screen points back to nodes, weights and
 * weight values. ComputeNetworkGeometry takes its room from DrawingBand, walks the layers
 * downwards and has ComputeWeightShape place each connection. The two searches and the
 * DraggedWeight pair go the other way, from a point and coordinates laid out before. No state is
 * kept between calls, so a layout holds only for the client size and picture it was computed from.
 */
#include "network_view_geometry.h"

#include <algorithm>
#include <cmath>

#include "activation.h"
#include "weight_colors.h"

namespace {

// Screen coordinates are cut toward zero.
int Trunc(double d) { return static_cast<int>(d); }

// A point at distance dHalf either side of pc along the unit vector (dx, dy).
void Bar(const TPoint& pc, double dHalf, double dx, double dy, TPoint& from, TPoint& to) {
  from = TPoint(Trunc(pc.x - dHalf * dx), Trunc(pc.y - dHalf * dy));
  to = TPoint(Trunc(pc.x + dHalf * dx), Trunc(pc.y + dHalf * dy));
}

}  // namespace

// A 400 by 300 client at the origin gives the band (20, 30) to (380, 235). Only the height is
// tested, and before the last 5 pixels come off, so the caller still has to check that a circle
// fits. After false the band is only partly shrunk.
bool DrawingBand(const TRect& client, TRect& band) {
  band = client;
  band.bottom -= 25;
  if (band.bottom < band.top) return false;
  band.top += 25;
  band.bottom -= 40;
  if (band.bottom < band.top) return false;
  band.left += 20;
  band.top += 5;
  band.right -= 20;
  return true;
}

// Weights past the last step size share it: with 3 step sizes, weight 2 and all later ones use
// index 2. With none the result is -1, to be tested before indexing.
int StepSizeOfWeight(int iWeight, int iStepSizes) {
  if (iStepSizes < 1) return -1;
  return std::min(iWeight, iStepSizes - 1);
}

WeightShape ComputeWeightShape(const TPoint& P1, const TPoint& P2, double dNormWeight, double dNormSigma,
                               double dMinSigmaLen, double dMaxSigmaLen, bool bShowSigmas) {
  dNormWeight = std::clamp(dNormWeight, -1.0, 1.0);
  dNormSigma = std::clamp(dNormSigma, -1.0, 1.0);
  WeightShape s;
  const double dShare = std::fabs(dNormWeight);
  const TPoint pc(Trunc(dShare * (P2.x - P1.x) + P1.x), Trunc(dShare * (P2.y - P1.y) + P1.y));
  s.ends = {P1, P2, pc};
  // The point pc shows the magnitude alone: -0.5 and 0.5 both put it halfway from P1 to P2. Only
  // the colour is given the sign.
  s.color = WeightToColor(dNormWeight);
  s.sigmaColor = SigmaToColor(dNormSigma);
  const double dx = P1.x - P2.x;
  const double dy = P1.y - P2.y;
  const double dHypotenuse = std::sqrt(dx * dx + dy * dy);
  // A line of no length has no direction to put a bar across.
  s.bBars = bShowSigmas && dHypotenuse > 0.0;
  if (s.bBars) {
    // The gray bar spans the whole range and the sigma bar its share of it: lengths from 2 to 20
    // give a gray bar of 18, and a share of 0.5 a bar of 9.
    const double dMaxDeltaLen = dMaxSigmaLen - dMinSigmaLen;
    const double dSigmaLen = dNormSigma * dMaxDeltaLen;
    const double dXRatio = (P2.y - P1.y) / dHypotenuse;
    const double dYRatio = (P1.x - P2.x) / dHypotenuse;
    Bar(pc, dMaxDeltaLen / 2.0, dXRatio, dYRatio, s.grayBarFrom, s.grayBarTo);
    Bar(pc, dSigmaLen / 2.0, dXRatio, dYRatio, s.sigmaBarFrom, s.sigmaBarTo);
  }
  return s;
}

void ComputeNetworkGeometry(const NetworkPicture& picture, const TRect& client, NetworkGeometry& geometry) {
  geometry.bDrawn = false;
  geometry.nodes.clear();
  geometry.drawOrder.clear();
  const std::vector<int>& sizes = *picture.pLayerSizes;
  const std::vector<std::vector<double>>& outputs = *picture.pOutputs;
  const int L = static_cast<int>(sizes.size());
  long lNodes = 0;
  long lWeights = 0;
  for (int l = 0; l < L; ++l) {
    lNodes += sizes[l];
    if (l + 1 < L) lWeights += static_cast<long>(sizes[l]) * sizes[l + 1];
  }
  // Sized before the first early return, so indices below iWeights stay valid when nothing is
  // drawn. The entries may then be left from an earlier call; bDrawn tells whether they count.
  geometry.weights.resize(std::max(0, picture.iWeights));
  TRect band;
  if (!DrawingBand(client, band)) return;
  // The loops below index weights and outputs by the layer sizes alone, so counts that disagree
  // must stop here. Requiring two layers also keeps L - 1 from being a zero divisor.
  if (L < 2 || lWeights != picture.iWeights || outputs.size() != sizes.size()) return;
  for (int l = 0; l < L; ++l)
    if (static_cast<int>(outputs[l].size()) != sizes[l] || sizes[l] < 1) return;

  // 1 - Circle size: along each axis every node takes one diameter and
  // every gap two.
  const int H = band.Height();
  const int W = band.Width();
  const int M = *std::max_element(sizes.begin(), sizes.end());
  const float fCircleHeight = static_cast<float>(H / (L + 2.0 * (L - 1)));
  const float fCircleWidth = static_cast<float>(W / (M + 2.0 * (M - 1)));
  const float D = std::min(fCircleHeight, fCircleWidth);
  // A band with no room for a circle draws nothing (the lines would have
  // no length and no direction).
  if (!(D > 0.0f)) return;
  const float r = D / 2.0f;
  geometry.fNodeRadius = r;
  // Spread so that the first row's rings touch the band's top and the last row's its bottom: H
  // 210, 3 layers and D 30 give a spacing of 90 and centres at 15, 105 and 195.
  const double VSpacing = (H - D) / (L - 1);
  const double HSpacing = M == 1 ? 0.0 : (W - D) / (M - 1);
  const double XCenter = band.left + W / 2.0;
  double YCursor = band.top + r;

  // 2 - The largest step size shown is the full bar.
  double dMaxSigma = 0.0;
  for (int s = 0; s < picture.iStepSizes; ++s) dMaxSigma = std::max(dMaxSigma, std::fabs(picture.pStepSizes[s]));

  // 3 - Rows from the inputs down, each centred; a node's outgoing lines
  // come before its ring in the painting order.
  geometry.nodes.resize(lNodes);
  geometry.drawOrder.reserve(picture.iWeights);
  int B = 0;
  int c = 0;
  for (int l = 0; l < L; ++l) {
    const int n = sizes[l];
    double XCursor = XCenter - (n - 1) * HSpacing / 2.0;
    for (int i = 0; i < n; ++i) {
      NodeShape& node = geometry.nodes[c];
      node.iFirstDrawn = static_cast<int>(geometry.drawOrder.size());
      if (l + 1 < L) {
        const int next = sizes[l + 1];
        double WXCursor = XCenter - (next - 1) * HSpacing / 2.0;
        for (int m = 0; m < next; ++m) {
          // Weights are grouped by target node, with one for each source in turn. In a 2-3-1
          // network, source 1 to target 2 is weight 2 * 2 + 0 + 1 = 5, and drawOrder begins 0, 2,
          // 4, 1, 3, 5.
          const int iWeight = n * m + B + i;
          const double dDX = XCursor - WXCursor;
          const float fHypotenuse = static_cast<float>(std::sqrt(dDX * dDX + VSpacing * VSpacing));
          // Both ends move in from the centres by one radius along the line, so it runs from ring
          // to ring.
          const float fXRadius = static_cast<float>(r * (WXCursor - XCursor) / fHypotenuse);
          const float fYRadius = static_cast<float>(r * VSpacing / fHypotenuse);
          const TPoint P1(Trunc(XCursor + fXRadius), Trunc(YCursor + fYRadius));
          const TPoint P2(Trunc(WXCursor - fXRadius), Trunc(YCursor + VSpacing - fYRadius));
          const int iSigma = StepSizeOfWeight(iWeight, picture.iStepSizes);
          const double dNormSigma =
              dMaxSigma == 0.0 || iSigma < 0 ? 0.0 : std::fabs(picture.pStepSizes[iSigma]) / dMaxSigma;
          const double dNormWeight = picture.scale.Share(picture.pWeights[iWeight]);
          geometry.weights[iWeight] =
              ComputeWeightShape(P1, P2, dNormWeight, dNormSigma, 2.0, 2.0 * r, picture.bShowSigmas);
          geometry.drawOrder.push_back(iWeight);
          WXCursor += HSpacing;
        }
      }
      node.iDrawnCount = static_cast<int>(geometry.drawOrder.size()) - node.iFirstDrawn;
      node.ring = TRect(Trunc(XCursor - r), Trunc(YCursor - r), Trunc(XCursor + r), Trunc(YCursor + r));
      // The disc grows with the output: half the inner radius at 0, almost
      // all of it at 1.
      const double rd = std::max(0.0, Sigmoid(outputs[l][i] * 10.0) * (r - 2.0));
      node.disc = TRect(Trunc(XCursor - rd), Trunc(YCursor - rd), Trunc(XCursor + rd), Trunc(YCursor + rd));
      node.center = TPoint(Trunc(XCursor), Trunc(YCursor));
      ++c;
      XCursor += HSpacing;
    }
    if (l + 1 < L) B += n * sizes[l + 1];
    YCursor += VSpacing;
  }
  geometry.bDrawn = true;
}

// Reads the weight from the height alone: P1 stands for 0 and P2 for dMaxWeight. With P1.y 100,
// P2.y 200, a maximum of 4 and sign -1, y 150 gives -2. A level line leaves dWeight untouched.
bool DraggedWeight(const TDrawnWeight& ends, int y, double dMaxWeight, int iSign, double& dWeight) {
  if (ends.P2.y == ends.P1.y) return false;
  const int lo = std::min(ends.P1.y, ends.P2.y);
  const int hi = std::max(ends.P1.y, ends.P2.y);
  y = std::clamp(y, lo, hi);
  dWeight = (y - ends.P1.y) * dMaxWeight / (ends.P2.y - ends.P1.y) * iSign;
  return true;
}

bool DraggedWeight(const TDrawnWeight& ends, int y, const WeightScale& scale, int iSign, double& dWeight) {
  if (!scale.BeyondBound()) return DraggedWeight(ends, y, scale.Bound(), iSign, dWeight);
  // For the moment dWeight holds the plain share from 0 to 1; the sign waits until the scale has
  // made a magnitude of it.
  if (!DraggedWeight(ends, y, 1.0, 1, dWeight)) return false;
  dWeight = scale.MagnitudeAt(dWeight) * iSign;
  return true;
}

int FindNodeAt(const std::vector<TPoint>& centers, float fRadius, const TPoint& point) {
  const double dLimit = static_cast<double>(fRadius) * fRadius;
  for (std::size_t i = 0; i < centers.size(); ++i) {
    const double dx = point.x - centers[i].x;
    const double dy = point.y - centers[i].y;
    if (dx * dx + dy * dy < dLimit) return static_cast<int>(i);
  }
  return -1;
}

// Takes the first centre within twice the radius, not the nearest, so the order of the list
// decides where reaches overlap.
int FindWeightAt(const std::vector<TDrawnWeight>& weights, float fRadius, const TPoint& point) {
  const double dReach = 2.0 * fRadius;
  const double dLimit = dReach * dReach;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    const double dx = point.x - weights[i].PCenter.x;
    const double dy = point.y - weights[i].PCenter.y;
    if (dx * dx + dy * dy < dLimit) return static_cast<int>(i);
  }
  return -1;
}
