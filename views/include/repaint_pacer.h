// RepaintPacer: paces the repaints that a stream of changes asks for to the
// rate of a display. Training changes a view once per idle call, thousands
// of times a second; asking for a repaint after each would spend the time
// on paints no one sees. A change is painted at once when the last paint is
// a display frame old, otherwise it is owed and asked for on a later idle
// call, so the last change is always shown.
#pragma once

#include <chrono>

#include "display_frame.h"

class RepaintPacer {
 public:
  using Clock = std::chrono::steady_clock;

  // Records a change; true when the window should ask for a repaint now.
  bool Change() {
    if (mbAsked) return false;
    mbOwed = true;
    return Due();
  }
  // True when a change is owed and its repaint is due now (the caller asks for it).
  bool Due() {
    if (!mbOwed || mbAsked || Clock::now() - mLastPaint < kDisplayFrame) return false;
    mbOwed = false;
    mbAsked = true;
    return true;
  }
  // True when a change is owed; it is asked for now (the stream of
  // changes ended) and nothing is owed any more.
  bool Flush() {
    if (!mbOwed || mbAsked) return false;
    mbOwed = false;
    mbAsked = true;
    return true;
  }
  // A change waits for a later idle call.
  bool Owed() const { return mbOwed; }
  // The window painted: whatever was owed is shown.
  void Painted() {
    mbOwed = false;
    mbAsked = false;
    mLastPaint = Clock::now();
  }

 private:
  Clock::time_point mLastPaint{};
  bool mbOwed = false;
  bool mbAsked = false;
};
