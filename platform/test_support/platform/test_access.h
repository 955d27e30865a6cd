// What tests and benchmarks may see behind a window: the Qt widgets that show
// it and the image it draws into. Only test and benchmark targets get this
// header (target platform_test_support); the program's windows never need it.
#pragma once

#include <QImage>

class QMenuBar;
class QWidget;
class TFrameWindow;
class TWindow;

// The pixels of the client area as last drawn.
const QImage& SurfaceImage(const TWindow& window);
// The widget that shows the window (for a top-level window, its frame);
// null before Create().
QWidget* WidgetOf(const TWindow& window);
// The widget that holds the children and shows the surface.
QWidget* ClientWidgetOf(const TWindow& window);
// The frame's menu bar; null without a menu or a widget.
QMenuBar* MenuBarOf(const TFrameWindow& window);
// What the client area shows: the surface with the child windows and controls
// drawn over it, after the pending repaints; a null image without a widget.
QImage GrabWindow(TWindow& window);
