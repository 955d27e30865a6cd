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
#pragma once

#include <string>
#include <vector>

#include "chromosome.h"
#include "es_window.h"
#include "network.h"
#include "network_view_geometry.h"
#include "parameter.h"
#include "platform/geometry.h"

class TBackpropWindow;
class TCommandEnabler;
class TEdit;
class TESStatic;
class TScrollBar;
class TDC;

class TKorvanWindow : public TESWindow {
 public:
  // A new, independent view of copies of the three; the creator then calls
  // Create(). iStepSizes is the number of step-size genes the chromosome
  // carries after its weights (-1: every gene after the weights up to one
  // per weight), so that a strategy with angles shows the right bars.
  TKorvanWindow(TWindow* pParent, Network* pNetwork, Chromosome* pChromosome, Parameter* pParam,
                int iStepSizes = -1);
  ~TKorvanWindow() override;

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
  // parameter bounds, then a repaint (which runs the current sample).
  void BackProp();

  void CmFileLoad();
  void CmFileSave();
  void CeFileSave(TCommandEnabler& ce);
  void CmFileSaveAs();
  void CmNetworkEval();
  void CmNetworkViewActivations();
  void CmNetworkBackProp();
  void CmViewVolatility();
  void CeViewVolatility(TCommandEnabler& ce);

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
  void ShowFileFailure(const char* pText);
  // The drawing of one weight, one highlight ring and the node panel on a DC.
  void DrawWeight(TDC& dc, const WeightShape& shape);
  void DrawHighlightOn(TDC& dc, int iNode, bool bHighlight);
  void DrawNodeInfoOn(TDC& dc);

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
};
