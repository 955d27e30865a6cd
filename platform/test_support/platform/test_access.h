// What tests and benchmarks may see behind a window: the Qt widgets that show
// it and the image it draws into. Only test and benchmark targets get this
// header (target platform_test_support); the program's windows never need it.
#pragma once

#include <QFont>
#include <QImage>

class QMenuBar;
class TFont;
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
// The Qt font a logical font is drawn in, for drawing a reference text
// directly with Qt.
QFont QtFontOf(const TFont& font);

// While it lives, a file dialog that no queued answer takes opens Qt's own
// file dialog also on the offscreen platform, for the test to drive with
// synthetic input; other modals are still cancelled there.
class TRealFileDialogs {
 public:
  TRealFileDialogs();
  ~TRealFileDialogs();
  TRealFileDialogs(const TRealFileDialogs&) = delete;
  TRealFileDialogs& operator=(const TRealFileDialogs&) = delete;
};
