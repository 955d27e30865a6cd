// A control panel opened on the offscreen platform, on a configuration
// written into a fresh folder per test, with helpers that act as the user
// would: clicking buttons, choosing menu items, answering dialogs.
#pragma once

#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <QTest>
#include <QWidget>

#include "darrow_app.h"
#include "main_window.h"
#include "es_button.h"
#include "es_static.h"
#include "gui_test_support.h"
#include "modal_record.h"
#include "platform/dialog.h"
#include "platform/modal_answer.h"
#include "platform/slider.h"

struct PanelConfig {
  int iMu = 4;
  int iLambda = 10;
  int iVars = 12;
  int iHiddenNodes = 4;
  // The parameter section; by default one template parameter.
  std::string parameters = "#Parameters#\n1\nBinary\nFunction 0\n16 -1 1\n";
};

inline std::string PanelConfigText(const PanelConfig& c) {
  std::ostringstream text;
  text << "#ES#\nMaxEvals 100000\nExperiments 1\nPrintFreq 10\nCutoff 0.001\n#\n"
       << "#Workspace#\nMu " << c.iMu << "\nLambda " << c.iLambda << "\nSeed 4711\nVars " << c.iVars
       << "\nSigmas " << c.iVars << "\nLBSigma 0.001\nUBSigma 2.5\n"
       << "Recombination Discrete X\nRecombination Averaged Population S\n#\n"
       << c.parameters << "#########\n#Network#\n1\nLearnRate 0.1\nMomentum 0.5\n\nTestFile xor.ts\n"
       << "Input Linear 2\nHidden Sigmoid " << c.iHiddenNodes << " \nOutput Sigmoid 1\n";
  return text.str();
}

inline constexpr const char* kXorTrainingSet = "xor\n4\n2\n1\n0 0 0\n0 1 1\n1 0 1\n1 1 0\n";

// While it lives, the working directory is another folder.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::filesystem::path& folder) : mOld(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~WorkingDirectory() { std::filesystem::current_path(mOld); }

 private:
  std::filesystem::path mOld;
};

class PanelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    mDir = std::filesystem::path(::testing::TempDir()) /
           (std::string("panel_") + pInfo->test_suite_name() + "_" + pInfo->name() + "_" +
            std::to_string(getpid()));
    std::filesystem::remove_all(mDir);
    std::filesystem::create_directories(mDir);
    Write("xor.ts", kXorTrainingSet);
    TestNet = Network();
    ClearModalAnswers();
  }

  void TearDown() override {
    delete mpPanel;
    ProcessEvents();
    EXPECT_EQ(PendingModalAnswers(), 0u) << "a modal answer was queued but no modal opened";
    ClearModalAnswers();
    std::filesystem::remove_all(mDir);
  }

  std::string Write(const std::string& name, const std::string& text) {
    const std::filesystem::path file = mDir / name;
    std::ofstream(file) << text;
    return file.string();
  }

  // Opens the panel on a configuration of these values.
  void Open(const PanelConfig& config = PanelConfig()) {
    const std::string file = Write("default.cfg", PanelConfigText(config));
    mpPanel = new TESMainWindow(kPanelCaption, file.c_str());
    ASSERT_TRUE(mpPanel->ConfigUsable()) << mpPanel->ConfigDiagnostics();
    ASSERT_TRUE(mpPanel->Create());
    ProcessEvents();
  }

  // Idle calls as the message loop makes them while no input waits.
  void Idle(int iCalls) {
    for (int i = 0; i < iCalls; i++) mpPanel->IdleAction(mlIdleCount++);
  }

  // A left click in the middle of a control, through Qt's input queue.
  void Click(TWindow* pControl) {
    QWidget* pWidget = WidgetOf(*pControl);
    ASSERT_NE(pWidget, nullptr);
    QTest::mouseClick(pWidget, Qt::LeftButton, Qt::NoModifier, pWidget->rect().center());
    ProcessEvents();
  }

  // Presses the slider's track at client x and releases it there.
  void PressSlider(int iX) {
    QWidget* pWidget = WidgetOf(*mpPanel->mpMutationSlider);
    ASSERT_NE(pWidget, nullptr);
    const QPoint point(iX, pWidget->height() / 2);
    QTest::mousePress(pWidget, Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseRelease(pWidget, Qt::LeftButton, Qt::NoModifier, point);
    ProcessEvents();
  }

  // Answers the next dialog: fills these controls (edits by text, buttons
  // by checking them) and presses OK.
  struct ControlInput {
    int iId;
    const char* pText;  // null: check the button
  };
  void AnswerDialog(std::vector<ControlInput> inputs, int iButton = IDOK) {
    AnswerNextModal([inputs, iButton](const TModalRequest& r) {
      if (r.kind == TModalKind::Dialog)
        for (const ControlInput& c : inputs) {
          if (c.pText != nullptr)
            r.dialog->SetControlText(c.iId, c.pText);
          else
            r.dialog->SetControlChecked(c.iId, true);
        }
      return TModalReply{iButton, ""};
    });
  }

  std::string GenerationText() const { return mpPanel->mpGenerationNumStatic->GetCaption(); }
  std::string BestText() const { return mpPanel->mpBestScoreStatic->GetCaption(); }

  // Takes idle calls until a generation completes; returns how many.
  int CompleteGeneration() {
    const int32_t iGeneration = mpPanel->mES.generation;
    int iCalls = 0;
    while (mpPanel->mES.generation == iGeneration || mpPanel->mGenerationState != NO_STATE) {
      Idle(1);
      if (++iCalls > 100000) {
        ADD_FAILURE() << "no generation completed";
        break;
      }
    }
    return iCalls;
  }

  std::filesystem::path mDir;
  TESMainWindow* mpPanel = nullptr;
  long mlIdleCount = 0;
};
