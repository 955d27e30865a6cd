// The window look: background, button and label pixels, hover frames moving
// between buttons, control colours, the button list and idle pass-through.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "es_button.h"
#include "es_static.h"
#include "es_window.h"
#include "gui_test_support.h"
#include "platform/check_box.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/edit.h"
#include "platform/file_dialog.h"
#include "platform/modal_answer.h"
#include "platform/window_image.h"

namespace {

const TColor kBackground(0, 0, 96);
const TColor kWhite(255, 255, 255);
const TColor kHighlight(196, 196, 255);
const TColor kLowlight(128, 128, 255);

TFont CommonFont(int weight) {
  return TFont("MS Sans Serif", 18, 0, 0, 0, weight, 0, false, false, false, 1, 0, 0, 2);
}

// Measures in the same font the expectations assume, so positions in the tests follow from the
// real text metrics instead of fixed pixel counts.
TSize Extent(const char* text, int weight) {
  TScreenDC dc;
  dc.SelectObject(CommonFont(weight));
  return dc.GetTextExtent(text);
}

// The smallest rectangle holding every pixel of that colour (empty if none).
TRect BoundsOf(const TWindow& w, TColor color) {
  // The rectangle starts inside out, so the first match sets all four sides and right stays -1
  // when nothing matches. Right and bottom are exclusive: a lone pixel at (5, 7) gives 5, 7, 6, 8.
  TRect r(1 << 20, 1 << 20, -1, -1);
  const QImage& s = SurfaceImage(w);
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (SurfacePixel(w, x, y) == color) {
        r.left = std::min(r.left, x);
        r.top = std::min(r.top, y);
        r.right = std::max(r.right, x + 1);
        r.bottom = std::max(r.bottom, y + 1);
      }
  return r.right < 0 ? TRect() : r;
}

// Tests compare the whole set, so a single stray pixel, such as a blended glyph edge, makes them
// fail.
std::set<uint32_t> ColoursOf(const TWindow& w) {
  std::set<uint32_t> colours;
  const QImage& s = SurfaceImage(w);
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) colours.insert(SurfacePixel(w, x, y).Value());
  return colours;
}

// Samples five points instead of walking the edge. On a 60 by 28 button these are (0, 0), (1, 14)
// and (30, 1) in the highlight, then (59, 14) and (30, 27) in the lowlight. Index 1 on the left
// and top proves a highlight two pixels thick.
bool HasFrame(const TESButton& b) {
  int w = b.GetWidth(), h = b.GetHeight();
  return SurfacePixel(b, 0, 0) == kHighlight && SurfacePixel(b, 1, h / 2) == kHighlight &&
         SurfacePixel(b, w / 2, 1) == kHighlight && SurfacePixel(b, w - 1, h / 2) == kLowlight &&
         SurfacePixel(b, w / 2, h - 1) == kLowlight;
}

// Not the plain negation of HasFrame: a frame drawn or erased halfway fails both, which is why the
// tests ask for both.
bool HasNoFrame(const TESButton& b) {
  int w = b.GetWidth(), h = b.GetHeight();
  return SurfacePixel(b, 0, 0) == kBackground && SurfacePixel(b, w - 1, h / 2) == kBackground &&
         SurfacePixel(b, w / 2, h - 1) == kBackground;
}

// Counts the clicks of button 201.
class TLookPanel : public TESWindow {
 public:
  TLookPanel() : TESWindow(nullptr, "look") {
    Attr.W = 420;
    Attr.H = 200;
  }
  void CmRun() { ++runClicks; }
  static const TResponseTable& ResponseTable() {
    // Built on the first call and shared by all panels. The pointer to the base table keeps the
    // commands and messages of TESWindow reachable from this class.
    static const TResponseTable table(&TESWindow::ResponseTable,
                                      {OnCommand<&TLookPanel::CmRun>(201)});
    return table;
  }
  const TResponseTable& GetResponseTable() const override { return ResponseTable(); }
  int runClicks = 0;
};

class LookTest : public ::testing::Test {
 protected:
  // Run covers x 20 to 79 and Pause 80 to 139, so the two touch without a gap and the mouse can
  // pass straight from one to the other. The label starts at 150, ten pixels after Pause. The
  // surfaces have pixels to read only once the panel is created and updated.
  void SetUp() override {
    run = new TESButton(&panel, 201, "Run", 20, 20, 60, 28, false, nullptr);
    pause = new TESButton(&panel, 202, "Pause", 80, 20, 60, 28, false, nullptr);
    label = new TESStatic(&panel, 206, "(10+100)", 150, 20, 75, 28, 0, nullptr);
    ASSERT_TRUE(panel.Create());
    UpdateAll(panel);
  }

  TLookPanel panel;
  TESButton* run;
  TESButton* pause;
  TESStatic* label;
};

TEST_F(LookTest, WindowErasesToTheDarkBlueBackground) {
  EXPECT_STREQ(panel.GetClassName(), "ESWindow");
  EXPECT_EQ(SurfacePixel(panel, 0, 0), kBackground);
  EXPECT_EQ(SurfacePixel(panel, 300, 150), kBackground);
  // The panel's surface has one colour although a label and two captions in white lie on it:
  // children paint on surfaces of their own, so a test must read the child to see its pixels.
  EXPECT_EQ(ColoursOf(panel), std::set<uint32_t>{kBackground.Value()});
}

TEST_F(LookTest, SavedPictureShowsTheWindowWithItsChildren) {
  // Hovering gives Run its frame, which puts colours into the picture that can come only from a
  // child. Run's corners in panel coordinates are (20, 20) and (20 + 60 - 1, 20 + 28 - 1) = (79,
  // 47).
  MoveMouse(panel, {40, 30});
  QString path = QDir::temp().filePath("korvan_look_test.png");
  ASSERT_TRUE(SaveWindowPng(panel, path.toLocal8Bit().constData()));
  QImage saved(path);
  // The image is already in memory, so the file goes before the checks that could end the test
  // early.
  QFile::remove(path);
  ASSERT_EQ(saved.size(), SurfaceImage(panel).size());
  EXPECT_EQ(QColor(saved.pixel(300, 150)), QColor(0, 0, 96));
  EXPECT_EQ(QColor(saved.pixel(20, 20)), QColor(196, 196, 255));  // Run's frame corner
  EXPECT_EQ(QColor(saved.pixel(79, 47)), QColor(128, 128, 255));
}

TEST_F(LookTest, ButtonDrawsItsBoldCaptionCentredInWhite) {
  TSize extent = Extent("Run", FW_BOLD);
  // The added 1 rounds an odd remainder up: a caption 25 wide starts at (60 - 25 + 1) / 2 = 18.
  // The ink has to lie inside the text box but need not fill it, since glyphs leave room at their
  // sides.
  int x = (60 - extent.cx + 1) / 2;
  int y = (28 - extent.cy + 1) / 2;
  TRect ink = BoundsOf(*run, kWhite);
  ASSERT_FALSE(ink.IsEmpty());
  EXPECT_GE(ink.left, x);
  EXPECT_LE(ink.right, x + extent.cx);
  EXPECT_GE(ink.top, y);
  EXPECT_LE(ink.bottom, y + extent.cy);
  EXPECT_EQ(ColoursOf(*run), (std::set<uint32_t>{kBackground.Value(), kWhite.Value()}));
  EXPECT_TRUE(HasNoFrame(*run));
}

TEST_F(LookTest, LabelDrawsItsTextLeftAlignedAndVerticallyCentred) {
  TSize extent = Extent("(10+100)", FW_NORMAL);
  // For a text 18 high this gives 11 / 2 = 5.
  int y = (28 + 1 - extent.cy) / 2;
  TRect ink = BoundsOf(*label, kWhite);
  ASSERT_FALSE(ink.IsEmpty());
  // Allows for the blank columns a glyph may have before its first inked one.
  EXPECT_LT(ink.left, 3);
  EXPECT_LE(ink.right, extent.cx);
  EXPECT_GE(ink.top, y);
  EXPECT_LE(ink.bottom, y + extent.cy);
  EXPECT_EQ(ColoursOf(*label), (std::set<uint32_t>{kBackground.Value(), kWhite.Value()}));
}

TEST_F(LookTest, NormalAndBoldCaptionsDiffer) {
  EXPECT_GT(Extent("Generation:", FW_BOLD).cx, Extent("Generation:", FW_NORMAL).cx);
}

TEST_F(LookTest, SetTextRepaintsTheLabelWithErasing) {
  // The new text is much narrower than "(10+100)", so any ink left from the old one would lie
  // beyond the width checked below.
  label->SetText("0");
  UpdateAll(panel);
  TRect ink = BoundsOf(*label, kWhite);
  ASSERT_FALSE(ink.IsEmpty());
  EXPECT_LE(ink.right, Extent("0", FW_NORMAL).cx);
  EXPECT_STREQ(label->GetCaption(), "0");
}

TEST_F(LookTest, TextTallerThanTheLabelIsCentredAboveItsTopAndClipped) {
  // y = (h + 1 - 18) / 2 truncates toward zero: 6 for h = 30, -3 for h = 10.
  auto* tall = new TESStatic(&panel, 0, "Hg", 10, 100, 40, 30, 0, nullptr);
  auto* shortLabel = new TESStatic(&panel, 0, "Hg", 60, 100, 40, 10, 0, nullptr);
  ASSERT_TRUE(tall->Create());
  ASSERT_TRUE(shortLabel->Create());
  UpdateAll(panel);
  // Row 0 of the short label shows row 3 of the text, and the tall label shows that row at 6 + 3 =
  // 9, hence a shift of 9.
  int shift = 6 - -3;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 40; ++x)
      ASSERT_EQ(SurfacePixel(*shortLabel, x, y), SurfacePixel(*tall, x, y + shift)) << x << "," << y;
  // Two blank areas would also compare equal, so some ink must be there.
  EXPECT_FALSE(BoundsOf(*shortLabel, kWhite).IsEmpty());
}

TEST_F(LookTest, HoverFrameFollowsTheMouseBetweenButtonsLabelAndBackground) {
  struct Step {
    TPoint at;
    const char* where;
    bool runFramed;
    bool pauseFramed;
  };
  // The order matters: each step starts where the one before left the mouse, so the table covers
  // moves between buttons as well as entering and leaving. The last two steps are neighbouring
  // pixels on the border between Run and Pause.
  const Step steps[] = {
      {{25, 30}, "on Run", true, false},
      {{85, 30}, "straight onto Pause", false, true},
      {{160, 30}, "onto the label", false, false},
      {{100, 40}, "back onto Pause", false, true},
      {{300, 150}, "onto the background", false, false},
      {{79, 47}, "Run's last pixel", true, false},
      {{80, 47}, "Pause's first pixel", false, true},
  };
  for (const Step& s : steps) {
    MoveMouse(panel, s.at);
    // Both the flag and the pixels are checked, because a full repaint can make them differ.
    EXPECT_EQ(run->mbMouseIn, s.runFramed) << s.where;
    EXPECT_EQ(pause->mbMouseIn, s.pauseFramed) << s.where;
    EXPECT_EQ(HasFrame(*run), s.runFramed) << s.where;
    EXPECT_EQ(HasNoFrame(*run), !s.runFramed) << s.where;
    EXPECT_EQ(HasFrame(*pause), s.pauseFramed) << s.where;
    EXPECT_EQ(HasNoFrame(*pause), !s.pauseFramed) << s.where;
  }
}

TEST_F(LookTest, TheFrameGoesWhenTheMouseLeavesTheWindowOrAModalTakesIt) {
  const struct {
    const char* pWay;
    std::function<void()> leave;
  } ways[] = {
      {"the mouse leaves the window", [this] { LeaveWindow(panel); }},
      {"a message box opens",
       [this] {
         // The answer has to be queued before the modal opens, as the call returns only after the
         // modal has been answered.
         AnswerNextModal([](const TModalRequest&) { return TModalReply{IDOK, {}}; });
         panel.MessageBox("Refused", "ES Configuration", MB_OK);
       }},
      {"a dialog opens",
       [this] {
         AnswerNextModal([](const TModalRequest&) { return TModalReply{IDCANCEL, {}}; });
         TDialog(&panel, 1).Execute();
       }},
      {"a file dialog opens",
       [this] {
         AnswerNextModal([](const TModalRequest&) { return TModalReply{IDCANCEL, {}}; });
         TOpenSaveDialog::TData data(0, "Training Sets (*.ts)|*.ts|");
         TFileOpenDialog(&panel, data, 0, "Open Training File").Execute();
       }},
  };
  for (const auto& way : ways) {
    MoveMouse(panel, {25, 30});
    ASSERT_TRUE(HasFrame(*run)) << way.pWay;
    way.leave();
    // An answer still waiting would mean that the modal never opened, and the checks below would
    // then prove nothing about it.
    EXPECT_EQ(PendingModalAnswers(), 0u) << way.pWay;
    EXPECT_FALSE(run->mbMouseIn) << way.pWay;
    EXPECT_TRUE(HasNoFrame(*run)) << way.pWay;
    EXPECT_TRUE(HasNoFrame(*pause)) << way.pWay;
    // Coming back frames the button again.
    MoveMouse(panel, {25, 30});
    EXPECT_TRUE(HasFrame(*run)) << way.pWay;
    // Leaves Run unframed, so the next way starts with the mouse entering it anew.
    MoveMouse(panel, {300, 150});
  }
}

TEST_F(LookTest, FrameLeavesTheCaptionAlone) {
  ASSERT_TRUE(HasNoFrame(*run));
  ASSERT_FALSE(BoundsOf(*run, kWhite).IsEmpty());
  // A deep copy is needed, because SurfaceImage refers to the live surface that the hover is about
  // to change.
  QImage before = SurfaceImage(*run).copy();
  MoveMouse(panel, {40, 30});
  ASSERT_TRUE(HasFrame(*run));
  const QImage& after = SurfaceImage(*run);
  // Leaves out what the frame may cover on the 60 by 28 button: two pixels at the left and top,
  // one at the right (x = 59) and bottom (y = 27).
  for (int y = 2; y < 27; ++y)
    for (int x = 2; x < 59; ++x) ASSERT_EQ(before.pixel(x, y), after.pixel(x, y)) << x << "," << y;
}

TEST_F(LookTest, PressingAButtonSendsItsCommandAndKeepsItsLook) {
  // The frame is drawn before the picture is taken, so a difference afterwards can come only from
  // the click.
  MoveMouse(panel, {40, 30});
  QImage before = SurfaceImage(*run).copy();
  Click(panel, {40, 30});
  UpdateAll(panel);
  EXPECT_EQ(panel.runClicks, 1);
  EXPECT_EQ(SurfaceImage(*run), before);
}

// Painting the button does not bring the frame back, even with the mouse inside. Code that needs
// the frame cannot infer it from mbMouseIn.
TEST_F(LookTest, FullRepaintRemovesTheFrameButKeepsTheMouseState) {
  MoveMouse(panel, {40, 30});
  run->Invalidate(true);
  UpdateAll(panel);
  EXPECT_TRUE(run->mbMouseIn);
  EXPECT_TRUE(HasNoFrame(*run));
}

TEST_F(LookTest, DestroyingTheFirstButtonLeavesTheOthersTracked) {
  // After the delete just the address is used, as a key for the list. The fixture's own pointer is
  // cleared so that it does not dangle.
  TESButton* first = run;
  delete run;
  run = nullptr;
  EXPECT_FALSE(TESButton::IsESButton(first));
  EXPECT_TRUE(TESButton::IsESButton(pause));
  // The destructor has already unlinked the button, so a second removal finds nothing and reports
  // -1.
  EXPECT_EQ(TESButton::RemoveFromButtonList(first), -1);
  MoveMouse(panel, {85, 30});
  EXPECT_TRUE(HasFrame(*pause));
  MoveMouse(panel, {300, 150});
  EXPECT_TRUE(HasNoFrame(*pause));
}

// The button is never created here, so its size must come from the constructor, and GetMinWidth
// must work without a parent window.
TEST_F(LookTest, ButtonSizedToItsCaptionAddsTenPixelsEachWay) {
  auto* es = new TESButton(&panel, 201, "ES:", 25, 100, false, nullptr);
  TSize extent = Extent("ES:", FW_BOLD);
  EXPECT_EQ(es->GetWidth(), extent.cx + 10);
  EXPECT_EQ(es->GetHeight(), extent.cy + 10);
  EXPECT_EQ(TESButton::GetMinWidth(nullptr, "ES:"), extent.cx + 10);
}

TEST_F(LookTest, EditControlsAreWhiteOnDarkBlueOtherControlsButtonFace) {
  auto* edit = new TEdit(&panel, 218, "0", 100, 100, 50, 25);
  auto* check = new TCheckBox(&panel, 102, "Use backpropagation", 200, 100, 150, 25);
  ASSERT_TRUE(edit->Create());
  ASSERT_TRUE(check->Create());
  QPalette editPalette = WidgetOf(*edit)->palette();
  EXPECT_EQ(editPalette.color(QPalette::Base), QColor(0, 0, 96));
  EXPECT_EQ(editPalette.color(QPalette::Text), QColor(255, 255, 255));
  EXPECT_EQ(WidgetOf(*check)->palette().color(QPalette::Window), QColor(192, 192, 192));
}

TEST_F(LookTest, CtlColorKeepsOneButtonFaceBrush) {
  TScreenDC dc;
  // Compares addresses: edit controls get the shared static brush itself, not an equal one.
  EXPECT_EQ(panel.EvCtlColor(&dc, nullptr, CTLCOLOR_EDIT), &TESWindow::mBackgroundFillBrush);
  EXPECT_EQ(dc.GetBkColor(), kBackground);
  EXPECT_EQ(dc.GetTextColor(), kWhite);
  HBRUSH first = panel.EvCtlColor(&dc, nullptr, CTLCOLOR_BTN);
  HBRUSH second = panel.EvCtlColor(&dc, nullptr, CTLCOLOR_STATIC);
  // The same pointer for two calls and two kinds of control shows that no new brush is made per
  // request, which would pile up with repainting.
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->GetColor(), TColor(192, 192, 192));
  EXPECT_EQ(dc.GetBkColor(), TColor(192, 192, 192));
}

// The list is static and filled by the constructors, without Create. Expecting exactly a, b, c
// also requires that buttons from earlier tests have left it.
TEST(ButtonList, AppendsInCreationOrderAndUnlinksAnyNode) {
  TESWindow w(nullptr, "list");
  auto* a = new TESButton(&w, 1, "a", 0, 0, 10, 10, false);
  auto* b = new TESButton(&w, 2, "b", 0, 0, 10, 10, false);
  auto* c = new TESButton(&w, 3, "c", 0, 0, 10, 10, false);
  std::vector<TESButton*> order;
  for (TESButtonNode* n = TESButton::mpESButtonList; n; n = n->pNext) order.push_back(n->pButton);
  EXPECT_EQ(order, (std::vector<TESButton*>{a, b, c}));
  // Removing the middle node exercises the relinking of a to c.
  delete b;
  order.clear();
  for (TESButtonNode* n = TESButton::mpESButtonList; n; n = n->pNext) order.push_back(n->pButton);
  EXPECT_EQ(order, (std::vector<TESButton*>{a, c}));
}

TEST(IdlePassThrough, EveryChildGetsOneIdleCallAndAnyChildThatWantsMoreIsReported) {
  struct TIdleChild : TWindow {
    TIdleChild(TWindow* parent, int id, bool wantMore, std::vector<int>& log)
        : TWindow(parent), wantMore(wantMore), log(log) {
      Attr.Id = id;
    }
    bool IdleAction(long count) override {
      // Packs child and argument into one number: child 2 called with 7 logs 207, so the log shows
      // who was called, in which order and with what count.
      log.push_back(Attr.Id * 100 + static_cast<int>(count));
      return wantMore;
    }
    bool wantMore;
    std::vector<int>& log;
  };
  const struct {
    std::vector<bool> wants;  // what each child answers, in creation order
    bool expected;
  } cases[] = {
      {{}, false},
      {{false, false, false}, false},
      {{true, false, false}, true},
      {{false, false, true}, true},
  };
  for (const auto& c : cases) {
    std::vector<int> log;
    // Declared after the log, so the window goes first and the children's reference to the log
    // stays valid.
    TESWindow w(nullptr, "idle");
    std::vector<int> expectedLog;
    for (std::size_t i = 0; i < c.wants.size(); i++) {
      // No pointer is kept, since the child registers with its parent in the TWindow constructor.
      new TIdleChild(&w, static_cast<int>(i + 1), c.wants[i], log);
      expectedLog.push_back(static_cast<int>(i + 1) * 100 + 7);
    }
    EXPECT_EQ(w.ChildrenIdleAction(7), c.expected) << c.wants.size() << " children";
    // A child that wants more does not keep the later ones from their call.
    EXPECT_EQ(log, expectedLog);
  }
}

}  // namespace
