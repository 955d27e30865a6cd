// THeredityWindow: the common base of the generations window and the family
// tree: the saved-generation list, the network that lays the weights out,
// one TMatrixView, the hit-test list of the thumbnails the last paint drew,
// the selection, the "ZOOM_MENU" menu with its zoom, Edit Network and View
// Family Tree commands, and the highlight frame. It does not paint by itself.
//
// A window opened on a run follows the run's list: it registers as the run's
// history listener, re-reads the list head after every reset or trim, drops
// the selection and the hit-test entries whose records were deleted, and
// repaints at most once per display refresh while the run goes on. Every
// handler brings the window up to date before it reads a record, so no
// handler touches a freed record. A window opened on a fixed list (no run)
// reads that list as it is.
//
// Thumbnails are coloured on the scale chosen in the "&Colours" menu and
// remembered (weight_scale.h): by default logarithmic beyond the parameter
// bound of the weights in view, with a legend while some lies beyond it.
//
// The hit-test list is not stored entry by entry: entry i is the i-th
// survivor of the saved generations in list order, placed by the last
// paint's layout (its origin and the pitch of thumbnails and rows). Counts,
// indices and coordinates are 32-bit, so a history of tens of thousands of
// generations stays addressable.
#pragma once

#include <cstdint>

#include "es_window.h"
#include "evolution_run.h"
#include "generation_rows.h"
#include "history_lists.h"
#include "matrix_view.h"
#include "network.h"
#include "parameter.h"
#include "platform/application.h"
#include "weight_legend.h"
#include "weight_scale.h"

// One drawn thumbnail: its chromosome (in a saved generation, not owned) and
// the top-left corner of its hit area in unscrolled window coordinates.
struct TNetworkRect {
  Chromosome* pChromosome;
  int32_t x;
  int32_t y;
};

// Where the last paint placed the thumbnails: entry n of row r has its hit
// area at (iLeft + n * iPitchX + 1, iTop + r * iPitchY + 1).
struct THitLayout {
  bool bValid = false;  // false until a paint laid the rows out
  int32_t iLeft = 0;
  int32_t iTop = 0;
  int32_t iPitchX = 1;
  int32_t iPitchY = 1;
};

class THeredityWindow : public TESWindow, public HistoryListener {
 public:
  // pRun, when given, is the run that owns pGenerationList; the window then
  // follows its list as it changes.
  THeredityWindow(TWindow* pParent, const char* pTitle, TGeneration* pGenerationList, Network* pNetwork,
                  double dMaxWeight, Parameter* pParam, EvolutionRun* pRun = nullptr);
  ~THeredityWindow() override;

  // The thumbnail under a client-area point, or -1.
  int32_t FindNetworkRect(TPoint& point);
  // The first entry whose chromosome has that generation and index, or -1.
  int32_t FindNetworkRect(int64_t iGeneration, int32_t iIndex);
  // Entry iNetwork (0 <= iNetwork < miNetworkRects) of the hit-test list.
  TNetworkRect NetworkRect(int32_t iNetwork);
  // Frames thumbnail iNetwork in Color directly on the window.
  void DrawHighlight(int32_t iNetwork, const TColor& Color);
  // 0, or -1 for a zoom without a size (nothing changes then).
  int SetZoomFactor(ZoomFactor Zoom);

  // Opens a network editor on the selection (nothing without one, or
  // without a parameter object to give it).
  void CmEditNetwork();
  void CmViewFamilyTree();
  void CeEditNetwork(TCommandEnabler& ce);
  void CeViewFamilyTree(TCommandEnabler& ce);
  void CmZoom25Percent() { ChooseZoom(ZOOM_25_PERCENT); }
  void CmZoom50Percent() { ChooseZoom(ZOOM_50_PERCENT); }
  void CmZoom100Percent() { ChooseZoom(ZOOM_100_PERCENT); }
  void CmZoom200Percent() { ChooseZoom(ZOOM_200_PERCENT); }
  void CmZoom400Percent() { ChooseZoom(ZOOM_400_PERCENT); }
  void CmZoom800Percent() { ChooseZoom(ZOOM_800_PERCENT); }
  void CmZoomCustom() { ChooseZoom(ZOOM_CUSTOM); }
  void CeZoom25Percent(TCommandEnabler& ce) { CheckZoom(ce, ZOOM_25_PERCENT); }
  void CeZoom50Percent(TCommandEnabler& ce) { CheckZoom(ce, ZOOM_50_PERCENT); }
  void CeZoom100Percent(TCommandEnabler& ce) { CheckZoom(ce, ZOOM_100_PERCENT); }
  void CeZoom200Percent(TCommandEnabler& ce) { CheckZoom(ce, ZOOM_200_PERCENT); }
  void CeZoom400Percent(TCommandEnabler& ce) { CheckZoom(ce, ZOOM_400_PERCENT); }
  void CeZoom800Percent(TCommandEnabler& ce) { CheckZoom(ce, ZOOM_800_PERCENT); }
  void CeZoomCustom(TCommandEnabler& ce) { CheckZoom(ce, ZOOM_CUSTOM); }
  void CmColoursLogarithmic() { ChooseScale(WeightScaleKind::LOGARITHMIC); }
  void CmColoursLinear() { ChooseScale(WeightScaleKind::LINEAR); }
  void CmColoursBound() { ChooseScale(WeightScaleKind::BOUND); }
  void CeColoursLogarithmic(TCommandEnabler& ce) { CheckScale(ce, WeightScaleKind::LOGARITHMIC); }
  void CeColoursLinear(TCommandEnabler& ce) { CheckScale(ce, WeightScaleKind::LINEAR); }
  void CeColoursBound(TCommandEnabler& ce) { CheckScale(ce, WeightScaleKind::BOUND); }
  // What the last paint drew of the legend.
  const WeightLegendShape& Legend() const { return mLegend; }

  // Brings the window up to date with the run and repaints it, at most once
  // per display refresh. While the window is behind and waits for its turn
  // it asks the loop to wake it when the turn comes, so that a change the
  // run makes as it stops (a reset, a trim) or between two generations of
  // a paced run is shown although no further event comes.
  bool IdleAction(long lIdleCount) override;
  void HistoryChanged() override;
  void HistoryClosed() override;

  static const TResponseTable& ResponseTable();
  const TResponseTable& GetResponseTable() const override { return ResponseTable(); }

  TMatrixView mMatrix;
  ZoomFactor mZoom;
  TGeneration* mpGenerationList;  // the list head as last read
  Network* mpNetwork;
  double mdMaxWeight;
  int32_t miNetworkRects;
  int32_t miSelectedNetwork;
  TWindow* mpParent;
  Parameter* mpParam;
  EvolutionRun* mpRun;  // null for a fixed list, or once the run is gone
  WeightScaleKind mScaleKind;

  static TColor mParentHighlightColor;
  static TColor mSelectedHighlightColor;
  static TColor mBoxColor;

 protected:
  // Brings the rows up to date with the list and moves or drops the
  // selection with them; the derived window adds its own consequences.
  TRowsChange SyncHistory();
  virtual void HistorySynced(const TRowsChange& change);
  // Before a handler reads the hit-test list: syncs, and when the list
  // changed since the last paint, repaints at once so that the screen and
  // the hit-test list agree.
  void Refresh();
  // What the idle call does when a refresh is due; by default repaints when
  // the rows changed (erasing when rows went away).
  virtual void RefreshFromIdle();
  // The scroll offset in pixels (0, 0 without a scroller).
  TPoint ScrollOffset() const;
  // For Paint: the time of this paint on the program's clock, for the
  // refresh rate.
  void NotePaint();
  // The scale of thumbnails whose largest weight magnitude is dLargest.
  WeightScale ScaleFor(double dLargest) const { return WeightScale(mScaleKind, mdMaxWeight, dLargest); }

  TGenerationRows mRows;
  THitLayout mHitLayout;
  bool mbHistoryChanged = false;
  int64_t miSyncedGeneration = 0;  // the run's generation counter at the last sync
  WeightLegendShape mLegend;

 private:
  void ChooseZoom(ZoomFactor zoom);
  void CheckZoom(TCommandEnabler& ce, ZoomFactor zoom) { ce.SetCheck(mZoom == zoom ? TCommandEnabler::Checked : TCommandEnabler::Unchecked); }
  void ChooseScale(WeightScaleKind kind);
  void CheckScale(TCommandEnabler& ce, WeightScaleKind kind) {
    ce.SetCheck(mScaleKind == kind ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
  }

  TIdleTime mLastPaint{};
  unsigned miIdleCalls = 0;
};
