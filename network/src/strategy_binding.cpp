#include <algorithm>
#include <iostream>

#include "es_workspace.h"
#include "network.h"
#include "parameter.h"

namespace {

// How many weights the network and the parameter vector both hold; the
// vector carries no length of its own, so its descriptor's count bounds it.
int SharedCount(const Network& nn, const Parameter& p) {
  if (p.param == nullptr) return 0;
  int count = std::min(nn.wcount, static_cast<int>(nn.wtvec.size()));
  if (p.pinfo != nullptr) count = std::min(count, static_cast<int>(p.pinfo->nparams));
  return std::max(count, 0);
}

}  // namespace

void Network::InitNetwork(ESWorkspace& wksp) {
  rn = &wksp.rn;
  wcount = wksp.nvars;
  if (NumWeights() == wcount) {
    AllocWeights();
  } else {
    std::cerr << "Chromosome doesn't contain right number of NN weights" << std::endl;
  }
}

void Network::CopyFromParam(const Parameter& p) {
  const int count = SharedCount(*this, p);
  for (int i = 0; i < count; ++i) wtvec[i] = p.param[i];
}

void Network::CopyIntoParam(Parameter& p) const {
  const int count = SharedCount(*this, p);
  for (int i = 0; i < count; ++i) p.param[i] = wtvec[i];
}
