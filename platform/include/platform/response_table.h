// Response tables route messages, commands, child notifications and command
// enablers to member functions. Each window class that handles messages owns
// one table, built once from entries such as
//
//   OnMouseMove<&TMyWindow::EvMouseMove>()
//   OnCommand<&TMyWindow::CmFileLoad>(101)
//   OnChildNotifyAllCodes<&TMyWindow::EvSampleScroll>(217)
//   OnCommandEnable<&TMyWindow::CeFileSave>(102)
//   OnRButtonUp<&TMyWindow::EvRButtonUp>()
//
// and chained to the table of its base class. A lookup searches a table's
// entries in order, then the table it chains to, and so on; the first match
// handles the message. A class declares its table with
//
//   static const TResponseTable& ResponseTable();
//   const TResponseTable& GetResponseTable() const override { return ResponseTable(); }
//
// and defines ResponseTable() as a function-local static table.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/constants.h"
#include "platform/gdi_objects.h"
#include "platform/geometry.h"

class TWindow;
class TDC;
using HWND = TWindow*;
using HDC = TDC*;

// Asks whether a command is available, and whether its menu item is checked.
class TCommandEnabler {
 public:
  enum { Unchecked = BF_UNCHECKED, Checked = BF_CHECKED, Indeterminate = 2 };

  explicit TCommandEnabler(unsigned id, bool enabled = true) : mId(id), mEnabled(enabled) {}
  unsigned GetId() const { return mId; }
  void Enable(bool enable = true) {
    mEnabled = enable;
    mHandled = true;
  }
  void SetCheck(int state) {
    mCheck = state;
    mHandled = true;
  }
  bool IsEnabled() const { return mEnabled; }
  int GetCheck() const { return mCheck; }
  // True once an enabler has called Enable or SetCheck.
  bool WasHandled() const { return mHandled; }

 private:
  unsigned mId;
  bool mEnabled;
  int mCheck = Unchecked;
  bool mHandled = false;
};

// One message on its way to a handler. Fields a message does not use stay 0.
struct TEventArgs {
  unsigned message = 0;
  unsigned id = 0;           // command id, or the notifying child's id
  unsigned code = 0;         // notification code, modifier keys, size type or control type
  TWindow* child = nullptr;  // the notifying child; null for menu commands
  TPoint point;              // mouse position in the receiver's client coordinates
  TSize size;                // new client size (WM_SIZE)
  TDC* dc = nullptr;         // WM_CTLCOLOR: the control's device context
  TCommandEnabler* enabler = nullptr;
  HBRUSH brush = nullptr;  // WM_CTLCOLOR result
};

enum class TEntryKind { Message, Command, ChildNotify, CommandEnable };

struct TResponseEntry {
  TEntryKind kind;
  unsigned id;  // message id, command id or child id
  void (*dispatch)(TWindow&, TEventArgs&);

  bool Matches(const TEventArgs& a) const {
    switch (kind) {
      case TEntryKind::Message:
        return a.message == id;
      case TEntryKind::Command:
        // A push button's click is also its command.
        return a.message == WM_COMMAND && a.id == id &&
               (a.child == nullptr || a.code == BN_CLICKED);
      case TEntryKind::ChildNotify:
        return a.message == WM_COMMAND && a.child != nullptr && a.id == id;
      case TEntryKind::CommandEnable:
        return a.message == WM_COMMAND_ENABLE && a.id == id;
    }
    return false;
  }
};

class TResponseTable {
 public:
  using BaseTable = const TResponseTable& (*)();

  TResponseTable(BaseTable base, std::initializer_list<TResponseEntry> entries)
      : mBase(base), mEntries(entries) {}

  // The first entry of this table alone that matches, or null.
  const TResponseEntry* Find(const TEventArgs& a) const {
    for (const TResponseEntry& e : mEntries)
      if (e.Matches(a)) return &e;
    return nullptr;
  }
  // The table searched next, or null at the root.
  const TResponseTable* Base() const { return mBase ? &mBase() : nullptr; }

 private:
  BaseTable mBase;
  std::vector<TResponseEntry> mEntries;
};

namespace response_detail {
template <class>
struct MemberOf;
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...)> {
  using Class = C;
};
template <auto Handler>
using ClassOf = typename MemberOf<decltype(Handler)>::Class;

// The receiver as the class that declares the handler.
template <auto Handler>
ClassOf<Handler>& As(TWindow& w) {
  return static_cast<ClassOf<Handler>&>(w);
}

// Mouse messages: handler(unsigned modKeys, TPoint& point).
template <auto Handler>
TResponseEntry Mouse(unsigned message) {
  return {TEntryKind::Message, message,
          [](TWindow& w, TEventArgs& a) { (As<Handler>(w).*Handler)(a.code, a.point); }};
}
}  // namespace response_detail

template <auto Handler>
TResponseEntry OnMouseMove() {
  return response_detail::Mouse<Handler>(WM_MOUSEMOVE);
}
template <auto Handler>
TResponseEntry OnLButtonDown() {
  return response_detail::Mouse<Handler>(WM_LBUTTONDOWN);
}
template <auto Handler>
TResponseEntry OnLButtonUp() {
  return response_detail::Mouse<Handler>(WM_LBUTTONUP);
}
template <auto Handler>
TResponseEntry OnLButtonDblClk() {
  return response_detail::Mouse<Handler>(WM_LBUTTONDBLCLK);
}

template <auto Handler>
TResponseEntry OnRButtonDown() {
  return response_detail::Mouse<Handler>(WM_RBUTTONDOWN);
}
template <auto Handler>
TResponseEntry OnRButtonUp() {
  return response_detail::Mouse<Handler>(WM_RBUTTONUP);
}

// handler(): the mouse left the window, or a modal took it (WM_MOUSELEAVE).
template <auto Handler>
TResponseEntry OnMouseLeave() {
  return {TEntryKind::Message, WM_MOUSELEAVE,
          [](TWindow& w, TEventArgs&) { (response_detail::As<Handler>(w).*Handler)(); }};
}

// handler(unsigned sizeType, TSize& clientSize)
template <auto Handler>
TResponseEntry OnSize() {
  return {TEntryKind::Message, WM_SIZE, [](TWindow& w, TEventArgs& a) {
            (response_detail::As<Handler>(w).*Handler)(a.code, a.size);
          }};
}

// HBRUSH handler(HDC controlDC, HWND control, unsigned ctlType)
template <auto Handler>
TResponseEntry OnCtlColor() {
  return {TEntryKind::Message, WM_CTLCOLOR, [](TWindow& w, TEventArgs& a) {
            a.brush = (response_detail::As<Handler>(w).*Handler)(a.dc, a.child, a.code);
          }};
}

// handler(): the user asked to close the window.
template <auto Handler>
TResponseEntry OnClose() {
  return {TEntryKind::Message, WM_CLOSE,
          [](TWindow& w, TEventArgs&) { (response_detail::As<Handler>(w).*Handler)(); }};
}

// handler(): a menu command, or the click of the push button with that id.
template <auto Handler>
TResponseEntry OnCommand(unsigned id) {
  return {TEntryKind::Command, id,
          [](TWindow& w, TEventArgs&) { (response_detail::As<Handler>(w).*Handler)(); }};
}

// handler(unsigned notifyCode): every notification of the child with that id.
template <auto Handler>
TResponseEntry OnChildNotifyAllCodes(unsigned childId) {
  return {TEntryKind::ChildNotify, childId,
          [](TWindow& w, TEventArgs& a) { (response_detail::As<Handler>(w).*Handler)(a.code); }};
}

// handler(TCommandEnabler&): decides whether the command is available.
template <auto Handler>
TResponseEntry OnCommandEnable(unsigned id) {
  return {TEntryKind::CommandEnable, id, [](TWindow& w, TEventArgs& a) {
            (response_detail::As<Handler>(w).*Handler)(*a.enabler);
          }};
}
