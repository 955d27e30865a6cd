// The Qt side of a window: the widgets that show it and the surface it draws
// into. Only the platform's sources see it; everything else knows a window by
// its TWindow interface.
#pragma once

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/window.h"

// A window's persistent surface: the pixels of its client area as last drawn,
// kept at the resolution of the screen. Windows draw in logical pixels; on a
// high-density screen each logical pixel covers scale x scale pixels of the
// image, so lines, ellipses and text are drawn at the finer resolution
// instead of being enlarged afterwards. The image carries the same device
// pixel ratio, so Qt paints and copies it at its logical size.
struct TSurface {
  QImage image;
  int scale = 1;
  int Width() const { return image.width() / scale; }
  int Height() const { return image.height() / scale; }
};

// The surface scale for a widget: its device pixel ratio, rounded up to
// whole pixels (a fractional ratio is met by Qt scaling the surface down).
int SurfaceScaleOf(const QWidget& widget);

struct TWindowImpl {
  static TWindowImpl& Of(const TWindow& window) { return *window.mImpl; }
  static QWidget* Widget(const TWindow& window) { return Of(window).widget; }
  // The widget that holds the children and shows the surface.
  static QWidget* ClientWidget(const TWindow& window) {
    TWindowImpl& impl = Of(window);
    return impl.client ? impl.client.data() : impl.widget.data();
  }
  static const QImage& Surface(const TWindow& window) { return Of(window).surface.image; }

  // Makes widget the window's widget and the home of its children; for
  // windows that build their widget themselves (dialogs).
  static void AttachWidget(TWindow& window, QWidget* widget) {
    Of(window).widget = widget;
    Of(window).client = nullptr;
  }

  // The widget that shows the window (for a top-level window, its frame).
  QPointer<QWidget> widget;
  // The surface widget, when the window shows its surface.
  QPointer<QWidget> client;
  TSurface surface;
  // Builds the widget of a child window that shows a Qt control instead of
  // its surface; null (or a null result) gives the surface widget.
  std::function<QWidget*(QWidget* parent)> buildWidget;
  // Asks again for a repaint held back by the window's paint interval; made
  // at the first such repaint, and gone with the window.
  std::unique_ptr<QTimer> repaintTimer;
};

// What the client area shows: the surface with the child windows and controls
// drawn over it, after the pending repaints; a null image without a widget.
QImage GrabClientImage(TWindow& window);
