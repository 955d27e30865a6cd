#include "platform/dialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>

#include "font_map.h"
#include "platform/control.h"
#include "platform/modal_answer.h"
#include "platform/resources.h"
#include "text_codec.h"
#include "widgets.h"
#include "window_impl.h"

namespace {

constexpr const char* kIdProperty = "controlId";
constexpr int kScreenDpi = 96;

// The dialog's widget; Escape and the close box mean Cancel.
class TDialogWidget : public QDialog {
 public:
  TDialogWidget(TDialog* owner, QWidget* parent) : QDialog(parent), mOwner(owner) {}
  void reject() override { mOwner->CmCancel(); }

 private:
  TDialog* mOwner;
};

int EmPixels(int points) { return (points * kScreenDpi + 36) / 72; }

// The template's font: its base units place and size every control.
TFont DialogFont(const char* face, int points) { return TFont(face, -EmPixels(points)); }

// The font the dialog's texts are drawn in. The boxes of the templates were
// sized for the texts in the desktop's 8-point system font; the free sans
// face at that size is wider and would cut captions off, so the texts are
// drawn in its narrow cut at the same size, while the dialog units keep the
// template font's base units and every box stays where the template puts it.
TFont DialogTextFont(int points) { return TFont("Arial Narrow", -EmPixels(points)); }

// Radio buttons and check boxes with a gap of 4 pixels between mark and
// caption instead of the style's 6: the shortest boxes of the templates
// ("Feedforward", "Hopfield") hold their captions only with the narrower gap.
class TDialogMarkStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_RadioButtonLabelSpacing || metric == PM_CheckBoxLabelSpacing) return 4;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

uint32_t KindStyle(TControlKind kind) {
  switch (kind) {
    case TControlKind::DefPushButton:
      return BS_DEFPUSHBUTTON;
    case TControlKind::AutoRadioButton:
      return BS_AUTORADIOBUTTON;
    case TControlKind::AutoCheckBox:
      return BS_AUTOCHECKBOX;
    default:
      return 0;
  }
}

// The widget of the dialog's control with that id, or null.
QWidget* ControlWidget(const TDialog& dialog, int id) {
  QWidget* widget = TWindowImpl::Widget(dialog);
  if (!widget) return nullptr;
  for (QWidget* w : widget->findChildren<QWidget*>())
    if (w->property(kIdProperty).isValid() && w->property(kIdProperty).toInt() == id) return w;
  return nullptr;
}

}  // namespace

TDialog::TDialog(TWindow* parent, int resId, TModule* module)
    : TWindow(parent, nullptr, module), mResId(resId) {
  Attr.Style = WS_POPUP | WS_VISIBLE;
}

TDialog::~TDialog() { delete TWindowImpl::Widget(*this); }

const TResponseTable& TDialog::ResponseTable() {
  static const TResponseTable table(&TWindow::ResponseTable,
                                    {
                                        OnCommand<&TDialog::CmOk>(IDOK),
                                        OnCommand<&TDialog::CmCancel>(IDCANCEL),
                                    });
  return table;
}

TSize TDialog::DialogBaseUnits(const char* fontFace, int fontPoints) {
  const TMappedFont& font = MapFont(DialogFont(fontFace, fontPoints));
  int letters =
      font.metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  return {(letters / 26 + 1) / 2, font.metrics.height()};
}

void TDialog::BuildControls(const TDialogResource& resource, TSize base) {
  auto dx = [&](int units) { return (units * base.cx + 2) / 4; };
  auto dy = [&](int units) { return (units * base.cy + 4) / 8; };
  QWidget* dialog = TWindowImpl::Widget(*this);
  for (const TControlResource& c : resource.controls) {
    QRect place(dx(c.x), dy(c.y), dx(c.cx), dy(c.cy));
    QString text = ToQt(c.text ? c.text : "");
    auto* object = c.id >= 0 ? dynamic_cast<TControl*>(ChildWithId(c.id)) : nullptr;
    QWidget* widget = nullptr;
    if (object && object->IsFromResource()) {
      object->ApplyResource(place.x(), place.y(), place.width(), place.height(), c.text,
                            KindStyle(c.kind) | c.style);
      object->Create();
      widget = TWindowImpl::Widget(*object);
    } else {
      switch (c.kind) {
        case TControlKind::DefPushButton:
        case TControlKind::PushButton: {
          auto* button = new QPushButton(text, dialog);
          button->setDefault(c.kind == TControlKind::DefPushButton);
          unsigned id = static_cast<unsigned>(c.id);
          QObject::connect(button, &QPushButton::clicked, button, [this, id] { SendCommand(id); });
          widget = button;
          break;
        }
        case TControlKind::AutoRadioButton:
          widget = new QRadioButton(text, dialog);
          break;
        case TControlKind::AutoCheckBox:
          widget = new QCheckBox(text, dialog);
          break;
        case TControlKind::Edit:
          widget = new QLineEdit(text, dialog);
          break;
        case TControlKind::LeftText: {
          auto* label = new QLabel(text, dialog);
          label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
          label->setWordWrap(true);
          widget = label;
          break;
        }
        case TControlKind::ListBox:
          widget = new QListWidget(dialog);
          break;
      }
      widget->setGeometry(place);
      widget->setEnabled(!(c.style & WS_DISABLED));
    }
    if (widget) widget->setProperty(kIdProperty, c.id);
  }
  // Made after the controls, so that it is deleted after them.
  auto* markStyle = new TDialogMarkStyle;
  markStyle->setParent(dialog);
  for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
    if (qobject_cast<QRadioButton*>(button) || qobject_cast<QCheckBox*>(button))
      button->setStyle(markStyle);
}

void TDialog::SetupWindow() {
  TWindow::SetupWindow();
  TransferData(tdSetData);
}

int TDialog::Execute() {
  const TDialogResource* resource = FindDialogResource(mResId);
  if (!resource) {
    std::fprintf(stderr, "Dialog resource %d does not exist.\n", mResId);
    return -1;
  }
  // 1. Build the dialog and its controls from the template.
  QWidget* parentWidget = GetParent() ? TWindowImpl::Widget(*GetParent()) : nullptr;
  QWidget* owner = parentWidget ? parentWidget->window() : nullptr;
  auto* dialog = new TDialogWidget(this, owner);
  dialog->setModal(true);
  dialog->setWindowTitle(ToQt(resource->caption));
  dialog->setFont(MapFont(DialogTextFont(resource->fontPoints)).font);
  TSize base = DialogBaseUnits(resource->fontFace, resource->fontPoints);
  dialog->setFixedSize((resource->cx * base.cx + 2) / 4, (resource->cy * base.cy + 4) / 8);
  QPoint origin((resource->x * base.cx + 2) / 4, (resource->y * base.cy + 4) / 8);
  if (QWidget* parentClient = GetParent() ? TWindowImpl::ClientWidget(*GetParent()) : nullptr)
    origin = parentClient->mapToGlobal(origin);
  dialog->move(origin);
  SetCaption(resource->caption);
  TWindowImpl::AttachWidget(*this, dialog);
  BuildControls(*resource, base);

  // 2. Fill the controls, then let the user (or a queued answer) close it.
  SetupWindow();
  mResult = 0;
  TModalRequest request;
  request.kind = TModalKind::Dialog;
  request.caption = resource->caption;
  request.dialog = this;
  ModalTakesMouse();
  // A press the dialog refuses (an OK that CanClose() vetoes) leaves it open
  // for the next answer, or for the user.
  while (mResult == 0) {
    std::optional<TModalReply> reply = TakeModalAnswer(request);
    if (!reply) break;
    if (!SendCommand(static_cast<unsigned>(reply->result)) && mResult == 0) CloseWindow(reply->result);
  }
  if (mResult == 0 && NoPersonToAsk()) {
    std::fprintf(stderr, "Dialog \"%s\": no one to answer; cancelled.\n", resource->caption);
    CmCancel();
  } else if (mResult == 0) {
    dialog->exec();
  }

  // 3. The control widgets go with the dialog; the control objects stay.
  int result = mResult;
  delete dialog;
  return result;
}

void TDialog::CmOk() {
  if (!CanClose()) return;
  TransferData(tdGetData);
  CloseWindow(IDOK);
}

void TDialog::CmCancel() { CloseWindow(IDCANCEL); }

void TDialog::CloseWindow(int result) {
  mResult = result;
  if (auto* dialog = qobject_cast<QDialog*>(TWindowImpl::Widget(*this))) dialog->done(result);
}

bool TDialog::HasControl(int id) const { return ControlWidget(*this, id) != nullptr; }

std::string TDialog::GetControlText(int id) const {
  QWidget* w = ControlWidget(*this, id);
  QString text;
  if (auto* edit = qobject_cast<QLineEdit*>(w))
    text = edit->text();
  else if (auto* button = qobject_cast<QAbstractButton*>(w))
    text = button->text();
  else if (auto* label = qobject_cast<QLabel*>(w))
    text = label->text();
  return FromQt(text);
}

void TDialog::SetControlText(int id, const char* text) {
  QWidget* w = ControlWidget(*this, id);
  QString value = ToQt(text ? text : "");
  if (auto* edit = qobject_cast<QLineEdit*>(w))
    edit->setText(value);
  else if (auto* button = qobject_cast<QAbstractButton*>(w))
    button->setText(value);
  else if (auto* label = qobject_cast<QLabel*>(w))
    label->setText(value);
}

bool TDialog::IsControlChecked(int id) const {
  auto* button = qobject_cast<QAbstractButton*>(ControlWidget(*this, id));
  return button && button->isChecked();
}

void TDialog::SetControlChecked(int id, bool checked) {
  auto* button = qobject_cast<QAbstractButton*>(ControlWidget(*this, id));
  if (!button) return;
  // As a click would: a radio button takes the check from its siblings.
  if (checked || !button->autoExclusive()) button->setChecked(checked);
}

void TDialog::FocusControl(int id) {
  if (QWidget* w = ControlWidget(*this, id)) w->setFocus(Qt::OtherFocusReason);
}

int TDialog::FocusedControl() const {
  QWidget* dialog = TWindowImpl::Widget(*this);
  QWidget* focus = dialog ? dialog->focusWidget() : nullptr;
  return focus && focus->property(kIdProperty).isValid() ? focus->property(kIdProperty).toInt() : 0;
}

bool TDialog::IsControlEnabled(int id) const {
  QWidget* w = ControlWidget(*this, id);
  return w && w->isEnabled();
}
