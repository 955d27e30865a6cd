#include "platform/window_image.h"

#include <QPixmap>
#include <QWidget>

#include "platform/window.h"

namespace {

void PaintAll(TWindow& window) {
  window.UpdateWindow();
  for (TWindow* child = window.GetFirstChild(); child; child = child->Next()) PaintAll(*child);
}

}  // namespace

QImage GrabWindow(TWindow& window) {
  QWidget* client = window.GetClientWidget();
  if (!client) return {};
  PaintAll(window);
  return client->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool SaveWindowPng(TWindow& window, const char* path) {
  QImage image = GrabWindow(window);
  return !image.isNull() && image.save(path, "PNG");
}
