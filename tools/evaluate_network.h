// korvan-run --evaluate: a saved network run over a problem, one CSV line
// per sample on one stream and the error, accuracy and confusion tables on
// the other.
#pragma once

#include <iosfwd>
#include <string>

#include "csv_problem.h"

// Reads the network file and evaluates its best weights (the chromosome's)
// on problemFile, or on the file's own training set when problemFile is
// empty. Returns the exit status: 0, or 1 with the reason on err.
int EvaluateNetworkFile(const std::string& networkFile, const std::string& problemFile,
                        const CsvImportOptions& options, std::ostream& out, std::ostream& err);
