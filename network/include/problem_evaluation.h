// Running a trained network over a problem: the outputs of every sample,
// the root-mean-square error and, for class targets, the accuracy and the
// confusion table; and the texts korvan-run --evaluate and the network
// editor show of it.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "csv_problem.h"
#include "network.h"

struct ClassConfusion {
  std::string target;                   // the class column's name
  std::vector<std::string> classes;
  std::vector<std::vector<int>> counts;  // [true class][predicted class]
  int correct = 0;
  int samples = 0;
  double Accuracy() const { return samples > 0 ? static_cast<double>(correct) / samples : 0.0; }
};

struct ProblemEvaluation {
  std::vector<std::vector<double>> outputs;  // [sample] the network's outputs
  double rmse = 0.0;  // square root of the fitness (NetEval) over the samples
  // Per numeric target of a scaled problem: its root-mean-square error in
  // the column's own units (same order as the scaling's numeric targets).
  std::vector<std::pair<std::string, double>> targetRmse;
  std::vector<ClassConfusion> classes;  // one per class target
};

// Loads pFile into rNetwork as the problem to evaluate it on: a *.ts file as
// it stands, a *.csv file with the network's scaling or, for a network
// without one, imported with options. Refused, with the reason and the
// network as it was, when the file does not load or its inputs and outputs
// differ from the network's.
bool LoadEvaluationProblem(Network& rNetwork, const char* pFile, const CsvImportOptions& options,
                           std::string& rError);

// Runs every sample of the network's problem with the weights. The outputs
// are empty when the network cannot run those weights.
ProblemEvaluation EvaluateProblem(Network& rNetwork, const double* pWeights, int iWeights);

// One CSV line per sample after a header: the inputs, the targets and the
// outputs. With a scaling the inputs and numeric targets and outputs are in
// the file's own units (columns named after the file's), a class target is
// its class name, followed by each class's output and the predicted class;
// without one the network's values (input1 ..., target1 ..., output1 ...).
// Reals with six significant digits, C locale.
void WriteEvaluationCsv(std::ostream& out, const Network& network, const ProblemEvaluation& evaluation);

// The error, and for each class target its accuracy and confusion table,
// as lines for a person to read.
void WriteEvaluationSummary(std::ostream& out, const ProblemEvaluation& evaluation);
