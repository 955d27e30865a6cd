// Costs of the engine's innermost operations: the uniform and normal draws,
// a sorted insertion into a small parent population and a sort of an
// offspring-sized population.
#include <benchmark/benchmark.h>

#include "chromosome.h"
#include "population.h"
#include "random_number.h"

namespace {

void BM_Random(benchmark::State& state) {
  RandomNumber rn;
  rn.SeedRandom(4711);
  for (auto _ : state) benchmark::DoNotOptimize(rn.Random());
}
BENCHMARK(BM_Random);

void BM_Gauss(benchmark::State& state) {
  RandomNumber rn;
  rn.SeedRandom(4711);
  for (auto _ : state) benchmark::DoNotOptimize(rn.Gauss());
}
BENCHMARK(BM_Gauss);

// Worths are drawn uniformly, so each insertion lands at a random place and
// about half of the children are rejected, as in a plus selection.
void BM_SortedInsertion10(benchmark::State& state) {
  constexpr int kGenes = 82;
  RandomNumber rn;
  rn.SeedRandom(4711);
  Population parents(10, kGenes);
  for (int i = 0; i < parents.size; ++i) parents.pop[i]->worth = i / 10.0;
  parents.Sort();
  Chromosome child(kGenes);
  for (auto _ : state) {
    child.worth = rn.Random();
    parents.AddMember(child);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SortedInsertion10);

void BM_Sort100(benchmark::State& state) {
  constexpr int kSize = 100;
  RandomNumber rn;
  rn.SeedRandom(4711);
  Population children(kSize, 82);
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < kSize; ++i) children.pop[i]->worth = rn.Random();
    state.ResumeTiming();
    children.Sort();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Sort100);

}  // namespace
