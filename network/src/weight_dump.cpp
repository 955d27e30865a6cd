/*
 * Prints the network's weights by layer, each with its node and the node in the layer before.
 */
#include <ostream>

#include "network.h"
#include "stream_format.h"

void Network::WriteNetwork(std::ostream& out) const {
  if (static_cast<int>(wtvec.size()) != NumWeights()) return;
  const DefaultStreamFormat format(out);
  // Runs on across layers, matching wtvec's order.
  std::size_t w = 0;
  for (int l = 1; l < nlayers; ++l) {
    out << "\nLayer " << l << ": ";
    for (int j = 0; j < lsize[l]; ++j) {
      for (int k = 0; k < lsize[l - 1]; ++k, ++w) {
        out << "\n\t( " << j << " -> " << k << ") " << wtvec[w] << ' ';
      }
    }
    out << '\n';
  }
}
