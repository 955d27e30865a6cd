/*
 * Forwards to the platform's internals, so that tests need not include its private headers.
 */
#include "platform/test_access.h"

#include "font_map.h"
#include "platform/frame_window.h"
#include "real_file_dialogs.h"
#include "widgets.h"
#include "window_impl.h"

const QImage& SurfaceImage(const TWindow& window) { return TWindowImpl::Surface(window); }

QWidget* WidgetOf(const TWindow& window) { return TWindowImpl::Widget(window); }

QWidget* ClientWidgetOf(const TWindow& window) { return TWindowImpl::ClientWidget(window); }

QMenuBar* MenuBarOf(const TFrameWindow& window) {
  // The cast yields null both for a missing widget and for one that is not a TFrameHost.
  auto* host = dynamic_cast<TFrameHost*>(TWindowImpl::Widget(window));
  return host ? host->MenuBar() : nullptr;
}

QImage GrabWindow(TWindow& window) { return GrabClientImage(window); }

QFont QtFontOf(const TFont& font) { return MapFont(font).font; }

// The switch is a plain flag, not a count: the first guard destroyed turns it off even if another
// still lives.
TRealFileDialogs::TRealFileDialogs() { FileDialogsOpenWithoutScreen() = true; }

TRealFileDialogs::~TRealFileDialogs() { FileDialogsOpenWithoutScreen() = false; }
