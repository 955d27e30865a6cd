// The control panel's fitness plot: the Plot button and View > Fitness
// Plot open one plot at a time, the plot follows the running panel, a reset
// and a thinning of the statistics list, and its saved statistics are
// korvan-run's CSV for the same configuration and generations.
#include <QApplication>
#include <QImage>
#include <QPointer>

#include "korvan_run_output.h"
#include "panel_fixture.h"
#include "panel_menu.h"
#include "plot_window.h"
#include "read_file.h"

namespace {

const TColor kRed(255, 0, 0);
const TColor kBlue(0, 0, 255);
const TColor kGreen(0, 255, 0);

int CountCurvePixels(const TWindow& plot) {
  const QImage& image = SurfaceImage(plot);
  int iCount = 0;
  for (int y = 0; y < image.height(); y++)
    for (int x = 0; x < image.width(); x++) {
      const TColor c = SurfacePixel(plot, x, y);
      iCount += c == kRed || c == kBlue || c == kGreen;
    }
  return iCount;
}

}  // namespace

class PanelPlot : public PanelFixture {
 protected:
  TESGraphWindow* Plot() const { return mpPanel->mpPlotWindow; }

  void RunGenerations(int iGenerations) {
    mpPanel->HandleRunButtonMsg();
    for (int g = 0; g < iGenerations; g++) CompleteGeneration();
    mpPanel->HandlePauseButtonMsg();
  }

  // The plot's pixels equal those of a plot opened afresh on the same list.
  void ExpectSameAsFreshPlot() {
    UpdateAll(*Plot());
    TESGraphWindow fresh(nullptr, "fresh", &mpPanel->mpScoreList, nullptr);
    ASSERT_TRUE(fresh.Create());
    fresh.MoveWindow(0, 0, Plot()->Attr.W, Plot()->Attr.H);
    UpdateAll(fresh);
    ASSERT_EQ(fresh.GetClientRect(), Plot()->GetClientRect());
    EXPECT_TRUE(SurfaceImage(fresh) == SurfaceImage(*Plot()));
  }
};

TEST_F(PanelPlot, PlotButtonAndMenuOpenOnePlotAtATimeAndANewOneAfterClosing) {
  Open();
  EXPECT_EQ(Plot(), nullptr);
  Click(mpPanel->mpPlotButton);
  TESGraphWindow* pFirst = Plot();
  ASSERT_NE(pFirst, nullptr);
  EXPECT_TRUE(pFirst->IsWindowVisible());
  EXPECT_STREQ(pFirst->GetCaption(), "ES Graph");
  EXPECT_EQ(pFirst->Attr.W, 400);
  EXPECT_EQ(pFirst->Attr.H, 275);
  EXPECT_EQ(pFirst->mppScoreList, &mpPanel->mpScoreList);

  // Open already: neither the button nor the menu item opens another.
  const int iChildren = mpPanel->NumChildren();
  Click(mpPanel->mpPlotButton);
  mpPanel->ChooseMenuItem(PanelMenu::FITNESS_PLOT);
  EXPECT_EQ(Plot(), pFirst);
  EXPECT_EQ(mpPanel->NumChildren(), iChildren);

  WidgetOf(*pFirst)->close();
  ProcessEvents();
  EXPECT_EQ(Plot(), nullptr);
  EXPECT_EQ(mpPanel->NumChildren(), iChildren - 1);
  mpPanel->ChooseMenuItem(PanelMenu::FITNESS_PLOT);
  ASSERT_NE(Plot(), nullptr);
  EXPECT_TRUE(Plot()->IsWindowVisible());
}

TEST_F(PanelPlot, PlotFollowsTheRunAndAResetEmptiesIt) {
  Open();
  Click(mpPanel->mpPlotButton);
  ASSERT_NE(Plot(), nullptr);
  UpdateAll(*Plot());
  EXPECT_EQ(CountCurvePixels(*Plot()), 0);

  RunGenerations(30);
  EXPECT_EQ(Plot()->GetNumScores(), 30);
  EXPECT_EQ(Plot()->LastScore()->iGeneration, 30);
  ExpectSameAsFreshPlot();
  EXPECT_GT(CountCurvePixels(*Plot()), 0);

  RunGenerations(5);
  ExpectSameAsFreshPlot();

  Click(mpPanel->mpResetButton);
  UpdateAll(*Plot());
  EXPECT_EQ(Plot()->GetNumScores(), 0);
  EXPECT_EQ(CountCurvePixels(*Plot()), 0);
  RunGenerations(3);
  EXPECT_EQ(Plot()->GetNumScores(), 3);
  ExpectSameAsFreshPlot();

  // A reset and new generations between two paints.
  Click(mpPanel->mpResetButton);
  RunGenerations(4);
  ExpectSameAsFreshPlot();
  EXPECT_EQ(Plot()->GetNumScores(), 4);
}

TEST_F(PanelPlot, PlotReadsTheListAnewAfterThinning) {
  Open();
  // Room for 40 statistics records: the 41st halves the list.
  mpPanel->SetHistoryBudget(8 * 40 * ScoreRecordBytes());
  Click(mpPanel->mpPlotButton);
  RunGenerations(39);
  UpdateAll(*Plot());
  EXPECT_EQ(Plot()->GetNumScores(), 39);
  RunGenerations(2);
  EXPECT_EQ(Plot()->GetNumScores(), 20);
  EXPECT_EQ(Plot()->LastScore()->iGeneration, 40);
  ExpectSameAsFreshPlot();
}

TEST_F(PanelPlot, ClosingThePanelWithThePlotOpenEndsBoth) {
  Open();
  Click(mpPanel->mpPlotButton);
  RunGenerations(2);
  ASSERT_NE(Plot(), nullptr);
  const QPointer<QWidget> panelWidget = WidgetOf(*mpPanel);
  const QPointer<QWidget> plotWidget = WidgetOf(*Plot());
  ASSERT_FALSE(plotWidget.isNull());
  delete mpPanel;
  mpPanel = nullptr;
  ProcessEvents();
  // A window hands its widget to Qt to delete once the event at hand is done.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(panelWidget.isNull()) << "the panel's window outlived it";
  EXPECT_TRUE(plotWidget.isNull()) << "the plot's window outlived the panel";
  for (QWidget* pWidget : QApplication::topLevelWidgets())
    EXPECT_NE(pWidget->windowTitle(), "ES Graph") << "a plot window is left";
}

TEST_F(PanelPlot, SavedStatisticsEqualKorvanRunsCsvForTheSameRun) {
  Open();
  const int kGenerations = 150;
  RunGenerations(kGenerations);
  Click(mpPanel->mpPlotButton);
  const std::filesystem::path file = mDir / "statistics.csv";
  AnswerNextModal([](const TModalRequest&) { return TModalReply{TESGraphWindow::CM_SAVESTATISTICS, ""}; });
  AnswerNextModal([&file](const TModalRequest&) { return TModalReply{IDOK, file.string()}; });
  SendMouse(*Plot(), QEvent::MouseButtonPress, {150, 100}, Qt::RightButton, Qt::RightButton);
  SendMouse(*Plot(), QEvent::MouseButtonRelease, {150, 100}, Qt::RightButton, Qt::NoButton);

  const std::string expected =
      KorvanRunOutput("--generations " + std::to_string(kGenerations) + " --config " +
                      ShellQuoted((mDir / "default.cfg").string()));
  ASSERT_GT(expected.size(), 1000u);
  EXPECT_EQ(ReadFile(file), expected);
}
