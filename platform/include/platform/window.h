// TWindow: a window object and, once created, the widget that shows it.
//
// The object exists before its window: attributes (position, size, style, id)
// and children are set up first, Create() then builds the widget and calls
// SetupWindow(), which creates the children. A window draws into a persistent
// surface (an image the size of its client area) that Qt shows on screen;
// whatever was drawn stays until drawn over. Invalidate() marks the client
// area for repainting: at the next paint the platform fills the marked area
// with the class background brush (when erasing was asked for) and calls
// Paint(). Handlers may also draw at any time through a TClientDC.
//
// A window owns its child objects and deletes them when it is deleted. A
// created top-level window belongs to the platform: when the user closes it,
// the platform deletes it, so such windows must be allocated with new.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/color.h"
#include "platform/constants.h"
#include "platform/gdi_objects.h"
#include "platform/geometry.h"
#include "platform/response_table.h"

class TDC;
class TModule;
class TScroller;
struct TWindowImpl;

// The class description a window registers with: style and background brush.
struct WNDCLASS {
  uint32_t style = 0;
  HBRUSH hbrBackground = nullptr;
  const char* lpszClassName = nullptr;
};

// What an owner-drawn control is asked to draw.
struct DRAWITEMSTRUCT {
  unsigned CtlID = 0;
  unsigned itemAction = 0;  // ODA_DRAWENTIRE, ODA_SELECT or ODA_FOCUS
  unsigned itemState = 0;   // ODS_SELECTED, ODS_FOCUS
  TRect rcItem;
};

enum TTransferDirection { tdGetData, tdSetData };

class TWindow {
 public:
  struct TWindowAttr {
    uint32_t Style = WS_CHILD | WS_VISIBLE;
    int X = 0;
    int Y = 0;
    int W = 0;
    int H = 0;
    int Id = 0;
  };

  // Set before Create(); kept up to date when the user moves or sizes it.
  TWindowAttr Attr;
  // Installed by a scrolling window's constructor; owned and deleted by the window.
  TScroller* Scroller = nullptr;

  TWindow(TWindow* parent, const char* title = nullptr, TModule* module = nullptr);
  virtual ~TWindow();
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  // Builds the widget (a top-level window unless the style has WS_CHILD and
  // there is a parent), calls SetupWindow() and shows the window. False when
  // the parent's window does not exist yet.
  bool Create();
  // True while the window's widget exists.
  bool IsWindow() const;
  // Creates the children whose windows do not exist yet.
  virtual void SetupWindow();
  // Draws the client area; rect bounds the area being repainted.
  virtual void Paint(TDC& dc, bool erase, TRect& rect);
  virtual const char* GetClassName();
  // The default class: no style, a white background brush.
  virtual void GetWindowClass(WNDCLASS& wndClass);
  // Called while no input is waiting; true asks for more idle calls.
  virtual bool IdleAction(long idleCount);
  // Whether the window may close now.
  virtual bool CanClose();
  // What the platform does when the user closes a top-level window: unless a
  // WM_CLOSE handler takes over, asks CanClose() and deletes the window (the
  // main window ends the application's message loop instead).
  void CloseWindow();

  TWindow* GetParent() const { return mParentWindow; }
  // The children in creation order: GetFirstChild(), then Next() of each.
  TWindow* GetFirstChild() const { return mFirstChild; }
  // The next sibling, or null after the last child.
  TWindow* Next() const { return mNextSibling; }
  int NumChildren() const;
  // The first child whose Attr.Id is id, or null.
  TWindow* ChildWithId(int id) const;

  // The title: a top-level window's caption, a control's text.
  void SetCaption(const char* title);
  const char* GetCaption() const { return mTitle.c_str(); }
  // Copies at most maxChars - 1 characters and a terminating null; returns the length copied.
  int GetWindowText(char* str, int maxChars) const;
  int GetWindowTextLength() const { return static_cast<int>(mTitle.size()); }

  // The client area in client coordinates (left and top are 0).
  TRect GetClientRect() const;
  // The window's whole rectangle in screen coordinates.
  TRect GetWindowRect() const;
  void ClientToScreen(TPoint& point) const;
  // Moves a child within its parent's client area, or a top-level window on the screen.
  void MoveWindow(int x, int y, int w, int h, bool repaint = false);
  void ShowWindow(int cmdShow);
  bool IsWindowVisible() const;
  void EnableWindow(bool enable);
  bool IsWindowEnabled() const;

  // Marks the client area (or a part of it) for repainting at the next
  // opportunity; repeated calls before the paint merge into one paint, which
  // erases when any of them asked for erasing.
  void Invalidate(bool erase = true);
  void InvalidateRect(const TRect& rect, bool erase = true);
  // Runs a pending repaint now.
  void UpdateWindow();
  // For windows invalidated far more often than a screen shows a new
  // picture: the repaints Invalidate() asks for then come at most once per
  // interval, the marks made in between merged into the next one; the
  // interval is measured on the program's clock (TApplication::Now). Zero
  // (the default) repaints at the next opportunity. UpdateWindow() is not
  // held back.
  void SetMinPaintInterval(std::chrono::milliseconds interval) { mMinPaintInterval = interval; }
  // The smallest client area a user may size a top-level window to, for
  // windows whose texts would otherwise overlap; 0 x 0 (the default) sets no
  // limit. May be called before or after Create().
  void SetMinClientSize(int width, int height);
  // The colour the class background brush erases with.
  TColor GetBackgroundColor() const { return mBackground; }

  // A modal message box on this window; returns IDOK, IDCANCEL, IDYES, ...
  int MessageBox(const char* text, const char* caption = nullptr, unsigned type = MB_OK);

  // Searches the response table chain for a handler of the message and calls
  // it; false when no entry matches.
  bool Dispatch(TEventArgs& args);
  // Sends a command (as from a menu) to this window.
  bool SendCommand(unsigned id);
  // Runs the command enabler for ce's id. Without an enabler the command is
  // available exactly when a command handler for it exists.
  void EvCommandEnable(TCommandEnabler& ce);
  bool HasCommandHandler(unsigned id);

  static const TResponseTable& ResponseTable();
  virtual const TResponseTable& GetResponseTable() const { return ResponseTable(); }

  // The default handling of routed messages, for handlers that pass a
  // message on to their base class.
  void EvSize(unsigned sizeType, TSize& size);
  void EvMouseMove(unsigned modKeys, TPoint& point);
  void EvLButtonDown(unsigned modKeys, TPoint& point);
  void EvLButtonUp(unsigned modKeys, TPoint& point);
  void EvLButtonDblClk(unsigned modKeys, TPoint& point);

  // Transfer buffers: a dialog's controls read from and write to consecutive
  // fields of the buffer, in the order the control objects were created.
  void SetTransferBuffer(void* buffer) { mTransferBuffer = buffer; }
  void* GetTransferBuffer() const { return mTransferBuffer; }
  void TransferData(TTransferDirection direction);
  // Copies this control's state to or from buffer; returns the bytes used.
  virtual unsigned Transfer(void* buffer, TTransferDirection direction);
  void EnableTransfer() { mTransferEnabled = true; }
  void DisableTransfer() { mTransferEnabled = false; }
  bool IsTransferEnabled() const { return mTransferEnabled; }

  // Entry points of the platform's widgets.
  void MouseInput(unsigned message, unsigned modKeys, TPoint point);
  void ClientResized(int width, int height);
  void Minimized();
  void Restored();
  void FrameMoved(int x, int y);
  void PaintPending();

 protected:
  // What happens with a mouse message no response table entry took.
  virtual void DefaultMouse(unsigned message, unsigned modKeys, const TPoint& point);
  // The repaint of a marked area: Paint(), or the owner-draw hook of a button.
  virtual void PaintSurface(TDC& dc, bool erase, TRect& rect);
  // Whether the frame shows a menu bar (which takes room from the client area).
  virtual bool HasMenuBar() const { return false; }
  // Called when a top-level frame was built, to add the menu bar.
  virtual void FrameBuilt();
  // Tells the parent about something that happened to this control.
  void NotifyParent(unsigned code);
  // Asks the parent (WM_CTLCOLOR) how to colour this control. Returns false
  // when no handler answered; then the outputs are left as they were.
  bool QueryControlColors(unsigned ctlType, TColor& background, TColor& text, TColor& brush);
  // Copies the parent's answer to WM_CTLCOLOR into the widget's palette.
  void ApplyControlColors(unsigned ctlType);
  bool IsTopLevel() const;
  // Adjusts the scroll bars of the frame to the scroller.
  void SyncScrollBars();
  // Called after the title changed, for controls that show it.
  virtual void CaptionChanged() {}
  // Called once the widget of a child window exists, before SetupWindow().
  virtual void WidgetCreated() {}

 private:
  friend class TScroller;
  friend struct TWindowImpl;
  void AddChild(TWindow* child);
  void RemoveChild(TWindow* child);
  TSize ClientSizeFromAttr() const;
  void BuildFrame();
  void ResizeSurface(int width, int height);
  // Asks Qt for the repaint of what is marked, now or when the interval allows.
  void RequestRepaint();

  TWindow* mParentWindow;
  TWindow* mFirstChild = nullptr;
  TWindow* mLastChild = nullptr;
  TWindow* mNextSibling = nullptr;
  std::string mTitle;
  // The widgets and the surface (platform/src/window_impl.h).
  std::unique_ptr<TWindowImpl> mImpl;
  TColor mBackground{255, 255, 255};
  bool mBackgroundHollow = false;
  bool mPaintPending = false;
  bool mEraseWanted = false;
  std::chrono::milliseconds mMinPaintInterval{0};
  TSize mMinClientSize{0, 0};
  std::chrono::steady_clock::time_point mLastPaint;
  TRect mInvalid;
  void* mTransferBuffer = nullptr;
  bool mTransferEnabled = false;
  bool mEnabled = true;
};
