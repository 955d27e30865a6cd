// The pace of the run and Step: generations start on a beat of 1/pace
// seconds and the panel asks for no idle calls in between; Step runs one
// generation and pauses; neither changes what the run computes.
#include <cctype>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>

#include <QKeySequence>

#include "generation_pace.h"
#include "korvan_run_output.h"
#include "panel_fixture.h"
#include "panel_menu.h"
#include "platform/resources.h"
#include "read_file.h"
#include "score_csv.h"

namespace {

using std::chrono::milliseconds;

TEST(GenerationPaceBeat, GenerationsStartOnABeatThatMakesUpLateWakesButDropsABacklog) {
  // At 10 per second, from a start at 0 ms. Each row asks at a moment
  // whether a generation may start and when the next one is due then.
  const struct {
    int iAtMs;
    bool bStarts;
    int iNextMs;
  } steps[] = {
      {0, true, 100},     // the first at once
      {50, false, 100},   // not yet
      {99, false, 100},
      {100, true, 200},   // on the beat
      {230, true, 300},   // 30 ms late: the next keeps the beat
      {300, true, 400},
      {1000, true, 1100}, // six beats behind: a new beat, no race to catch up
      {1010, false, 1100},
  };
  GenerationPace::Time now{};
  GenerationPace pace;
  pace.SetClock([&now] { return now; });
  pace.SetGenerationsPerSecond(10);
  for (const auto& s : steps) {
    SCOPED_TRACE(testing::Message() << "at " << s.iAtMs << " ms");
    now = GenerationPace::Time{} + milliseconds(s.iAtMs);
    EXPECT_EQ(pace.StartGeneration(), s.bStarts);
    EXPECT_EQ(pace.NextStart(), GenerationPace::Time{} + milliseconds(s.iNextMs));
  }
}

TEST(GenerationPaceBeat, FullSpeedNeverWaitsAndARestartStartsAtOnce) {
  GenerationPace::Time now{};
  GenerationPace pace;
  pace.SetClock([&now] { return now; });
  for (int i = 0; i < 3; i++) EXPECT_TRUE(pace.StartGeneration()) << "full speed";
  pace.SetGenerationsPerSecond(1);
  EXPECT_TRUE(pace.StartGeneration());
  now += milliseconds(10);
  EXPECT_FALSE(pace.StartGeneration());
  pace.Restart();
  EXPECT_TRUE(pace.StartGeneration());
}

TEST(GenerationPaceBeat, TheSettingTextNamesOneOfTheChoicesElseFullSpeed) {
  const struct {
    const char* pText;
    int iPerSecond;
  } cases[] = {{"0", 0}, {"1", 1}, {"10", 10}, {"100", 100}, {"1000", 1000},
               {"7", 0}, {"", 0},  {"10x", 0}, {"-10", 0}};
  for (const auto& c : cases) EXPECT_EQ(GenerationPace::FromSetting(c.pText), c.iPerSecond) << c.pText;
  for (const int iChoice : GenerationPace::kChoices)
    EXPECT_EQ(GenerationPace::FromSetting(GenerationPace::ToSetting(iChoice)), iChoice);
}

// A panel whose pace runs on a clock the test moves.
class PanelPace : public PanelFixture {
 protected:
  void OpenOnTestClock(const PanelConfig& config = PanelConfig()) {
    Open(config);
    mpPanel->mPace.SetClock([this] { return mNow; });
  }
  void Advance(milliseconds duration) { mNow += duration; }
  // Idle calls until the panel asks for none (at most iLimit); returns how
  // many it took.
  int IdleUntilQuiet(int iLimit = 100000) {
    for (int i = 1; i <= iLimit; i++)
      if (!mpPanel->IdleAction(mlIdleCount++)) return i;
    ADD_FAILURE() << "the panel kept asking for idle calls";
    return iLimit;
  }
  int32_t Generation() const { return mpPanel->mES.generation; }

  GenerationPace::Time mNow = GenerationPace::Clock::now();
};

TEST_F(PanelPace, EachChoiceIsCheckedAloneAndTheDefaultIsFullSpeed) {
  OpenOnTestClock();
  const struct {
    unsigned iCommand;
    int iPerSecond;
  } choices[] = {{PanelMenu::PACE_FULL_SPEED, 0}, {PanelMenu::PACE_1, 1}, {PanelMenu::PACE_10, 10},
                 {PanelMenu::PACE_100, 100},      {PanelMenu::PACE_1000, 1000}};
  EXPECT_TRUE(mpPanel->IsMenuItemChecked(PanelMenu::PACE_FULL_SPEED));
  for (const auto& chosen : choices) {
    ASSERT_TRUE(mpPanel->ChooseMenuItem(chosen.iCommand));
    EXPECT_EQ(mpPanel->mPace.GenerationsPerSecond(), chosen.iPerSecond);
    for (const auto& item : choices)
      EXPECT_EQ(mpPanel->IsMenuItemChecked(item.iCommand), item.iCommand == chosen.iCommand)
          << "chosen " << chosen.iCommand << ", item " << item.iCommand;
  }
}

TEST_F(PanelPace, AtTenPerSecondAGenerationStartsEveryHundredMillisecondsAndTheLoopMaySleepBetween) {
  OpenOnTestClock();  // lambda 10: a generation is 15 steps
  mpPanel->ChooseMenuItem(PanelMenu::PACE_10);
  mpPanel->ChooseMenuItem(PanelMenu::RUN);
  // The first generation at once, one step per idle call, then the loop
  // gets the rest of the turn to paint.
  EXPECT_EQ(IdleUntilQuiet(), 10 + 5);
  EXPECT_EQ(Generation(), 1);
  EXPECT_EQ(GenerationText(), "1");
  EXPECT_EQ(mpPanel->mPace.NextStart(), mNow + milliseconds(100));
  Advance(milliseconds(99));
  EXPECT_EQ(IdleUntilQuiet(), 1) << "not due yet";
  EXPECT_EQ(Generation(), 1);
  Advance(milliseconds(1));
  IdleUntilQuiet();
  EXPECT_EQ(Generation(), 2);
  // Paused, nothing is due at any time.
  mpPanel->ChooseMenuItem(PanelMenu::PAUSE);
  Advance(milliseconds(1000));
  EXPECT_EQ(IdleUntilQuiet(), 1);
  EXPECT_EQ(Generation(), 2);
  // Run again starts the next generation at once, and full speed never
  // lets the loop rest.
  mpPanel->ChooseMenuItem(PanelMenu::RUN);
  IdleUntilQuiet();
  EXPECT_EQ(Generation(), 3);
  mpPanel->ChooseMenuItem(PanelMenu::PACE_FULL_SPEED);
  for (int i = 0; i < 200; i++) ASSERT_TRUE(mpPanel->IdleAction(mlIdleCount++));
  EXPECT_GT(Generation(), 3 + 10);
}

TEST_F(PanelPace, StepRunsOneGenerationThenPauses) {
  // What happens before Step, and the generation it leaves the run at.
  const struct {
    const char* pBefore;
    int iPace;
    int iStepsBefore;  // idle calls after Run, before Pause (-1: no Run)
    bool bPause;
    int32_t iAfterStep;
  } cases[] = {
      {"paused at rest", 0, -1, false, 1},
      {"paused within a generation", 0, 4, true, 1},
      {"running within a generation", 0, 4, false, 1},
      {"running at a pace, between two generations", 10, 10 + 5 + 1, false, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pBefore);
    delete mpPanel;
    mpPanel = nullptr;
    TestNet = Network();
    OpenOnTestClock();
    mpPanel->ChoosePace(c.iPace);
    if (c.iStepsBefore >= 0) {
      mpPanel->ChooseMenuItem(PanelMenu::RUN);
      Idle(c.iStepsBefore);
    }
    if (c.bPause) mpPanel->ChooseMenuItem(PanelMenu::PAUSE);
    ASSERT_TRUE(mpPanel->ChooseMenuItem(PanelMenu::STEP));
    IdleUntilQuiet();
    EXPECT_EQ(Generation(), c.iAfterStep);
    EXPECT_EQ(GenerationText(), std::to_string(c.iAfterStep));
    EXPECT_FALSE(mpPanel->Running());
    EXPECT_EQ(mpPanel->mGenerationState, NO_STATE);
    // A second Step, one more.
    mpPanel->ChooseMenuItem(PanelMenu::STEP);
    IdleUntilQuiet();
    EXPECT_EQ(Generation(), c.iAfterStep + 1);
  }
}

TEST_F(PanelPace, StepDoesNothingWhereRunIsRefused) {
  PanelConfig config;
  config.iMu = 6;
  config.iLambda = 2;
  OpenOnTestClock(config);
  mpPanel->mbPlus = false;  // (6,2): fewer children than parents
  mpPanel->ChooseMenuItem(PanelMenu::STEP);
  EXPECT_EQ(IdleUntilQuiet(), 1);
  EXPECT_EQ(Generation(), 0);
}

TEST_F(PanelPace, PacesStepsAndPausesComputeKorvanRunsRun) {
  OpenOnTestClock();
  // 1. Ten generations at 1000 per second, the clock a millisecond on
  //    between two looks.
  mpPanel->ChooseMenuItem(PanelMenu::PACE_1000);
  mpPanel->ChooseMenuItem(PanelMenu::RUN);
  while (Generation() < 10) {
    IdleUntilQuiet();
    Advance(milliseconds(1));
  }
  // 2. Steps, one of them from a pause within a generation.
  mpPanel->ChooseMenuItem(PanelMenu::STEP);
  IdleUntilQuiet();
  mpPanel->ChooseMenuItem(PanelMenu::RUN);
  Advance(milliseconds(5));
  Idle(7);
  mpPanel->ChooseMenuItem(PanelMenu::PAUSE);
  mpPanel->ChooseMenuItem(PanelMenu::STEP);
  IdleUntilQuiet();
  // 3. Full speed up to generation 40, at one per second to 42.
  mpPanel->ChooseMenuItem(PanelMenu::PACE_FULL_SPEED);
  mpPanel->ChooseMenuItem(PanelMenu::RUN);
  while (Generation() < 40) Idle(1);
  mpPanel->ChooseMenuItem(PanelMenu::PACE_1);
  while (Generation() < 42 || mpPanel->mGenerationState != NO_STATE) {
    IdleUntilQuiet();
    Advance(milliseconds(1000));
  }
  mpPanel->ChooseMenuItem(PanelMenu::PAUSE);
  ASSERT_EQ(Generation(), 42);

  const std::string file = (mDir / "panel.csv").string();
  ASSERT_TRUE(WriteScoreCsvFile(mpPanel->mpScoreList, file.c_str()));
  const std::string expected =
      KorvanRunOutput("--generations 42 --config " + ShellQuoted((mDir / "default.cfg").string()));
  ASSERT_GT(expected.size(), 1000u);
  EXPECT_EQ(ReadFile(file), expected);
}

TEST_F(PanelPace, AResetDrawsTheNextRunFromWhereTheGeneratorStands) {
  // The first run is korvan-run's run of the seed; the run after a Reset
  // goes on with the generator and is another.
  Open();
  const std::string expected =
      KorvanRunOutput("--generations 5 --config " + ShellQuoted((mDir / "default.cfg").string()));
  std::string runs[2];
  for (int i = 0; i < 2; i++) {
    if (i > 0) mpPanel->ChooseMenuItem(PanelMenu::RESET);
    mpPanel->ChooseMenuItem(PanelMenu::RUN);
    while (Generation() < 5 || mpPanel->mGenerationState != NO_STATE) Idle(1);
    mpPanel->ChooseMenuItem(PanelMenu::PAUSE);
    const std::string file = (mDir / "run.csv").string();
    ASSERT_TRUE(WriteScoreCsvFile(mpPanel->mpScoreList, file.c_str()));
    runs[i] = ReadFile(file);
  }
  ASSERT_GT(expected.size(), 100u);
  EXPECT_EQ(runs[0], expected);
  EXPECT_NE(runs[1], expected);
}

TEST(PanelMenuShortcuts, NoneIsOneOfQtsStandardKeysButExitMayBeQuit) {
  const TMenuResource* pMenu = FindMenuResource(2);
  ASSERT_NE(pMenu, nullptr);
  int iShortcuts = 0;
  for (const TPopupResource& rPopup : pMenu->popups)
    for (const TMenuItemResource& rItem : rPopup.items) {
      if (rItem.IsSeparator() || rItem.shortcut == nullptr) continue;
      iShortcuts++;
      const QKeySequence key(QString::fromLatin1(rItem.shortcut), QKeySequence::PortableText);
      ASSERT_FALSE(key.isEmpty()) << rItem.shortcut;
      for (int iStandard = QKeySequence::UnknownKey + 1; iStandard <= QKeySequence::Cancel; iStandard++) {
        const auto standard = static_cast<QKeySequence::StandardKey>(iStandard);
        // Exit may well have Quit's key.
        if (rItem.id == static_cast<int>(PanelMenu::EXIT) && standard == QKeySequence::Quit) continue;
        EXPECT_FALSE(QKeySequence::keyBindings(standard).contains(key))
            << rItem.text << " " << rItem.shortcut << " is standard key " << iStandard;
      }
    }
  EXPECT_EQ(iShortcuts, 10) << "every shortcut of the menu was looked at";
}

TEST(PanelMenuShortcuts, NoTwoItemsOfAPopupShareTheirMnemonic) {
  // Qt only moves between items that share a letter; pressing it must choose.
  const TMenuResource* pMenu = FindMenuResource(2);
  ASSERT_NE(pMenu, nullptr);
  for (const TPopupResource& rPopup : pMenu->popups) {
    std::string letters;
    for (const TMenuItemResource& rItem : rPopup.items) {
      if (rItem.IsSeparator()) continue;
      const char* pAmpersand = std::strchr(rItem.text, '&');
      if (pAmpersand == nullptr || pAmpersand[1] == '\0') continue;
      const char cLetter = static_cast<char>(std::tolower(static_cast<unsigned char>(pAmpersand[1])));
      EXPECT_EQ(letters.find(cLetter), std::string::npos) << rPopup.text << ": " << rItem.text;
      letters += cLetter;
    }
  }
}

}  // namespace
