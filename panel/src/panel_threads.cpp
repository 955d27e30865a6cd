// The control panel on several threads: the choice of threads, and the
// parts of a generation's children that go to the run's batch thread.
#include "main_window.h"
#include "platform/application.h"
#include "platform/settings.h"
#include "thread_choice.h"

void TESMainWindow::ChooseThreads(int iChoice) {
  TakeThreadChoice(iChoice);
  WriteSetting(kThreadsSettingKey, ThreadChoice::ToSetting(iChoice));
}

void TESMainWindow::RestoreThreads() {
  TakeThreadChoice(ThreadChoice::FromSetting(ReadSetting(kThreadsSettingKey, ""), ThreadChoice::kDefault));
}

void TESMainWindow::TakeThreadChoice(int iChoice) {
  // A part in flight is finished and timed first, so this call does not change the thread count
  // under it.
  SettleChildBatch();
  miThreadChoice = iChoice;
  SetEvaluationThreads(ThreadChoice::TeamSize(iChoice, Processors()));
}

void TESMainWindow::BeginBatchPart() {
  const int iEnd = mBatchParts.NextEnd(miChildrenGenerated, mES.lambda, EvaluationThreads());
  mbPollingForPart = mBatchParts.WorthPolling(iEnd - miChildrenGenerated);
  BeginChildBatch(iEnd, &TApplication::WakeIdleFromAnyThread);
}

void TESMainWindow::SettleChildBatch() {
  if (ChildBatchInFlight()) {
    // FinishChildBatch advances miChildrenGenerated, so the old count is kept: going from 40 to 56
    // is measured as 16 children.
    const int iFirst = miChildrenGenerated;
    const double dSeconds = FinishChildBatch();
    mBatchParts.Measured(miChildrenGenerated - iFirst, dSeconds);
  }
  // A held-back slider position takes effect here, once no batch is in flight. Negative means none
  // is waiting, so 0 counts as a position.
  if (miPendingSliderPosition >= 0) {
    SetSigmasFromSlider(miPendingSliderPosition);
    miPendingSliderPosition = -1;
  }
}
