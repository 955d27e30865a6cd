// Fixed limits of the network and of its files. Readers refuse input beyond
// them with a message instead of storing more than these fields can hold.
#pragma once

#include <cstddef>

#include "count_limits.h"

namespace network_limits {

// Counts, sizes and node indices are 16-bit quantities: samples, layers,
// nodes of one layer, nodes of the whole network and weights (a chromosome
// holds the weights in a 16-bit variable count).
using ::kMaxCount;

// Characters of one training-set line before its line end.
inline constexpr std::size_t kMaxLineLength = 510;

// Characters of a problem name; a longer first line is cut to this length.
inline constexpr std::size_t kMaxProblemNameLength = 255;

// Characters of the training-file name in a network section.
inline constexpr std::size_t kMaxTrainingFileNameLength = 31;

// Sample values (inputs plus targets over all samples) one training set may
// hold: 128 MiB of doubles.
inline constexpr long kMaxSampleValues = 1L << 24;

}  // namespace network_limits
