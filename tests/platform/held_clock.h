// The program's clock held by a test: it stands still until the test moves
// it, so the test, not the machine's load, decides when a moment that
// something waits for has come (a held-back repaint, a window's frame, the
// next generation of a paced run). One at a time; its end gives the program
// the steady clock back.
#pragma once

#include "platform/application.h"

class THeldClock {
 public:
  THeldClock() {
    sNow = TIdleClock::now();
    TApplication::SetClock(&Read);
  }
  ~THeldClock() { TApplication::SetClock(TIdleClock::now); }
  THeldClock(const THeldClock&) = delete;
  THeldClock& operator=(const THeldClock&) = delete;

  void Advance(TIdleClock::duration by) { sNow += by; }
  // How often the clock was read: what waits on it has looked again.
  long Readings() const { return slReadings; }

 private:
  static TIdleTime Read() {
    ++slReadings;
    return sNow;
  }
  static inline TIdleTime sNow{};
  static inline long slReadings = 0;
};
