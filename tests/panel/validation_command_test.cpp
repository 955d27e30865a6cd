// File > Load Validation Set in the control panel: the file dialog, a
// refused file's message with the run going on, and a loaded set's curve
// in the fitness plot.
#include <cmath>

#include "gui_test_support.h"
#include "panel_fixture.h"
#include "panel_menu.h"
#include "plot_window.h"
#include "problem_file_filter.h"

namespace {

using ValidationCommand = PanelFixture;

}  // namespace

TEST_F(ValidationCommand, ARefusedSetSaysWhyAndTheRunGoesOn) {
  const struct {
    const char* pName;
    const char* pText;  // null: no such file
    const char* pReason;
  } kFiles[] = {
      {"parity.ts", "parity\n1\n3\n1\n0 0 0 0\n",
       "its samples have 3 inputs and 1 output, but the problem's have 2 inputs and 1 output"},
      {"comma.ts", "xor\n1\n2\n1\n0,5 0 1\n", "line 5, value 1 is not a number: 0,5"},
      {"missing.ts", nullptr, "the file cannot be opened"},
  };
  Open();
  Click(mpPanel->mpRunButton);
  CompleteGeneration();
  Idle(3);
  // Taken once, in the middle of a generation, and compared after every file. A restart would
  // lower the count and a step of the run would raise it.
  const int iChildren = mpPanel->miChildrenGenerated;
  for (const auto& f : kFiles) {
    SCOPED_TRACE(f.pName);
    // Without text only the path is formed and nothing is written, so opening it must fail.
    const std::string path = f.pText != nullptr ? Write(f.pName, f.pText) : (mDir / f.pName).string();
    TModalRequest fileDialog, box;
    // Both answers are queued before the menu choice, in the order in which the modals open: the
    // file dialog returns the path, then the message box reports the reason.
    RecordNextModal(fileDialog, IDOK, path);
    RecordNextModal(box);
    mpPanel->ChooseMenuItem(PanelMenu::LOAD_VALIDATION);
    EXPECT_EQ(fileDialog.kind, TModalKind::FileOpen);
    EXPECT_EQ(fileDialog.caption, "Open Validation Set");
    EXPECT_EQ(fileDialog.filter, kProblemFileFilter);
    EXPECT_EQ(box.kind, TModalKind::MessageBox);
    EXPECT_EQ(box.text, "File load failed!\nValidation set " + path + ": " + f.pReason);
    EXPECT_EQ(box.caption, "Error!");
    EXPECT_EQ(mpPanel->GetValidationSet(), nullptr);
    EXPECT_TRUE(mpPanel->Running());
    EXPECT_EQ(mpPanel->miChildrenGenerated, iChildren);
    EXPECT_EQ(GenerationText(), "1");
  }
}

TEST_F(ValidationCommand, ALoadedSetRestartsTheRunAndThePlotDrawsItsError) {
  Open();
  Click(mpPanel->mpPlotButton);
  ASSERT_NE(mpPanel->mpPlotWindow, nullptr);
  Click(mpPanel->mpRunButton);
  // Takes the run past generation 0, so that the "0" after loading proves a restart.
  for (int i = 0; i < 3; i++) CompleteGeneration();
  // A cancelled dialog changes nothing.
  TModalRequest fileDialog;
  // The run must survive this, as only an accepted file may cost the user their progress.
  RecordNextModal(fileDialog, IDCANCEL);
  mpPanel->ChooseMenuItem(PanelMenu::LOAD_VALIDATION);
  EXPECT_TRUE(mpPanel->Running());
  EXPECT_EQ(mpPanel->GetValidationSet(), nullptr);

  RecordNextModal(fileDialog, IDOK, Write("held.ts", "held\n2\n2\n1\n0 1 1\n1 1 0\n"));
  mpPanel->ChooseMenuItem(PanelMenu::LOAD_VALIDATION);
  ASSERT_NE(mpPanel->GetValidationSet(), nullptr);
  // A loaded set puts the run back to the start and leaves it stopped, so Run has to be clicked
  // again below.
  EXPECT_EQ(GenerationText(), "0");
  EXPECT_FALSE(mpPanel->Running());
  Click(mpPanel->mpRunButton);
  for (int i = 0; i < 20; i++) CompleteGeneration();
  // The restart also began a new score list. An entry without a validation error would therefore
  // have been made after the set was loaded.
  for (const GenerationScore* p = mpPanel->mpScoreList; p != nullptr; p = p->pNext)
    EXPECT_FALSE(std::isnan(p->dValidation)) << p->iGeneration;
  TESGraphWindow& rPlot = *mpPanel->mpPlotWindow;
  // The plot is repainted first, as the pixels are read from its surface.
  UpdateAll(rPlot);
  int iYellow = 0;
  const TRect client = rPlot.GetClientRect();
  for (int y = 0; y < client.bottom; y++)
    for (int x = 0; x < client.right; x++)
      iYellow += SurfacePixel(rPlot, x, y) == TESGraphWindow::mValidationColor;
  // Only the presence of the curve is checked, because its shape depends on how the run went.
  EXPECT_GT(iYellow, 0);
}
