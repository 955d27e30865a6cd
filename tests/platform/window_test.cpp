// Window painting (surface, erasing, coalesced repaints), geometry and the
// child list.
#include <gtest/gtest.h>

#include "gui_test_support.h"
#include "platform/dc.h"
#include "platform/frame_window.h"

namespace {

// Painting is checked by reading pixels back from the window's surface, which keeps its content
// between paints. Invalidate marks an area, and UpdateWindow at once or ProcessEvents through the
// queue turns the marks into a Paint call, preceded by a fill with the class brush if erasing was
// asked for. Distinct colours tell the sources apart: green from the erase, red from Paint, blue
// from drawing outside Paint. The remaining tests cover sizes, the list of children, deletion and
// window text.
const TColor kGreen(0, 128, 0);
const TColor kRed(255, 0, 0);
const TColor kBlue(0, 0, 255);

// Green class background; Paint draws one red square and counts its calls.
class TPaintCounter : public TFrameWindow {
 public:
  TPaintCounter() : TFrameWindow(nullptr, "paint") {
    Attr.X = 10;
    Attr.Y = 20;
    Attr.W = 160;
    Attr.H = 120;
  }
  void GetWindowClass(WNDCLASS& wc) override {
    // Static, so the brush outlives this call. The base class fills in wc first; in the other
    // order it could overwrite the background.
    static const TBrush background(kGreen);
    TFrameWindow::GetWindowClass(wc);
    wc.hbrBackground = background;
  }
  void Paint(TDC& dc, bool erase, TRect& rect) override {
    ++paints;
    lastErase = erase;
    lastRect = rect;
    // Right and bottom edges are excluded, so the square covers pixels 5 to 9 and pixel (10, 10)
    // keeps the background.
    dc.FillRect(TRect(5, 5, 10, 10), TBrush(kRed));
  }
  void EvSize(unsigned sizeType, TSize& size) {
    lastSizeType = static_cast<int>(sizeType);
    lastSize = size;
  }
  static const TResponseTable& ResponseTable() {
    static const TResponseTable table(&TFrameWindow::ResponseTable,
                                      {OnSize<&TPaintCounter::EvSize>()});
    return table;
  }
  const TResponseTable& GetResponseTable() const override { return ResponseTable(); }

  int paints = 0;
  bool lastErase = false;
  TRect lastRect;
  // No size type has this value, so a test can tell that a size message arrived at all.
  int lastSizeType = -1;
  TSize lastSize;
};

TEST(WindowPaint, EraseFillsTheClassBrushBeforePaint) {
  TPaintCounter w;
  ASSERT_TRUE(w.Create());
  w.UpdateWindow();
  // Exactly one paint shows that Create only marked the window and that UpdateWindow painted it.
  EXPECT_EQ(w.paints, 1);
  EXPECT_TRUE(w.lastErase);
  EXPECT_EQ(w.lastRect, w.GetClientRect());
  EXPECT_EQ(SurfacePixel(w, 0, 0), kGreen);
  EXPECT_EQ(SurfacePixel(w, 5, 5), kRed);
  EXPECT_EQ(SurfacePixel(w, 10, 10), kGreen);
}

TEST(WindowPaint, PaintWithoutEraseKeepsWhatWasDrawnOutsidePaint) {
  TPaintCounter w;
  ASSERT_TRUE(w.Create());
  w.UpdateWindow();
  // Draws straight to the surface without a Paint call, so this blue is lost as soon as an erase
  // covers it.
  TClientDC(w).FillRect(TRect(20, 20, 22, 22), TBrush(kBlue));

  w.Invalidate(false);
  w.UpdateWindow();
  EXPECT_FALSE(w.lastErase);
  EXPECT_EQ(SurfacePixel(w, 20, 20), kBlue);

  w.Invalidate(true);
  w.UpdateWindow();
  EXPECT_EQ(SurfacePixel(w, 20, 20), kGreen);
  EXPECT_EQ(SurfacePixel(w, 5, 5), kRed);
}

TEST(WindowPaint, InvalidationsBeforeThePaintMergeIntoOneRepaint) {
  TPaintCounter w;
  ASSERT_TRUE(w.Create());
  ProcessEvents();
  // The queue is emptied first, so that paints still due from creation do not count as the merged
  // one.
  int before = w.paints;
  w.InvalidateRect(TRect(0, 0, 4, 4), false);
  // The one mark of the three that asks for erasing. The merged repaint must keep that wish,
  // although a mark without it follows.
  w.InvalidateRect(TRect(30, 30, 40, 35), true);
  w.Invalidate(false);
  ProcessEvents();
  EXPECT_EQ(w.paints, before + 1);
  EXPECT_TRUE(w.lastErase);
  ProcessEvents();
  EXPECT_EQ(w.paints, before + 1);
}

TEST(WindowPaint, PartialInvalidationPaintsTheMarkedAreaOnly) {
  TPaintCounter w;
  ASSERT_TRUE(w.Create());
  w.UpdateWindow();
  TClientDC(w).FillRect(TRect(0, 0, 60, 60), TBrush(kBlue));
  // Blue covers pixels 0 to 59 and the mark 0 to 29. Erasing must stop at the mark, so (0, 0)
  // turns green and (30, 30) stays blue.
  w.InvalidateRect(TRect(0, 0, 30, 30), true);
  w.UpdateWindow();
  EXPECT_EQ(w.lastRect, TRect(0, 0, 30, 30));
  EXPECT_EQ(SurfacePixel(w, 0, 0), kGreen);
  EXPECT_EQ(SurfacePixel(w, 5, 5), kRed);
  EXPECT_EQ(SurfacePixel(w, 30, 30), kBlue);
}

TEST(WindowGeometry, TopLevelClientAreaExcludesFrameCaptionAndMenu) {
  TPaintCounter w;
  // Of the outer 160 x 120 the frame and caption take 8 and 27, leaving 152 x 93. The menu bar
  // takes another 19 in height, leaving 74. Both hold before the window is created.
  EXPECT_EQ(w.GetClientRect(), TRect(0, 0, 152, 93));
  w.AssignMenu(2);
  EXPECT_EQ(w.GetClientRect(), TRect(0, 0, 152, 74));
  ASSERT_TRUE(w.Create());
  EXPECT_EQ(SurfaceImage(w).width(), 152);
  EXPECT_EQ(SurfaceImage(w).height(), 74);
  EXPECT_EQ(w.lastSizeType, static_cast<int>(SIZE_RESTORED));
  EXPECT_EQ(w.lastSize, TSize(152, 74));
}

TEST(WindowGeometry, ChildWindowRectMatchesClientToScreenOfItsPosition) {
  TPaintCounter w;
  auto* child = new TWindow(&w, "child");
  child->Attr.X = 30;
  child->Attr.Y = 40;
  child->Attr.W = 20;
  child->Attr.H = 10;
  ASSERT_TRUE(w.Create());
  // The child was not created by a call of its own: creating the parent created it too.
  ASSERT_TRUE(child->IsWindow());
  // Converted in place from the parent's client coordinates. The child's window rectangle and its
  // own client origin must both lead to this same screen point.
  TPoint corner(30, 40);
  w.ClientToScreen(corner);
  TRect r = child->GetWindowRect();
  EXPECT_EQ(r.TopLeft(), corner);
  EXPECT_EQ(r.Size(), TSize(20, 10));
  TPoint inChild(0, 0);
  child->ClientToScreen(inChild);
  EXPECT_EQ(inChild, corner);
}

TEST(WindowFamily, ChildrenKeepCreationOrderAndLeaveTheListWhenDeleted) {
  TFrameWindow w(nullptr, "family");
  auto* a = new TWindow(&w, "a");
  auto* b = new TWindow(&w, "b");
  auto* c = new TWindow(&w, "c");
  a->Attr.Id = 1;
  b->Attr.Id = 2;
  c->Attr.Id = 3;
  EXPECT_EQ(w.GetFirstChild(), a);
  EXPECT_EQ(a->Next(), b);
  EXPECT_EQ(b->Next(), c);
  EXPECT_EQ(c->Next(), nullptr);
  EXPECT_EQ(w.ChildWithId(2), b);
  // Deleting a child takes it out of its parent's list, so its neighbours become adjacent.
  delete b;
  EXPECT_EQ(a->Next(), c);
  EXPECT_EQ(w.NumChildren(), 2);
  delete c;
  // Appended after the last child was deleted, so it must follow a and not the vanished c.
  auto* d = new TWindow(&w, "d");
  EXPECT_EQ(a->Next(), d);
  EXPECT_EQ(w.ChildWithId(3), nullptr);
}

TEST(WindowFamily, ClosingATopLevelWindowDeletesItAndItsChildren) {
  struct TTracked : TFrameWindow {
    TTracked(TWindow* parent, bool& gone) : TFrameWindow(parent, "tracked"), gone(gone) {}
    ~TTracked() override { gone = true; }
    // Refers to a flag outside the object, since the object itself cannot be asked once it is
    // deleted.
    bool& gone;
  };
  TFrameWindow owner(nullptr, "owner");
  bool popupGone = false;
  bool grandchildGone = false;
  auto* popup = new TTracked(&owner, popupGone);
  // The pointer is not kept: the parent deletes its children.
  new TTracked(popup, grandchildGone);
  ASSERT_TRUE(owner.Create());
  ASSERT_TRUE(popup->IsWindow());
  // Deletes popup before returning, as the flags are checked without processing events. The
  // pointer must not be used from here on.
  WidgetOf(*popup)->close();
  EXPECT_TRUE(popupGone);
  EXPECT_TRUE(grandchildGone);
  EXPECT_EQ(owner.GetFirstChild(), nullptr);
  ProcessEvents();
}

TEST(WindowText, GetWindowTextCopiesAtMostMaxCharsMinusOne) {
  TWindow w(nullptr, "Generation:");
  char buffer[6];
  // Six chars hold five letters and the terminating zero, and the terminator is not counted in the
  // result.
  EXPECT_EQ(w.GetWindowText(buffer, 6), 5);
  EXPECT_STREQ(buffer, "Gener");
  EXPECT_EQ(w.GetWindowTextLength(), 11);
}

}  // namespace

namespace {

TEST(WindowGeometry, MinimisingAndRestoringReportTheirSizeTypes) {
  TPaintCounter w;
  ASSERT_TRUE(w.Create());
  WidgetOf(w)->showMinimized();
  ProcessEvents();
  // Creation had already reported SIZE_RESTORED, so this change in between is what gives the later
  // check for it a meaning.
  EXPECT_EQ(w.lastSizeType, static_cast<int>(SIZE_MINIMIZED));
  WidgetOf(w)->showNormal();
  ProcessEvents();
  EXPECT_EQ(w.lastSizeType, static_cast<int>(SIZE_RESTORED));
  EXPECT_EQ(w.lastSize, w.GetClientRect().Size());
}

}  // namespace

namespace {

TEST(WindowGeometry, UserResizeReportsTheNewClientSizeAndErasesTheNewStrip) {
  TPaintCounter w;
  ASSERT_TRUE(w.Create());
  w.UpdateWindow();
  TClientDC(w).FillRect(w.GetClientRect(), TBrush(kBlue));
  TRect before = w.GetClientRect();
  // The outer width grows from 160 to 190 and the client width from 152 to 182. Pixel 151 belongs
  // to the old area and must stay blue, while 157 lies in the new strip and must be erased to
  // green.
  WidgetOf(w)->resize(WidgetOf(w)->width() + 30, WidgetOf(w)->height());
  ProcessEvents();
  EXPECT_EQ(w.lastSize, TSize(before.Width() + 30, before.Height()));
  EXPECT_EQ(w.Attr.W, 190);
  EXPECT_EQ(SurfacePixel(w, before.right - 1, 40), kBlue);
  EXPECT_EQ(SurfacePixel(w, before.right + 5, 40), kGreen);
}

}  // namespace

namespace {

TEST(WindowMinimumSize, TheUserCannotSizeTheClientAreaBelowIt) {
  TPaintCounter w;
  w.SetMinClientSize(120, 90);
  ASSERT_TRUE(w.Create());
  // Asks for less than the minimum in both directions. The limit applies to the client area, so
  // that is what is measured, not the widget with its frame.
  WidgetOf(w)->resize(40, 30);
  QCoreApplication::processEvents();
  const TRect client = w.GetClientRect();
  EXPECT_GE(client.Width(), 120);
  EXPECT_GE(client.Height(), 90);
}

}  // namespace
