// How long a display shows one picture. The run changes what the views show
// thousands of times a second; none of it needs to repaint more often than
// this.
#pragma once

#include <chrono>

inline constexpr std::chrono::milliseconds kDisplayFrame{16};
