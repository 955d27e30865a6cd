// TESGraphWindow: the fitness plot, "ES Graph". It draws the run's
// statistics list as three curves over the generations, the maximum (red),
// the average (blue) and the minimum (green) of each recorded generation's
// parent scores, on a fitness axis from 0 to 1; the control panel
// invalidates it after every generation. Records of a run with a validation
// set also hold the best parent's error on the held-out samples: the plot
// then draws it as a fourth curve (yellow, over the others) and a legend
// naming the curves (plot_legend.h); the statistics it saves then have the
// column validation.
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
// the statistics as CSV (the form korvan-run prints), and to choose the
// axes: generations linear (the default), logarithmic or the last 1,000,
// 10,000 or 100,000; fitness from 0 to 1 (the default), fitted to the values
// shown or logarithmic. The choice is remembered in the settings for the
// next plot. A save that fails says why in a message box and leaves an
// existing file as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "es_window.h"
#include "evolution_run.h"
#include "fitness_axis.h"
#include "generation_axis.h"
#include "history_lists.h"
#include "platform/color.h"
#include "platform/dc.h"
#include "plot_geometry.h"
#include "plot_legend.h"
#include "plot_scales.h"
#include "score_curves.h"

// The settings that keep the plot's axes.
inline constexpr const char* kGenerationAxisSetting = "Plot/GenerationAxis";
inline constexpr const char* kFitnessAxisSetting = "Plot/FitnessAxis";

class TESGraphWindow : public TESWindow, public HistoryListener {
 public:
  // The context menu's commands.
  enum : unsigned {
    CM_SAVEPICTURE = 301,
    CM_SAVESTATISTICS = 302,
    CM_GENERATIONS_LINEAR = 303,
    CM_GENERATIONS_LOG = 304,
    CM_GENERATIONS_LAST_1000 = 305,
    CM_GENERATIONS_LAST_10000 = 306,
    CM_GENERATIONS_LAST_100000 = 307,
    CM_FITNESS_UNIT = 308,
    CM_FITNESS_FITTED = 309,
    CM_FITNESS_LOG = 310,
  };

  // Placed 53 and 225 pixels from the parent's position (50 and 200 from
  // the screen's corner without a parent), 400 by 275. Stores itself into
  // *ppThis, which the destructor clears. With a run, the window registers
  // as its history listener; ppScoreList should then be the address of the
  // run's mpScoreList. The axes are the ones the settings remember.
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
  // An axis item of the context menu: chooses its axis and remembers it.
  template <unsigned Id>
  void CmAxis() {
    ChooseAxis(Id);
  }
  template <unsigned Id>
  void CeAxis(TCommandEnabler& ce) {
    CheckAxis(ce, Id);
  }

  // Draws with these axes from the next paint on, without remembering them.
  void SetAxes(const GenerationAxis& generationAxis, FitnessAxis fitnessAxis);
  const GenerationAxis& GetGenerationAxis() const { return mGenerationAxis; }
  FitnessAxis GetFitnessAxis() const { return mFitnessAxis; }

  void HistoryChanged() override;
  void HistoryClosed() override;

  static const TResponseTable& ResponseTable();
  const TResponseTable& GetResponseTable() const override { return ResponseTable(); }

  static TColor mMaxColor;
  static TColor mAvgColor;
  static TColor mDiversityColor;  // no curve uses it
  static TColor mMinColor;
  static TColor mBorderColor;
  static TColor mValidationColor;

  GenerationScore** mppScoreList;
  uint8_t mbScale;  // 1: linear between the given minimum and maximum
  TESGraphWindow** mppThis;

 private:
  // Brings the index up to date with the list.
  void SyncCurves();
  // The columns of every curve for this mapping and rectangle, computed
  // once for the three curves of a paint.
  const std::vector<CurveColumn>& CurveColumns(unsigned char bVar, const CurveMapping& mapping,
                                               const TRect& rect);
  // One curve with the DC's pen as the mapping places it.
  void DrawCurve(unsigned char bVar, const CurveMapping& mapping, TColor& Color, TDC& dc, TRect& rect);
  // The legend of the four curves in the graph's top right corner, its
  // names in font.
  void DrawLegend(TDC& dc, const TRect& graph, const TFont& font);
  void ChooseAxis(unsigned id);
  void CheckAxis(TCommandEnabler& ce, unsigned id) const;
  // "File save failed!" and why.
  void ShowSaveFailure(const std::string& reason, const std::string& systemError);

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
  std::vector<FitnessMark> mPaintedFitnessMarks;
  GenerationAxis mGenerationAxis;
  FitnessAxis mFitnessAxis = FitnessAxis::UNIT;
  // The columns last computed, and for what.
  std::vector<CurveColumn> mColumns[kScoreValues];
  bool mbColumnsValid = false;
  uint64_t mllColumnsVersion = 0;
  TRect mColumnsRect;
  CurveMapping mColumnsMapping;
};
