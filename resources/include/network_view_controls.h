// Control ids of the network editor's sample bar: its label, and the scroll
// bar and the edit that choose the training sample shown.
#pragma once

namespace NetworkViewControl {
enum : int {
  SAMPLE_SCROLL = 217,
  SAMPLE_EDIT = 218,
  SAMPLE_LABEL = 219,
};
} // namespace NetworkViewControl
