// Closes a window whose message loop has not ended after a while, so that a
// test that would hang fails instead; Rescued tells whether it had to. It
// belongs to one test and goes with it, so it cannot close a later test's
// window.
#pragma once

#include <QTimer>

#include "platform/window.h"

class TRescue {
 public:
  explicit TRescue(TWindow& rWindow, int iMilliseconds = 10000) {
    mTimer.setSingleShot(true);
    QObject::connect(&mTimer, &QTimer::timeout, [this, &rWindow] {
      mbRescued = true;
      rWindow.CloseWindow();
    });
    mTimer.start(iMilliseconds);
  }
  TRescue(const TRescue&) = delete;
  TRescue& operator=(const TRescue&) = delete;

  bool Rescued() const { return mbRescued; }

 private:
  QTimer mTimer;
  bool mbRescued = false;
};
