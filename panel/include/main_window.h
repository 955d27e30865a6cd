// TESMainWindow: the control panel, Korvan's main window. It owns the run
// (the EvolutionRun it derives from), shows its state in five status texts
// and a mutation slider, and routes its nine buttons and the menu to the run
// handlers, the strategy and network dialogs and the problem loader.
//
// The run advances in the panel's idle calls, one step of the generation
// cycle per call; while the run is paused (and no child window needs idle
// time) the panel lets the message loop sleep. At a chosen pace (mPace) a
// generation starts only when one is due, and the loop sleeps until then;
// Step runs one generation and pauses. On more than one thread (the ES
// menu) a generation's children are made in parts on the run's batch
// thread while the loop goes on serving the windows; the part in flight is
// finished before anything changes the run, and a slider move made
// meanwhile takes effect when it is back. Every configuration change
// either applies in full and resets the run, or is refused: the dialog stays
// open with the user's input, names the refused field and puts the focus on
// it, and nothing changes until the user confirms values that can be used.
#pragma once

#include <string>

#include "child_batch_parts.h"
#include "es_window.h"
#include "evolution_run.h"
#include "generation_pace.h"

class TESButton;
class TESGraphWindow;
class TESStatic;
class THSlider;

class TESMainWindow : public TESWindow, public EvolutionRun {
 public:
  // Reads the configuration (default.cfg in the working directory unless
  // another file is named) and, when it can be run, creates the controls
  // and resets the run. Builds no window yet; the platform does.
  explicit TESMainWindow(const char* pTitle, const char* pConfigFile = "default.cfg");
  ~TESMainWindow() override;

  // False when start-up could not read a runnable configuration; the panel
  // then has no controls, and the program ends after telling the user.
  bool ConfigUsable() const { return mbConfigUsable; }

  // Where the mutation slider shows the parents' current average sigma.
  int MutationSliderPosition();
  // Sets every sigma of every parent from a slider position.
  void SetSigmasFromSlider(int iPosition);

  bool IdleAction(long lIdleCount) override;
  void SetupWindow() override;
  // A new width gives the problem text another room.
  void EvSize(unsigned sizeType, TSize& size);

  void CreateChildren();

  // Status texts into a caller's buffer of 200 characters.
  void GetESStaticStr(char* pDest);
  void GetProblemStaticStr(char* pDest);
  void GetNetworkStaticStr(char* pDest);
  void UpdateESStatic();
  // Also fits the problem text to the room it has (see panel_layout.h).
  void UpdateProblemStatic();
  void UpdateNetworkStatic();
  void UpdateGenerationNumStatic();
  void UpdateBestScoreStatic();
  void RedrawPlotWindow();
  void UpdateMutationSlider();

  // Command handlers.
  void HandleESButtonMsg();
  void HandleProblemButtonMsg();
  // Loads a validation set the user chooses and restarts the run.
  void HandleLoadValidationMsg();
  void HandleRunButtonMsg();
  void HandlePauseButtonMsg();
  void HandlePlotButtonMsg();
  void HandleResetButtonMsg();
  void HandleNetworkButtonMsg();
  // A new network view of the best parent as it is now.
  void HandleBestButtonMsg();
  // A new network view of a network file the user chooses.
  void HandleLoadNetworkMsg();
  // Writes the loaded problem as a training-set file the user names.
  void HandleSaveProblemAsMsg();
  void HandleGenerationButtonMsg();
  void HandleMutationSlider(unsigned notifyCode);
  // From paused: one generation (the rest of the one in progress, if any),
  // then paused again. While running: the run pauses at the end of the
  // generation in progress, or after the next one when it stands between
  // two.
  void HandleStepMsg();
  // Closes the panel as its close box does.
  void HandleExitMsg();
  // Chooses a pace (generations per second, 0 for full speed) and
  // remembers it for the next start.
  void ChoosePace(int iPerSecond);
  // Takes the pace remembered from the last choice (full speed when none
  // was). The program does this at start; a panel built without it runs at
  // full speed, whatever another panel chose.
  void RestorePace();
  template <int PerSecond>
  void HandlePaceMsg() { ChoosePace(PerSecond); }
  template <int PerSecond>
  void CePace(TCommandEnabler& ce) {
    const bool bChosen = mPace.GenerationsPerSecond() == PerSecond;
    ce.SetCheck(bChosen ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
  }

  // Chooses the threads of the run (a ThreadChoice, 0 for every core) and
  // remembers the choice for the next start.
  void ChooseThreads(int iChoice);
  // Runs on the team a choice gives on this machine (ThreadChoice::TeamSize),
  // without remembering it.
  void TakeThreadChoice(int iChoice);
  // Takes the remembered choice (ThreadChoice::kDefault when none was
  // made). The program does this at start; a panel built without it runs
  // on one thread.
  void RestoreThreads();
  template <int Threads>
  void HandleThreadsMsg() { ChooseThreads(Threads); }
  template <int Threads>
  void CeThreads(TCommandEnabler& ce) {
    ce.SetCheck(miThreadChoice == Threads ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
  }

  static const TResponseTable& ResponseTable();
  const TResponseTable& GetResponseTable() const override { return ResponseTable(); }

  TESButton* mpESButton;
  TESButton* mpProblemButton;
  TESButton* mpRunButton;
  TESButton* mpPauseButton;
  TESButton* mpPlotButton;
  TESButton* mpResetButton;
  TESButton* mpNetworkButton;
  TESButton* mpBestButton;
  TESButton* mpGenerationButton;
  THSlider* mpMutationSlider;
  TESStatic* mpESStatic;
  TESStatic* mpGenerationNumStatic;
  TESStatic* mpBestScoreStatic;
  TESStatic* mpProblemStatic;
  TESStatic* mpNetworkStatic;
  TESGraphWindow* mpPlotWindow;  // the open fitness plot, or null
  bool mbUseBackpropagation;     // remembered for the network dialog only
  GenerationPace mPace;
  bool mbStepping;               // running one generation for Step

 protected:
  void RunWasReset() override;
  void GenerationCompleted() override;

 private:
  // Asks for the targets and the scaling of a CSV file's import; false when
  // the user cancelled, or when the file's columns could not be read, which
  // it reports as a failed load.
  bool ChooseCsvImport(const char* pFile, CsvImportOptions& rOptions);
  // Shows a refusal or a start-up diagnostic.
  void ShowMessage(const std::string& text, const char* pCaption);
  // "File load failed!" and below it why (the file and what is wrong).
  void ShowLoadFailure(const std::string& reason);
  // Hands the next part of the generation's children to the batch thread.
  void BeginBatchPart();
  // Enters the part in flight (waiting for it if it is not back yet) and a
  // slider move made while it was out.
  void SettleChildBatch();

  bool mbConfigUsable;
  int miThreadChoice;
  ChildBatchParts mBatchParts;
  bool mbPollingForPart = false;  // the loop polls for the part in flight
  int miPendingSliderPosition;  // -1: none waits for the part in flight
};
