/*
 * Keeps the shape of a layered network and the buffers that depend on it, and reads nodes, samples
 * and weighted sums back out. The layer count has to be set first, then the layer sizes, then the
 * weights are allocated, because each step sizes its storage from the one before. Most setters
 * refuse a bad value by leaving the network as it was, so a caller finds out by reading the value
 * back. Weights lie in one flat array, layer after layer, and both the weight count and the lookup
 * of a node's input rely on that layout.
 */
#include "network.h"

#include <algorithm>
#include <climits>

#include "network_limits.h"

using network_limits::kMaxCount;

namespace {

long long SumOfSizes(const std::vector<int>& sizes) {
  long long total = 0;
  for (int s : sizes) total += s;
  return total;
}

// Only the upper end needs a limit, since layer sizes and their products are not negative.
int ClampToInt(long long value) { return static_cast<int>(std::min<long long>(value, INT_MAX)); }

}  // namespace

Network::Network() = default;

std::unique_ptr<Network> Network::Copy() const { return std::make_unique<Network>(*this); }

// The input and output layers keep their sizes and activations, and every layer between copies
// layer 1: sizes 3, 5, 2 set to five layers become 3, 5, 5, 5, 2. With only two old layers, layer
// 1 is the output layer, so new hidden layers copy that. Weights are not resized here.
void Network::SetNumLayers(int iLayers) {
  if (iLayers < 2 || iLayers > kMaxCount) return;
  std::vector<int> sizes(iLayers, 0);
  std::vector<const Activation*> activations(iLayers, nullptr);
  if (nlayers >= 2) {
    const int last = iLayers - 1;
    sizes[0] = lsize[0];
    activations[0] = mppActivations[0];
    for (int i = 1; i < last; ++i) {
      sizes[i] = lsize[1];
      activations[i] = mppActivations[1];
    }
    sizes[last] = lsize[nlayers - 1];
    activations[last] = mppActivations[nlayers - 1];
  }
  const long long total = SumOfSizes(sizes);
  // Nothing has been changed up to this point, so a refusal leaves the old network whole.
  if (total > kMaxCount) return;
  lsize = std::move(sizes);
  mppActivations = std::move(activations);
  nlayers = iLayers;
  nnodes = static_cast<int>(total);
  activ.assign(iLayers, {});
  errvals.assign(iLayers, {});
  // The sizes are already in place and the node total stays the same; the call is made to fill the
  // activation and error buffers.
  for (int i = 0; i < nlayers; ++i) SetLayerSize(i, lsize[i]);
}

void Network::SetLayerSize(int iLayer, int iSize) {
  if (iLayer < 0 || iLayer >= nlayers || iSize < 0) return;
  // The old size is taken out before the new one is added, in 64 bits so that a large iSize cannot
  // overflow: with 20 nodes, growing a layer from 5 to 8 gives 23.
  if (static_cast<long long>(nnodes) - lsize[iLayer] + iSize > kMaxCount) return;
  nnodes += iSize - lsize[iLayer];
  lsize[iLayer] = iSize;
  activ[iLayer].assign(iSize, 0.0);
  errvals[iLayer].assign(iSize, 0.0);
}

void Network::SetNumInputs(int iInputs) {
  SetLayerSize(0, iInputs);
  AllocWeights();
}

void Network::SetNumOutputs(int iOutputs) {
  SetLayerSize(nlayers - 1, iOutputs);
  AllocWeights();
}

void Network::SetArchitecture(int iHiddenLayers, int iNodesPerHiddenLayer) {
  if (iHiddenLayers < 0 || iHiddenLayers > kMaxCount - 2) return;
  SetNumLayers(iHiddenLayers + 2);
  // SetNumLayers reports nothing, so an unchanged layer count is how a refusal shows.
  if (nlayers != iHiddenLayers + 2) return;
  for (int i = 1; i < nlayers - 1; ++i) SetLayerSize(i, iNodesPerHiddenLayer);
  AllocWeights();
}

int Network::SetActivation(int iLayer, ActivationType A) {
  const int type = static_cast<int>(A);
  if (iLayer < 0 || iLayer >= nlayers || type < 0 || type > 2) return -1;
  mppActivations[iLayer] = &gpActivations[type];
  return 0;
}

// Existing weights are not carried over: both arrays restart at zero, or stay untouched when the
// count is over the limit.
bool Network::AllocWeights() {
  const int count = NumWeights();
  if (count > kMaxCount) return false;
  delta.assign(count, 0.0);
  wtvec.assign(count, 0.0);
  return true;
}

int Network::GetNumInputs() const { return nlayers > 0 ? lsize[0] : 0; }

int Network::GetNumOutputs() const { return nlayers > 0 ? lsize[nlayers - 1] : 0; }

int Network::GetHiddenLayers() const { return std::max(nlayers - 2, 0); }

int Network::GetLayerSize(int iLayer) const {
  if (iLayer < 0 || iLayer >= nlayers) return -1;
  return lsize[iLayer];
}

int Network::GetTotalHiddenNodes() const {
  long long total = 0;
  for (int l = 1; l < nlayers - 1; ++l) total += lsize[l];
  return ClampToInt(total);
}

int Network::GetNumNodes() const { return ClampToInt(SumOfSizes(lsize)); }

// Each node has one weight per node of the layer before: sizes 3, 5, 2 give 3 * 5 + 5 * 2 = 25.
int Network::NumWeights() const {
  long long total = 0;
  for (int l = 1; l < nlayers; ++l) total += static_cast<long long>(lsize[l - 1]) * lsize[l];
  return ClampToInt(total);
}

const char* Network::GetActivationName(int iLayer) const {
  if (iLayer < 0 || iLayer >= nlayers || mppActivations[iLayer] == nullptr) return nullptr;
  return mppActivations[iLayer]->pName;
}

double Network::GetActivation(int iLayer, int iNode) const {
  if (iLayer < 0 || iLayer >= nlayers) return -1.0;
  if (iNode < 0 || iNode >= lsize[iLayer] || iNode >= static_cast<int>(activ[iLayer].size())) {
    return -1.0;
  }
  return activ[iLayer][iNode];
}

double Network::GetActivation(int iNode) const {
  if (iNode < 0 || iNode >= GetNumNodes()) return -1.0;
  // Turns an index over all nodes into layer and node. With sizes 3, 5, 2, node 9 becomes 6, then
  // 1, in layer 2. The range check above keeps the loop inside lsize.
  int layer = 0;
  while (iNode >= lsize[layer]) iNode -= lsize[layer++];
  return GetActivation(layer, iNode);
}

double Network::GetInput(int iLayer, int iNode, int iSample, const double* pWeights) const {
  if (iSample < 0 || iSample >= nsamp || iSample >= static_cast<int>(in.size())) return -1.0;
  if (iLayer < 0 || iLayer >= nlayers || iNode < 0 || iNode >= lsize[iLayer]) return -1.0;
  if (iLayer == 0) {
    if (iNode >= static_cast<int>(in[iSample].size())) return -1.0;
    return in[iSample][iNode];
  }
  // Beyond the input layer the sum uses the activations the previous layer holds now, so that
  // layer must already have been run for iSample; nothing is computed for it here.
  const int previous = lsize[iLayer - 1];
  if (static_cast<int>(activ[iLayer - 1].size()) != previous) return -1.0;
  long long offset = 0;
  for (int l = 1; l < iLayer; ++l) offset += static_cast<long long>(lsize[l - 1]) * lsize[l];
  // Skips the weights of earlier layers, then those of earlier nodes in this layer. With sizes 3,
  // 5, 2, node 1 of layer 2 starts at 15 + 1 * 5 = 20.
  const double* weights = pWeights + offset + static_cast<long long>(iNode) * previous;
  double sum = 0;
  for (int k = 0; k < previous; ++k) sum += activ[iLayer - 1][k] * weights[k];
  return sum;
}

double Network::GetInput(int iNode, int iSample, const double* pWeights) const {
  if (iNode < 0 || iNode >= GetNumNodes()) return -1.0;
  int layer = 0;
  while (iNode >= lsize[layer]) iNode -= lsize[layer++];
  return GetInput(layer, iNode, iSample, pWeights);
}

const double* Network::GetSampleInputs(int iSample) const {
  if (iSample < 0 || iSample >= nsamp || iSample >= static_cast<int>(in.size())) return nullptr;
  return in[iSample].data();
}

const double* Network::GetSampleOutputs(int iSample) const {
  if (iSample < 0 || iSample >= nsamp || iSample >= static_cast<int>(out.size())) return nullptr;
  return out[iSample].data();
}
