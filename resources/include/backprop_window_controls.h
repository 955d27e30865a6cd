// Control ids of the backpropagation window: two labelled read-outs and the
// buttons that hold and continue the training.
#pragma once

namespace BackpropControl {
enum : int {
  ITERATION_LABEL = 220,
  ITERATION_STATIC = 221,
  FITNESS_LABEL = 222,
  FITNESS_STATIC = 223,
  PAUSE_BUTTON = 224,
  RESUME_BUTTON = 225,
};
} // namespace BackpropControl
