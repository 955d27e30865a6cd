// The whole configuration, four sections from one file as start-up reads
// them: a configuration that is accepted leaves the strategy bound to the
// network (one parameter and one object variable per weight) in a layout the
// operators accept, and one that is refused says why.
#include "evolution_run.h"
#include "fuzz_support.h"
#include "mutation.h"
#include "recombination.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool bReady = [] {
    fuzz::WriteXorSet();
    return true;
  }();
  (void)bReady;
  auto path = fuzz::WriteFile("default.cfg", data, size);

  EvolutionRun run;
  if (run.LoadConfigFile(path.c_str()) != 0 || run.BindStrategy() != 0) {
    fuzz::Require(!run.ConfigDiagnostics().empty(), "a refused configuration says why");
    return 0;
  }
  fuzz::Require(run.mES.nvars == TestNet.NumWeights(), "one object variable per weight");
  fuzz::Require(run.mPInfo.GetNParams() == TestNet.NumWeights(), "one parameter per weight");
  fuzz::Require(run.mES.child.len == run.mES.clen, "the child holds clen genes");
  fuzz::Require(MutationLayoutError(run.mES) == nullptr, "the mutation accepts the layout");
  if (static_cast<long>(run.mES.mu + run.mES.lambda) * run.mES.clen <= 20000) {
    run.Reset();
    fuzz::Require(run.mpGenerationList != nullptr && run.mpScoreList == nullptr,
                  "a reset saves generation 0 and empties the statistics");
    fuzz::Require(run.mES.mu < 2 || CrossoverLayoutError(run.mES, run.mParent) == nullptr,
                  "the recombination accepts the layout and the parents");
  }
  return 0;
}
