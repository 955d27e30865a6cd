// The Qt widgets behind windows: a surface widget that shows a window's
// surface and reports its mouse input (including the mouse leaving it) and
// size, and the frame of a top-level window (menu bar, client surface, scroll
// bars) that reports closing, minimising and moves. Both forget their window
// when it is deleted first.
#pragma once

#include <QPointer>
#include <QScrollBar>
#include <QWidget>

class QGridLayout;
class QMenuBar;
class TWindow;

class TSurfaceWidget : public QWidget {
 public:
  TSurfaceWidget(TWindow* owner, QWidget* parent);
  void Detach() { mOwner = nullptr; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void Report(unsigned message, QMouseEvent* event);
  TWindow* mOwner;
};

class TFrameHost : public QWidget {
 public:
  explicit TFrameHost(TWindow* owner);
  void Detach() { mOwner = nullptr; }
  TWindow* Owner() const { return mOwner; }
  TSurfaceWidget* Client() const { return mClient; }
  QScrollBar* VerticalBar() const { return mVBar; }
  QScrollBar* HorizontalBar() const { return mHBar; }
  QMenuBar* MenuBar() const { return mMenuBar; }
  // Adds (or replaces) the menu bar above the client area.
  QMenuBar* InstallMenuBar();
  // Sizes the frame so that the client area is width x height pixels.
  void SetClientSize(int width, int height);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void ReportPlacement();
  TWindow* mOwner;
  QGridLayout* mLayout;
  TSurfaceWidget* mClient;
  QScrollBar* mVBar;
  QScrollBar* mHBar;
  QMenuBar* mMenuBar = nullptr;
  bool mMinimized = false;
};

// A modal is opening: it takes the mouse, so every top-level window is told
// (WM_MOUSELEAVE) that the mouse left it. Called by every modal before it
// shows or is answered.
void ModalTakesMouse();
