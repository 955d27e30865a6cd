// Network: a fully connected, strictly layered feedforward network without
// bias weights, together with the training set it is scored on.
//
// A weight vector holds one block per non-input layer l = 1 ... L-1, in
// ascending l; within block l the weight from node k of layer l-1 to node j
// of layer l sits at j * lsize[l-1] + k. Evaluation always takes the caller's
// vector (it is never copied in), so one network scores any number of
// chromosomes in turn. Copies (copy construction, assignment, Copy()) are
// deep; the layer activations point into the shared gpActivations table.
//
// A network runs only when it is fully described: at least two layers, each
// with an activation, a non-empty output layer, and samples whose widths match
// the input and output layers. Evaluation of anything else returns the
// mismatch value instead of reading out of bounds. Not thread-safe.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "activation.h"
#include "problem_scaling.h"

struct CsvImportOptions;
class ESWorkspace;
class Parameter;
class RandomNumber;
struct TrainingSet;

class Network {
 public:
  Network();

  // A deep, independent copy owned by the caller.
  std::unique_ptr<Network> Copy() const;

  // Architecture. Sizes beyond the limits of network_limits.h (more than
  // kMaxCount nodes in all, a negative size, fewer than two layers) are
  // ignored and leave the network as it was.

  // Keeps the input layer, gives every new hidden layer the size and
  // activation of the old layer 1 and keeps the output layer; a network that
  // had no layers gets layers of size 0 without activation. Weight arrays are
  // left alone (call AllocWeights).
  void SetNumLayers(int iLayers);
  // Replaces the layer's output and error arrays; weights are left alone.
  void SetLayerSize(int iLayer, int iSize);
  // Both resize their layer and then allocate the weights.
  void SetNumInputs(int iInputs);
  void SetNumOutputs(int iOutputs);
  // iHiddenLayers hidden layers of iNodesPerHiddenLayer nodes; allocates the
  // weights.
  void SetArchitecture(int iHiddenLayers, int iNodesPerHiddenLayer);
  // 0 on success; -1 (nothing changed) for a layer or type out of range.
  int SetActivation(int iLayer, ActivationType A);
  // Replaces delta (zero-filled) and wtvec by NumWeights() values. Returns
  // false and changes nothing when NumWeights() exceeds kMaxCount, the most
  // a chromosome's variable count can hold.
  bool AllocWeights();
  // Records the workspace's generator and variable count; allocates the
  // weights when the count matches, otherwise reports the mismatch on the
  // error stream.
  void InitNetwork(ESWorkspace& wksp);

  // Queries. Layer sizes of a layer that does not exist read as 0 (-1 for
  // GetLayerSize).
  int GetNumInputs() const;
  int GetNumOutputs() const;
  int GetNumSamples() const { return nsamp; }
  int GetHiddenLayers() const;
  int GetLayers() const { return nlayers; }
  int GetLayerSize(int iLayer) const;
  int GetTotalHiddenNodes() const;
  int GetNumNodes() const;
  int NumWeights() const;
  const char* GetProblemName() const { return mpProblemName.c_str(); }
  bool GetLoadStatus() const { return mbLoadStatus; }
  void SetLoadStatus(bool bStatus) { mbLoadStatus = bStatus; }
  // Null for a layer out of range or without activation.
  const char* GetActivationName(int iLayer) const;
  // Output of a node for the sample last run; -1.0 out of range.
  double GetActivation(int iLayer, int iNode) const;
  double GetActivation(int iNode) const;
  // Raw input for an input node; otherwise the net input from the previous
  // layer's current outputs (the sample last run, whatever iSample says).
  // pWeights must hold NumWeights() values. -1.0 out of range.
  double GetInput(int iLayer, int iNode, int iSample, const double* pWeights) const;
  double GetInput(int iNode, int iSample, const double* pWeights) const;
  // The sample's input (target) values; null out of range.
  const double* GetSampleInputs(int iSample) const;
  const double* GetSampleOutputs(int iSample) const;

  // Evaluation. Both return 1.0 without computing anything when iWeights
  // differs from NumWeights(), the sample does not exist or the network
  // cannot run; NetEval also for a network without samples.

  // The sample's mean squared output error; leaves activ describing it.
  double RunSample(const double* pWeights, int iWeights, int iSample);
  // The fitness: the mean over the samples of RunSample, in sample order.
  double NetEval(const double* pWeights, int iWeights);

  // One epoch of backpropagation with momentum over all samples, updating
  // pWeights in place; returns the sum over the samples of the squared
  // per-sample error. -1.0 and nothing changed when iWeights differs from
  // NumWeights(), the weights are not allocated, there are no samples or the
  // network cannot run.
  double BackProp(double* pWeights, int iWeights);

  // wtvec[i] = p.param[i] for the first wcount weights (as many as both
  // hold), and back.
  void CopyFromParam(const Parameter& p);
  void CopyIntoParam(Parameter& p) const;

  // Loads a training-set file: problem name, samples, input and output layer
  // sizes, fresh weight arrays. 0 on success; -1 on failure, with the reason
  // on diag and the network exactly as it was before the call. A loaded set
  // whose sample lines held too few or too many values gets a warning line
  // on diag for each kind. Every line names the file.
  int LoadTrainingSet(const char* fname, std::ostream& diag);
  // As above with std::cerr.
  int LoadTrainingSet(const char* fname);
  // A name ending in ".csv" (any case) is imported as CSV (csv_problem.h):
  // by LoadTrainingSet with the default import options for this network's
  // output activation, by LoadCsvProblem with the given options, or with a
  // scaling made before (a network file's, so that new data is scaled as
  // the training data was). On success scaling describes the import; a *.ts
  // file leaves scaling empty. Failures as LoadTrainingSet's.
  int LoadCsvProblem(const char* fname, const CsvImportOptions& options, std::ostream& diag);
  int LoadCsvProblem(const char* fname, const ProblemScaling& known, std::ostream& diag);
  // The options with their targets placed for this network's output layer
  // (unchanged for a network without layers yet).
  CsvImportOptions ImportOptionsForOutput(CsvImportOptions options) const;
  // In place: drops leading blanks and tabs and turns every other run of
  // them into a single blank.
  static void PreparseLine(char* pLine);
  // Dump of wtvec, block by block; writes nothing when wtvec does not hold
  // NumWeights() values.
  void WriteNetwork(std::ostream& out) const;
  // Runs the records of "test.in" through the network with wtvec and writes
  // the report to fname; returns the sum of the squared output errors, or
  // -1.0 without touching any file when the network cannot run with wtvec.
  double RunNetwork(const char* fname);

  // Whether the layer description is complete and consistent (see above).
  bool LayersReady() const;

  std::string mpProblemName;      // first line of the training set, <= 255 chars
  double learnrate = 0.0;
  double momentum = 0.0;
  std::vector<std::vector<double>> activ;    // [layer][node] outputs
  std::vector<std::vector<double>> errvals;  // [layer][node] error terms
  std::vector<double> delta;      // last change of each weight (momentum)
  std::vector<double> wtvec;      // own weights for the parameter copies and files
  std::vector<const Activation*> mppActivations;  // per layer, into gpActivations
  std::vector<std::vector<double>> in;   // [sample] inputs
  std::vector<std::vector<double>> out;  // [sample] targets
  std::vector<int> lsize;         // nodes per layer; 0 is the input layer
  int wcount = 0;                 // the workspace's variable count
  int nlayers = 0;
  int nsamp = 0;
  RandomNumber* rn = nullptr;     // recorded for the strategy, never read here
  std::string mpTrainingFile;     // empty until a training set has loaded
  std::string trainpath;          // where that set was found, as an absolute path
  bool mbLoadStatus = true;       // last network section read and loaded
  ProblemScaling scaling;         // how an imported CSV file became the samples; empty for *.ts

 private:
  // The sum of lsize as SetNumLayers, SetLayerSize and LoadTrainingSet leave
  // it, so that checking a new size against the node limit does not walk
  // every layer (a section or dialog of many layers would take quadratic
  // time).
  int nnodes = 0;

  bool SamplesReady() const;
  // Takes a set read from fname: the layer sizes follow its counts, checked
  // against the limits first. 0, or -1 with the reason on diag and the
  // network untouched.
  int UseTrainingSet(TrainingSet& set, const ProblemScaling& setScaling, const std::string& fname,
                     std::ostream& diag);
  // RunSample without its checks: the inputs through the input activation,
  // the layers, and the mean squared output error (target - output is left
  // in the output errvals).
  double ForwardSample(const double* pWeights, int iSample);
  // Layers 1 ... L-1 from the current input-layer outputs.
  void ForwardLayers(const double* pWeights);

  // NetEval's layer outputs for a block of samples; only its size carries
  // over from call to call.
  std::vector<double> evalscratch;
};
