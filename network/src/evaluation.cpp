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

// One layer of the forward pass; w points at the layer's weight block.
// Four nodes are summed side by side: each node's sum still runs over k in
// ascending order, so the results are those of one node at a time, but the
// four additions do not wait for each other.
template <double (*F)(double)>
void ForwardLayer(const double* previous, int nPrevious, double* current, int nCurrent,
                  const double* w) {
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
  double errsum = 0;
  for (int s = 0; s < nsamp; ++s) errsum += ForwardSample(pWeights, s);
  return errsum / nsamp;
}
