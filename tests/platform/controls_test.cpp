// Controls: notifications to the parent, text limits, the slider's mouse
// handling and the owner-draw hooks of a push button.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QScrollBar>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "platform/button.h"
#include "platform/dc.h"
#include "platform/edit.h"
#include "platform/frame_window.h"
#include "platform/scroll_bar.h"
#include "platform/slider.h"

namespace {

// Logs every notification of children 10 (edit), 20 (scroll bar), 30 (slider)
// and the command of button 40.
class TNotifyLog : public TFrameWindow {
 public:
  // The size is set before Create() and leaves room for the controls and for mouse points beside
  // them.
  TNotifyLog() : TFrameWindow(nullptr, "controls") {
    Attr.W = 400;
    Attr.H = 200;
  }
  void EvEdit(unsigned code) { log.push_back("edit " + std::to_string(code)); }
  // The position is read from the control during the notification, so the log also shows that the
  // control had moved before it told its parent.
  void EvScroll(unsigned code) { Record("scroll", code, scroll->GetPosition()); }
  void EvSlider(unsigned code) { Record("slider", code, slider->GetPosition()); }
  void CmButton() { log.push_back("button"); }
  void Record(const char* who, unsigned code, int position) {
    log.push_back(std::string(who) + " " + std::to_string(code) + " at " +
                  std::to_string(position));
  }
  // Links to the table of the base class, so what is not listed here is still looked up there. It
  // is built once, on first use.
  static const TResponseTable& ResponseTable() {
    static const TResponseTable table(&TFrameWindow::ResponseTable,
                                      {
                                          OnChildNotifyAllCodes<&TNotifyLog::EvEdit>(10),
                                          OnChildNotifyAllCodes<&TNotifyLog::EvScroll>(20),
                                          OnChildNotifyAllCodes<&TNotifyLog::EvSlider>(30),
                                          OnCommand<&TNotifyLog::CmButton>(40),
                                      });
    return table;
  }
  // Without this override the lookup would start at the base class table and the handlers above
  // would not be found.
  const TResponseTable& GetResponseTable() const override { return ResponseTable(); }

  // A test that creates one of these controls has to store it here before it can notify, since the
  // handlers dereference the pointer.
  TScrollBar* scroll = nullptr;
  THSlider* slider = nullptr;
  std::vector<std::string> log;
};

// The limit of 4 includes the terminating null, so three characters of "12345" remain. Text set by
// the user's side and by SetText() each notify once, while the initial "0" does not.
TEST(Edit, EveryTextChangeNotifiesAndTheLimitHolds) {
  TNotifyLog w;
  auto* edit = new TEdit(&w, 10, "0", 0, 0, 50, 25, 4);
  ASSERT_TRUE(w.Create());
  auto* line = static_cast<QLineEdit*>(WidgetOf(*edit));
  line->setText("12345");
  char text[10];
  EXPECT_EQ(edit->GetText(text, 10), 3);
  EXPECT_STREQ(text, "123");
  edit->SetText("7");
  EXPECT_EQ(line->text(), "7");
  EXPECT_EQ(w.log, (std::vector<std::string>{"edit 768", "edit 768"}));
}

TEST(ScrollBar, ParentReadsTheNewPositionWithTheScrollCode) {
  TNotifyLog w;
  w.scroll = new TScrollBar(&w, 20, 0, 100, 300, 0, true);
  ASSERT_TRUE(w.Create());
  // The height was given as 0, which selects the standard thickness.
  EXPECT_EQ(WidgetOf(*w.scroll)->height(), 17);
  w.scroll->SetRange(0, 3);
  // A position beyond the range is clamped to its end, and setting it from code does not notify
  // the parent.
  w.scroll->SetPosition(9);
  EXPECT_EQ(w.scroll->GetPosition(), 3);
  EXPECT_TRUE(w.log.empty());
  w.scroll->SetPosition(0);
  auto* bar = static_cast<QScrollBar*>(WidgetOf(*w.scroll));
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  bar->triggerAction(QAbstractSlider::SliderToMaximum);
  // The bar already stands at its maximum, so this step changes nothing and adds no third entry to
  // the log.
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(w.log, (std::vector<std::string>{"scroll 1 at 1", "scroll 7 at 3"}));
}

TEST(Slider, DraggingTracksAndReleasingEndsTheScroll) {
  TNotifyLog w;
  w.slider = new THSlider(&w, 30, 10, 10, 300, 28);
  ASSERT_TRUE(w.Create());
  w.slider->SetRange(0, 1000);
  w.slider->SetPosition(0);
  int thumb = w.slider->ThumbWidth();
  // The thumb's left edge can travel the width less the thumb: with a thumb of 11 pixels, 289
  // pixels for 1000 positions.
  int track = 300 - thumb;
  // The middle of the track is position 500 (pixels round to positions).
  int middle = w.slider->PositionAt(thumb / 2 + track / 2);
  // One pixel is worth more than three positions, so 500 cannot be hit exactly. Pixel 144 of 289
  // gives about 498.
  EXPECT_NEAR(middle, 500, 2);
  // Mouse points are in the parent's coordinates, hence the 10 for the slider's own offset.
  SendMouse(w, QEvent::MouseButtonPress, {10 + thumb / 2 + track / 2, 20}, Qt::LeftButton,
            Qt::LeftButton);
  SendMouse(w, QEvent::MouseMove, {10 + thumb / 2 + track, 20}, Qt::NoButton, Qt::LeftButton);
  // This point is past the slider's right edge at 310. The drag goes on there, held at the
  // maximum, and notifies although the position stays the same.
  SendMouse(w, QEvent::MouseMove, {390, 20}, Qt::NoButton, Qt::LeftButton);
  SendMouse(w, QEvent::MouseButtonRelease, {390, 20}, Qt::LeftButton, Qt::NoButton);
  std::string first = "slider 5 at " + std::to_string(middle);
  EXPECT_EQ(w.log, (std::vector<std::string>{first, "slider 5 at 1000", "slider 5 at 1000",
                                             "slider 4 at 1000", "slider 8 at 1000"}));
}

// A width of 111 leaves the thumb 100 pixels to travel, so with a range of 0 to 100 a pixel equals
// a position.
TEST(Slider, PositionIsClampedAndSnapsToTicks) {
  TNotifyLog w;
  w.slider = new THSlider(&w, 30, 0, 0, 111, 28);
  ASSERT_TRUE(w.Create());
  w.slider->SetRange(0, 100);
  w.slider->SetPosition(150);
  EXPECT_EQ(w.slider->GetPosition(), 100);
  EXPECT_EQ(w.slider->ThumbLeft(), 100);
  w.slider->SetRuler(25, true);
  // The 5 is half the thumb. Position 40 is nearer to the tick at 50 than to 25, and 10 is nearer
  // to 0 than to 25.
  EXPECT_EQ(w.slider->PositionAt(5 + 40), 50);
  EXPECT_EQ(w.slider->PositionAt(5 + 10), 0);
  EXPECT_TRUE(w.log.empty());
}

TEST(Slider, DrawsTheThumbBitmapAtItsPosition) {
  TNotifyLog w;
  w.slider = new THSlider(&w, 30, 0, 0, 111, 28);
  ASSERT_TRUE(w.Create());
  w.slider->SetRange(0, 100);
  w.slider->SetPosition(50);
  w.slider->UpdateWindow();
  // The thumb is 19 pixels high and centred in 28, so it starts at y 4. At position 50 it covers x
  // 50 to 60, with a light left and a dark right edge.
  int top = (28 - 19) / 2;
  EXPECT_EQ(SurfacePixel(*w.slider, 50, top), TColor(255, 255, 255));
  EXPECT_EQ(SurfacePixel(*w.slider, 60, top), TColor(0, 0, 0));
  EXPECT_EQ(SurfacePixel(*w.slider, 55, top + 5), TColor(192, 192, 192));
  EXPECT_EQ(SurfacePixel(*w.slider, 20, 2), TColor(192, 192, 192));
}

// Records which owner-draw hooks ran.
class TOwnerDrawn : public TButton {
 public:
  TOwnerDrawn(TWindow* parent, std::vector<std::string>& log)
      : TButton(parent, 40, "OD", 100, 100, 40, 20), log(log) {
    // Set before Create(), so the button is owner-drawn from its first paint.
    Attr.Style |= BS_OWNERDRAW;
  }
  void ODADrawEntire(DRAWITEMSTRUCT& d) override {
    log.push_back("draw " + std::to_string(d.rcItem.Width()));
    TClientDC(*this).FillRect(d.rcItem, TBrush(TColor(1, 2, 3)));
  }
  void ODAFocus(DRAWITEMSTRUCT&) override { log.push_back("focus"); }
  void ODASelect(DRAWITEMSTRUCT& d) override {
    log.push_back((d.itemState & ODS_SELECTED) ? "select" : "unselect");
  }
  // Refers to the parent's log, so hooks and commands appear in one sequence. The log has to
  // outlive the button.
  std::vector<std::string>& log;
};

TEST(OwnerDrawButton, HooksRunForPaintPressAndReleaseThenTheCommand) {
  TNotifyLog w;
  auto* button = new TOwnerDrawn(&w, w.log);
  ASSERT_TRUE(w.Create());
  UpdateAll(w);
  EXPECT_EQ(SurfacePixel(*button, 5, 5), TColor(1, 2, 3));
  Click(w, {110, 110});
  SendMouse(w, QEvent::MouseButtonPress, {110, 110}, Qt::LeftButton, Qt::LeftButton);
  // Released outside the button, the press is cancelled: the hooks run as before, but the log ends
  // without a second "button".
  SendMouse(w, QEvent::MouseButtonRelease, {300, 10}, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(w.log, (std::vector<std::string>{"draw 40", "focus", "select", "unselect", "button",
                                             "focus", "select", "unselect"}));
}

}  // namespace
