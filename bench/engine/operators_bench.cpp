// Cost of one child: recombination plus self-adaptive mutation, as the
// generation cycle runs them once per idle call.
#include <benchmark/benchmark.h>

#include <vector>

#include "mutation.h"
#include "recombination.h"

namespace {

// Ten parents with random genes and step sizes, recombined discretely in the
// variables and by whole-population averaging in the step sizes.
struct Strategy {
  ESWorkspace ws;
  Population parents;
  std::vector<double> lb, ub;

  Strategy(int nvars, int nsigma) {
    ws.mu = 10;
    ws.nvars = static_cast<int16_t>(nvars);
    ws.nsigma = static_cast<int16_t>(nsigma);
    ws.nalpha = 0;
    ws.rcxtype = 0;
    ws.rcstype = 3;
    ws.rcatype = 0;
    ws.tau = 0.3;
    ws.taup = 0.1;
    ws.InitWorkspace(4711, nvars + nsigma);
    lb.assign(nsigma, 0.001);
    ub.assign(nsigma, 2.5);
    parents.InitPopulation(ws.mu, ws.clen);
    for (int i = 0; i < ws.mu; ++i) {
      parents.pop[i]->miIndex = static_cast<int16_t>(i);
      parents.pop[i]->Randomize(ws.rn, 0, nvars, -1.0, 1.0);
      parents.pop[i]->Randomize(ws.rn, nvars, ws.clen, 0.001, 2.5);
    }
  }

  bool Valid() const {
    return CrossoverLayoutError(ws, parents) == nullptr && MutationLayoutError(ws) == nullptr;
  }
};

void RunChildren(benchmark::State& state, int nvars, int nsigma) {
  Strategy s(nvars, nsigma);
  if (!s.Valid()) {
    state.SkipWithError("invalid layout");
    return;
  }
  for (auto _ : state) {
    ESCrossover(s.ws, s.parents);
    ESMutate(s.ws, s.lb.data(), s.ub.data());
    benchmark::DoNotOptimize(s.ws.child.chr[0]);
  }
  state.SetItemsProcessed(state.iterations());
}

// 41 weights sharing one step size: 42 genes.
void BM_ChildOneSigma(benchmark::State& state) { RunChildren(state, 41, 1); }
// 41 weights with a step size each: 82 genes.
void BM_ChildSigmaPerVariable(benchmark::State& state) { RunChildren(state, 41, 41); }

BENCHMARK(BM_ChildOneSigma);
BENCHMARK(BM_ChildSigmaPerVariable);

}  // namespace
