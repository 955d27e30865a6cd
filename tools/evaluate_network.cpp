/*
 * Loads a saved network, runs it over a problem and writes the results, sending the CSV to out and
 * messages to err. The network carries its training set from the load into the evaluation unless a
 * problem file replaces it first. Each failed stage returns 1 before the next one starts.
 */
#include "evaluate_network.h"

#include <ostream>

#include "chromosome.h"
#include "network_file.h"
#include "parameter.h"
#include "problem_evaluation.h"

int EvaluateNetworkFile(const std::string& networkFile, const std::string& problemFile,
                        const CsvImportOptions& options, std::ostream& out, std::ostream& err) {
  Network network;
  Chromosome chromosome;
  Parameter param;
  std::string error;
  if (!ReadNetworkFile(networkFile.c_str(), network, chromosome, param, error)) {
    err << "korvan-run: the network file " << networkFile << " does not load: " << error << "\n";
    return 1;
  }
  if (!problemFile.empty() && !LoadEvaluationProblem(network, problemFile.c_str(), options, error)) {
    err << "korvan-run: " << networkFile << " cannot be evaluated on " << problemFile << ": " << error << "\n";
    return 1;
  }
  // This is a notice, not a failure: the evaluation goes on and the exit status is unaffected.
  if (!problemFile.empty() && network.scaling.Empty() && IsCsvFile(problemFile) && options.scaling)
    err << "korvan-run: " << networkFile << " has no scaling part, so " << problemFile
        << " is scaled by its own columns' ranges (--no-scaling takes its values as they are)\n";
  // Decode must come before the evaluation, which reads its weights from param and not from the
  // chromosome.
  Decode(chromosome, param);
  const ProblemEvaluation evaluation = EvaluateProblem(network, param.GetParams(), network.NumWeights());
  if (evaluation.outputs.empty()) {
    err << "korvan-run: the network of " << networkFile << " cannot run\n";
    return 1;
  }
  WriteEvaluationCsv(out, network, evaluation);
  out.flush();
  // The flush above pushes out buffered text, so a full disk shows in the stream's state here.
  if (!out) {
    err << "korvan-run: writing the CSV failed\n";
    return 1;
  }
  WriteEvaluationSummary(err, evaluation);
  return 0;
}
