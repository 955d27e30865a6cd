// Running the evolution from the panel: one step per idle call after Run,
// pause and resume, the comma rule, the mutation slider and the generation
// number.
#include <cmath>
#include <functional>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include "es_dialog.h"
#include "generation_window.h"
#include "held_clock.h"
#include "loop_rescue.h"
#include "panel_fixture.h"
#include "panel_menu.h"
#include "platform/application.h"

namespace {

using PanelRun = PanelFixture;

// Six decimals with a decimal point, whatever locale the run adopted (a
// stream keeps the classic locale unless told otherwise).
std::string RootText(double dWorth) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(6) << std::sqrt(dWorth);
  return text.str();
}

TEST_F(PanelRun, AGenerationCompletesOnTheLambdaPlusFifthIdleCallAfterRun) {
  const struct {
    int iMu, iLambda;
  } cases[] = {{4, 10}, {1, 3}, {6, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mu " << c.iMu << ", lambda " << c.iLambda);
    PanelConfig config;
    config.iMu = c.iMu;
    config.iLambda = c.iLambda;
    delete mpPanel;
    mpPanel = nullptr;
    TestNet = Network();
    Open(config);
    Idle(3);  // stopped: idle calls do nothing
    EXPECT_EQ(mpPanel->mGenerationState, NO_STATE);

    Click(mpPanel->mpRunButton);
    Idle(c.iLambda + 4);
    EXPECT_EQ(GenerationText(), "0");
    EXPECT_EQ(mpPanel->mpScoreList, nullptr);
    Idle(1);
    EXPECT_EQ(GenerationText(), "1");
    EXPECT_EQ(BestText(), RootText(mpPanel->mParent.pop[0]->worth));
    ASSERT_NE(mpPanel->mpScoreList, nullptr);
    EXPECT_EQ(mpPanel->mpScoreList->iGeneration, 1);
    EXPECT_EQ(mpPanel->mpMutationSlider->GetPosition(), mpPanel->MutationSliderPosition());
    EXPECT_TRUE(mpPanel->Running());
  }
}

TEST_F(PanelRun, PauseAndRunContinueWithTheNextChild) {
  Open();
  Click(mpPanel->mpRunButton);
  Idle(1 + 3);  // START and three children
  ASSERT_EQ(mpPanel->miChildrenGenerated, 3);
  double pWorths[3];
  for (int i = 0; i < 3; i++) pWorths[i] = mpPanel->mChild.pop[i]->worth;

  Click(mpPanel->mpPauseButton);
  Idle(20);
  EXPECT_FALSE(mpPanel->Running());
  EXPECT_EQ(mpPanel->miChildrenGenerated, 3);
  EXPECT_EQ(mpPanel->mGenerationState, GENERATE_CHILD);

  mpPanel->ChooseMenuItem(PanelMenu::RUN);
  Idle(1);
  EXPECT_EQ(mpPanel->miChildrenGenerated, 4);
  for (int i = 0; i < 3; i++) EXPECT_EQ(mpPanel->mChild.pop[i]->worth, pWorths[i]) << "slot " << i;
  // The rest of the generation: six more children, then the four steps.
  Idle(6 + 3);
  EXPECT_EQ(GenerationText(), "0");
  Idle(1);
  EXPECT_EQ(GenerationText(), "1");
}

TEST_F(PanelRun, CommaSelectionWithFewerChildrenThanParentsDoesNotRun) {
  Open();
  AnswerDialog({{EsDialog::PARENTS_EDIT, "5"}, {EsDialog::CHILDREN_EDIT, "3"},
                {EsDialog::COMMA_SELECTION, nullptr}});
  Click(mpPanel->mpESButton);
  ASSERT_EQ(mpPanel->mpESStatic->GetCaption(), std::string("(5,3)"));
  Click(mpPanel->mpRunButton);
  mpPanel->ChooseMenuItem(PanelMenu::RUN);
  EXPECT_FALSE(mpPanel->Running());
  Idle(20);
  EXPECT_EQ(mpPanel->mGenerationState, NO_STATE);
  EXPECT_EQ(GenerationText(), "0");

  // Plus selection runs with the same counts.
  AnswerDialog({{EsDialog::PLUS_SELECTION, nullptr}});
  Click(mpPanel->mpESButton);
  ASSERT_EQ(mpPanel->mpESStatic->GetCaption(), std::string("(5+3)"));
  Click(mpPanel->mpRunButton);
  EXPECT_TRUE(mpPanel->Running());
  Idle(3 + 5);
  EXPECT_EQ(GenerationText(), "1");
}

TEST_F(PanelRun, TheSliderSetsEveryParentSigmaAndShowsTheirAverage) {
  Open();
  TESMainWindow& p = *mpPanel;
  const double dUpper = p.mpUBSigma[0];
  const int iWidth = WidgetOf(*p.mpMutationSlider)->width();
  const struct {
    int iX;
    int iPosition;
  } presses[] = {{iWidth - 1, 1000}, {0, 0}, {p.mpMutationSlider->ThumbWidth() / 2 + 100, -1}};
  for (const auto& press : presses) {
    PressSlider(press.iX);
    const int iPosition = p.mpMutationSlider->GetPosition();
    if (press.iPosition >= 0) {
      EXPECT_EQ(iPosition, press.iPosition);
    } else {
      EXPECT_GT(iPosition, 0);
      EXPECT_LT(iPosition, 1000);
    }
    const double dSigma = static_cast<float>(iPosition) / 1000.0f * dUpper;
    for (int n = 0; n < p.mParent.size; n++)
      for (int m = p.mES.nvars; m < p.mES.nvars + p.mES.nsigma; m++)
        ASSERT_EQ(p.mParent.pop[n]->chr[m], dSigma) << "position " << iPosition;
  }

  PressSlider(iWidth - 1);
  Click(p.mpRunButton);
  CompleteGeneration();
  const int iShown = p.mpMutationSlider->GetPosition();
  EXPECT_EQ(iShown, static_cast<int>(static_cast<float>(p.GetAverageSigma() / dUpper) * 1000.0f));
}

// The panel in the real message loop, counting its idle calls.
class TCountingPanel : public TESMainWindow {
 public:
  using TESMainWindow::TESMainWindow;
  bool IdleAction(long lIdleCount) override {
    ++mlCalls;
    if (mOnIdle) mOnIdle();
    return TESMainWindow::IdleAction(lIdleCount);
  }
  long mlCalls = 0;
  std::function<void()> mOnIdle;  // before each idle call
};

class TCountingApp : public TApplication {
 public:
  explicit TCountingApp(TCountingPanel* pPanel) : mpPanel(pPanel) {}
  void InitMainWindow() override { SetMainWindow(mpPanel); }

 private:
  TCountingPanel* mpPanel;
};

// A posted click, as the window system delivers one.
void PostClick(TWindow& rButton) {
  QWidget* pWidget = WidgetOf(rButton);
  const QPointF point(pWidget->width() / 2, pWidget->height() / 2);
  const QPointF global = pWidget->mapToGlobal(point);
  QCoreApplication::postEvent(pWidget, new QMouseEvent(QEvent::MouseButtonPress, point, global, Qt::LeftButton,
                                                       Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(pWidget, new QMouseEvent(QEvent::MouseButtonRelease, point, global, Qt::LeftButton,
                                                       Qt::NoButton, Qt::NoModifier));
}

// Calls onSleep each time the message loop is about to sleep until the next
// event, for as long as it lives.
class TSleepWatch {
 public:
  explicit TSleepWatch(std::function<void()> onSleep)
      : mConnection(QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                                     std::move(onSleep))) {}
  ~TSleepWatch() { QObject::disconnect(mConnection); }
  TSleepWatch(const TSleepWatch&) = delete;
  TSleepWatch& operator=(const TSleepWatch&) = delete;

 private:
  QMetaObject::Connection mConnection;
};

// Wakes a sleeping loop with an event that nothing handles.
void PostWakeUp() { QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::User)); }

TEST_F(PanelRun, APausedPanelLetsTheLoopSleepAndAClickOnRunWakesIt) {
  const std::string file = Write("default.cfg", PanelConfigText(PanelConfig()));
  auto* pPanel = new TCountingPanel(kPanelCaption, file.c_str());
  ASSERT_TRUE(pPanel->ConfigUsable());
  // The first sleep of the stopped panel's loop, then a wake-up that brings
  // nothing to do, then the click on Run; the running panel must keep the
  // loop awake up to its eleventh generation.
  long lCallsAtFirstSleep = -1, lCallsAtSecondSleep = -1;
  bool bRunningBeforeClick = true;
  int iSleeps = 0, iSleepsWhileRunning = 0;
  int32_t iGenerationAtClose = -1;
  QTimer::singleShot(0, [&] { pPanel->ChooseMenuItem(PanelMenu::PACE_FULL_SPEED); });
  pPanel->mOnIdle = [&] {
    if (pPanel->mES.generation <= 10) return;
    iGenerationAtClose = pPanel->mES.generation;
    pPanel->CloseWindow();
  };
  TRescue rescue(*pPanel);
  TCountingApp app(pPanel);
  {
    TSleepWatch watch([&] {
      switch (++iSleeps) {
        case 1:
          lCallsAtFirstSleep = pPanel->mlCalls;
          PostWakeUp();
          break;
        case 2:
          lCallsAtSecondSleep = pPanel->mlCalls;
          bRunningBeforeClick = pPanel->Running();
          PostClick(*pPanel->mpRunButton);
          break;
        default:
          if (pPanel->Running()) ++iSleepsWhileRunning;
      }
    });
    EXPECT_EQ(app.Run(), 0);  // the loop deletes the panel
  }

  EXPECT_FALSE(rescue.Rescued()) << "the click on Run did not run the evolution";
  EXPECT_FALSE(bRunningBeforeClick);
  ASSERT_GE(lCallsAtFirstSleep, 1);
  // The wake-up leads to one turn of idle calls, which find nothing to do.
  EXPECT_LE(lCallsAtSecondSleep - lCallsAtFirstSleep, 2) << "a paused panel keeps the loop busy";
  EXPECT_EQ(iSleepsWhileRunning, 0) << "the loop slept while the evolution ran at full speed";
  EXPECT_EQ(iGenerationAtClose, 11);
}

TEST_F(PanelRun, AtAPaceTheLoopSleepsBetweenGenerationsAndEveryGenerationIsShown) {
  // 10 generations per second with a generations window open, for five
  // generations, on a clock that moves a beat each time the loop goes to
  // sleep: a loop kept busy between generations never sees the next one
  // due, and is ended after far more idle calls than a generation and a
  // refresh take. The generation number on the screen is read at every idle
  // call: each generation's number must have been painted.
  THeldClock clock;
  const std::string file = Write("default.cfg", PanelConfigText(PanelConfig()));
  auto* pPanel = new TCountingPanel(kPanelCaption, file.c_str());
  ASSERT_TRUE(pPanel->ConfigUsable());
  pPanel->mPace.SetClock([] { return TApplication::Now(); });
  constexpr int kGenerations = 5;
  std::vector<std::string> painted;
  QImage lastLabel;
  long lCallsSinceSleep = 0;
  bool bKeptBusy = false;
  pPanel->mOnIdle = [&] {
    if (++lCallsSinceSleep > 100000) {
      bKeptBusy = true;
      pPanel->CloseWindow();
    }
    const QImage label = SurfaceImage(*pPanel->mpGenerationNumStatic);  // as the loop's paints left it
    if (label != lastLabel) painted.push_back(pPanel->mpGenerationNumStatic->GetCaption());
    lastLabel = label;
    if (!painted.empty() && painted.back() == std::to_string(kGenerations)) pPanel->CloseWindow();
  };
  QTimer::singleShot(0, [&] {
    pPanel->HandleGenerationButtonMsg();
    pPanel->ChooseMenuItem(PanelMenu::PACE_10);
    pPanel->ChooseMenuItem(PanelMenu::RUN);
  });
  TRescue rescue(*pPanel);
  TCountingApp app(pPanel);
  {
    TSleepWatch watch([&] {
      lCallsSinceSleep = 0;
      clock.Advance(std::chrono::milliseconds(100));
    });
    EXPECT_EQ(app.Run(), 0);  // the loop deletes the panel
  }

  EXPECT_FALSE(bKeptBusy) << "the loop was kept busy between generations";
  EXPECT_FALSE(rescue.Rescued());
  std::vector<std::string> expected;
  for (int g = 0; g <= kGenerations; g++) expected.push_back(std::to_string(g));
  EXPECT_EQ(painted, expected);
}

TEST_F(PanelRun, CtrlQEndsTheProgramAsTheCloseBoxDoes) {
  const std::string file = Write("default.cfg", PanelConfigText(PanelConfig()));
  auto* pPanel = new TCountingPanel(kPanelCaption, file.c_str());
  ASSERT_TRUE(pPanel->ConfigUsable());
  bool bPressed = false;
  QTimer::singleShot(0, [&] {
    QWidget* pFrame = WidgetOf(*pPanel);
    pFrame->activateWindow();
    if (!QTest::qWaitForWindowActive(pFrame)) return;
    bPressed = true;
    QTest::keyClick(pFrame, Qt::Key_Q, Qt::ControlModifier);
  });
  TRescue rescue(*pPanel, 5000);
  TCountingApp app(pPanel);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_TRUE(bPressed);
  EXPECT_FALSE(rescue.Rescued()) << "Ctrl+Q left the panel open";
}

TEST_F(PanelRun, AResetIsShownInTheGenerationsWindowThoughNoEventFollows) {
  const std::string file = Write("default.cfg", PanelConfigText(PanelConfig()));
  auto* pPanel = new TCountingPanel(kPanelCaption, file.c_str());
  ASSERT_TRUE(pPanel->ConfigUsable());
  TGenerationWindow* pGenerations = nullptr;
  int32_t iEntriesRunning = -1, iEntriesAfterReset = -1, iParents = -1;
  long lCallsAfterReset = -1, lCallsLater = -1;
  bool bResetClicked = false;
  QTimer::singleShot(0, [&] {
    pPanel->ChooseMenuItem(PanelMenu::PACE_FULL_SPEED);
    pPanel->HandleGenerationButtonMsg();
    for (TWindow* c = pPanel->GetFirstChild(); c != nullptr; c = c->Next())
      if (auto* w = dynamic_cast<TGenerationWindow*>(c)) pGenerations = w;
    PostClick(*pPanel->mpRunButton);
  });
  // Once the window has followed the run past generation 3, the click on Reset.
  pPanel->mOnIdle = [&] {
    if (bResetClicked || pGenerations == nullptr || pPanel->mES.generation < 3) return;
    if (pGenerations->miNetworkRects <= pPanel->mParent.size) return;
    iEntriesRunning = pGenerations->miNetworkRects;
    bResetClicked = true;
    PostClick(*pPanel->mpResetButton);
  };
  TRescue rescue(*pPanel);
  TCountingApp app(pPanel);
  {
    // Nothing happens after the reset's click but the loop's own wake-ups:
    // the window shows the new run's generation 0 at one of its sleeps.
    // A wake-up after that finds nothing to do.
    TSleepWatch watch([&] {
      if (!bResetClicked) return;
      if (lCallsAfterReset < 0) {
        if (pGenerations->miNetworkRects != pPanel->mParent.size) return;
        iEntriesAfterReset = pGenerations->miNetworkRects;
        iParents = pPanel->mParent.size;
        lCallsAfterReset = pPanel->mlCalls;
        PostWakeUp();
        return;
      }
      lCallsLater = pPanel->mlCalls;
      pPanel->CloseWindow();
    });
    EXPECT_EQ(app.Run(), 0);  // the loop deletes the panel
  }

  ASSERT_NE(pGenerations, nullptr);
  EXPECT_FALSE(rescue.Rescued()) << "the window did not show the reset";
  EXPECT_GT(iEntriesRunning, iParents) << "the window followed the run";
  EXPECT_EQ(iEntriesAfterReset, iParents) << "the new run's generation 0 alone";
  ASSERT_GE(lCallsAfterReset, 0);
  EXPECT_LE(lCallsLater - lCallsAfterReset, 2) << "once shown, the loop sleeps again";
}

TEST_F(PanelRun, TheGenerationNumberIsTheWhole32BitCount) {
  Open();
  const struct {
    int32_t iBefore;
    const char* pShown;
  } cases[] = {{32767, "32768"}, {65535, "65536"}, {99999, "100000"}};
  for (const auto& c : cases) {
    mpPanel->mES.generation = c.iBefore;
    Click(mpPanel->mpRunButton);
    CompleteGeneration();
    EXPECT_EQ(GenerationText(), c.pShown);
    EXPECT_NE(BestText(), "NA");
  }
}

}  // namespace
