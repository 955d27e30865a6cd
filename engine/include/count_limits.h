// The range of the signed 16-bit fields: counts, sizes and indices of
// chromosomes, populations, descriptors, workspaces, networks and training
// sets. Readers and checks refuse values beyond it instead of letting the
// fields wrap.
#pragma once

// The largest count, size or index; also the longest chromosome.
inline constexpr int kMaxCount = 32767;

// The lowest value of a 16-bit field that may be negative (an index, a
// shift interval, a function number).
inline constexpr int kMinCount = -32768;
