// The panel on several threads, driven by the real message loop: the run is
// korvan-run's whatever the thread count, and Pause, Step, the slider,
// Reset, the strategy dialog, Load Problem and closing the panel act
// between the parts of children that the batch thread makes.
#include <functional>
#include <sstream>
#include <string>

#include <QMouseEvent>
#include <QTimer>

#include "korvan_run_output.h"
#include "loop_rescue.h"
#include "mutation_slider.h"
#include "panel_fixture.h"
#include "es_dialog.h"
#include "panel_menu.h"
#include "platform/application.h"
#include "platform/settings.h"
#include "read_file.h"
#include "score_csv.h"
#include "thread_choice.h"

namespace {

// A panel that lets the test act after each idle call and after each
// completed generation, and counts the idle calls that left a part of the
// children out on the batch thread.
class TThreadsPanel : public TESMainWindow {
 public:
  using TESMainWindow::TESMainWindow;
  bool IdleAction(long lIdleCount) override {
    const bool bMore = TESMainWindow::IdleAction(lIdleCount);
    if (ChildBatchInFlight()) mlCallsWithPartOut++;
    if (mAfterIdle) mAfterIdle();
    return bMore;
  }
  bool PartOut() const { return ChildBatchInFlight() && !ChildBatchReturned(); }
  long mlCallsWithPartOut = 0;
  std::function<void()> mAfterIdle;
  std::function<void()> mAfterGeneration;

 protected:
  void GenerationCompleted() override {
    TESMainWindow::GenerationCompleted();
    if (mAfterGeneration) mAfterGeneration();
  }
};

class TThreadsApp : public TApplication {
 public:
  explicit TThreadsApp(TThreadsPanel* pPanel) : mpPanel(pPanel) {}
  void InitMainWindow() override { SetMainWindow(mpPanel); }

 private:
  TThreadsPanel* mpPanel;
};

// A click as the window system delivers one, at a point of the control.
void PostClick(TWindow& rControl, int iX = -1) {
  QWidget* pWidget = WidgetOf(rControl);
  const QPointF point(iX >= 0 ? iX : pWidget->width() / 2, pWidget->height() / 2);
  const QPointF global = pWidget->mapToGlobal(point);
  QCoreApplication::postEvent(pWidget, new QMouseEvent(QEvent::MouseButtonPress, point, global, Qt::LeftButton,
                                                       Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(pWidget, new QMouseEvent(QEvent::MouseButtonRelease, point, global, Qt::LeftButton,
                                                       Qt::NoButton, Qt::NoModifier));
}

// Runs the loop until the panel closes; a loop that hangs is ended after
// ten seconds and the test fails.
void RunLoop(TThreadsPanel* pPanel) {
  TRescue rescue(*pPanel);
  TThreadsApp app(pPanel);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_FALSE(rescue.Rescued()) << "the loop hung";
}

// Exclusive-or over many samples: a child takes milliseconds, so a part is
// still out when the test acts right after handing it over.
std::string LargeXorTrainingSet(int iSamples) {
  std::ostringstream text;
  text << "large xor\n" << iSamples << "\n2\n1\n";
  for (int s = 0; s < iSamples; s++) text << (s & 1) << " " << ((s >> 1) & 1) << " " << ((s ^ (s >> 1)) & 1) << "\n";
  return text.str();
}

unsigned ThreadsMenuItem(int iThreads) {
  switch (iThreads) {
    case 1:
      return PanelMenu::THREADS_1;
    case 2:
      return PanelMenu::THREADS_2;
    case 4:
      return PanelMenu::THREADS_4;
    case 8:
      return PanelMenu::THREADS_8;
    default:
      return PanelMenu::THREADS_ALL_CORES;
  }
}

}  // namespace

using PanelThreads = PanelFixture;

TEST_F(PanelThreads, TheRunOnAnyNumberOfThreadsIsKorvanRunsRun) {
  constexpr int kGenerations = 100;
  const struct {
    int iThreads;
    bool bPlus;
  } cases[] = {{1, true}, {2, true}, {4, true}, {8, true}, {4, false}};
  PanelConfig config;
  config.iLambda = 20;
  const std::string file = Write("default.cfg", PanelConfigText(config));
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.iThreads << " threads, plus " << c.bPlus);
    TestNet = Network();
    auto* pPanel = new TThreadsPanel(kPanelCaption, file.c_str());
    ASSERT_TRUE(pPanel->ConfigUsable());
    const std::string csv = (mDir / "panel.csv").string();
    long lCallsWithPartOut = -1;
    QTimer::singleShot(0, [&] {
      // Not chosen in the menu, which would change the remembered choice
      // that another test reads.
      pPanel->SetEvaluationThreads(c.iThreads);
      pPanel->mbPlus = c.bPlus;
      PostClick(*pPanel->mpRunButton);
    });
    pPanel->mAfterGeneration = [&] {
      if (pPanel->mES.generation < kGenerations) return;
      pPanel->PauseRunning();
      EXPECT_TRUE(WriteScoreCsvFile(pPanel->mpScoreList, csv.c_str()));
      lCallsWithPartOut = pPanel->mlCallsWithPartOut;
      pPanel->CloseWindow();
    };
    RunLoop(pPanel);
    EXPECT_EQ(lCallsWithPartOut > 0, c.iThreads > 1) << "children went to the batch thread";
    const std::string expected = KorvanRunOutput("--generations " + std::to_string(kGenerations) +
                                                 (c.bPlus ? "" : " --comma") + " --config " + ShellQuoted(file));
    ASSERT_GT(expected.size(), 1000u);
    EXPECT_EQ(ReadFile(csv), expected);
  }
}

TEST_F(PanelThreads, CommandsWhileAPartIsOutActBetweenPartsAndChangeNothingElse) {
  Write("xor.ts", LargeXorTrainingSet(20000));
  const std::string other = Write("other.ts", LargeXorTrainingSet(300));
  const std::string file = Write("default.cfg", PanelConfigText(PanelConfig()));
  constexpr int kActAt = 2;  // a part of generation 3 is out
  constexpr int kSliderX = 90;
  // What the user does while the part is out, and what the run core does
  // at the same point of the run, one child per step up to the end of the
  // part: nothing (the run goes on to generation 5), the slider's sigma
  // (also on to 5), or a change that starts the run anew (on to its
  // generation 2).
  enum class Then { NOTHING, SLIDER, NEW_RUN };
  const struct {
    const char* pName;
    std::function<void(TThreadsPanel&)> act;
    Then then;
    std::function<void(EvolutionRun&)> change;
  } cases[] = {
      {"Pause", [](TThreadsPanel& p) { PostClick(*p.mpPauseButton); }, Then::NOTHING, nullptr},
      {"Step", [](TThreadsPanel& p) { QTimer::singleShot(0, [&p] { p.ChooseMenuItem(PanelMenu::STEP); }); },
       Then::NOTHING, nullptr},
      {"the slider while pausing",
       [](TThreadsPanel& p) {
         PostClick(*p.mpPauseButton);
         PostClick(*p.mpMutationSlider, kSliderX);
       },
       Then::SLIDER, nullptr},
      {"Reset", [](TThreadsPanel& p) { PostClick(*p.mpResetButton); }, Then::NEW_RUN,
       [](EvolutionRun& r) { r.Reset(); }},
      {"the strategy dialog",
       [this](TThreadsPanel& p) {
         AnswerDialog({{EsDialog::PARENTS_EDIT, "5"}, {EsDialog::CHILDREN_EDIT, "12"}});
         PostClick(*p.mpESButton);
       },
       Then::NEW_RUN, [](EvolutionRun& r) { EXPECT_EQ(r.ApplyStrategy(5, 12, true), ""); }},
      {"Load Problem",
       [&other](TThreadsPanel& p) {
         AnswerNextModal([&other](const TModalRequest&) { return TModalReply{IDOK, other}; });
         PostClick(*p.mpProblemButton);
       },
       Then::NEW_RUN, [&other](EvolutionRun& r) { EXPECT_EQ(r.LoadProblem(other.c_str()), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pName);
    const int32_t iTarget = c.then == Then::NEW_RUN ? 2 : 5;
    TestNet = Network();
    auto* pPanel = new TThreadsPanel(kPanelCaption, file.c_str());
    ASSERT_TRUE(pPanel->ConfigUsable());
    const std::string csv = (mDir / "panel.csv").string();
    bool bActed = false, bAtRest = false, bSliderTookEffect = true;
    int32_t iGenerationActed = -1;
    int iChildrenAtRest = -1;
    double dSliderSigma = 0.0;
    QTimer::singleShot(0, [&] {
      pPanel->SetEvaluationThreads(4);
      PostClick(*pPanel->mpRunButton);
    });
    pPanel->mAfterIdle = [&] {
      TThreadsPanel& p = *pPanel;
      if (!bActed) {
        if (!p.PartOut() || p.mES.generation < kActAt) return;
        bActed = true;
        iGenerationActed = p.mES.generation;
        c.act(p);
        return;
      }
      if (bAtRest || p.Running() || p.ChildBatchInFlight()) return;
      // At rest after the command, with nothing out: where the part ended,
      // and the slider's sigma on every parent.
      bAtRest = true;
      iChildrenAtRest = p.miChildrenGenerated;
      dSliderSigma = SigmaForSliderPosition(p.mpMutationSlider->GetPosition(), p.mpUBSigma[0]);
      if (c.then == Then::SLIDER)
        for (int i = 0; i < p.mParent.size; i++)
          for (int m = p.mES.nvars; m < p.mES.nvars + p.mES.nsigma; m++)
            bSliderTookEffect = bSliderTookEffect && p.mParent.pop[i]->chr[m] == dSliderSigma;
      PostClick(*p.mpRunButton);
    };
    pPanel->mAfterGeneration = [&] {
      if (!bAtRest || pPanel->mES.generation != iTarget) return;
      pPanel->PauseRunning();
      EXPECT_TRUE(WriteScoreCsvFile(pPanel->mpScoreList, csv.c_str()));
      pPanel->CloseWindow();
    };
    RunLoop(pPanel);
    ASSERT_TRUE(bActed);
    ASSERT_TRUE(bAtRest) << "the panel did not come to rest after the command";
    EXPECT_TRUE(bSliderTookEffect) << "the slider's move was lost";
    if (c.then != Then::NOTHING) {
      EXPECT_GT(iChildrenAtRest, 0) << "the part's children stayed";
    }

    TestNet = Network();
    EvolutionRun expected;
    ASSERT_EQ(expected.StartUp(file.c_str()), 0);
    expected.StartRunning();
    for (int g = 0; g < iGenerationActed;) g += expected.IdleStep() ? 1 : 0;
    if (c.then != Then::NOTHING) {
      for (int i = 0; i < 1 + iChildrenAtRest; i++) expected.IdleStep();
      if (c.then == Then::SLIDER)
        expected.SetParentSigmas(dSliderSigma);
      else
        c.change(expected);
    }
    expected.StartRunning();
    while (expected.mES.generation < iTarget || expected.mGenerationState != NO_STATE) expected.IdleStep();
    const std::string expectedCsv = (mDir / "expected.csv").string();
    ASSERT_TRUE(WriteScoreCsvFile(expected.mpScoreList, expectedCsv.c_str()));
    EXPECT_EQ(ReadFile(csv), ReadFile(expectedCsv));
  }
}

TEST_F(PanelThreads, ClosingWithAPartOutEndsTheLoop) {
  Write("xor.ts", LargeXorTrainingSet(20000));
  const std::string file = Write("default.cfg", PanelConfigText(PanelConfig()));
  auto* pPanel = new TThreadsPanel(kPanelCaption, file.c_str());
  ASSERT_TRUE(pPanel->ConfigUsable());
  bool bOutAtClose = false;
  QTimer::singleShot(0, [&] {
    pPanel->SetEvaluationThreads(8);
    PostClick(*pPanel->mpRunButton);
  });
  pPanel->mAfterIdle = [&] {
    if (bOutAtClose || !pPanel->PartOut()) return;
    bOutAtClose = true;
    pPanel->ChooseMenuItem(PanelMenu::EXIT);
  };
  RunLoop(pPanel);
  EXPECT_TRUE(bOutAtClose);
}

TEST_F(PanelThreads, TheMenuChoiceIsCheckedAloneAndRememberedForTheNextStartWhichElseTakesOneThread) {
  Open();
  for (const int iChoice : ThreadChoice::kChoices) {
    ASSERT_TRUE(mpPanel->ChooseMenuItem(ThreadsMenuItem(iChoice)));
    for (const int iItem : ThreadChoice::kChoices)
      EXPECT_EQ(mpPanel->IsMenuItemChecked(ThreadsMenuItem(iItem)), iItem == iChoice) << iChoice << " " << iItem;
  }
  const int iTeamOf8 = ThreadChoice::TeamSize(8, EvolutionRun::Processors());
  mpPanel->ChooseMenuItem(PanelMenu::THREADS_8);
  EXPECT_EQ(mpPanel->EvaluationThreads(), iTeamOf8);
  delete mpPanel;
  mpPanel = nullptr;
  TestNet = Network();
  Open();
  EXPECT_EQ(mpPanel->EvaluationThreads(), 1) << "a panel that restores nothing";
  mpPanel->RestoreThreads();
  EXPECT_EQ(mpPanel->EvaluationThreads(), iTeamOf8);
  EXPECT_TRUE(mpPanel->IsMenuItemChecked(PanelMenu::THREADS_8));
  WriteSetting(kThreadsSettingKey, "3");
  mpPanel->RestoreThreads();
  EXPECT_EQ(mpPanel->EvaluationThreads(), 1);
  EXPECT_TRUE(mpPanel->IsMenuItemChecked(PanelMenu::THREADS_1));
}

TEST(PanelThreadChoice, TheSettingNamesOneOfTheChoicesElseTheDefault) {
  for (const int iChoice : ThreadChoice::kChoices)
    EXPECT_EQ(ThreadChoice::FromSetting(ThreadChoice::ToSetting(iChoice), 7), iChoice);
  for (const char* pText : {"", "3", "4x", "-1", "16"}) EXPECT_EQ(ThreadChoice::FromSetting(pText, 7), 7) << pText;
}

TEST(PanelThreadChoice, TheTeamLeavesTheMessageLoopAProcessorOfItsOwn) {
  const struct {
    int iChoice;
    int iProcessors;
    int iTeam;
  } cases[] = {
      {1, 16, 1}, {4, 16, 4}, {8, 16, 8}, {0, 16, 15}, {8, 9, 8}, {8, 8, 7},
      {0, 8, 7},  {4, 4, 3},  {2, 2, 1},  {0, 2, 1},   {4, 1, 1}, {0, 1, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ThreadChoice::TeamSize(c.iChoice, c.iProcessors), c.iTeam) << c.iChoice << " on " << c.iProcessors;
}
