#include "platform/picture_file.h"

#include <QImage>

#include "platform/window.h"

bool SaveClientAreaPng(TWindow& window, const char* path) {
  window.UpdateWindow();
  const QImage& surface = window.GetSurface();
  return !surface.isNull() && surface.save(QString::fromLocal8Bit(path), "PNG");
}
