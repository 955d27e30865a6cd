/*
 * Keeps a list box's strings and selection flags in the object itself and mirrors them into a Qt
 * list widget while one exists. Calls therefore work before creation: the builder stored by the
 * constructors fills the widget from mItems, and WidgetCreated then copies the selection over.
 * User clicks travel the other way, from the widget into mSelected and on to the parent as
 * LBN_SELCHANGE. mSettingWidget marks selection changes made by the code, so that they are not
 * reported as the user's.
 */
#include "platform/list_box.h"

#include <QListWidget>

#include "text_codec.h"
#include "window_impl.h"

namespace {

// Gives null while there is no widget, which callers use to skip the widget half of an update.
QListWidget* ListOf(const TWindow& window) { return qobject_cast<QListWidget*>(TWindowImpl::Widget(window)); }

}  // namespace

TListBox::TListBox(TWindow* parent, int id, int x, int y, int w, int h, TModule* module)
    : TControl(parent, id, nullptr, x, y, w, h, module) {
  Attr.Style |= WS_BORDER | WS_VSCROLL;
  InstallWidgetBuilder();
}

TListBox::TListBox(TWindow* parent, int resourceId, TModule* module) : TControl(parent, resourceId, module) {
  InstallWidgetBuilder();
}

void TListBox::InstallWidgetBuilder() {
  TWindowImpl::Of(*this).buildWidget = [this](QWidget* parent) -> QWidget* {
    auto* list = new QListWidget(parent);
    list->setSelectionMode(IsMultipleSelection() ? QAbstractItemView::MultiSelection
                                                 : QAbstractItemView::SingleSelection);
    for (const std::string& item : mItems) list->addItem(ToQt(item));
    // Copies every row's state, because in single selection one click both clears a row and
    // selects another.
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [this, list] {
      if (mSettingWidget) return;
      for (int i = 0; i < list->count(); ++i) mSelected[i] = list->item(i)->isSelected();
      NotifyParent(LBN_SELCHANGE);
    });
    return list;
  };
}

void TListBox::WidgetCreated() {
  ApplyControlColors(CTLCOLOR_LISTBOX);
  ShowSelection();
}

int TListBox::AddString(const char* str) {
  mItems.emplace_back(str != nullptr ? str : "");
  // Both vectors are read with the same index, so they must grow and shrink together.
  mSelected.push_back(false);
  if (QListWidget* list = ListOf(*this)) list->addItem(ToQt(mItems.back()));
  return GetCount() - 1;
}

void TListBox::ClearList() {
  mItems.clear();
  mSelected.clear();
  if (QListWidget* list = ListOf(*this)) {
    // Clearing can change the selection, and the handler must not write into mSelected, which is
    // already empty.
    mSettingWidget = true;
    list->clear();
    mSettingWidget = false;
  }
}

std::string TListBox::GetString(int index) const {
  return index >= 0 && index < GetCount() ? mItems[index] : std::string();
}

bool TListBox::IsMultipleSelection() const { return (Attr.Style & LBS_MULTIPLESEL) != 0; }

bool TListBox::GetSel(int index) const { return index >= 0 && index < GetCount() && mSelected[index]; }

void TListBox::SetSel(int index, bool select) {
  if (index < 0 || index >= GetCount()) return;
  // In single selection the old choice goes first: selecting item 2 while item 0 is set leaves
  // only item 2.
  if (select && !IsMultipleSelection()) mSelected.assign(mSelected.size(), false);
  mSelected[index] = select;
  ShowSelection();
}

int TListBox::GetSelCount() const { return static_cast<int>(GetSelIndexes().size()); }

std::vector<int> TListBox::GetSelIndexes() const {
  std::vector<int> indexes;
  for (int i = 0; i < GetCount(); ++i)
    if (mSelected[i]) indexes.push_back(i);
  return indexes;
}

void TListBox::ShowSelection() {
  QListWidget* list = ListOf(*this);
  if (list == nullptr) return;
  // Rows change one at a time, so without the flag the handler would copy a half-updated widget
  // back into mSelected.
  mSettingWidget = true;
  for (int i = 0; i < list->count(); ++i) list->item(i)->setSelected(mSelected[i]);
  mSettingWidget = false;
}
