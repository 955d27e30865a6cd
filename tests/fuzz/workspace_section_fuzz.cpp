// The workspace section: a layout the reader accepts must let recombination
// and mutation run inside the chromosomes' genes and tmpsigma, which the
// sanitizers check by running both once on it.
#include <sstream>
#include <vector>

#include "es_workspace.h"
#include "fuzz_support.h"
#include "mutation.h"
#include "population.h"
#include "recombination.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto input = fuzz::InputStream(data, size);
  std::ostringstream diag;
  ESWorkspace wksp;
  if (!ReadWorkspaceSection(input, wksp, diag)) {
    fuzz::Require(!diag.str().empty(), "an abandoned workspace section says why");
    return 0;
  }
  fuzz::Require(wksp.child.len == wksp.clen && wksp.parent[0].len == wksp.clen &&
                    wksp.parent[1].len == wksp.clen,
                "working chromosomes hold clen genes");
  fuzz::Require(wksp.nsigma <= 0 || wksp.tmpsigma != nullptr, "tmpsigma holds nsigma entries");

  if (MutationLayoutError(wksp) == nullptr && wksp.clen <= 512) {
    std::vector<double> lb(wksp.nsigma, 0.001), ub(wksp.nsigma, 1.0);
    for (int i = 0; i < wksp.clen; ++i) wksp.child.chr[i] = 0.1;
    ESMutate(wksp, lb.data(), ub.data());
  }
  if (wksp.mu >= 2 && wksp.mu <= 16 && wksp.clen <= 512) {
    Population parents(wksp.mu, wksp.clen);
    if (CrossoverLayoutError(wksp, parents) == nullptr) {
      fuzz::Require(ESCrossover(wksp, parents), "an accepted layout recombines");
    }
  }
  return 0;
}
