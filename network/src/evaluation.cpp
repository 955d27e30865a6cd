#include <algorithm>
#include <vector>

#include "network.h"

namespace {

// The table's functions are dispatched once per layer, so that the per-node
// call is inlined; results are those of the table's functions.
template <double (*F)(double)>
void ApplyToInputs(const double* x, double* a, int n) {
  for (int i = 0; i < n; ++i) a[i] = F(x[i]);
}

void ApplyToInputs(const Activation* f, const double* x, double* a, int n) {
  if (f == &gpActivations[ACTIVATION_LINEAR]) return ApplyToInputs<Linear>(x, a, n);
  if (f == &gpActivations[ACTIVATION_SIGMOID]) return ApplyToInputs<Sigmoid>(x, a, n);
  if (f == &gpActivations[ACTIVATION_TANH]) return ApplyToInputs<TanH>(x, a, n);
  for (int i = 0; i < n; ++i) a[i] = f->actfn(x[i]);
}

// The net input of one node from n previous outputs, summed from 0 in
// ascending k. With the width known at compile time the loop is written out
// by the compiler, the additions still in the same order.
template <int N>
double NetInput(const double* previous, const double* w) {
  double sum = 0;
  for (int k = 0; k < N; ++k) sum += previous[k] * w[k];
  return sum;
}

template <double (*F)(double), int N>
void ForwardLayerOfWidth(const double* previous, double* current, int nCurrent, const double* w) {
  for (int j = 0; j < nCurrent; ++j, w += N) current[j] = F(NetInput<N>(previous, w));
}

// One layer of the forward pass; w points at the layer's weight block.
// Narrow previous layers get a loop of their own width. Otherwise four nodes
// are summed side by side: each node's sum still runs over k in ascending
// order, so the results are those of one node at a time, but the four
// additions do not wait for each other.
template <double (*F)(double)>
void ForwardLayer(const double* previous, int nPrevious, double* current, int nCurrent,
                  const double* w) {
  switch (nPrevious) {
    case 1: return ForwardLayerOfWidth<F, 1>(previous, current, nCurrent, w);
    case 2: return ForwardLayerOfWidth<F, 2>(previous, current, nCurrent, w);
    case 3: return ForwardLayerOfWidth<F, 3>(previous, current, nCurrent, w);
    case 4: return ForwardLayerOfWidth<F, 4>(previous, current, nCurrent, w);
    case 5: return ForwardLayerOfWidth<F, 5>(previous, current, nCurrent, w);
    case 6: return ForwardLayerOfWidth<F, 6>(previous, current, nCurrent, w);
    case 7: return ForwardLayerOfWidth<F, 7>(previous, current, nCurrent, w);
    case 8: return ForwardLayerOfWidth<F, 8>(previous, current, nCurrent, w);
    default: break;
  }
  int j = 0;
  for (; j + 4 <= nCurrent; j += 4) {
    const double* w0 = w;
    const double* w1 = w0 + nPrevious;
    const double* w2 = w1 + nPrevious;
    const double* w3 = w2 + nPrevious;
    double sum0 = 0;
    double sum1 = 0;
    double sum2 = 0;
    double sum3 = 0;
    for (int k = 0; k < nPrevious; ++k) {
      const double x = previous[k];
      sum0 += x * w0[k];
      sum1 += x * w1[k];
      sum2 += x * w2[k];
      sum3 += x * w3[k];
    }
    w = w3 + nPrevious;
    current[j] = F(sum0);
    current[j + 1] = F(sum1);
    current[j + 2] = F(sum2);
    current[j + 3] = F(sum3);
  }
  for (; j < nCurrent; ++j) {
    double sum = 0;
    for (int k = 0; k < nPrevious; ++k) sum += previous[k] * w[k];
    w += nPrevious;
    current[j] = F(sum);
  }
}

void ForwardLayer(const Activation* f, const double* previous, int nPrevious, double* current,
                  int nCurrent, const double* w) {
  if (f == &gpActivations[ACTIVATION_LINEAR]) {
    return ForwardLayer<Linear>(previous, nPrevious, current, nCurrent, w);
  }
  if (f == &gpActivations[ACTIVATION_SIGMOID]) {
    return ForwardLayer<Sigmoid>(previous, nPrevious, current, nCurrent, w);
  }
  if (f == &gpActivations[ACTIVATION_TANH]) {
    return ForwardLayer<TanH>(previous, nPrevious, current, nCurrent, w);
  }
  for (int j = 0; j < nCurrent; ++j) {
    double sum = 0;
    for (int k = 0; k < nPrevious; ++k) sum += previous[k] * w[k];
    w += nPrevious;
    current[j] = f->actfn(sum);
  }
}

// The input layer's outputs of nRows samples, one row after the other.
template <double (*F)(double)>
void ApplyToInputRows(const std::vector<double>* pInputs, double* rows, int n, int nRows) {
  for (int b = 0; b < nRows; ++b, rows += n) ApplyToInputs<F>(pInputs[b].data(), rows, n);
}

void ApplyToInputRows(const Activation* f, const std::vector<double>* pInputs, double* rows, int n, int nRows) {
  if (f == &gpActivations[ACTIVATION_LINEAR]) return ApplyToInputRows<Linear>(pInputs, rows, n, nRows);
  if (f == &gpActivations[ACTIVATION_SIGMOID]) return ApplyToInputRows<Sigmoid>(pInputs, rows, n, nRows);
  if (f == &gpActivations[ACTIVATION_TANH]) return ApplyToInputRows<TanH>(pInputs, rows, n, nRows);
  for (int b = 0; b < nRows; ++b, rows += n) ApplyToInputs(f, pInputs[b].data(), rows, n);
}

// NetEval runs the samples in blocks, layer by layer: each layer's kernel
// takes the whole block, so that dispatch happens once per layer and block
// and the nodes of different samples do not wait for each other. Every
// node's sum is still formed as ForwardLayer forms it, so each sample's
// outputs are exactly those of a run of that sample alone.
constexpr int kBlockSamples = 16;

template <double (*F)(double), int N>
[[gnu::flatten]] void BlockOfWidth(const double* previous, int, double* current, int nCurrent, const double* w, int nRows) {
  for (int b = 0; b < nRows; ++b, previous += N, current += nCurrent) {
    ForwardLayerOfWidth<F, N>(previous, current, nCurrent, w);
  }
}

template <double (*F)(double)>
[[gnu::flatten]] void BlockOfAnyWidth(const double* previous, int nPrevious, double* current, int nCurrent, const double* w,
                     int nRows) {
  for (int b = 0; b < nRows; ++b, previous += nPrevious, current += nCurrent) {
    ForwardLayer<F>(previous, nPrevious, current, nCurrent, w);
  }
}

using BlockKernel = void (*)(const double* previous, int nPrevious, double* current, int nCurrent,
                             const double* w, int nRows);

template <double (*F)(double)>
BlockKernel BlockKernelOf(int nPrevious) {
  switch (nPrevious) {
    case 1: return BlockOfWidth<F, 1>;
    case 2: return BlockOfWidth<F, 2>;
    case 3: return BlockOfWidth<F, 3>;
    case 4: return BlockOfWidth<F, 4>;
    case 5: return BlockOfWidth<F, 5>;
    case 6: return BlockOfWidth<F, 6>;
    case 7: return BlockOfWidth<F, 7>;
    case 8: return BlockOfWidth<F, 8>;
    default: return BlockOfAnyWidth<F>;
  }
}

// Null for a function outside the table.
BlockKernel BlockKernelOf(const Activation* f, int nPrevious) {
  if (f == &gpActivations[ACTIVATION_LINEAR]) return BlockKernelOf<Linear>(nPrevious);
  if (f == &gpActivations[ACTIVATION_SIGMOID]) return BlockKernelOf<Sigmoid>(nPrevious);
  if (f == &gpActivations[ACTIVATION_TANH]) return BlockKernelOf<TanH>(nPrevious);
  return nullptr;
}

}  // namespace

bool Network::LayersReady() const {
  if (nlayers < 2) return false;
  const auto layers = static_cast<std::size_t>(nlayers);
  if (lsize.size() != layers || activ.size() != layers || errvals.size() != layers ||
      mppActivations.size() != layers) {
    return false;
  }
  for (int l = 0; l < nlayers; ++l) {
    const auto size = static_cast<std::size_t>(lsize[l]);
    if (lsize[l] < 0 || mppActivations[l] == nullptr || activ[l].size() != size ||
        errvals[l].size() != size) {
      return false;
    }
  }
  return lsize[nlayers - 1] > 0;
}

bool Network::SamplesReady() const {
  const auto samples = static_cast<std::size_t>(nsamp);
  if (nsamp < 0 || in.size() != samples || out.size() != samples) return false;
  const auto inputs = static_cast<std::size_t>(lsize[0]);
  const auto outputs = static_cast<std::size_t>(lsize[nlayers - 1]);
  for (std::size_t s = 0; s < samples; ++s) {
    if (in[s].size() != inputs || out[s].size() != outputs) return false;
  }
  return true;
}

void Network::ForwardLayers(const double* pWeights) {
  for (int l = 1; l < nlayers; ++l) {
    ForwardLayer(mppActivations[l], activ[l - 1].data(), lsize[l - 1], activ[l].data(), lsize[l],
                 pWeights);
    pWeights += static_cast<std::ptrdiff_t>(lsize[l - 1]) * lsize[l];
  }
}

double Network::ForwardSample(const double* pWeights, int iSample) {
  ApplyToInputs(mppActivations[0], in[iSample].data(), activ[0].data(), lsize[0]);
  ForwardLayers(pWeights);
  const int last = nlayers - 1;
  const double* y = activ[last].data();
  const double* t = out[iSample].data();
  double* e = errvals[last].data();
  double errsum = 0;
  for (int k = 0; k < lsize[last]; ++k) {
    const double d = t[k] - y[k];
    e[k] = d;
    errsum += d * d;
  }
  return errsum / lsize[last];
}

double Network::RunSample(const double* pWeights, int iWeights, int iSample) {
  if (iWeights != NumWeights() || !LayersReady() || iSample < 0 || iSample >= nsamp) return 1.0;
  if (static_cast<int>(in.size()) <= iSample || static_cast<int>(out.size()) <= iSample ||
      static_cast<int>(in[iSample].size()) != lsize[0] ||
      static_cast<int>(out[iSample].size()) != lsize[nlayers - 1]) {
    return 1.0;
  }
  return ForwardSample(pWeights, iSample);
}

double Network::NetEval(const double* pWeights, int iWeights) {
  if (iWeights != NumWeights() || !LayersReady() || nsamp < 1 || !SamplesReady()) return 1.0;
  // Offsets of each layer's rows within a block of the scratch array.
  std::size_t lRows = 0;
  for (int l = 0; l < nlayers; ++l) lRows += static_cast<std::size_t>(lsize[l]);
  if (evalscratch.size() < lRows * kBlockSamples) evalscratch.resize(lRows * kBlockSamples);
  const int last = nlayers - 1;
  const int nOutputs = lsize[last];
  double errsum = 0;
  for (int s0 = 0; s0 < nsamp; s0 += kBlockSamples) {
    const int nRows = std::min(kBlockSamples, nsamp - s0);
    double* rows = evalscratch.data();
    ApplyToInputRows(mppActivations[0], &in[s0], rows, lsize[0], nRows);
    const double* w = pWeights;
    for (int l = 1; l < nlayers; ++l) {
      const int nPrevious = lsize[l - 1];
      const int nCurrent = lsize[l];
      double* next = rows + static_cast<std::ptrdiff_t>(nRows) * nPrevious;
      const BlockKernel kernel = BlockKernelOf(mppActivations[l], nPrevious);
      if (kernel != nullptr) {
        kernel(rows, nPrevious, next, nCurrent, w, nRows);
      } else {
        for (int b = 0; b < nRows; ++b) {
          ForwardLayer(mppActivations[l], rows + b * nPrevious, nPrevious, next + b * nCurrent, nCurrent, w);
        }
      }
      w += static_cast<std::ptrdiff_t>(nPrevious) * nCurrent;
      rows = next;
    }
    for (int b = 0; b < nRows; ++b) {
      const double* y = rows + b * nOutputs;
      const double* t = out[s0 + b].data();
      double sampleErr = 0;
      for (int k = 0; k < nOutputs; ++k) {
        const double d = t[k] - y[k];
        sampleErr += d * d;
      }
      errsum += sampleErr / nOutputs;
    }
  }
  // activ and errvals describe the last sample, as after RunSample.
  const int iLastRow = (nsamp - 1) % kBlockSamples;
  const double* rows = evalscratch.data();
  const int nLastBlock = (nsamp - 1) - (nsamp - 1) % kBlockSamples;
  const int nRows = std::min(kBlockSamples, nsamp - nLastBlock);
  for (int l = 0; l < nlayers; ++l) {
    const double* row = rows + static_cast<std::ptrdiff_t>(iLastRow) * lsize[l];
    double* a = activ[l].data();
    for (int j = 0; j < lsize[l]; ++j) a[j] = row[j];
    rows += static_cast<std::ptrdiff_t>(nRows) * lsize[l];
  }
  const double* t = out[nsamp - 1].data();
  for (int k = 0; k < nOutputs; ++k) errvals[last][k] = t[k] - activ[last][k];
  return errsum / nsamp;
}
