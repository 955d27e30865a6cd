// ValidationSet: held-out samples on which a run measures how well its best
// network does on data it was not trained on.
//
// The run never scores a chromosome on them for its fitness and never draws
// from its generator for them. After every completed generation it takes
// the best parent's validation error into the generation's record
// (GenerationScore::dValidation):
//
//   validation = sqrt( (1 / S) * sum over samples s of (1 / O) * sum over outputs o of (t_so - y_so)^2 )
//
// with S held-out samples, O outputs, targets t and network outputs y: the
// square root of the fitness formula on the held-out samples, so that it
// reads on the same scale as the min column (the best parent's training
// error).
//
// The set keeps a network of its own with the run network's layers and
// activations and its own samples; Bind() takes the layers again after the
// architecture changed.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "network.h"
#include "training_set.h"

class ValidationSet {
 public:
  // name: what messages call the set (its file, or the split it came from).
  ValidationSet(std::string name, TrainingSet samples);

  // Why the samples cannot validate a network with the inputs and outputs of
  // rNetwork, naming the set; empty when they can.
  std::string FitError(const Network& rNetwork) const;
  // Takes the layers and activations of rNetwork (which FitError accepts).
  void Bind(const Network& rNetwork);
  // The root-mean-square error of the bound network with these weights on
  // the held-out samples (see above); pWeights holds iWeights values.
  double Error(const double* pWeights, int iWeights);

  const std::string& Name() const { return mName; }
  int Samples() const { return static_cast<int>(mSamples.in.size()); }

 private:
  std::string mName;
  TrainingSet mSamples;
  Network mNetwork;
};

// Reads the file of a validation set: a training-set file (*.ts) or a CSV
// file. A CSV file is imported as the problem's own was, with rProblem's
// scaling, so that its samples mean what the training samples mean; for a
// problem without one (a *.ts set) it is imported as LoadProblem would
// import it for rProblem's output layer. False, with the reason naming the
// file, when it does not load; sample lines that held too few or too many
// values get a warning line each on warnings. Every validation set the
// panel and korvan-run load comes through here.
bool ReadValidationFile(const std::string& file, const Network& rProblem, TrainingSet& rSet, std::string& rError,
                        std::ostream& warnings);

// The samples a held-out split of iSamples samples takes, in ascending
// order. The split holds out h = floor(dFraction * iSamples + 0.5) samples,
// drawn with a generator of its own, RandomNumber(iSeed): for k = 0 ... h-1,
// j = k + floor(Random() * (iSamples - k)) and places k and j of the list
// 0 ... iSamples-1 swap; the first h places are held out. So the same seed
// and fraction always hold out the same samples.
std::vector<int> HeldOutSamples(int iSamples, double dFraction, int32_t iSeed);
