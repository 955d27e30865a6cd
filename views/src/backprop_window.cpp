#include "backprop_window.h"

#include <string>

#include "backprop_window_controls.h"
#include "display_frame.h"
#include "es_button.h"
#include "es_static.h"
#include "fixed_text.h"
#include "network_view.h"

namespace {

// The two number labels work their texts out when they are shown or read:
// an epoch runs per idle call, thousands a second, while the labels are
// painted at display rate, and the fitness costs a pass over every sample.
class TBackpropStatic : public TESStatic {
 public:
  TBackpropStatic(TBackpropWindow* pOwner, int id, const char* pText, int x, int y, int w, int h)
      : TESStatic(pOwner, id, pText, x, y, w, h, 0), mpOwner(pOwner) {}
  void Paint(TDC& dc, bool erase, TRect& rect) override {
    mpOwner->RefreshTexts();
    TESStatic::Paint(dc, erase, rect);
  }

 private:
  TBackpropWindow* mpOwner;
};

}  // namespace

TBackpropWindow::TBackpropWindow(TWindow* pParent, TKorvanWindow* pNParent, TBackpropWindow** ppThis)
    : TESWindow(pParent, nullptr),
      mlIteration(0),
      mpIterationNumStatic(nullptr),
      mpFitnessScoreStatic(nullptr),
      mpNParent(pNParent),
      mppThis(ppThis),
      mpPauseButton(nullptr),
      mpResumeButton(nullptr),
      mbRunning(true),
      mbIterationStale(false),
      mbFitnessStale(false) {
  Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
  if (pParent != nullptr) {
    Attr.X = pParent->GetWindowRect().left - 297;
    Attr.Y = pParent->GetWindowRect().top + 25;
  }
  Attr.W = 300;
  Attr.H = 200;
  // The controls stand at fixed places: smaller, the window would cut
  // their texts off.
  SetMinClientSize(250, 150);
  SetCaption("Backprop Control");
  new TESStatic(this, BackpropControl::ITERATION_LABEL, "Iteration: ", 25, 25, 75, 25, 0);
  // As wide as the fitness text, so a count of twelve digits (months of
  // training at full speed) shows whole.
  mpIterationNumStatic = new TBackpropStatic(this, BackpropControl::ITERATION_STATIC, "0", 125, 25, 125, 25);
  new TESStatic(this, BackpropControl::FITNESS_LABEL, "Fitness: ", 25, 75, 75, 25, 0);
  mpFitnessScoreStatic = new TBackpropStatic(this, BackpropControl::FITNESS_STATIC, "NA", 125, 75, 125, 25);
  // Both change after every epoch.
  mpIterationNumStatic->SetMinPaintInterval(kDisplayFrame);
  mpFitnessScoreStatic->SetMinPaintInterval(kDisplayFrame);
  mpPauseButton = new TESButton(this, BackpropControl::PAUSE_BUTTON, "Pause", 25, 125, 75, 25, false);
  mpResumeButton = new TESButton(this, BackpropControl::RESUME_BUTTON, "Resume", 125, 125, 75, 25, false);
}

TBackpropWindow::~TBackpropWindow() {
  if (mppThis != nullptr) *mppThis = nullptr;
}

void TBackpropWindow::Paint(TDC&, bool, TRect&) {}

bool TBackpropWindow::IdleAction(long) {
  if (mbRunning && mpNParent != nullptr) {
    mpNParent->BackProp();
    mlIteration += 1;
    UpdateIterationNumStatic();
    UpdateFitnessScoreStatic();
  }
  return mbRunning && mpNParent != nullptr;
}

void TBackpropWindow::UpdateIterationNumStatic() {
  mbIterationStale = true;
  mpIterationNumStatic->Invalidate(true);
}

void TBackpropWindow::UpdateFitnessScoreStatic() {
  if (mpNParent == nullptr) return;
  mbFitnessStale = true;
  mpFitnessScoreStatic->Invalidate(true);
}

void TBackpropWindow::RefreshTexts() {
  if (mbIterationStale) {
    mbIterationStale = false;
    mpIterationNumStatic->SetCaption(std::to_string(mlIteration).c_str());
  }
  if (mbFitnessStale && mpNParent != nullptr) {
    mbFitnessStale = false;
    mpFitnessScoreStatic->SetCaption(FixedText(mpNParent->GetFitness()).c_str());
  }
}

void TBackpropWindow::BackProp() {
  if (mpNParent != nullptr) mpNParent->BackProp();
}

const char* TBackpropWindow::IterationText() {
  RefreshTexts();
  return mpIterationNumStatic->GetCaption();
}

const char* TBackpropWindow::FitnessText() {
  RefreshTexts();
  return mpFitnessScoreStatic->GetCaption();
}

void TBackpropWindow::HandlePauseButtonMsg() {
  mbRunning = false;
}

void TBackpropWindow::HandleResumeButtonMsg() { mbRunning = true; }

const TResponseTable& TBackpropWindow::ResponseTable() {
  static const TResponseTable table(&TESWindow::ResponseTable,
                                    {
                                        OnCommand<&TBackpropWindow::HandlePauseButtonMsg>(BackpropControl::PAUSE_BUTTON),
                                        OnCommand<&TBackpropWindow::HandleResumeButtonMsg>(BackpropControl::RESUME_BUTTON),
                                    });
  return table;
}
