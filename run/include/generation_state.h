// The steps of one generation of the cycle, in the order they run.
#pragma once

#include <cstdint>

// The step of the cycle that the next call of GenerationCycle() performs.
enum GenerationState : int16_t {
  NO_STATE = 0,
  START = 1,
  GENERATE_CHILD = 2,
  MERGE = 3,
  INDEX = 4,
  SAVE = 5,
  DONE = 6,
};
