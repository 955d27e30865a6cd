#include "platform/test_access.h"

#include "platform/frame_window.h"
#include "widgets.h"
#include "window_impl.h"

const QImage& SurfaceImage(const TWindow& window) { return TWindowImpl::Surface(window); }

QWidget* WidgetOf(const TWindow& window) { return TWindowImpl::Widget(window); }

QWidget* ClientWidgetOf(const TWindow& window) { return TWindowImpl::ClientWidget(window); }

QMenuBar* MenuBarOf(const TFrameWindow& window) {
  auto* host = dynamic_cast<TFrameHost*>(TWindowImpl::Widget(window));
  return host ? host->MenuBar() : nullptr;
}

QImage GrabWindow(TWindow& window) { return GrabClientImage(window); }
