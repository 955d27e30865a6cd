// What the network editor shows of a network evaluated on a file: the
// root-mean-square error over its samples, each numeric target's error in
// the column's own units, and for each class target the accuracy and the
// confusion table. The table's fields are separated by tabs, so that its
// columns line up in the message box's proportional font.
#pragma once

#include <string>

#include "problem_evaluation.h"

std::string EvaluationText(const std::string& fileName, const ProblemEvaluation& evaluation);
