/*
 * Brings the whole window tree up to date before Qt renders the client widget, so no child is
 * caught with a stale surface.
 */
#include "platform/window_image.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "platform/window.h"
#include "window_impl.h"

namespace {

void PaintAll(TWindow& window) {
  window.UpdateWindow();
  // A parent updates before its children, and the recursion reaches every depth.
  for (TWindow* child = window.GetFirstChild(); child; child = child->Next()) PaintAll(*child);
}

}  // namespace

QImage GrabClientImage(TWindow& window) {
  QWidget* client = TWindowImpl::ClientWidget(window);
  if (!client) return {};
  PaintAll(window);
  return client->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool SaveWindowPng(TWindow& window, const char* path) {
  QImage image = GrabClientImage(window);
  return !image.isNull() && image.save(path, "PNG");
}
