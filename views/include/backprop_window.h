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
  // One epoch while running; true (more idle calls wanted) while running.
  bool IdleAction(long lIdleCount) override;

  // Both mark their text for renewal; it is worked out when it is next
  // painted or read, so it always shows the count and the view's fitness
  // of that moment.
  void UpdateIterationNumStatic();
  void UpdateFitnessScoreStatic();
  void RefreshTexts();
  // One epoch on the view, neither counted nor shown.
  void BackProp();

  void HandlePauseButtonMsg();
  void HandleResumeButtonMsg();

  static const TResponseTable& ResponseTable();
  const TResponseTable& GetResponseTable() const override { return ResponseTable(); }

  int64_t Iteration() const { return mlIteration; }
  bool Running() const { return mbRunning; }
  const char* IterationText();
  const char* FitnessText();

 private:
  friend class TKorvanWindow;

  // Epochs since the window opened; 64 bits, since at some 300,000 epochs a
  // second 32 bits would overflow within two hours.
  int64_t mlIteration;
  TESStatic* mpIterationNumStatic;
  TESStatic* mpFitnessScoreStatic;
  TKorvanWindow* mpNParent;
  TBackpropWindow** mppThis;
  TButton* mpPauseButton;
  TButton* mpResumeButton;
  bool mbRunning;
  bool mbIterationStale;  // an epoch ran since the texts were worked out
  bool mbFitnessStale;
};
