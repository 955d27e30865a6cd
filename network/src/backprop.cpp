#include <new>

#include "network.h"

double Network::BackProp(double* pWeights, int iWeights) {
  // 1 - Check, and clear the epoch's accumulator of weight changes.
  if (iWeights != NumWeights() || static_cast<int>(delta.size()) != iWeights || !LayersReady() ||
      nsamp < 1 || !SamplesReady()) {
    return -1.0;
  }
  std::vector<double> accumulator;
  try {
    accumulator.assign(iWeights, 0.0);
  } catch (const std::bad_alloc&) {
    return -1.0;
  }
  const int last = nlayers - 1;
  const std::ptrdiff_t lastBlock = static_cast<std::ptrdiff_t>(lsize[last - 1]) * lsize[last];
  double epochError = 0;

  // 2 - Each sample in turn.
  for (int s = 0; s < nsamp; ++s) {
    // 2.1 - Forward pass; leaves target - output in the output errvals.
    const double e = ForwardSample(pWeights, s);
    epochError += e * e;

    // 2.2 - Output deltas.
    const Activation* f = mppActivations[last];
    for (int i = 0; i < lsize[last]; ++i) {
      errvals[last][i] = f->dactfn(activ[last][i]) * errvals[last][i];
    }

    // 2.3 - Deltas of the lower layers, from the top down and from the last
    // node down; block holds the weights from layer l into layer l + 1.
    std::ptrdiff_t blockStart = iWeights - lastBlock;
    for (int l = last - 1; l >= 0; --l) {
      const int n = lsize[l];
      const int nAbove = lsize[l + 1];
      const double* block = pWeights + blockStart;
      const double* above = errvals[l + 1].data();
      const Activation* g = mppActivations[l];
      for (int j = n - 1; j >= 0; --j) {
        double sum = 0;
        for (int k = nAbove - 1; k >= 0; --k) {
          sum = above[k] * block[static_cast<std::ptrdiff_t>(k) * n + j] + sum;
        }
        errvals[l][j] = g->dactfn(activ[l][j]) * sum;
      }
      if (l > 0) blockStart -= static_cast<std::ptrdiff_t>(lsize[l - 1]) * n;
    }

    // 2.4 - Weight changes in weight-layout order; delta carries momentum
    // from sample to sample.
    std::ptrdiff_t w = 0;
    for (int l = 1; l <= last; ++l) {
      for (int j = 0; j < lsize[l]; ++j) {
        const double scaled = errvals[l][j] * learnrate;
        for (int k = 0; k < lsize[l - 1]; ++k, ++w) {
          delta[w] = scaled * activ[l - 1][k] + delta[w] * momentum;
          accumulator[w] += delta[w];
        }
      }
    }
  }

  // 3 - Apply the mean change of the epoch.
  for (int w = 0; w < iWeights; ++w) pWeights[w] += accumulator[w] / nsamp;
  return epochError;
}
