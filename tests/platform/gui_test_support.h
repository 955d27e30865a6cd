// Helpers for GUI tests: reading a window's surface and letting Qt deliver
// what is waiting.
#pragma once

#include <QCoreApplication>
#include <QImage>

#include "platform/color.h"
#include "platform/window.h"

inline TColor SurfacePixel(const TWindow& window, int x, int y) {
  QRgb v = window.GetSurface().pixel(x, y);
  return TColor(qRed(v), qGreen(v), qBlue(v));
}

// Delivers posted events, paints and deferred deletions.
inline void ProcessEvents() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, 0);
}
