// The scroller: ranges, visibility tests and the shifted origin of the paint DC.
#include "platform/scroller.h"

#include <gtest/gtest.h>

#include <QScrollBar>

#include "gui_test_support.h"
#include "platform/dc.h"
#include "platform/frame_window.h"

namespace {

const TColor kRed(255, 0, 0);
const TColor kWhite(255, 255, 255);

// Paints a red band at unscrolled y 50 ... 60.
class TScrolled : public TFrameWindow {
 public:
  TScrolled() : TFrameWindow(nullptr, "scrolled") {
    Attr.Style |= WS_VSCROLL;
    Attr.W = 200;
    Attr.H = 127;  // a client area 100 pixels high
    Scroller = new TScroller(this, 1, 1, 100, 100);
  }
  void Paint(TDC& dc, bool, TRect&) override {
    origin = dc.GetWindowOrg();
    dc.FillRect(TRect(0, 50, 10, 60), TBrush(kRed));
  }
  TPoint origin;
};

TEST(Scroller, PaintDrawsInUnscrolledCoordinates) {
  TScrolled w;
  ASSERT_TRUE(w.Create());
  w.UpdateWindow();
  EXPECT_EQ(SurfacePixel(w, 0, 50), kRed);
  w.Scroller->ScrollTo(0, 30);
  w.UpdateWindow();
  EXPECT_EQ(w.origin, TPoint(0, 30));
  EXPECT_EQ(SurfacePixel(w, 0, 20), kRed);
  EXPECT_EQ(SurfacePixel(w, 0, 29), kRed);
  EXPECT_EQ(SurfacePixel(w, 0, 50), kWhite);
}

TEST(Scroller, PositionStaysInsideTheRangeAndTheScrollBarFollows) {
  TScrolled w;
  ASSERT_TRUE(w.Create());
  w.Scroller->ScrollTo(5, 250);
  EXPECT_EQ(w.Scroller->YPos, 100);
  w.Scroller->SetRange(100, 10);
  EXPECT_EQ(w.Scroller->YPos, 10);
  w.Scroller->SetRange(100, -5);
  EXPECT_EQ(w.Scroller->YRange, 0);
  EXPECT_EQ(w.Scroller->YPos, 0);
  w.Scroller->SetRange(100, 80);
  auto* bar = WidgetOf(w)->findChild<QScrollBar*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->maximum(), 80);
  bar->setValue(40);
  EXPECT_EQ(w.Scroller->YPos, 40);
}

TEST(Scroller, VisibleRectOverlapsThePage) {
  TScrolled w;
  ASSERT_TRUE(w.Create());
  ASSERT_EQ(w.Scroller->YPage, 100);
  w.Scroller->ScrollTo(0, 50);
  struct Case {
    long y;
    int height;
    bool visible;
  };
  const Case cases[] = {
      {0, 49, false},    // ends above the page
      {0, 50, true},     // touches the first visible row
      {149, 10, true},   // starts on the last visible row
      {150, 10, false},  // starts below the page
  };
  for (const Case& c : cases)
    EXPECT_EQ(w.Scroller->IsVisibleRect(0, c.y, 10, c.height), c.visible) << c.y;
}

}  // namespace
