// TESGraphWindow: the fitness plot, "ES Graph". It draws the run's
// statistics list as three curves over the generations, the maximum (red),
// the average (blue) and the minimum (green) of each recorded generation's
// parent scores, on a fitness axis from 0 to 1; the control panel
// invalidates it after every generation.
//
// The window reads the list through the address of the panel's list head and
// never changes it. It keeps an index of the records (ScoreCurves) so that a
// paint costs the same however long the list is; it catches up with appended
// records at each paint and starts the index over when the run reports that
// it deleted statistics records (a reset or a thinning). Its repaints are
// held to about the rate of a display, however often the run asks for them,
// and redraw only the parts that can have changed: every paint leaves the
// pixels of a drawing of the whole chart.
//
// The right mouse button opens a menu to save the chart as a PNG picture or
// the statistics as CSV (the form korvan-run prints). A save that fails
// says so in a message box and leaves an existing file as it was.
#pragma once

#include <cstdint>
#include <vector>

#include "es_window.h"
#include "evolution_run.h"
#include "history_lists.h"
#include "platform/color.h"
#include "platform/dc.h"
#include "plot_geometry.h"
#include "score_curves.h"

class TESGraphWindow : public TESWindow, public HistoryListener {
 public:
  // The context menu's commands.
  enum : unsigned { CM_SAVEPICTURE = 301, CM_SAVESTATISTICS = 302 };

  // Placed 53 and 225 pixels from the parent's position (50 and 200 from
  // the screen's corner without a parent), 400 by 275. Stores itself into
  // *ppThis, which the destructor clears. With a run, the window registers
  // as its history listener; ppScoreList should then be the address of the
  // run's mpScoreList.
  TESGraphWindow(TWindow* pParent, const char* pTitle, GenerationScore** ppScoreList, TESGraphWindow** ppThis,
                 EvolutionRun* pRun = nullptr);
  ~TESGraphWindow() override;

  // Draws the whole chart; the update rectangle is not used.
  void Paint(TDC& dc, bool erase, TRect& rect) override;
  // One curve over rect: dMinVal on the bottom edge, dMaxVal on the top.
  void GraphVariable(unsigned char bVar, double dMaxVal, double dMinVal, TColor& Color, TDC& dc, TRect& rect);
  GenerationScore* LastScore();
  int GetNumScores();
  double GetVar(unsigned char bVar, GenerationScore* pScore);

  // Repaints the whole chart unless the window was minimised.
  void EvSize(unsigned sizeType, TSize& size);
  // Opens the context menu.
  void EvRButtonUp(unsigned modKeys, TPoint& point);
  void CmSavePicture();
  void CmSaveStatistics();

  void HistoryChanged() override;
  void HistoryClosed() override;

  static const TResponseTable& ResponseTable();
  const TResponseTable& GetResponseTable() const override { return ResponseTable(); }

  static TColor mMaxColor;
  static TColor mAvgColor;
  static TColor mDiversityColor;  // no curve uses it
  static TColor mMinColor;
  static TColor mBorderColor;

  GenerationScore** mppScoreList;
  uint8_t mbScale;  // 1: linear between the given minimum and maximum
  TESGraphWindow** mppThis;

 private:
  // Brings the index up to date with the list.
  void SyncCurves();
  // The columns of every curve for this scale and rectangle, computed once
  // for the three curves of a paint.
  const std::vector<CurveColumn>& CurveColumns(unsigned char bVar, double dMaxVal, double dMinVal,
                                               const TRect& rect);

  EvolutionRun* mpRun;
  uint64_t mllSeenDeletions;
  // What mppScoreList points to once the run is gone.
  GenerationScore* mpNoScores;
  ScoreCurves mCurves;
  // Whether the next paint must draw everything, and the client area the
  // last paint drew.
  bool mbPaintAll = true;
  TRect mPaintedClient;
  std::vector<GenerationMark> mPaintedMarks;
  // The columns last computed, and for what.
  std::vector<CurveColumn> mColumns[kScoreValues];
  bool mbColumnsValid = false;
  uint64_t mllColumnsVersion = 0;
  TRect mColumnsRect;
  double mdColumnsMax = 0.0;
  double mdColumnsMin = 0.0;
};
