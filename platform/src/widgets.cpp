/*
 * Connects Qt's events to the windows behind the widgets. For a paint event the window first draws
 * what is pending into its surface, and the widget then copies that image to the screen. Resizes,
 * mouse input, closing and moves become calls on the owning window. The widgets can outlive that
 * window for a while, so handlers test mOwner before using it.
 */
#include "widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>

#include "platform/constants.h"
#include "platform/window.h"
#include "window_impl.h"

namespace {

// Qt's buttons() gives the state after the event, so when the left button is released MK_LBUTTON
// is already absent.
unsigned ModifierKeys(const QMouseEvent* e) {
  unsigned keys = 0;
  if (e->buttons() & Qt::LeftButton) keys |= MK_LBUTTON;
  if (e->buttons() & Qt::RightButton) keys |= MK_RBUTTON;
  if (e->modifiers() & Qt::ShiftModifier) keys |= MK_SHIFT;
  if (e->modifiers() & Qt::ControlModifier) keys |= MK_CONTROL;
  return keys;
}

}  // namespace

TSurfaceWidget::TSurfaceWidget(TWindow* owner, QWidget* parent) : QWidget(parent), mOwner(owner) {
  // Without tracking, Qt reports moves only while a button is held.
  setMouseTracking(true);
  // The image covers the whole widget, so Qt need not erase it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TSurfaceWidget::paintEvent(QPaintEvent*) {
  if (!mOwner) return;
  // A window moved to a screen of another density gets a surface to match.
  if (SurfaceScaleOf(*this) != TWindowImpl::Of(*mOwner).surface.scale)
    mOwner->ClientResized(width(), height());
  // Must follow the density check: a surface renewed there holds only background until the pending
  // paint has run.
  mOwner->PaintPending();
  QPainter painter(this);
  painter.drawImage(0, 0, TWindowImpl::Surface(*mOwner));
}

void TSurfaceWidget::resizeEvent(QResizeEvent*) {
  if (mOwner) mOwner->ClientResized(width(), height());
}

void TSurfaceWidget::Report(unsigned message, QMouseEvent* e) {
  if (!mOwner) return;
  QPoint p = e->position().toPoint();
  mOwner->MouseInput(message, ModifierKeys(e), TPoint(p.x(), p.y()));
}

void TSurfaceWidget::mouseMoveEvent(QMouseEvent* e) { Report(WM_MOUSEMOVE, e); }

void TSurfaceWidget::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) Report(WM_LBUTTONDOWN, e);
  if (e->button() == Qt::RightButton) Report(WM_RBUTTONDOWN, e);
}

void TSurfaceWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) Report(WM_LBUTTONUP, e);
  if (e->button() == Qt::RightButton) Report(WM_RBUTTONUP, e);
}

void TSurfaceWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) Report(WM_LBUTTONDBLCLK, e);
}

void TSurfaceWidget::leaveEvent(QEvent*) {
  if (mOwner) mOwner->MouseInput(WM_MOUSELEAVE, 0, TPoint());
}

void ModalTakesMouse() {
  // A deleted window's frame can still be in this list, since it is removed only later through
  // deleteLater; its owner is then null.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* host = dynamic_cast<TFrameHost*>(top); host && host->Owner())
      host->Owner()->MouseInput(WM_MOUSELEAVE, 0, TPoint());
}

TFrameHost::TFrameHost(TWindow* owner) : QWidget(nullptr, Qt::Window), mOwner(owner) {
  mLayout = new QGridLayout(this);
  mLayout->setContentsMargins(0, 0, 0, 0);
  mLayout->setSpacing(0);
  mClient = new TSurfaceWidget(owner, this);
  mVBar = new QScrollBar(Qt::Vertical, this);
  mHBar = new QScrollBar(Qt::Horizontal, this);
  // Both bars start hidden, and TWindow::BuildFrame shows those the window's style asks for.
  mVBar->hide();
  mHBar->hide();
  mLayout->addWidget(mClient, 0, 0);
  mLayout->addWidget(mVBar, 0, 1);
  mLayout->addWidget(mHBar, 1, 0);
}

QMenuBar* TFrameHost::InstallMenuBar() {
  delete mMenuBar;
  mMenuBar = new QMenuBar(this);
  // Keeps the menu bar inside the frame, where SetClientSize counts its height, on desktops with a
  // shared menu bar too.
  mMenuBar->setNativeMenuBar(false);
  mLayout->setMenuBar(mMenuBar);
  return mMenuBar;
}

void TFrameHost::SetClientSize(int width, int height) {
  // isVisibleTo counts a bar as shown even before the frame itself is on screen, when isVisible
  // would still be false.
  int w = width + (mVBar->isVisibleTo(this) ? mVBar->sizeHint().width() : 0);
  int h = height + (mHBar->isVisibleTo(this) ? mHBar->sizeHint().height() : 0) +
          (mMenuBar ? mMenuBar->sizeHint().height() : 0);
  resize(w, h);
}

void TFrameHost::closeEvent(QCloseEvent* event) {
  // Qt must not close the frame by itself, because CloseWindow may refuse, and otherwise decides
  // whether the window is hidden or deleted.
  event->ignore();
  if (mOwner) mOwner->CloseWindow();
}

void TFrameHost::changeEvent(QEvent* event) {
  // This event also comes for changes such as maximising; the comparison lets through only a
  // switch into or out of the minimised state.
  if (event->type() == QEvent::WindowStateChange && mOwner && isMinimized() != mMinimized) {
    mMinimized = isMinimized();
    if (mMinimized)
      mOwner->Minimized();
    else
      mOwner->Restored();
  }
  QWidget::changeEvent(event);
}

void TFrameHost::ReportPlacement() {
  if (!mOwner) return;
  // The frame's corner, not the client's, is what move() takes, so the reported position can be
  // used again as it stands.
  QRect frame = frameGeometry();
  mOwner->FrameMoved(frame.x(), frame.y());
}

void TFrameHost::moveEvent(QMoveEvent*) { ReportPlacement(); }
