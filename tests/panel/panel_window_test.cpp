// The control panel as it opens: caption, size, menu, the sixteen children
// where the layout puts them, the texts after start-up and after a reset.
#include <algorithm>
#include <functional>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "es_button.h"
#include "panel_fixture.h"
#include "panel_menu.h"

namespace {

using PanelWindow = PanelFixture;

// Flattens the real Qt menu bar into plain strings and compares it in one go, so an item that is
// added, dropped, renamed or moved fails the test just as a changed shortcut does.
TEST_F(PanelWindow, OpensWithCaptionSizeAndMenu) {
  Open();
  EXPECT_STREQ(mpPanel->GetCaption(), "Korvan - Neural Network Visualization Tool");
  const TRect r = mpPanel->GetWindowRect();
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 100);
  EXPECT_EQ(r.Width(), 775);
  EXPECT_EQ(r.Height(), 600);

  // The specified items keep their places; a separator ("") sets off what
  // was added. Each item is shown as its text, a tab and its shortcut.
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
      {"&File", {"Load &Problem", "Load &Network", "", "Load &Validation Set", "Save Problem &As...", "E&xit	Ctrl+Q"}},
      {"&ES",
       {"&Run\tF9", "&Pause\tF8", "Re&set\tShift+F9", "&Options", "", "S&tep\tF10", "&Full Speed\tCtrl+0",
        "&1 Generation per Second\tCtrl+1", "1&0 Generations per Second\tCtrl+2",
        "100 Generations per Second\tCtrl+3", "1000 Generations per Second\tCtrl+4", "", "O&ne Thread",
        "&2 Threads", "&4 Threads", "&8 Threads", "&All Cores"}},
      {"&View", {"Current Best &Network", "&Generations", "Fitness &Plot"}},
      {"&Network", {"Options"}},
  };
  // Filled from the QAction objects that the user sees, in bar order, to the same shape as the
  // expected table.
  std::vector<std::pair<std::string, std::vector<std::string>>> shown;
  QMenuBar* pBar = MenuBarOf(*mpPanel);
  ASSERT_NE(pBar, nullptr);
  for (QAction* pPopup : pBar->actions()) {
    std::vector<std::string> items;
    // A top-level entry without a popup is kept with an empty item list, so it shows up as a
    // difference and is not skipped.
    if (pPopup->menu() != nullptr)
      for (QAction* pItem : pPopup->menu()->actions()) {
        // A separator action has no text and therefore yields "", the marker used in the expected
        // lists.
        std::string item = pItem->text().toStdString();
        // toString() gives the portable spelling by default, such as "Shift+F9", so the comparison
        // does not depend on the language of the desktop. An item without a shortcut gets no tab
        // at all.
        if (!pItem->shortcut().isEmpty()) item += "\t" + pItem->shortcut().toString().toStdString();
        items.push_back(item);
      }
    shown.push_back({pPopup->text().toStdString(), items});
  }
  EXPECT_EQ(shown, expected);
}

// Works out the expected layout from the measured button sizes, because those depend on the font
// of the machine. Only the gaps and the fixed widths are written as numbers.
TEST_F(PanelWindow, ChildrenStandInThreeRowsAndTheSliderLine) {
  Open();
  TESMainWindow& p = *mpPanel;
  // The five buttons sized to their captions measure them in the bold font.
  for (TESButton* pButton : {p.mpESButton, p.mpNetworkButton, p.mpProblemButton, p.mpGenerationButton,
                             p.mpBestButton}) {
    EXPECT_EQ(pButton->GetWidth(), TESButton::GetMinWidth(&p, pButton->GetCaption())) << pButton->GetCaption();
    EXPECT_EQ(pButton->GetHeight(), TESButton::GetMinHeight(&p, pButton->GetCaption())) << pButton->GetCaption();
  }
  // The remaining positions build on these sizes, which the loop above has already compared with
  // the minimum for each caption.
  const int wES = p.mpESButton->GetWidth(), hES = p.mpESButton->GetHeight();
  const int wNet = p.mpNetworkButton->GetWidth(), hNet = p.mpNetworkButton->GetHeight();
  const int wProb = p.mpProblemButton->GetWidth(), hProb = p.mpProblemButton->GetHeight();
  const int wGen = p.mpGenerationButton->GetWidth(), hGen = p.mpGenerationButton->GetHeight();
  const int wBest = p.mpBestButton->GetWidth(), hBest = p.mpBestButton->GetHeight();
  // The first row starts at y 25 and one pixel separates the rows, hence hES + 25 + 1. With all
  // buttons 20 high, the rows start at 25, 46 and 67.
  const int yNet = hES + 26, yProb = yNet + hNet + 1;
  // Run starts 150 pixels after the Problem button, Pause follows directly after the 60 pixels of
  // Run, and 50 pixels stay free between Pause and the generation column. With wProb = 70 this
  // gives 245, 305 and 415.
  const int xRun = wProb + 175, xPause = xRun + 60, xGen = xPause + 110;
  // Two labels are widened to hold their longest texts; nothing else moves.
  const int wGenNum = std::max(50, TESStatic::GetTextWidth(&p, "2147483647"));
  const int wESText = std::max(75, TESStatic::GetTextWidth(&p, "(32767+32767)"));
  // If the font were so narrow that the old minimum won in std::max, the widening would go
  // untested. The two assertions stop the test in that case.
  ASSERT_GT(wGenNum, 50);
  ASSERT_GT(wESText, 75);

  struct Child {
    TWindow* pWindow;  // null: the label nobody keeps
    const char* pText;
    int x, y, w, h;
  };
  // The rows stand in the order of the panel's child list, since the loop below steps through both
  // together. Creating a child at another point in the sequence means moving its row too.
  const Child expected[] = {
      {p.mpESButton, "ES:", 25, 25, wES, hES},
      {p.mpNetworkButton, "Network:", 25, yNet, wNet, hNet},
      {p.mpProblemButton, "Problem:", 25, yProb, wProb, hProb},
      {p.mpRunButton, "Run", xRun, 25, 60, hES},
      {p.mpPauseButton, "Pause", xPause, 25, 60, hES},
      {p.mpResetButton, "Reset", xRun, yNet, 60, hNet},
      {p.mpPlotButton, "Plot", xPause, yNet, 60, hNet},
      {p.mpGenerationButton, "Generation:", xGen, 25, wGen, hGen},
      {p.mpBestButton, "Best:", xGen, yNet, wBest, hBest},
      {p.mpGenerationNumStatic, "0", xGen + wGen, 25, wGenNum, hGen},
      {p.mpESStatic, "(4+10)", wES + 25, 25, wESText, hES},
      {p.mpNetworkStatic, "Feedforward 1x4", wNet + 25, yNet, 150, hNet},
      {p.mpBestScoreStatic, "NA", xGen + wBest, yNet, 125, hBest},
      {p.mpProblemStatic, "xor (2i,1o,4s)", wProb + 25, yProb, 300, hProb},
      {nullptr, "Mutation:", 25, 500, 75, hProb},
      {p.mpMutationSlider, "", 85, 500, 300, hProb},
  };
  TWindow* pChild = p.GetFirstChild();
  for (const Child& c : expected) {
    // Has to be an assertion that ends the test, because the lines below dereference the pointer.
    ASSERT_NE(pChild, nullptr) << "missing child " << c.pText;
    // The label without a member pointer is recognised by its place in the list, its caption and
    // its geometry alone.
    if (c.pWindow != nullptr) {
      EXPECT_EQ(pChild, c.pWindow) << c.pText;
    }
    EXPECT_STREQ(pChild->GetCaption(), c.pText);
    EXPECT_EQ(pChild->Attr.X, c.x) << c.pText;
    EXPECT_EQ(pChild->Attr.Y, c.y) << c.pText;
    EXPECT_EQ(pChild->Attr.W, c.w) << c.pText;
    EXPECT_EQ(pChild->Attr.H, c.h) << c.pText;
    pChild = pChild->Next();
  }
  EXPECT_EQ(pChild, nullptr) << "more than sixteen children";

  // Both start outside the expected values, so a GetRange that left them untouched would fail.
  int iMin = -1, iMax = -1;
  p.mpMutationSlider->GetRange(iMin, iMax);
  EXPECT_EQ(iMin, 0);
  EXPECT_EQ(iMax, 1000);
  EXPECT_EQ(p.mpMutationSlider->GetTicGap(), 0);
  EXPECT_FALSE(p.mpMutationSlider->GetSnap());
}

// Columns of a label's surface that hold text (white) pixels: the first and
// one past the last, and how many text pixels there are.
struct TextInk {
  // Without any text pixel both columns stay -1, which would pass a check against the label's
  // width. Such a check therefore needs iPixels > 0 beside it.
  int iLeft = -1, iRight = -1, iPixels = 0;
};

// Scans column by column from the left, so the first hit fixes iLeft and the latest hit is the
// rightmost so far. Only the exact text colour counts; a pixel of any other shade is ignored.
TextInk InkOf(const TWindow& rLabel) {
  TextInk ink;
  const QImage& image = SurfaceImage(rLabel);
  for (int x = 0; x < image.width(); x++)
    for (int y = 0; y < image.height(); y++) {
      if (SurfacePixel(rLabel, x, y) != TESWindow::mTextColor) continue;
      if (ink.iLeft < 0) ink.iLeft = x;
      ink.iRight = x + 1;
      ink.iPixels++;
    }
  return ink;
}

// Finds clipping without knowing the font: it counts the text pixels at the normal width, then
// again with the label three times as wide, and expects the same number.
TEST_F(PanelWindow, TheGenerationNumberAndStrategyLabelsShowTheirLongestTextsWhole) {
  Open();
  TESMainWindow& p = *mpPanel;
  // The cases below overwrite these fields of the panel, so the values are kept here and put back
  // after the loop.
  const int iMu = p.mES.mu, iLambda = p.mES.lambda;
  const bool bPlus = p.mbPlus;
  // Each show function sets the fields and calls the update of its one label, so no run has to
  // reach such values. 32767 is the largest value an int16_t holds.
  const struct {
    const char* pText;
    std::function<void()> show;
    TESStatic* pLabel;
  } cases[] = {
      {"2147483647", [&p] { p.mES.generation = 2147483647; p.UpdateGenerationNumStatic(); }, p.mpGenerationNumStatic},
      {"(32767+32767)", [&p] { p.mES.mu = p.mES.lambda = 32767; p.mbPlus = true; p.UpdateESStatic(); }, p.mpESStatic},
      {"(32767,32767)", [&p] { p.mES.mu = p.mES.lambda = 32767; p.mbPlus = false; p.UpdateESStatic(); }, p.mpESStatic},
  };
  for (const auto& c : cases) {
    c.show();
    UpdateAll(p);
    // With another text in the label, the pixel counts below would say nothing about the longest
    // one.
    ASSERT_STREQ(c.pLabel->GetCaption(), c.pText);
    const TextInk shown = InkOf(*c.pLabel);
    // The same label with room to spare shows the whole text: as many text
    // pixels, and none in the narrower label's last column.
    const TWindow::TWindowAttr a = c.pLabel->Attr;
    // The geometry in a is a copy taken before this move, so it still serves for moving back and
    // for the last check.
    c.pLabel->MoveWindow(a.X, a.Y, a.W * 3, a.H);
    c.pLabel->Invalidate(true);
    UpdateAll(p);
    const TextInk whole = InkOf(*c.pLabel);
    c.pLabel->MoveWindow(a.X, a.Y, a.W, a.H);
    // Two blank labels would also have equal counts; this rules that out.
    EXPECT_GT(whole.iPixels, 0) << c.pText;
    EXPECT_EQ(shown.iPixels, whole.iPixels) << c.pText << " is clipped";
    // iRight is one past the last text column, so with a width of 80 it may be 79 at most, which
    // leaves column 79 empty.
    EXPECT_LT(shown.iRight, a.W) << c.pText;
  }
  p.mES.mu = static_cast<int16_t>(iMu);
  p.mES.lambda = static_cast<int16_t>(iLambda);
  p.mbPlus = bPlus;
}

TEST_F(PanelWindow, StartUpAndResetShowGenerationZeroAndNoScore) {
  Open();
  EXPECT_EQ(GenerationText(), "0");
  EXPECT_EQ(BestText(), "NA");
  EXPECT_EQ(mpPanel->mpMutationSlider->GetPosition(), 0);
  EXPECT_FALSE(mpPanel->Running());

  Click(mpPanel->mpRunButton);
  CompleteGeneration();
  // Shows that there is something to clear. Otherwise the "0" and "NA" after the reset could
  // simply be left from start-up.
  ASSERT_EQ(GenerationText(), "1");
  ASSERT_NE(BestText(), "NA");

  // The button and the menu item reset alike.
  const std::function<void()> resets[] = {[this] { Click(mpPanel->mpResetButton); },
                                          [this] { mpPanel->ChooseMenuItem(PanelMenu::RESET); }};
  // The second pass resets a panel that has been reset and started once already.
  for (const auto& reset : resets) {
    Click(mpPanel->mpRunButton);
    Idle(3);
    reset();
    EXPECT_FALSE(mpPanel->Running());
    EXPECT_EQ(GenerationText(), "0");
    EXPECT_EQ(BestText(), "NA");
    EXPECT_EQ(mpPanel->mpMutationSlider->GetPosition(), 0);
    // A reset empties the score history but keeps exactly one generation in its list, so the two
    // lists are not expected to be alike.
    EXPECT_EQ(mpPanel->mpScoreList, nullptr);
    ASSERT_NE(mpPanel->mpGenerationList, nullptr);
    EXPECT_EQ(mpPanel->mpGenerationList->pNext, nullptr);
  }
}

TEST_F(PanelWindow, ButtonAndMenuItemOfAPairOpenTheSameModal) {
  Open();
  const struct {
    int iButton;
    unsigned iMenu;
    TModalKind kind;
    const char* pCaption;
  } pairs[] = {
      {201, 106, TModalKind::Dialog, "ES Configuration"},
      {213, 110, TModalKind::Dialog, "Edit Network Architecture"},
      {202, 101, TModalKind::FileOpen, "Open Training File"},
  };
  for (const auto& pair : pairs) {
    // Pass 0 goes through the button and pass 1 through the menu. The record is new in each pass,
    // so a modal that fails to open cannot pass on what the previous one left.
    for (int iVia = 0; iVia < 2; iVia++) {
      TModalRequest seen;
      // Must come before the click or menu choice, which opens the modal at once. The answer is
      // Cancel, so the next pass finds nothing changed.
      RecordNextModal(seen, IDCANCEL);
      if (iVia == 0)
        Click(mpPanel->ChildWithId(pair.iButton));
      else
        mpPanel->ChooseMenuItem(pair.iMenu);
      EXPECT_EQ(seen.kind, pair.kind) << pair.pCaption << " via " << (iVia == 0 ? "button" : "menu");
      EXPECT_EQ(seen.caption, pair.pCaption) << (iVia == 0 ? "button" : "menu");
    }
  }
  // Load Network is on the menu alone.
  TModalRequest seen;
  RecordNextModal(seen, IDCANCEL);
  mpPanel->ChooseMenuItem(PanelMenu::LOAD_NETWORK);
  EXPECT_EQ(seen.kind, TModalKind::FileOpen);
  EXPECT_EQ(seen.caption, "Load Network");
}

TEST_F(PanelWindow, TheMouseFramesTheButtonUnderItAndTheBackgroundClearsIt) {
  Open();
  TESButton* pRun = mpPanel->mpRunButton;
  TESButton* pPause = mpPanel->mpPauseButton;
  // The event goes straight to the button with a point in its own coordinates. Run gets no further
  // event here, so its frame has to be cleared by the windows the mouse enters next.
  pRun->MouseInput(WM_MOUSEMOVE, 0, TPoint(5, 5));
  EXPECT_TRUE(pRun->mbMouseIn);
  pPause->MouseInput(WM_MOUSEMOVE, 0, TPoint(5, 5));
  EXPECT_FALSE(pRun->mbMouseIn);
  EXPECT_TRUE(pPause->mbMouseIn);
  mpPanel->MouseInput(WM_MOUSEMOVE, 0, TPoint(400, 300));
  EXPECT_FALSE(pPause->mbMouseIn);

  // The button that opens a dialog loses its frame to the dialog.
  TESButton* pES = mpPanel->mpESButton;
  pES->MouseInput(WM_MOUSEMOVE, 0, TPoint(5, 5));
  ASSERT_TRUE(pES->mbMouseIn);
  // The corner pixel belongs to the frame. Checking it here gives the comparison after the dialog
  // its meaning, since an undrawn frame would look the same as a cleared one.
  ASSERT_EQ(SurfacePixel(*pES, 0, 0), TESButton::mFrameHighlightColor);
  // The answer is set up before the click, because the click does not return until the dialog has
  // closed.
  AnswerDialog({}, IDCANCEL);
  Click(pES);
  EXPECT_FALSE(pES->mbMouseIn);
  EXPECT_EQ(SurfacePixel(*pES, 0, 0), TESWindow::mBackgroundColor);
}

}  // namespace
