// Construction, layout, status texts and run control of the control panel.
#include "main_window.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "es_button.h"
#include "es_static.h"
#include "formats_reference.h"
#include "korvan_resources.h"
#include "mutation_slider.h"
#include "panel_layout.h"
#include "panel_menu.h"
#include "panel_texts.h"
#include "platform/application.h"
#include "platform/settings.h"
#include "platform/slider.h"
#include "plot_window.h"

namespace {

constexpr int kTextBufferSize = 200;

// Copies a text into a status-text buffer of kTextBufferSize characters.
void CopyText(const std::string& text, char* pDest) {
  std::snprintf(pDest, kTextBufferSize, "%s", text.c_str());
}

}  // namespace

TESMainWindow::TESMainWindow(const char* pTitle, const char* pConfigFile)
    : TESWindow(nullptr, pTitle),
      mpESButton(nullptr),
      mpProblemButton(nullptr),
      mpRunButton(nullptr),
      mpPauseButton(nullptr),
      mpPlotButton(nullptr),
      mpResetButton(nullptr),
      mpNetworkButton(nullptr),
      mpBestButton(nullptr),
      mpGenerationButton(nullptr),
      mpMutationSlider(nullptr),
      mpESStatic(nullptr),
      mpGenerationNumStatic(nullptr),
      mpBestScoreStatic(nullptr),
      mpProblemStatic(nullptr),
      mpNetworkStatic(nullptr),
      mpPlotWindow(nullptr),
      mbUseBackpropagation(false),
      mbStepping(false),
      mbConfigUsable(false),
      miThreadChoice(1),
      miPendingSliderPosition(-1) {
  Attr.X = 100;
  Attr.Y = 100;
  Attr.W = 775;
  Attr.H = 600;
  InstallKorvanResources();  // menu 2, the dialogs and the slider thumb
  // The texts show the values just loaded; binding may widen the descriptor
  // and the chromosome to the network but changes none of them.
  if (LoadConfigFile(pConfigFile) == 0) {
    CreateChildren();
    mbConfigUsable = BindStrategy() == 0;
  }
  if (mbConfigUsable) Reset();
  AssignMenu(2);
}

// The plot listens to the run, which goes before the window base that would
// delete it with the other children.
TESMainWindow::~TESMainWindow() { delete mpPlotWindow; }

void TESMainWindow::CreateChildren() {
  // The buttons sized to their captions are measured first; every position
  // follows from their sizes.
  auto measure = [this](const char* pText) {
    return PanelButtonSize{TESButton::GetMinWidth(this, pText), TESButton::GetMinHeight(this, pText)};
  };
  auto width = [this](const std::string& text) { return TESStatic::GetTextWidth(this, text.c_str()); };
  const int16_t iMaxCount = std::numeric_limits<int16_t>::max();
  const PanelTextWidths longest{width(GenerationNumStaticText(std::numeric_limits<int32_t>::max())),
                                std::max(width(StrategyStaticText(iMaxCount, iMaxCount, true)),
                                         width(StrategyStaticText(iMaxCount, iMaxCount, false)))};
  const PanelLayout l = ComputePanelLayout(measure("ES:"), measure("Network:"), measure("Problem:"),
                                           measure("Generation:"), measure("Best:"), longest);
  const PanelButtonSize minimum = PanelMinClientSize(l);
  SetMinClientSize(minimum.w, minimum.h);
  auto fitted = [this](int iId, const char* pText, const PanelRect& r) {
    return new TESButton(this, iId, pText, r.x, r.y, false, nullptr);
  };
  auto sized = [this](int iId, const char* pText, const PanelRect& r) {
    return new TESButton(this, iId, pText, r.x, r.y, r.w, r.h, false, nullptr);
  };
  auto label = [this](int iId, const char* pText, const PanelRect& r) {
    return new TESStatic(this, iId, pText, r.x, r.y, r.w, r.h, 0, nullptr);
  };
  char pText[kTextBufferSize];
  mpESButton = fitted(PanelControl::ES_BUTTON, "ES:", l.es);
  mpNetworkButton = fitted(PanelControl::NETWORK_BUTTON, "Network:", l.network);
  mpProblemButton = fitted(PanelControl::PROBLEM_BUTTON, "Problem:", l.problem);
  mpRunButton = sized(PanelControl::RUN_BUTTON, "Run", l.run);
  mpPauseButton = sized(PanelControl::PAUSE_BUTTON, "Pause", l.pause);
  mpResetButton = sized(PanelControl::RESET_BUTTON, "Reset", l.reset);
  mpPlotButton = sized(PanelControl::PLOT_BUTTON, "Plot", l.plot);
  mpGenerationButton = fitted(PanelControl::GENERATION_BUTTON, "Generation:", l.generation);
  mpBestButton = fitted(PanelControl::BEST_BUTTON, "Best:", l.best);
  mpGenerationNumStatic = label(PanelControl::GENERATION_NUM_STATIC, "0", l.generationNum);
  GetESStaticStr(pText);
  mpESStatic = label(PanelControl::ES_STATIC, pText, l.esText);
  GetNetworkStaticStr(pText);
  mpNetworkStatic = label(PanelControl::NETWORK_STATIC, pText, l.networkText);
  mpBestScoreStatic = label(PanelControl::BEST_SCORE_STATIC, "NA", l.bestScore);
  GetProblemStaticStr(pText);
  mpProblemStatic = label(PanelControl::PROBLEM_STATIC, pText, l.problemText);
  label(PanelControl::MUTATION_LABEL, "Mutation:", l.mutationLabel);
  const PanelRect& r = l.mutationSlider;
  mpMutationSlider = new THSlider(this, PanelControl::MUTATION_SLIDER, r.x, r.y, r.w, r.h, IDB_HSLIDERTHUMB);
}

void TESMainWindow::SetupWindow() {
  TWindow::SetupWindow();
  if (mpProblemStatic != nullptr) UpdateProblemStatic();
  if (mpMutationSlider != nullptr) {
    mpMutationSlider->SetRange(0, 1000);
    mpMutationSlider->SetRuler(0, false);
    mpMutationSlider->SetPosition(0);
  }
  const std::string& diagnostics = ConfigDiagnostics();
  if (!diagnostics.empty()) ShowMessage(diagnostics, "Korvan configuration");
}

// More idle calls only while there is work for them: a running evolution or
// a child window busy in idle time. Otherwise the message loop sleeps until
// the next event, so a paused panel uses no processor time; the click on Run
// is such an event, and the idle call after it starts stepping again. At a
// pace the loop also sleeps between generations, woken when the next one is
// due; the clock is read once per generation only. On several threads the
// children go to the batch thread in parts, and the loop sleeps until a
// part is back (the batch thread wakes it), also when the run was paused
// meanwhile; for a part of a few milliseconds it goes on calling instead,
// which serves events as often and finds the part back sooner.
bool TESMainWindow::IdleAction(long lIdleCount) {
  const bool bChildrenWantMore = ChildrenIdleAction(lIdleCount);
  if (ChildBatchInFlight() && !ChildBatchReturned()) return bChildrenWantMore || mbPollingForPart;
  SettleChildBatch();
  if (!Running()) return bChildrenWantMore;
  if (!mbStepping && !mPace.FullSpeed() && mGenerationState == NO_STATE && !mPace.StartGeneration()) {
    TApplication::WakeIdleAt(mPace.NextStart());
    return bChildrenWantMore;
  }
  if (mGenerationState == GENERATE_CHILD && EvaluationThreads() > 1) {
    BeginBatchPart();
    return bChildrenWantMore || mbPollingForPart;
  }
  const bool bCompleted = IdleStep();
  if (bCompleted && mbStepping) {
    mbStepping = false;
    PauseRunning();
  }
  // At a pace a completed generation hands the loop back, so that its
  // number is painted before the next one starts, also when the run has
  // fallen behind its beat and the next one is due at once.
  if (bCompleted && Running() && !mPace.FullSpeed()) {
    TApplication::WakeIdleAt(mPace.NextStart());
    return bChildrenWantMore;
  }
  return Running() || bChildrenWantMore;
}

void TESMainWindow::GetESStaticStr(char* pDest) { CopyText(StrategyStaticText(mES.mu, mES.lambda, mbPlus), pDest); }

void TESMainWindow::GetProblemStaticStr(char* pDest) {
  CopyText(ProblemStaticText(TestNet.GetProblemName(), TestNet.GetNumInputs(), TestNet.GetNumOutputs(),
                             TestNet.GetNumSamples()),
           pDest);
}

void TESMainWindow::GetNetworkStaticStr(char* pDest) {
  const int iLayers = TestNet.GetLayers();
  CopyText(NetworkStaticText(iLayers - 2, iLayers > 1 ? TestNet.GetLayerSize(1) : 0), pDest);
}

void TESMainWindow::UpdateESStatic() {
  char pText[kTextBufferSize];
  GetESStaticStr(pText);
  mpESStatic->SetText(pText);
}

// The problem text widens into the empty room right of it when it is longer
// than its box, and is shortened with "..." only when that room is not
// enough; a text that fits keeps the box and the picture it always had.
void TESMainWindow::UpdateProblemStatic() {
  auto width = [this](const std::string& text) { return TESStatic::GetTextWidth(this, text.c_str()); };
  const std::string name = TestNet.GetProblemName() != nullptr ? TestNet.GetProblemName() : "";
  const std::string shape =
      ProblemShapeText(TestNet.GetNumInputs(), TestNet.GetNumOutputs(), TestNet.GetNumSamples());
  const TWindowAttr& a = mpProblemStatic->Attr;
  const int iClientWidth = IsWindow() ? GetClientRect().Width() : 0;
  const int iBoxWidth = ProblemTextWidth(width(name + shape), a.X, iClientWidth);
  if (iBoxWidth != a.W) mpProblemStatic->MoveWindow(a.X, a.Y, iBoxWidth, a.H, true);
  const std::string text = FitProblemText(name, shape, iBoxWidth, width);
  if (text != mpProblemStatic->GetCaption()) mpProblemStatic->SetText(text.c_str());
}

void TESMainWindow::EvSize(unsigned sizeType, TSize& size) {
  TESWindow::EvSize(sizeType, size);
  if (mpProblemStatic != nullptr) UpdateProblemStatic();
}

void TESMainWindow::UpdateNetworkStatic() {
  char pText[kTextBufferSize];
  GetNetworkStaticStr(pText);
  mpNetworkStatic->SetText(pText);
}

void TESMainWindow::UpdateGenerationNumStatic() {
  mpGenerationNumStatic->SetText(GenerationNumStaticText(mES.generation).c_str());
}

void TESMainWindow::UpdateBestScoreStatic() {
  const double dBestWorth = mParent.size > 0 ? mParent.pop[0]->worth : 0.0;
  mpBestScoreStatic->SetText(BestScoreStaticText(mES.generation, dBestWorth).c_str());
}

void TESMainWindow::RedrawPlotWindow() {
  if (mpPlotWindow != nullptr) mpPlotWindow->Invalidate(false);
}

int TESMainWindow::MutationSliderPosition() {
  return SliderPositionForSigma(GetAverageSigma(), mpUBSigma[0]);
}

void TESMainWindow::SetSigmasFromSlider(int iPosition) {
  SetParentSigmas(SigmaForSliderPosition(iPosition, mpUBSigma[0]));
}

void TESMainWindow::UpdateMutationSlider() { mpMutationSlider->SetPosition(MutationSliderPosition()); }

void TESMainWindow::RunWasReset() {
  mbStepping = false;
  miPendingSliderPosition = -1;
  RedrawPlotWindow();
  UpdateGenerationNumStatic();
  UpdateBestScoreStatic();
  mpMutationSlider->SetPosition(0);
}

void TESMainWindow::GenerationCompleted() {
  UpdateBestScoreStatic();
  UpdateGenerationNumStatic();
  RedrawPlotWindow();
  UpdateMutationSlider();
}

void TESMainWindow::HandleRunButtonMsg() {
  if (!RunAllowed()) return;
  mbStepping = false;
  if (!Running()) mPace.Restart();
  StartRunning();
}

void TESMainWindow::HandlePauseButtonMsg() {
  mbStepping = false;
  PauseRunning();
}

void TESMainWindow::HandleStepMsg() {
  if (!RunAllowed()) return;
  mbStepping = true;
  StartRunning();
}

void TESMainWindow::HandleExitMsg() { CloseWindow(); }

void TESMainWindow::RestorePace() {
  mPace.SetGenerationsPerSecond(GenerationPace::FromSetting(ReadSetting(kPaceSettingKey, "0")));
}

void TESMainWindow::ChoosePace(int iPerSecond) {
  mPace.SetGenerationsPerSecond(iPerSecond);
  WriteSetting(kPaceSettingKey, GenerationPace::ToSetting(mPace.GenerationsPerSecond()));
}

void TESMainWindow::HandleResetButtonMsg() { Reset(); }

// The parents' sigmas are read by the part in flight, so a move made while
// it is out waits for it; the last position counts.
void TESMainWindow::HandleMutationSlider(unsigned) {
  if (ChildBatchInFlight())
    miPendingSliderPosition = mpMutationSlider->GetPosition();
  else
    SetSigmasFromSlider(mpMutationSlider->GetPosition());
}

void TESMainWindow::ShowMessage(const std::string& text, const char* pCaption) {
  MessageBox(text.c_str(), pCaption, MB_OK | MB_ICONEXCLAMATION);
}

void TESMainWindow::ShowLoadFailure(const std::string& reason) {
  const std::string text = reason.empty() ? "File load failed!" : "File load failed!\n" + WithFormatsReference(reason);
  MessageBox(text.c_str(), "Error!", MB_OK);
}

const TResponseTable& TESMainWindow::ResponseTable() {
  static const TResponseTable table(&TESWindow::ResponseTable,
                                    {
                                        OnCommand<&TESMainWindow::HandleESButtonMsg>(PanelControl::ES_BUTTON),
                                        OnCommand<&TESMainWindow::HandleESButtonMsg>(PanelMenu::ES_OPTIONS),
                                        OnCommand<&TESMainWindow::HandleProblemButtonMsg>(PanelControl::PROBLEM_BUTTON),
                                        OnCommand<&TESMainWindow::HandleProblemButtonMsg>(PanelMenu::LOAD_PROBLEM),
                                        OnCommand<&TESMainWindow::HandleLoadValidationMsg>(PanelMenu::LOAD_VALIDATION),
                                        OnCommand<&TESMainWindow::HandleRunButtonMsg>(PanelControl::RUN_BUTTON),
                                        OnCommand<&TESMainWindow::HandleRunButtonMsg>(PanelMenu::RUN),
                                        OnCommand<&TESMainWindow::HandlePauseButtonMsg>(PanelControl::PAUSE_BUTTON),
                                        OnCommand<&TESMainWindow::HandlePauseButtonMsg>(PanelMenu::PAUSE),
                                        OnCommand<&TESMainWindow::HandlePlotButtonMsg>(PanelControl::PLOT_BUTTON),
                                        OnCommand<&TESMainWindow::HandlePlotButtonMsg>(PanelMenu::FITNESS_PLOT),
                                        OnCommand<&TESMainWindow::HandleResetButtonMsg>(PanelControl::RESET_BUTTON),
                                        OnCommand<&TESMainWindow::HandleResetButtonMsg>(PanelMenu::RESET),
                                        OnCommand<&TESMainWindow::HandleNetworkButtonMsg>(PanelControl::NETWORK_BUTTON),
                                        OnCommand<&TESMainWindow::HandleNetworkButtonMsg>(PanelMenu::NETWORK_OPTIONS),
                                        OnCommand<&TESMainWindow::HandleBestButtonMsg>(PanelControl::BEST_BUTTON),
                                        OnCommand<&TESMainWindow::HandleBestButtonMsg>(PanelMenu::CURRENT_BEST_NETWORK),
                                        OnCommand<&TESMainWindow::HandleLoadNetworkMsg>(PanelMenu::LOAD_NETWORK),
                                        OnCommand<&TESMainWindow::HandleSaveProblemAsMsg>(PanelMenu::SAVE_PROBLEM_AS),
                                        OnCommand<&TESMainWindow::HandleGenerationButtonMsg>(PanelControl::GENERATION_BUTTON),
                                        OnCommand<&TESMainWindow::HandleGenerationButtonMsg>(PanelMenu::GENERATIONS),
                                        OnChildNotifyAllCodes<&TESMainWindow::HandleMutationSlider>(PanelControl::MUTATION_SLIDER),
                                        OnSize<&TESMainWindow::EvSize>(),
                                        OnCommand<&TESMainWindow::HandleStepMsg>(PanelMenu::STEP),
                                        OnCommand<&TESMainWindow::HandleExitMsg>(PanelMenu::EXIT),
                                        OnCommand<&TESMainWindow::HandlePaceMsg<0>>(PanelMenu::PACE_FULL_SPEED),
                                        OnCommand<&TESMainWindow::HandlePaceMsg<1>>(PanelMenu::PACE_1),
                                        OnCommand<&TESMainWindow::HandlePaceMsg<10>>(PanelMenu::PACE_10),
                                        OnCommand<&TESMainWindow::HandlePaceMsg<100>>(PanelMenu::PACE_100),
                                        OnCommand<&TESMainWindow::HandlePaceMsg<1000>>(PanelMenu::PACE_1000),
                                        OnCommandEnable<&TESMainWindow::CePace<0>>(PanelMenu::PACE_FULL_SPEED),
                                        OnCommandEnable<&TESMainWindow::CePace<1>>(PanelMenu::PACE_1),
                                        OnCommandEnable<&TESMainWindow::CePace<10>>(PanelMenu::PACE_10),
                                        OnCommandEnable<&TESMainWindow::CePace<100>>(PanelMenu::PACE_100),
                                        OnCommandEnable<&TESMainWindow::CePace<1000>>(PanelMenu::PACE_1000),
                                        OnCommand<&TESMainWindow::HandleThreadsMsg<1>>(PanelMenu::THREADS_1),
                                        OnCommand<&TESMainWindow::HandleThreadsMsg<2>>(PanelMenu::THREADS_2),
                                        OnCommand<&TESMainWindow::HandleThreadsMsg<4>>(PanelMenu::THREADS_4),
                                        OnCommand<&TESMainWindow::HandleThreadsMsg<8>>(PanelMenu::THREADS_8),
                                        OnCommand<&TESMainWindow::HandleThreadsMsg<0>>(PanelMenu::THREADS_ALL_CORES),
                                        OnCommandEnable<&TESMainWindow::CeThreads<1>>(PanelMenu::THREADS_1),
                                        OnCommandEnable<&TESMainWindow::CeThreads<2>>(PanelMenu::THREADS_2),
                                        OnCommandEnable<&TESMainWindow::CeThreads<4>>(PanelMenu::THREADS_4),
                                        OnCommandEnable<&TESMainWindow::CeThreads<8>>(PanelMenu::THREADS_8),
                                        OnCommandEnable<&TESMainWindow::CeThreads<0>>(PanelMenu::THREADS_ALL_CORES),
                                    });
  return table;
}
