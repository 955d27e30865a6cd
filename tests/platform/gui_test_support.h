// Helpers for GUI tests: reading a window's surface, driving it with the
// mouse and letting Qt deliver what is waiting. SurfaceImage, WidgetOf and
// ClientWidgetOf come from platform/test_access.h.
#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include "platform/color.h"
#include "platform/test_access.h"
#include "platform/window.h"

inline TColor SurfacePixel(const TWindow& window, int x, int y) {
  QRgb v = SurfaceImage(window).pixel(x, y);
  return TColor(qRed(v), qGreen(v), qBlue(v));
}

// Delivers posted events, paints and deferred deletions.
inline void ProcessEvents() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, 0);
}

// Sends a mouse event to the widget under clientPoint of a top-level window,
// as the window system would: while a button is held, events go to the
// widget that was pressed.
inline void SendMouse(TWindow& top, QEvent::Type type, TPoint clientPoint,
                      Qt::MouseButton button = Qt::NoButton,
                      Qt::MouseButtons buttons = Qt::NoButton) {
  static QPointer<QWidget> pressed;
  QWidget* client = ClientWidgetOf(top);
  QPoint p(clientPoint.x, clientPoint.y);
  QWidget* target = client->childAt(p);
  if (!target) target = client;
  if (pressed && (buttons != Qt::NoButton || type == QEvent::MouseButtonRelease)) target = pressed;
  if (type == QEvent::MouseButtonPress)
    pressed = target;
  else if (buttons == Qt::NoButton)
    pressed = nullptr;
  QPoint local = target->mapFrom(client, p);
  QMouseEvent event(type, QPointF(local), QPointF(target->mapToGlobal(local)), button, buttons,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(target, &event);
}

inline void MoveMouse(TWindow& top, TPoint clientPoint) {
  SendMouse(top, QEvent::MouseMove, clientPoint);
}

// The mouse leaves a top-level window's client area, as the window system
// reports it.
inline void LeaveWindow(TWindow& top) {
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(ClientWidgetOf(top), &leave);
}

inline void Click(TWindow& top, TPoint clientPoint) {
  SendMouse(top, QEvent::MouseButtonPress, clientPoint, Qt::LeftButton, Qt::LeftButton);
  SendMouse(top, QEvent::MouseButtonRelease, clientPoint, Qt::LeftButton, Qt::NoButton);
}

// Runs the pending repaints of a window and all its descendants.
inline void UpdateAll(TWindow& window) {
  window.UpdateWindow();
  for (TWindow* c = window.GetFirstChild(); c; c = c->Next()) UpdateAll(*c);
}
