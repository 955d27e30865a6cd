/*
 * Holds the range and position of a scroll bar and keeps a Qt scroll bar in step once the widget
 * exists. A user's step arrives as two signals: actionTriggered records its kind, then
 * valueChanged stores the new position and notifies the parent with that code. Changes made
 * through SetRange and SetPosition raise mSettingWidget, so the parent is not notified of them.
 */
#include "platform/scroll_bar.h"

#include <QScrollBar>
#include <algorithm>

#include "window_impl.h"

namespace {

constexpr int kStandardThickness = 17;

// Horizontal bars use the same up and down codes, with down meaning towards the maximum. Dragging
// falls into the default case.
unsigned ScrollCode(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
      return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub:
      return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd:
      return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub:
      return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum:
      return SB_TOP;
    case QAbstractSlider::SliderToMaximum:
      return SB_BOTTOM;
    default:
      return SB_THUMBTRACK;
  }
}

}  // namespace

TScrollBar::TScrollBar(TWindow* parent, int id, int x, int y, int w, int h, bool isHScrollBar,
                       TModule* module)
    : TControl(parent, id, nullptr, x, y, w, h, module), mHorizontal(isHScrollBar) {
  // Only a thickness of 0 is replaced, so a horizontal bar created with height 0 becomes 17 pixels
  // high.
  if (mHorizontal && Attr.H == 0) Attr.H = kStandardThickness;
  if (!mHorizontal && Attr.W == 0) Attr.W = kStandardThickness;
  InstallWidgetBuilder();
}

TScrollBar::TScrollBar(TWindow* parent, int resourceId, TModule* module)
    : TControl(parent, resourceId, module), mHorizontal(true) {
  DisableTransfer();
  InstallWidgetBuilder();
}

void TScrollBar::InstallWidgetBuilder() {
  TWindowImpl::Of(*this).buildWidget = [this](QWidget* parent) -> QWidget* {
    auto* bar = new QScrollBar(mHorizontal ? Qt::Horizontal : Qt::Vertical, parent);
    bar->setRange(mMin, mMax);
    bar->setValue(mPosition);
    bar->setSingleStep(LineMagnitude);
    bar->setPageStep(PageMagnitude);
    // Qt emits this signal before valueChanged, so the code is ready when the value arrives.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar,
                     [this](int action) { mPendingCode = ScrollCode(action); });
    QObject::connect(bar, &QAbstractSlider::valueChanged, bar, [this](int value) {
      if (mSettingWidget) return;
      mPosition = value;
      unsigned code = mPendingCode;
      // Reset so that a later change without an action of its own is not reported under this
      // step's code.
      mPendingCode = SB_THUMBTRACK;
      NotifyParent(code);
    });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar,
                     [this] { NotifyParent(SB_ENDSCROLL); });
    return bar;
  };
}

void TScrollBar::SetRange(int min, int max) {
  mMin = min;
  // A maximum below the minimum is raised to it, so SetRange(5, 2) gives 5 to 5. The clamp below
  // needs ordered bounds.
  mMax = std::max(min, max);
  mPosition = std::clamp(mPosition, mMin, mMax);
  if (auto* bar = qobject_cast<QScrollBar*>(TWindowImpl::Widget(*this))) {
    // Either setter can emit valueChanged, so the flag covers both.
    mSettingWidget = true;
    bar->setRange(mMin, mMax);
    bar->setValue(mPosition);
    mSettingWidget = false;
  }
}

void TScrollBar::GetRange(int& min, int& max) const {
  min = mMin;
  max = mMax;
}

void TScrollBar::SetPosition(int position) {
  mPosition = std::clamp(position, mMin, mMax);
  if (auto* bar = qobject_cast<QScrollBar*>(TWindowImpl::Widget(*this))) {
    mSettingWidget = true;
    // The steps are copied again here so that magnitudes changed after the widget was built reach
    // it.
    bar->setSingleStep(LineMagnitude);
    bar->setPageStep(PageMagnitude);
    bar->setValue(mPosition);
    mSettingWidget = false;
  }
}
