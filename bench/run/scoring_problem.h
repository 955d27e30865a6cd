// A problem whose children cost almost only their scoring: 569 samples of
// 30 real inputs and one target, generated from a fixed generator (the size
// of a common diagnostic data set), for a 30-4-1 network of 124 weights with
// a step size each, under the example's strategy.
#pragma once

#include <string>

// Writes <dir>/scoring_30_4_1.cfg and its training set beside it; returns
// the configuration's path, or an empty text when a file could not be
// written.
std::string WriteScoringProblem(const std::string& dir);
