// korvan-run's --problem FILE, --targets NAME[,NAME...] and --no-scaling:
// the training set a run uses in place of the one its configuration names.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "csv_problem.h"

struct ProblemOption {
  std::string file;         // empty: the configuration's own training set
  CsvImportOptions import;  // targets and scaling of a CSV file
  bool Given() const { return !file.empty() || !import.targets.empty() || !import.scaling; }
};

// The names of a --targets value, split at commas; empty names are dropped.
std::vector<std::string> TargetList(const std::string& text);

// Loads the problem into TestNet once the configuration has loaded and
// before the strategy is bound to it, so that the run is the one a
// configuration naming the file would give. Without a file, the targets and
// the scaling apply to the configuration's own set, which must then be a
// CSV file. False, with the reason on err and TestNet unchanged.
bool ReplaceProblem(const ProblemOption& option, std::ostream& err);
