/*
 * Implements the base window: a tree of objects that hold their geometry and style as data until
 * Create gives them Qt widgets. Create builds the widget, creates the children through SetupWindow
 * and then sends WM_SIZE. Painting is deferred: invalid areas are merged until a paint event or
 * UpdateWindow calls PaintPending, which draws into the window's surface. Commands, mouse input,
 * sizes and control notifications travel as TEventArgs through Dispatch, which searches the
 * response tables from the derived class towards the base.
 */
#include "platform/window.h"

#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/application.h"
#include "platform/dc.h"
#include "platform/frame_window.h"
#include "platform/scroller.h"
#include "text_codec.h"
#include "widgets.h"
#include "window_impl.h"

namespace {

// Non-client metrics of a top-level window: Attr.W and Attr.H include them,
// so a window of a given size has the same client area on every desktop.
constexpr int kFrame = 4;
constexpr int kCaption = 19;
constexpr int kMenuBar = 19;
constexpr int kScrollBar = 17;
// Size of a top-level window created without one.
constexpr int kDefaultWidth = 400;
constexpr int kDefaultHeight = 300;

}  // namespace

// Rounds the pixel ratio up to a whole scale of at least 1, so 1.25 gives 2. The small subtraction
// keeps a ratio such as 2.0000001 from becoming 3.
int SurfaceScaleOf(const QWidget& widget) {
  return std::max(1, static_cast<int>(std::ceil(widget.devicePixelRatioF() - 1e-6)));
}

TWindow::TWindow(TWindow* parent, const char* title, TModule*)
    : mParentWindow(parent), mTitle(title ? title : ""), mImpl(std::make_unique<TWindowImpl>()) {
  // From here on the parent owns this window and deletes it in its own destructor.
  if (mParentWindow) mParentWindow->AddChild(this);
}

// Deletes the children first; each one takes itself off the list in its destructor, which is what
// ends the loop. The widget is then cut off from this object before it is left to Qt, since it may
// still receive events until its delayed deletion.
TWindow::~TWindow() {
  while (mFirstChild) delete mFirstChild;
  delete Scroller;
  if (mParentWindow) mParentWindow->RemoveChild(this);
  if (TApplication* app = TApplication::Current()) app->WindowDestroyed(this);
  if (auto* surface = dynamic_cast<TSurfaceWidget*>(mImpl->client.data())) surface->Detach();
  if (auto* host = dynamic_cast<TFrameHost*>(mImpl->widget.data())) host->Detach();
  if (mImpl->widget) {
    // Control widgets carry signal handlers that captured this window, and these must not run
    // after it is gone.
    QObject::disconnect(mImpl->widget, nullptr, nullptr, nullptr);
    mImpl->widget->hide();
    // The widget may be delivering the event that led here.
    mImpl->widget->deleteLater();
  }
}

void TWindow::AddChild(TWindow* child) {
  if (mLastChild)
    mLastChild->mNextSibling = child;
  else
    mFirstChild = child;
  mLastChild = child;
}

void TWindow::RemoveChild(TWindow* child) {
  TWindow* previous = nullptr;
  for (TWindow* c = mFirstChild; c; previous = c, c = c->mNextSibling) {
    if (c != child) continue;
    (previous ? previous->mNextSibling : mFirstChild) = c->mNextSibling;
    // When the only child goes, previous is null, so both ends of the list become null and
    // AddChild starts afresh.
    if (mLastChild == c) mLastChild = previous;
    c->mNextSibling = nullptr;
    return;
  }
}

int TWindow::NumChildren() const {
  int n = 0;
  for (TWindow* c = mFirstChild; c; c = c->mNextSibling) ++n;
  return n;
}

// Searches direct children only, in the order they were added, and returns the first match or
// null.
TWindow* TWindow::ChildWithId(int id) const {
  for (TWindow* c = mFirstChild; c; c = c->mNextSibling)
    if (c->Attr.Id == id) return c;
  return nullptr;
}

// A parent alone does not make a window a child: without WS_CHILD it still gets a frame of its
// own.
bool TWindow::IsTopLevel() const { return !mParentWindow || !(Attr.Style & WS_CHILD); }

bool TWindow::IsWindow() const { return mImpl->widget != nullptr; }

TSize TWindow::ClientSizeFromAttr() const {
  if (!IsTopLevel()) return {Attr.W, Attr.H};
  // A window without a size, bars or menu has a client width of 400 - 8 = 392 and a height of 300
  // - 8 - 19 = 273; a menu bar lowers the height to 254.
  int w = (Attr.W > 0 ? Attr.W : kDefaultWidth) - 2 * kFrame -
          ((Attr.Style & WS_VSCROLL) ? kScrollBar : 0);
  int h = (Attr.H > 0 ? Attr.H : kDefaultHeight) - 2 * kFrame - kCaption -
          (HasMenuBar() ? kMenuBar : 0) - ((Attr.Style & WS_HSCROLL) ? kScrollBar : 0);
  return {std::max(w, 0), std::max(h, 0)};
}

// Does nothing and returns true if the widget exists. It fails only for a child whose parent has
// no client widget yet, so parents have to be created first.
bool TWindow::Create() {
  if (mImpl->widget) return true;
  WNDCLASS wc;
  wc.lpszClassName = GetClassName();
  GetWindowClass(wc);
  if (wc.hbrBackground) {
    mBackground = wc.hbrBackground->GetColor();
    mBackgroundHollow = wc.hbrBackground->IsHollow();
  }

  TSize client = ClientSizeFromAttr();
  if (IsTopLevel()) {
    BuildFrame();
  } else {
    QWidget* parentWidget = TWindowImpl::ClientWidget(*mParentWindow);
    if (!parentWidget) return false;
    QWidget* widget = mImpl->buildWidget ? mImpl->buildWidget(parentWidget) : nullptr;
    // A control's builder supplies a widget that Qt draws, and client stays null. Without one, the
    // window gets a surface to paint on. Other methods tell the two kinds apart by testing client.
    if (!widget) {
      widget = new TSurfaceWidget(this, parentWidget);
      mImpl->client = widget;
    }
    mImpl->widget = widget;
    mImpl->widget->setGeometry(Attr.X, Attr.Y, Attr.W, Attr.H);
    WidgetCreated();
  }
  // The surface must have its size before SetupWindow and WM_SIZE, because GetClientRect reads it
  // from there.
  if (mImpl->client) ResizeSurface(client.cx, client.cy);
  if (!mEnabled || (Attr.Style & WS_DISABLED)) mImpl->widget->setEnabled(false);
  if (Scroller) {
    Scroller->SetPageSize();
    SyncScrollBars();
  }

  // Children are created before WM_SIZE goes out, so a size handler can already arrange them.
  SetupWindow();
  TEventArgs size;
  size.message = WM_SIZE;
  size.code = SIZE_RESTORED;
  size.size = GetClientRect().Size();
  Dispatch(size);
  // Shown last, after the children exist and the size has been handled. A child needs WS_VISIBLE
  // for this; a top-level window does not.
  if (mImpl->widget && (IsTopLevel() || (Attr.Style & WS_VISIBLE))) mImpl->widget->show();
  Invalidate(true);
  return true;
}

void TWindow::BuildFrame() {
  auto* host = new TFrameHost(this);
  mImpl->widget = host;
  mImpl->client = host->Client();
  host->setWindowTitle(ToQt(mTitle));
  host->VerticalBar()->setVisible(Attr.Style & WS_VSCROLL);
  host->HorizontalBar()->setVisible(Attr.Style & WS_HSCROLL);
  // The handler captures the host and asks it for the window at each change, because the host can
  // outlive the window and its owner is null by then.
  QObject::connect(host->VerticalBar(), &QScrollBar::valueChanged, host, [host](int value) {
    TWindow* w = host->Owner();
    if (w && w->Scroller) w->Scroller->ScrollTo(w->Scroller->XPos, value);
  });
  QObject::connect(host->HorizontalBar(), &QScrollBar::valueChanged, host, [host](int value) {
    TWindow* w = host->Owner();
    if (w && w->Scroller) w->Scroller->ScrollTo(value, w->Scroller->YPos);
  });
  // Runs before the frame is sized, so that a menu bar installed by an override is counted in
  // SetClientSize.
  FrameBuilt();
  host->Client()->setMinimumSize(mMinClientSize.cx, mMinClientSize.cy);
  TSize client = ClientSizeFromAttr();
  host->move(Attr.X, Attr.Y);
  host->SetClientSize(client.cx, client.cy);
}

void TWindow::FrameBuilt() {}

void TWindow::SetMinClientSize(int width, int height) {
  // Kept for BuildFrame, which applies it when the window is created later.
  mMinClientSize = TSize(width, height);
  if (IsTopLevel() && mImpl->client) mImpl->client->setMinimumSize(width, height);
}

// Children that already have a widget are skipped. An override has to call this version or create
// the children itself.
void TWindow::SetupWindow() {
  for (TWindow* c = mFirstChild; c; c = c->mNextSibling)
    if (!c->IsWindow()) c->Create();
}

void TWindow::Paint(TDC&, bool, TRect&) {}

const char* TWindow::GetClassName() { return "TWindow"; }

void TWindow::GetWindowClass(WNDCLASS& wndClass) {
  static const TBrush windowBrush(GetSysColor(COLOR_WINDOW));
  wndClass.style = 0;
  wndClass.hbrBackground = windowBrush;
}

bool TWindow::IdleAction(long) { return false; }

bool TWindow::CanClose() { return true; }

// A WM_CLOSE handler takes over completely: if one is found, neither CanClose nor the deletion
// below happens. The main window is only hidden and the application told, while another window
// deletes itself, so a caller must not use it afterwards.
void TWindow::CloseWindow() {
  TEventArgs close;
  close.message = WM_CLOSE;
  if (Dispatch(close) || !CanClose()) return;
  TApplication* app = TApplication::Current();
  if (app && static_cast<TWindow*>(app->GetMainWindow()) == this) {
    if (mImpl->widget) mImpl->widget->hide();
    app->MainWindowClosing();
    return;
  }
  delete this;
}

void TWindow::SetCaption(const char* title) {
  mTitle = title ? title : "";
  if (mImpl->widget && IsTopLevel())
    mImpl->widget->setWindowTitle(ToQt(mTitle));
  CaptionChanged();
}

int TWindow::GetWindowText(char* str, int maxChars) const {
  if (!str || maxChars <= 0) return 0;
  // Leaves room for the ending zero: "Hello" with maxChars 4 stores "Hel" and returns 3. The limit
  // counts bytes.
  int n = std::min(static_cast<int>(mTitle.size()), maxChars - 1);
  std::memcpy(str, mTitle.data(), n);
  str[n] = '\0';
  return n;
}

TRect TWindow::GetClientRect() const {
  // The surface gives the size of a window that paints itself, and the widget that of a Qt
  // control. Before creation the size is worked out from Attr, so layout code can already ask for
  // it.
  if (mImpl->client) return {0, 0, mImpl->surface.Width(), mImpl->surface.Height()};
  if (mImpl->widget) return {0, 0, mImpl->widget->width(), mImpl->widget->height()};
  TSize s = ClientSizeFromAttr();
  return {0, 0, s.cx, s.cy};
}

TRect TWindow::GetWindowRect() const {
  // For a top-level window Attr already holds the outer frame. A child's Attr is relative to its
  // parent, so its corner is mapped to the screen instead.
  if (!mImpl->widget || IsTopLevel()) return {Attr.X, Attr.Y, Attr.X + Attr.W, Attr.Y + Attr.H};
  QPoint origin = mImpl->widget->mapToGlobal(QPoint(0, 0));
  return {origin.x(), origin.y(), origin.x() + mImpl->widget->width(),
          origin.y() + mImpl->widget->height()};
}

void TWindow::ClientToScreen(TPoint& point) const {
  QWidget* w = TWindowImpl::ClientWidget(*this);
  if (!w) return;
  QPoint p = w->mapToGlobal(QPoint(point.x, point.y));
  point = {p.x(), p.y()};
}

void TWindow::MoveWindow(int x, int y, int w, int h, bool repaint) {
  bool top = IsTopLevel();
  Attr.X = x;
  Attr.Y = y;
  Attr.W = w;
  Attr.H = h;
  if (!mImpl->widget) return;
  if (top) {
    TSize client = ClientSizeFromAttr();
    mImpl->widget->move(x, y);
    static_cast<TFrameHost*>(mImpl->widget.data())->SetClientSize(client.cx, client.cy);
    // Qt holds back resize events of a widget that is not shown, so the surface is resized here.
    // An event that arrives later with the same size has no further effect.
    ClientResized(client.cx, client.cy);
  } else {
    mImpl->widget->setGeometry(x, y, w, h);
    if (mImpl->client) ClientResized(w, h);
  }
  if (repaint) Invalidate(true);
}

void TWindow::ShowWindow(int cmdShow) {
  if (cmdShow == SW_HIDE)
    Attr.Style &= ~WS_VISIBLE;
  else
    Attr.Style |= WS_VISIBLE;
  if (mImpl->widget) mImpl->widget->setVisible(cmdShow != SW_HIDE);
}

bool TWindow::IsWindowVisible() const { return mImpl->widget && mImpl->widget->isVisible(); }

void TWindow::EnableWindow(bool enable) {
  // The flag and the style bit change together, because IsWindowEnabled requires both to allow
  // input.
  mEnabled = enable;
  if (enable)
    Attr.Style &= ~WS_DISABLED;
  else
    Attr.Style |= WS_DISABLED;
  if (mImpl->widget) mImpl->widget->setEnabled(enable);
}

bool TWindow::IsWindowEnabled() const { return mEnabled && !(Attr.Style & WS_DISABLED); }

// Replaces the surface by one of the new size and keeps the old picture if the scale is unchanged.
// Negative sizes count as 0.
void TWindow::ResizeSurface(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  TSurface& surface = mImpl->surface;
  const int scale = SurfaceScaleOf(*mImpl->client);
  const int oldWidth = surface.Width();
  const int oldHeight = surface.Height();
  const bool rescaled = scale != surface.scale;
  if (width == oldWidth && height == oldHeight && !rescaled) return;
  // The image is measured in device pixels, so a width of 100 at scale 2 needs 200. Setting the
  // ratio lets painting go on in window units.
  QImage next(width * scale, height * scale, QImage::Format_RGB32);
  next.setDevicePixelRatio(scale);
  next.fill(qRgb(mBackground.Red(), mBackground.Green(), mBackground.Blue()));
  if (!surface.image.isNull() && !rescaled) {
    QPainter painter(&next);
    painter.drawImage(0, 0, surface.image);
  }
  surface.image = next;
  surface.scale = scale;
  // A surface at a new resolution is drawn anew; otherwise only the newly
  // uncovered strips need painting, as when a window grows.
  if (rescaled) {
    InvalidateRect({0, 0, width, height}, true);
    return;
  }
  // A window that shrinks has nothing to invalidate. When both sides grow, InvalidateRect merges
  // the two strips into their bounding rectangle, which is the whole client area.
  if (width > oldWidth) InvalidateRect({oldWidth, 0, width, height}, true);
  if (height > oldHeight) InvalidateRect({0, oldHeight, width, height}, true);
}

void TWindow::ClientResized(int width, int height) {
  const TSurface& surface = mImpl->surface;
  if (!mImpl->client || (width == surface.Width() && height == surface.Height() &&
                         surface.scale == SurfaceScaleOf(*mImpl->client)))
    return;
  // Has to be worked out before ResizeSurface, since surface refers to the object that call
  // changes.
  const bool resized = width != surface.Width() || height != surface.Height();
  ResizeSurface(width, height);
  // With only the scale changed, the layout still holds, so no WM_SIZE is sent.
  if (!resized) return;
  if (IsTopLevel()) {
    TSize nominal = ClientSizeFromAttr();
    // Attr includes the nominal frame, so only the difference is added: a client growing from 392
    // to 492 takes Attr.W from 400 to 500.
    Attr.W += width - nominal.cx;
    Attr.H += height - nominal.cy;
  }
  if (Scroller) {
    Scroller->SetPageSize();
    SyncScrollBars();
  }
  TEventArgs size;
  size.message = WM_SIZE;
  size.code = SIZE_RESTORED;
  size.size = {width, height};
  Dispatch(size);
}

void TWindow::Minimized() {
  TEventArgs size;
  size.message = WM_SIZE;
  size.code = SIZE_MINIMIZED;
  Dispatch(size);
}

void TWindow::Restored() {
  TEventArgs size;
  size.message = WM_SIZE;
  size.code = SIZE_RESTORED;
  size.size = GetClientRect().Size();
  Dispatch(size);
}

void TWindow::FrameMoved(int x, int y) {
  // Only records where the frame already is; moving the widget here would answer Qt's move event
  // with another move.
  Attr.X = x;
  Attr.Y = y;
}

void TWindow::Invalidate(bool erase) { InvalidateRect(GetClientRect(), erase); }

// Clips the area to the client and adds it to what is already waiting; an area wholly outside is
// dropped. A widget drawn by Qt is simply asked to repaint in full.
void TWindow::InvalidateRect(const TRect& rect, bool erase) {
  if (!mImpl->widget) return;
  if (!mImpl->client) {
    mImpl->widget->update();
    return;
  }
  TRect client = GetClientRect();
  TRect r(std::max(rect.left, client.left), std::max(rect.top, client.top),
          std::min(rect.right, client.right), std::min(rect.bottom, client.bottom));
  if (r.IsEmpty()) return;
  // One bounding rectangle is kept: 0,0 to 10,10 and 90,90 to 100,100 together become 0,0 to
  // 100,100.
  if (mPaintPending)
    mInvalid = TRect(std::min(mInvalid.left, r.left), std::min(mInvalid.top, r.top),
                     std::max(mInvalid.right, r.right), std::max(mInvalid.bottom, r.bottom));
  else
    mInvalid = r;
  mPaintPending = true;
  // One request for erasing is enough to erase the whole merged area.
  mEraseWanted = mEraseWanted || erase;
  RequestRepaint();
}

// Limits how often the window repaints; an interval of 0 or less means no limit. With a last paint
// at 100 ms and an interval of 40, a request at 110 starts a timer of 30 ms.
void TWindow::RequestRepaint() {
  if (mMinPaintInterval.count() <= 0) {
    mImpl->client->update();
    return;
  }
  const TIdleTime due = mLastPaint + mMinPaintInterval;
  const TIdleTime now = TApplication::Now();
  if (now >= due) {
    mImpl->client->update();
    return;
  }
  // The timer asks again when the interval should have passed; on a clock
  // that a test holds it keeps asking until the clock says so.
  if (!mImpl->repaintTimer) {
    mImpl->repaintTimer = std::make_unique<QTimer>();
    mImpl->repaintTimer->setSingleShot(true);
    mImpl->repaintTimer->setTimerType(Qt::PreciseTimer);
    QObject::connect(mImpl->repaintTimer.get(), &QTimer::timeout, [this] {
      if (mPaintPending && mImpl->client) RequestRepaint();
    });
  }
  // One running timer serves later requests too, as their areas are merged into mInvalid. Rounding
  // up keeps it from firing before the repaint is due.
  if (!mImpl->repaintTimer->isActive())
    mImpl->repaintTimer->start(std::chrono::ceil<std::chrono::milliseconds>(due - now));
}

void TWindow::PaintPending() {
  if (!mPaintPending || !mImpl->client) return;
  TRect area = mInvalid;
  bool erase = mEraseWanted;
  // Cleared before painting, so that an Invalidate call made inside Paint is kept for the next
  // round.
  mPaintPending = false;
  mEraseWanted = false;
  mLastPaint = TApplication::Now();
  TPaintDC dc(*this, area);
  // Erasing comes before the origin moves, because area is still in client coordinates here.
  if (erase && !mBackgroundHollow) dc.FillRect(area, TBrush(mBackground));
  if (Scroller) {
    // Shifts drawing by the scroll position in pixels, so Paint works in document coordinates:
    // with XPos 5 and XUnit 10, the client's left edge is x 50.
    TPoint origin(Scroller->XPos * Scroller->XUnit, Scroller->YPos * Scroller->YUnit);
    dc.SetWindowOrg(origin);
    area = area.OffsetBy(origin.x, origin.y);
  }
  PaintSurface(dc, erase, area);
}

void TWindow::PaintSurface(TDC& dc, bool erase, TRect& rect) { Paint(dc, erase, rect); }

void TWindow::UpdateWindow() {
  // Draws into the surface at once; update() below merely schedules the copy to the screen.
  PaintPending();
  if (mImpl->client) mImpl->client->update();
}

void TWindow::SyncScrollBars() {
  auto* host = dynamic_cast<TFrameHost*>(mImpl->widget.data());
  if (!host || !Scroller) return;
  auto sync = [](QScrollBar* bar, long range, long pos, int page) {
    // Setting a bar would otherwise call ScrollTo, which is often what led here.
    QSignalBlocker block(bar);
    bar->setRange(0, static_cast<int>(range));
    bar->setPageStep(std::max(page, 1));
    bar->setValue(static_cast<int>(pos));
  };
  sync(host->VerticalBar(), Scroller->YRange, Scroller->YPos, Scroller->YPage);
  sync(host->HorizontalBar(), Scroller->XRange, Scroller->XPos, Scroller->XPage);
}

void TWindow::MouseInput(unsigned message, unsigned modKeys, TPoint point) {
  TEventArgs args;
  args.message = message;
  args.code = modKeys;
  args.point = point;
  // The response tables come first; DefaultMouse sees only messages without an entry there.
  if (!Dispatch(args)) DefaultMouse(message, modKeys, point);
}

void TWindow::DefaultMouse(unsigned, unsigned, const TPoint&) {}

const TResponseTable& TWindow::ResponseTable() {
  // Ends the chain for Dispatch: it has no entries and no base table.
  static const TResponseTable table(nullptr, {});
  return table;
}

// The first table with a matching entry wins, so a derived class's entry hides that of its base.
// Handlers receive args by reference and can leave results in it, as the brush in
// QueryControlColors shows. False means that no entry was found.
bool TWindow::Dispatch(TEventArgs& args) {
  for (const TResponseTable* t = &GetResponseTable(); t; t = t->Base()) {
    if (const TResponseEntry* e = t->Find(args)) {
      e->dispatch(*this, args);
      return true;
    }
  }
  return false;
}

bool TWindow::SendCommand(unsigned id) {
  TEventArgs args;
  args.message = WM_COMMAND;
  args.id = id;
  return Dispatch(args);
}

// Makes the same search as Dispatch for WM_COMMAND but does not run the handler.
bool TWindow::HasCommandHandler(unsigned id) {
  TEventArgs args;
  args.message = WM_COMMAND;
  args.id = id;
  for (const TResponseTable* t = &GetResponseTable(); t; t = t->Base())
    if (t->Find(args)) return true;
  return false;
}

void TWindow::EvCommandEnable(TCommandEnabler& ce) {
  TEventArgs args;
  args.message = WM_COMMAND_ENABLE;
  args.id = ce.GetId();
  args.enabler = &ce;
  // Without an enabler of its own, a command is enabled exactly when this window has a handler for
  // it.
  if (!Dispatch(args)) ce.Enable(HasCommandHandler(ce.GetId()));
}

void TWindow::EvSize(unsigned, TSize&) {}
void TWindow::EvMouseMove(unsigned, TPoint&) {}
void TWindow::EvLButtonDown(unsigned, TPoint&) {}
void TWindow::EvLButtonUp(unsigned, TPoint&) {}
void TWindow::EvLButtonDblClk(unsigned, TPoint&) {}

// Reports a control's event as WM_COMMAND with the control's id and the code. It reaches the
// direct parent only and goes no further up.
void TWindow::NotifyParent(unsigned code) {
  if (!mParentWindow) return;
  TEventArgs args;
  args.message = WM_COMMAND;
  args.id = static_cast<unsigned>(Attr.Id);
  args.code = code;
  args.child = this;
  mParentWindow->Dispatch(args);
}

// Returns false and leaves the three colours untouched if there is no parent, no handler or no
// brush, so callers can preset defaults.
bool TWindow::QueryControlColors(unsigned ctlType, TColor& background, TColor& text,
                                 TColor& brush) {
  if (!mParentWindow) return false;
  // Nothing is drawn on this DC; it only carries the text and background colours that the handler
  // sets.
  TScreenDC dc;
  TEventArgs args;
  args.message = WM_CTLCOLOR;
  args.dc = &dc;
  args.child = this;
  args.code = ctlType;
  if (!mParentWindow->Dispatch(args) || !args.brush) return false;
  background = dc.GetBkColor();
  text = dc.GetTextColor();
  brush = args.brush->GetColor();
  return true;
}

void TWindow::ApplyControlColors(unsigned ctlType) {
  if (!mImpl->widget) return;
  TColor background, text, brush;
  if (!QueryControlColors(ctlType, background, text, brush)) return;
  auto q = [](TColor c) { return QColor(c.Red(), c.Green(), c.Blue()); };
  QPalette palette = mImpl->widget->palette();
  // Qt fills edit fields with the Base role, while other controls take their colours from the
  // Window and Button roles.
  if (ctlType == CTLCOLOR_EDIT) {
    palette.setColor(QPalette::Base, q(brush));
    palette.setColor(QPalette::Text, q(text));
  } else {
    palette.setColor(QPalette::Window, q(brush));
    palette.setColor(QPalette::Button, q(brush));
    palette.setColor(QPalette::WindowText, q(text));
    palette.setColor(QPalette::ButtonText, q(text));
    // A child widget otherwise lets its parent's background show through instead of its own Window
    // colour.
    mImpl->widget->setAutoFillBackground(true);
  }
  mImpl->widget->setPalette(palette);
}

// Treats the buffer as fields packed in child order. Each Transfer returns the bytes it used, and
// the pointer moves on by that: after fields of 4 and 20 bytes the third starts at 24. The
// buffer's layout must therefore match exactly those children that have transfer enabled.
void TWindow::TransferData(TTransferDirection direction) {
  if (!mTransferBuffer) return;
  char* field = static_cast<char*>(mTransferBuffer);
  for (TWindow* c = mFirstChild; c; c = c->mNextSibling)
    if (c->IsTransferEnabled()) field += c->Transfer(field, direction);
}

// Returning 0 means that the window takes no space in the buffer.
unsigned TWindow::Transfer(void*, TTransferDirection) { return 0; }
