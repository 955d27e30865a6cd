// Network::RunNetwork: runs the network over the records of "test.in" and
// writes each record's inputs and outputs to a report file.
#include <fstream>

#include "network.h"

double Network::RunNetwork(const char* fname) {
  if (fname == nullptr || !LayersReady() || static_cast<int>(wtvec.size()) != NumWeights()) {
    return -1.0;
  }
  std::ofstream report(fname);
  std::ifstream test("test.in");
  report << "\n###Test Network###\n";
  const int last = nlayers - 1;
  const Activation* input = mppActivations[0];
  double errsum = 0;
  double value = 0;
  test >> value;
  // Records follow each other without separator: after the last target the
  // value read ahead is the next record's first input.
  while (test) {
    for (int i = 0; i < lsize[0]; ++i) {
      report << value << ' ';
      activ[0][i] = input->actfn(value);
      test >> value;
    }
    ForwardLayers(wtvec.data());
    for (int j = 0; j < lsize[last]; ++j) {
      report << activ[last][j];
      const double d = value - activ[last][j];
      errsum += d * d;
      test >> value;
    }
    report << '\n';
  }
  report << "###End Test###\n";
  return errsum;
}
