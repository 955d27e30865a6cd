// TKorvanWindow: the network view and editor. It shows one network with one
// individual's weights for one training sample: the layers as rows of rings
// (inputs at the top) whose white discs grow with the node's output, every
// weight as a line whose coloured share shows its sign and magnitude, and on
// request a bar across each line for the weight's mutation step size.
//
// The view holds its own copies of the network, the chromosome and the
// parameter descriptor it was opened with and never touches the run, so the
// strategy may go on while it is open. The user selects nodes, drags weights
// (the caption then shows the fitness), steps through the samples, evaluates,
// trains by backpropagation (TBackpropWindow), and loads and saves network
// files. A load that fails changes nothing; a save that fails keeps the old
// file and the old name.
//
// Weights are drawn on a colour scale (weight_scale.h) chosen in the View
// menu and remembered: by default logarithmic beyond the parameter bound,
// with a legend in the top strip while some weight lies beyond it. A drag
// maps the pointer through the scale the line is drawn with, frozen for the
// drag, so it reaches as far as the scale's full colour. Backpropagation
// clamps to the parameter bounds widened to the largest weight magnitude it
// started from, so training never cuts an evolved network down.
//
// A view opened on a run's best parent (OpenedOnBestOf) may follow it: with
// View > Follow Best it re-reads the run's best parent after every completed
// generation (and the network and descriptor after a reset). It learns of
// the run's end as the run's history listener.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chromosome.h"
#include "es_window.h"
#include "evolution_run.h"
#include "history_lists.h"
#include "network.h"
#include "network_view_geometry.h"
#include "parameter.h"
#include "platform/geometry.h"
#include "weight_legend.h"
#include "weight_scale.h"

class TBackpropWindow;
class TCommandEnabler;
class TEdit;
class TESStatic;
class TScrollBar;
class TDC;

class TKorvanWindow : public TESWindow, public HistoryListener {
 public:
  // A new, independent view of copies of the three; the creator then calls
  // Create(). iStepSizes is the number of step-size genes the chromosome
  // carries after its weights (-1: every gene after the weights up to one
  // per weight), so that a strategy with angles shows the right bars.
  TKorvanWindow(TWindow* pParent, Network* pNetwork, Chromosome* pChromosome, Parameter* pParam,
                int iStepSizes = -1);
  ~TKorvanWindow() override;

  // The view shows pRun's best parent, scored on pRunNetwork: Follow Best
  // becomes available. Call before Create().
  void OpenedOnBestOf(EvolutionRun* pRun, const Network* pRunNetwork);

  void SetupWindow() override;
  bool IdleAction(long lIdleCount) override;
  void Paint(TDC& dc, bool erase, TRect& rect) override;

  // Hit tests on the geometry of the last paint; -1 when nothing is hit.
  int FindNode(const TPoint& point) const;
  int FindWeight(const TPoint& point) const;
  // A 1-pixel ring on node iNode's circle: white to highlight, black to remove it.
  void DrawHighlight(int iNode, bool bHighlight);
  // The selected node's input and output above the scroll bar.
  void DrawNodeInfo();

  void EvSize(unsigned sizeType, TSize& size);
  void EvLButtonDown(unsigned modKeys, TPoint& point);
  void EvLButtonUp(unsigned modKeys, TPoint& point);
  void EvMouseMove(unsigned modKeys, TPoint& point);
  void EvSampleEdit(unsigned notifyCode);
  void EvSampleScroll(unsigned notifyCode);
  void UpdateSampleEdit();

  // The square root of the network fitness with the working weights; the
  // node outputs afterwards describe the current sample again.
  double GetFitness();
  // One backpropagation epoch on the working weights, clamped to the
  // parameter bounds widened to the training reach, then a repaint (which
  // runs the current sample).
  void BackProp();
  // The largest weight magnitude training started from (the backprop
  // window's opening, or the weights' last replacement).
  double TrainingReach() const { return mdTrainingReach; }
  // The scale the weights are drawn on now: during a drag the one the drag
  // began with.
  WeightScale CurrentScale() const;

  void CmFileLoad();
  void CmFileSave();
  void CeFileSave(TCommandEnabler& ce);
  void CmFileSaveAs();
  void CmNetworkEval();
  void CmNetworkViewActivations();
  void CmNetworkBackProp();
  // Runs the working weights over a *.ts or *.csv file the user picks (a CSV
  // file scaled as the network's own training data was) and shows the error
  // and, for class targets, the accuracy and the confusion table.
  void CmNetworkEvaluateOnFile();
  void CmViewVolatility();
  void CeViewVolatility(TCommandEnabler& ce);
  void CmViewFollowBest();
  void CeViewFollowBest(TCommandEnabler& ce);
  void CmColoursLogarithmic() { ChooseScale(WeightScaleKind::LOGARITHMIC); }
  void CmColoursLinear() { ChooseScale(WeightScaleKind::LINEAR); }
  void CmColoursBound() { ChooseScale(WeightScaleKind::BOUND); }
  void CeColoursLogarithmic(TCommandEnabler& ce) { CheckScale(ce, WeightScaleKind::LOGARITHMIC); }
  void CeColoursLinear(TCommandEnabler& ce) { CheckScale(ce, WeightScaleKind::LINEAR); }
  void CeColoursBound(TCommandEnabler& ce) { CheckScale(ce, WeightScaleKind::BOUND); }

  // The run is read at idle calls; the listener only learns of its end.
  void HistoryChanged() override {}
  void HistoryClosed() override;

  // Writes the network file; 0 on success, -1 (with the reason in
  // LastFileError(), the old file and the old name kept) on failure.
  int SaveAs(const char* pFile);
  // Reads a network file; 0 on success, -1 with the view unchanged.
  int Load(const char* pFile);
  // Why the last Load or SaveAs failed.
  const std::string& LastFileError() const { return mLastFileError; }
  void UpdateCaption();

  static const TResponseTable& ResponseTable();
  const TResponseTable& GetResponseTable() const override { return ResponseTable(); }

  // Read-only views of the state, for the backprop window and the tests.
  const double* Weights() const { return mpWeights.data(); }
  int NumWeights() const { return miWeights; }
  int Sample() const { return miSample; }
  int SelectedNode() const { return miSelectedNode; }
  int SelectedWeight() const { return miSelectedWeight; }
  float NodeRadius() const { return mfNodeRadius; }
  const std::vector<TPoint>& NodeCenters() const { return mpNodeCenterPoints; }
  const std::vector<TDrawnWeight>& WeightEndPoints() const { return mpWeightEndPoints; }
  const Network& ViewNetwork() const { return mNetwork; }
  const Chromosome& ViewChromosome() const { return mChromosome; }
  const Parameter& ViewParameter() const { return mParam; }
  const std::string& FileName() const { return mpFilename; }
  bool ShowSigmas() const { return mbShowSigmas; }
  TBackpropWindow* BackpropWindow() const { return mpBackpropWin; }
  bool FollowingBest() const { return mbFollowBest; }
  WeightScaleKind ScaleKind() const { return mScaleKind; }
  const WeightLegendShape& Legend() const { return mLegend; }

  static const TColor mGrayLineColor;
  static const TColor mRingColor;
  static const TColor mActivityColor;

 private:
  friend class TBackpropWindow;
  // Runs the current sample so that the node outputs describe it; the
  // second only when an epoch changed the weights since.
  void RunCurrentSample();
  void RefreshOutputs();
  // The sample controls after the sample count or the sample changed.
  void SyncSampleControls();
  // After the network was replaced: the sample and the selected node within
  // its counts, the controls and the node outputs up to date.
  void FitSampleAndSelection();
  void ShowFileFailure(const char* pText);
  // The drawing of one weight, one highlight ring and the node panel on a DC.
  void DrawWeight(TDC& dc, const WeightShape& shape);
  void DrawHighlightOn(TDC& dc, int iNode, bool bHighlight);
  void DrawNodeInfoOn(TDC& dc);
  void ChooseScale(WeightScaleKind kind);
  void CheckScale(TCommandEnabler& ce, WeightScaleKind kind);
  // Takes the weights, step sizes and node arrays of mChromosome decoded
  // with mParam, keeping the sample and the selection where they still exist.
  void AdoptChromosome(int iStepSizes);
  // Re-reads the run's best parent when a generation completed (or the run
  // was reset) since the last read and that read was painted; not during a
  // drag.
  void FollowRunBest();
  void StopFollowing();

  TBackpropWindow* mpBackpropWin;
  TEdit* mpSampleEdit;
  TESStatic* mpSampleStatic;
  TScrollBar* mpHScroll;
  Network mNetwork;
  std::vector<double> mpWeights;
  int miWeights;
  int miSample;
  double mdMaxWeight;
  float mfNodeRadius;
  std::vector<TPoint> mpNodeCenterPoints;
  std::vector<TDrawnWeight> mpWeightEndPoints;
  int miSelectedNode;
  int miSelectedWeight;
  int miSelectedWeightSign;
  Parameter mParam;
  Chromosome mChromosome;
  std::string mpFilename;
  bool mbShowSigmas;
  int miStepSizes;              // step-size genes after the weights
  bool mbUpdatingSample;        // the sample controls are being set from code
  bool mbOutputsStale;          // weights trained since the sample last ran
  NetworkGeometry mGeometry;    // what the last paint drew
  std::string mLastFileError;
  WeightScaleKind mScaleKind;
  WeightScale mDragScale;       // the scale while a weight is dragged
  double mdTrainingReach;
  WeightLegendShape mLegend;    // what the last paint drew of the legend
  EvolutionRun* mpRun;          // the run whose best the view shows, or null
  const Network* mpRunNetwork;
  bool mbFollowBest;
  bool mbFollowShown;           // the last read of the run's best was painted
  int64_t miFollowedGeneration;  // the run's generation and reset count at the last read
  uint32_t miFollowedReset;
};
