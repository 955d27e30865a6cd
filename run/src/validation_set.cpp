// The validation set of a run: reading it, the held-out split, and the
// error the run records after every generation.
#include "validation_set.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <utility>

#include "copying_stream.h"
#include "csv_problem.h"
#include "evolution_run.h"
#include "random_number.h"

namespace {

std::string Counted(int iCount, const char* pOne) {
  return std::to_string(iCount) + " " + pOne + (iCount == 1 ? "" : "s");
}

std::string Shape(int iInputs, int iOutputs) {
  return Counted(iInputs, "input") + " and " + Counted(iOutputs, "output");
}

}  // namespace

ValidationSet::ValidationSet(std::string name, TrainingSet samples)
    : mName(std::move(name)), mSamples(std::move(samples)) {}

// Returns an empty string when the set fits. Emptiness is tested before the shape, so a set
// without samples gets its own message whatever its inputs and outputs say.
std::string ValidationSet::FitError(const Network& rNetwork) const {
  const std::string set = "Validation set " + mName + ": ";
  if (mSamples.in.empty()) return set + "it holds no samples";
  if (mSamples.inputs == rNetwork.GetNumInputs() && mSamples.outputs == rNetwork.GetNumOutputs()) return "";
  return set + "its samples have " + Shape(mSamples.inputs, mSamples.outputs) + ", but the problem's have " +
         Shape(rNetwork.GetNumInputs(), rNetwork.GetNumOutputs());
}

// Works on a copy of the network with the validation samples put in place of the training samples,
// so measuring does not disturb the run's network. The copy does not follow later changes to that
// network; RebindValidationSet makes a fresh one.
void ValidationSet::Bind(const Network& rNetwork) {
  mNetwork = rNetwork;
  mNetwork.in = mSamples.in;
  mNetwork.out = mSamples.out;
  mNetwork.nsamp = Samples();
}

// Needs an earlier Bind, which supplies the samples NetEval runs over.
double ValidationSet::Error(const double* pWeights, int iWeights) {
  return std::sqrt(mNetwork.NetEval(pWeights, iWeights));
}

bool ReadValidationFile(const std::string& file, const Network& rProblem, TrainingSet& rSet, std::string& rError,
                        std::ostream& warnings) {
  const std::string set = "Validation set " + file + ": ";
  if (IsCsvFile(file)) {
    CsvProblem imported;
    std::string reason;
    bool bRead = false;
    // A problem that carries a scaling passes it on to the file, so that validation errors are on
    // the same scale as training errors; otherwise the file is read with the problem's import
    // options.
    if (!rProblem.scaling.Empty()) {
      bRead = ReadCsvProblemFileWith(file, rProblem.scaling, imported, reason);
    } else {
      bRead = ReadCsvProblemFile(file, rProblem.ImportOptionsForOutput({}), imported, reason);
    }
    if (!bRead) {
      rError = set + reason;
      return false;
    }
    rSet = std::move(imported.set);
    return true;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    rError = set + "the file cannot be opened";
    return false;
  }
  std::string reason;
  if (!ReadTrainingSet(in, rSet, reason)) {
    rError = set + reason;
    return false;
  }
  // Warnings are passed on but do not refuse the set.
  for (const std::string& warning : TrainingSetWarnings(rSet)) warnings << set << warning << '\n';
  return true;
}

// Picks the held-out places by a partial shuffle: the first iHeld places are drawn one by one, the
// rest is cut off. The result depends on the arguments alone, so the same seed gives the same
// split again.
std::vector<int> HeldOutSamples(int iSamples, double dFraction, int32_t iSeed) {
  // Rounds halves up: a fraction of 0.25 of 10 samples gives floor(2.5 + 0.5) = 3. The result is
  // limited to 0 to iSamples while still a double, before the cast to int.
  const double dHeld = std::floor(dFraction * iSamples + 0.5);
  const int iHeld = dHeld < 0.0 ? 0 : dHeld > iSamples ? iSamples : static_cast<int>(dHeld);
  std::vector<int> places(static_cast<std::size_t>(iSamples));
  for (int i = 0; i < iSamples; i++) places[static_cast<std::size_t>(i)] = i;
  RandomNumber split(iSeed);
  for (int k = 0; k < iHeld; k++) {
    // Draws from the places not yet settled: with 10 samples, k = 2 and a draw of 0.5, j is 2 +
    // floor(0.5 * 8) = 6. Places before k are not touched again, so no sample is picked twice.
    const int j = k + static_cast<int>(std::floor(split.Random() * (iSamples - k)));
    std::swap(places[static_cast<std::size_t>(k)], places[static_cast<std::size_t>(j)]);
  }
  places.resize(static_cast<std::size_t>(iHeld));
  // HoldOutTrainingSamples walks this list with a single cursor and relies on ascending order.
  std::sort(places.begin(), places.end());
  return places;
}

// Returns 0, or -1 with the reason in the diagnostics and, if asked for, in pReason. A failure
// leaves an earlier validation set in place and does not reset the run.
int EvolutionRun::LoadValidationSet(const char* pFile, std::string* pReason) {
  std::string messages;
  CopyingStream diag(std::cerr, messages);
  auto fail = [&](const std::string& reason) {
    diag << reason << std::endl;
    if (pReason != nullptr) *pReason = reason;
    return -1;
  };
  TrainingSet samples;
  std::string error;
  if (!ReadValidationFile(pFile, TestNet, samples, error, diag)) return fail(error);
  error = SetValidationSet(ValidationSet(pFile, std::move(samples)));
  if (!error.empty()) return fail(error);
  Reset();
  return 0;
}

std::string EvolutionRun::SetValidationSet(ValidationSet set) {
  std::string error = set.FitError(TestNet);
  if (!error.empty()) return error;
  mValidation.emplace(std::move(set));
  mValidation->Bind(TestNet);
  return "";
}

std::string EvolutionRun::HoldOutTrainingSamples(double dFraction, int32_t iSeed) {
  const int iSamples = TestNet.GetNumSamples();
  const std::vector<int> held = HeldOutSamples(iSamples, dFraction, iSeed);
  const int iHeld = static_cast<int>(held.size());
  // Refused before any sample is moved, so the training set is still whole when the reason is
  // returned.
  if (iHeld == 0 || iHeld == iSamples) {
    return "the held-out share of the " + Counted(iSamples, "training sample") + " would be " +
           (iHeld == 0 ? "none of them" : "all of them");
  }
  TrainingSet heldOut;
  heldOut.problemName = TestNet.mpProblemName;
  heldOut.inputs = TestNet.GetNumInputs();
  heldOut.outputs = TestNet.GetNumOutputs();
  std::vector<std::vector<double>> trainIn;
  std::vector<std::vector<double>> trainOut;
  std::size_t next = 0;
  for (int s = 0; s < iSamples; s++) {
    // With 1 and 3 held out of 5, the cursor matches at s = 1 and again at s = 3, leaving 0, 2 and
    // 4 for training in their old order.
    const bool bHeld = next < held.size() && held[next] == s;
    auto& rIn = bHeld ? heldOut.in : trainIn;
    auto& rOut = bHeld ? heldOut.out : trainOut;
    // The rows are moved out, so TestNet holds emptied ones until the new lists replace them after
    // the loop.
    rIn.push_back(std::move(TestNet.in[static_cast<std::size_t>(s)]));
    rOut.push_back(std::move(TestNet.out[static_cast<std::size_t>(s)]));
    if (bHeld) next++;
  }
  TestNet.in = std::move(trainIn);
  TestNet.out = std::move(trainOut);
  TestNet.nsamp = iSamples - iHeld;
  const std::string name = "of " + Counted(iHeld, "sample") + " held out of " + TestNet.mpTrainingFile;
  mValidation.emplace(name, std::move(heldOut));
  mValidation->Bind(TestNet);
  return "";
}

double EvolutionRun::ValidationError(const Chromosome& rChromosome) {
  const int iParams = mPInfo.GetNParams();
  // NaN stands for "no validation error"; HoldsValidation looks for it when deciding on the CSV
  // column. A chromosome shorter than the parameter count gets it too, since evaluating it would
  // read past its genes.
  if (!mValidation || iParams > rChromosome.len) return std::numeric_limits<double>::quiet_NaN();
  return mValidation->Error(rChromosome.chr, iParams);
}

// Binds the set anew to the present TestNet. A set that no longer fits is dropped with a message,
// after which ValidationError gives NaN.
void EvolutionRun::RebindValidationSet() {
  if (!mValidation) return;
  const std::string error = mValidation->FitError(TestNet);
  if (error.empty()) {
    mValidation->Bind(TestNet);
    return;
  }
  std::cerr << error << "; the run goes on without it" << std::endl;
  mValidation.reset();
}
