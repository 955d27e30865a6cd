#include "platform/picture_file.h"

#include <QImage>

#include "platform/window.h"
#include "window_impl.h"

bool SaveClientAreaPng(TWindow& window, const char* path) {
  window.UpdateWindow();
  const QImage& surface = TWindowImpl::Surface(window);
  return !surface.isNull() && surface.save(QString::fromLocal8Bit(path), "PNG");
}
