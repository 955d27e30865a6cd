// TBackpropWindow: "Backprop Control", the small window that trains one
// network view by backpropagation in idle time: while it runs, each idle
// call it gets (through the view, its parent) performs one epoch on the
// view's working weights, and the window shows the epochs done and the
// view's fitness. Pause and Resume stop and continue the training.
//
// A view has at most one; the window clears the view's pointer to it
// (ppThis) when it goes, and it goes with the view.
#pragma once

#include <cstdint>

#include "es_window.h"

class TButton;
class TESStatic;
class TKorvanWindow;

class TBackpropWindow : public TESWindow {
 public:
  TBackpropWindow(TWindow* pParent, TKorvanWindow* pNParent, TBackpropWindow** ppThis);
  ~TBackpropWindow() override;

  void Paint(TDC& dc, bool erase, TRect& rect) override;
  // One epoch while running; true (more idle calls wanted) exactly then.
  bool IdleAction(long lIdleCount) override;

  void UpdateIterationNumStatic();
  void UpdateFitnessScoreStatic();
  // One epoch on the view, neither counted nor shown.
  void BackProp();

  void HandlePauseButtonMsg();
  void HandleResumeButtonMsg();

  static const TResponseTable& ResponseTable();
  const TResponseTable& GetResponseTable() const override { return ResponseTable(); }

  int32_t Iteration() const { return mlIteration; }
  bool Running() const { return mbRunning; }
  const char* IterationText() const;
  const char* FitnessText() const;

 private:
  friend class TKorvanWindow;

  int32_t mlIteration;  // epochs since the window opened
  TESStatic* mpIterationNumStatic;
  TESStatic* mpFitnessScoreStatic;
  TKorvanWindow* mpNParent;
  TBackpropWindow** mppThis;
  TButton* mpPauseButton;
  TButton* mpResumeButton;
  bool mbRunning;
};
