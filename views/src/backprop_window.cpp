#include "backprop_window.h"

#include <cstdint>
#include <cstdio>

#include "es_button.h"
#include "es_static.h"
#include "network_view.h"

TBackpropWindow::TBackpropWindow(TWindow* pParent, TKorvanWindow* pNParent, TBackpropWindow** ppThis)
    : TESWindow(pParent, nullptr),
      mlIteration(0),
      mpIterationNumStatic(nullptr),
      mpFitnessScoreStatic(nullptr),
      mpNParent(pNParent),
      mppThis(ppThis),
      mpPauseButton(nullptr),
      mpResumeButton(nullptr),
      mbRunning(true) {
  Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
  if (pParent != nullptr) {
    Attr.X = pParent->GetWindowRect().left - 297;
    Attr.Y = pParent->GetWindowRect().top + 25;
  }
  Attr.W = 300;
  Attr.H = 200;
  SetCaption("Backprop Control");
  new TESStatic(this, 220, "Iteration: ", 25, 25, 75, 25, 0);
  mpIterationNumStatic = new TESStatic(this, 221, "0", 125, 25, 50, 25, 0);
  new TESStatic(this, 222, "Fitness: ", 25, 75, 75, 25, 0);
  mpFitnessScoreStatic = new TESStatic(this, 223, "NA", 125, 75, 125, 25, 0);
  mpPauseButton = new TESButton(this, 224, "Pause", 25, 125, 75, 25, false);
  mpResumeButton = new TESButton(this, 225, "Resume", 125, 125, 75, 25, false);
}

TBackpropWindow::~TBackpropWindow() {
  if (mppThis != nullptr) *mppThis = nullptr;
}

void TBackpropWindow::Paint(TDC&, bool, TRect&) {}

bool TBackpropWindow::IdleAction(long) {
  if (!mbRunning || mpNParent == nullptr) return false;
  mpNParent->BackProp();
  mlIteration += 1;
  UpdateIterationNumStatic();
  UpdateFitnessScoreStatic();
  return true;
}

void TBackpropWindow::UpdateIterationNumStatic() {
  char pText[16];
  std::snprintf(pText, sizeof pText, "%ld", static_cast<long>(mlIteration));
  mpIterationNumStatic->SetText(pText);
}

void TBackpropWindow::UpdateFitnessScoreStatic() {
  if (mpNParent == nullptr) return;
  char pText[64];
  std::snprintf(pText, sizeof pText, "%lf", mpNParent->GetFitness());
  mpFitnessScoreStatic->SetText(pText);
}

void TBackpropWindow::BackProp() {
  if (mpNParent != nullptr) mpNParent->BackProp();
}

const char* TBackpropWindow::IterationText() const { return mpIterationNumStatic->GetCaption(); }

const char* TBackpropWindow::FitnessText() const { return mpFitnessScoreStatic->GetCaption(); }

void TBackpropWindow::HandlePauseButtonMsg() { mbRunning = false; }

void TBackpropWindow::HandleResumeButtonMsg() { mbRunning = true; }

const TResponseTable& TBackpropWindow::ResponseTable() {
  static const TResponseTable table(&TESWindow::ResponseTable,
                                    {
                                        OnCommand<&TBackpropWindow::HandlePauseButtonMsg>(224),
                                        OnCommand<&TBackpropWindow::HandleResumeButtonMsg>(225),
                                    });
  return table;
}
