// The scaling part of a network file: the ProblemScaling of a network whose
// training set was imported from CSV, after the parameter section. Files of
// networks trained on a *.ts set have no such part and are written as
// before it existed.
//
//   #Scaling#
//   Inputs 2
//   "sepal length" 5.85 0.5555555555555556     name, offset, factor
//   "sepal width" 3.05 0.8333333333333334
//   Targets 2
//   "species" Classes 3 0.1 0.9                name, class count, low, high
//   "setosa"
//   "versicolor"
//   "virginica"
//   "weight" Number 12.5 0.02                  name, offset, factor
//
// Names are quoted, a quote inside doubled; reals are written in the
// shortest form that reads back to the same double.
#pragma once

#include <iosfwd>
#include <string>

#include "problem_scaling.h"

inline constexpr const char* kScalingSectionWord = "#Scaling#";

// Writes the section, its first line included. C locale whatever the stream's.
void WriteScalingSection(std::ostream& stream, const ProblemScaling& scaling);

// Reads what follows the "#Scaling#" word. False, with the reason, for a
// section that is cut short or holds a word out of place, a count outside
// 1 ... kMaxCount (0 ... for classes: at least 2), a factor of 0 or a value
// that is not a finite number; scaling is then unchanged.
bool ReadScalingSection(std::istream& stream, ProblemScaling& scaling, std::string& error);
