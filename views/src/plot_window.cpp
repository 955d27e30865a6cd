#include "plot_window.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "display_frame.h"
#include "platform/file_dialog.h"
#include "platform/gdi_objects.h"
#include "platform/picture_file.h"
#include "platform/popup_menu.h"
#include "platform/settings.h"
#include "plot_geometry.h"
#include "replace_file.h"
#include "score_csv.h"

namespace {

const char* const kSaveFailedText = "File save failed!";
const char* const kSaveFailedCaption = "Error!";

// Below this the captions and labels run into each other.
constexpr int kMinClientWidth = 200;
constexpr int kMinClientHeight = 150;

// The axis items of the context menu, in menu order.
struct TAxisItem {
  unsigned id;
  const char* pText;
  bool bGenerations;  // chooses the generation axis, else the fitness axis
  GenerationAxis generations;
  FitnessAxis fitness;
};

using W = TESGraphWindow;
using G = GenerationAxisKind;
constexpr TAxisItem kAxisItems[] = {
    {W::CM_GENERATIONS_LINEAR, "Generations: Linear", true, {}, {}},
    {W::CM_GENERATIONS_LOG, "Generations: Logarithmic", true, {G::LOGARITHMIC, 0}, {}},
    {W::CM_GENERATIONS_LAST_1000, "Generations: Last 1,000", true, {G::LAST, 1000}, {}},
    {W::CM_GENERATIONS_LAST_10000, "Generations: Last 10,000", true, {G::LAST, 10000}, {}},
    {W::CM_GENERATIONS_LAST_100000, "Generations: Last 100,000", true, {G::LAST, 100000}, {}},
    {W::CM_FITNESS_UNIT, "Fitness: 0 to 1", false, {}, FitnessAxis::UNIT},
    {W::CM_FITNESS_FITTED, "Fitness: Fitted to Data", false, {}, FitnessAxis::FITTED},
    {W::CM_FITNESS_LOG, "Fitness: Logarithmic", false, {}, FitnessAxis::LOGARITHMIC},
};

const TAxisItem* FindAxisItem(unsigned id) {
  for (const TAxisItem& item : kAxisItems)
    if (item.id == id) return &item;
  return nullptr;
}

}  // namespace

TColor TESGraphWindow::mMaxColor(255, 0, 0);
TColor TESGraphWindow::mAvgColor(0, 0, 255);
TColor TESGraphWindow::mDiversityColor(128, 128, 128);
TColor TESGraphWindow::mMinColor(0, 255, 0);
TColor TESGraphWindow::mBorderColor(255, 255, 255);
TColor TESGraphWindow::mValidationColor(255, 255, 0);

TESGraphWindow::TESGraphWindow(TWindow* pParent, const char* pTitle, GenerationScore** ppScoreList,
                               TESGraphWindow** ppThis, EvolutionRun* pRun)
    : TESWindow(pParent, pTitle),
      mppScoreList(ppScoreList),
      mbScale(1),
      mppThis(ppThis),
      mpRun(pRun),
      mllSeenDeletions(pRun != nullptr ? pRun->ScoreListDeletions() : 0),
      mpNoScores(nullptr) {
  Attr.Style = WS_VISIBLE | WS_OVERLAPPEDWINDOW;
  Attr.X = pParent != nullptr ? pParent->Attr.X + 53 : 50;
  Attr.Y = pParent != nullptr ? pParent->Attr.Y + 225 : 200;
  Attr.W = 400;
  Attr.H = 275;
  if (mppThis != nullptr) *mppThis = this;
  if (mpRun != nullptr) mpRun->AddHistoryListener(this);
  // The run asks for a repaint after every generation.
  SetMinPaintInterval(kDisplayFrame);
  SetMinClientSize(kMinClientWidth, kMinClientHeight);
  mGenerationAxis = ParseGenerationAxisSetting(ReadSetting(kGenerationAxisSetting, ""));
  mFitnessAxis = ParseFitnessAxisSetting(ReadSetting(kFitnessAxisSetting, ""));
}

TESGraphWindow::~TESGraphWindow() {
  if (mpRun != nullptr) mpRun->RemoveHistoryListener(this);
  if (mppThis != nullptr) *mppThis = nullptr;
}

void TESGraphWindow::SyncCurves() {
  if (mpRun != nullptr && mpRun->ScoreListDeletions() != mllSeenDeletions) {
    mCurves.Clear();
    mllSeenDeletions = mpRun->ScoreListDeletions();
  }
  mCurves.Sync(*mppScoreList);
}

void TESGraphWindow::Paint(TDC& dc, bool erase, TRect&) {
  SyncCurves();
  dc.SetBkColor(TESWindow::mBackgroundColor);
  dc.SetTextColor(TESWindow::mTextColor);
  const TRect client = GetClientRect();
  // The scales of this paint; the labels are measured in the marks' font.
  const TFont markFont("Times New Roman", 15, 0, 0, 0, FW_NORMAL);
  dc.SelectObject(markFont);
  const auto labelWidth = [&dc](const std::string& label) { return dc.GetTextExtent(label.c_str()).cx; };
  const PlotScales scales = LayOutPlotScales(mCurves, mGenerationAxis, mFitnessAxis, client, labelWidth);
  TRect graph = scales.graph;
  // Between two paints of one size and scale only the curves and the
  // generation marks change; the rest stays on the surface as drawn, so a
  // repaint the run asked for redraws the graph's inside, and the strip of
  // generation marks below it when they changed; nothing else reaches
  // either. Any other repaint draws it all.
  const bool bGraphInside = graph.right >= graph.left && graph.bottom >= graph.top;
  const bool bAll = mbPaintAll || erase || !(client == mPaintedClient) || !bGraphInside ||
                    scales.fitnessMarks != mPaintedFitnessMarks;

  if (bAll) {
    // 1. Background; the graph rectangle leaves room for marks and captions.
    dc.FillRect(client, TESWindow::mBackgroundFillBrush);

    // 2. The axes, just outside the graph's left and bottom edges.
    dc.SelectObject(TPen(mBorderColor));
    dc.MoveTo(graph.left - 1, graph.top);
    dc.LineTo(graph.left - 1, graph.bottom + 1);
    dc.LineTo(graph.right, graph.bottom + 1);

    // 3. The generation caption, centred below.
    dc.SelectObject(TFont("Times New Roman", 25, 0, 0, 0, FW_NORMAL));
    const TSize caption = dc.GetTextExtent("Generation");
    dc.TextOut(GenerationCaptionOrigin(graph, caption.cx), "Generation");
  } else {
    dc.FillRect({graph.left, graph.top, graph.right + 1, graph.bottom + 1}, TESWindow::mBackgroundFillBrush);
  }

  // 4. The generation marks, labelled with the generations they stand for;
  //    on the linear axis most generations leave them as they were.
  if (bAll || scales.generationMarks != mPaintedMarks) {
    if (!bAll)
      dc.FillRect({graph.left - 1, graph.bottom + 2, client.right, graph.bottom + 25}, TESWindow::mBackgroundFillBrush);
    dc.SelectObject(TPen(mBorderColor));
    dc.SelectObject(markFont);
    for (const GenerationMark& mark : scales.generationMarks) {
      dc.MoveTo(mark.x, graph.bottom + 2);
      dc.LineTo(mark.x, graph.bottom + 6);
      char pLabel[24];
      std::snprintf(pLabel, sizeof pLabel, "%lld", static_cast<long long>(mark.llLabel));
      // A label that would run past the window's edge is left out rather
      // than shown cut: the mark still stands.
      if (mark.x + dc.GetTextExtent(pLabel).cx <= client.right) dc.TextOut(mark.x, graph.bottom + 6, pLabel);
    }
    mPaintedMarks = scales.generationMarks;
  }

  if (bAll) {
    // 5. The fitness marks, bottom up, labels left of the axis.
    dc.SelectObject(markFont);
    int iTopLabelX = graph.left;
    for (const FitnessMark& mark : scales.fitnessMarks) {
      const int y = static_cast<int>(mark.fY);
      dc.MoveTo(graph.left - 5, y);
      dc.LineTo(graph.left - 1, y);
      const TSize extent = dc.GetTextExtent(mark.label.c_str());
      const TPoint origin = FitnessLabelOrigin(graph, mark.fY, extent.cx, extent.cy);
      dc.TextOut(origin, mark.label.c_str());
      iTopLabelX = origin.x;
    }
    mPaintedFitnessMarks = scales.fitnessMarks;

    // 6. The fitness caption above the topmost label.
    dc.SelectObject(TFont("Times New Roman", 20, 0, 0, 0, FW_NORMAL, 0, true));
    dc.TextOut(FitnessCaptionOrigin(graph, iTopLabelX), "fitness");
  }

  // 7. The curves; later ones are drawn over earlier ones. The held-out
  //    error, where the records hold one, comes last, with the legend.
  DrawCurve(2, scales.mapping, mMaxColor, dc, graph);
  DrawCurve(3, scales.mapping, mAvgColor, dc, graph);
  DrawCurve(1, scales.mapping, mMinColor, dc, graph);
  if (mCurves.HoldsValidation()) {
    DrawCurve(kValidationValue, scales.mapping, mValidationColor, dc, graph);
    DrawLegend(dc, graph, markFont);
  }
  dc.RestoreObjects();
  mbPaintAll = false;
  mPaintedClient = client;
}

void TESGraphWindow::GraphVariable(unsigned char bVar, double dMaxVal, double dMinVal, TColor& Color, TDC& dc,
                                   TRect& rect) {
  CurveMapping mapping;
  mapping.fitness = {false, dMinVal, dMaxVal};
  // The values GetVar numbers; any other draws as a value of 0.0.
  DrawCurve(bVar < kValidationValue ? bVar : 0, mapping, Color, dc, rect);
}

void TESGraphWindow::DrawLegend(TDC& dc, const TRect& graph, const TFont& font) {
  const struct {
    const char* pName;
    const TColor& rColor;
  } kCurves[] = {
      {"maximum", mMaxColor}, {"average", mAvgColor}, {"minimum", mMinColor}, {"validation", mValidationColor}};
  dc.SelectObject(font);
  std::vector<int> widths;
  for (const auto& curve : kCurves) widths.push_back(dc.GetTextExtent(curve.pName).cx);
  const LegendLayout legend = LayOutPlotLegend(graph, widths, dc.GetTextExtent("M").cy);
  if (legend.rows.empty()) return;
  dc.FillRect(legend.box, TESWindow::mBackgroundFillBrush);
  dc.FrameRect(legend.box, TBrush(mBorderColor));
  // A sample three pixels thick: drawn as thin as the curve, the blue of the
  // average can hardly be told from the background.
  for (std::size_t i = 0; i < legend.rows.size(); i++) {
    const LegendRow& row = legend.rows[i];
    dc.SelectObject(TPen(kCurves[i].rColor));
    for (int y = row.iLineY - 1; y <= row.iLineY + 1; y++) {
      dc.MoveTo(row.iLineLeft, y);
      dc.LineTo(row.iLineRight, y);
    }
    dc.TextOut(row.text, kCurves[i].pName);
  }
}

void TESGraphWindow::DrawCurve(unsigned char bVar, const CurveMapping& mapping, TColor& Color, TDC& dc,
                               TRect& rect) {
  SyncCurves();
  const int n = mCurves.Count();
  if (n == 0) return;
  dc.SelectObject(TPen(Color));
  if (bVar < 1 || bVar > kScoreValues) {
    // Every record's value is 0.0: one level line, short of its end point.
    const int y = CurvePointY(NormalizedFitness(mapping.fitness, 0.0), rect);
    dc.MoveTo(CurvePointX(0, n, rect), y);
    dc.LineTo(CurvePointX(n - 1, n, rect), y);
    return;
  }
  DrawCurveColumns(dc, CurveColumns(bVar, mapping, rect));
}

const std::vector<CurveColumn>& TESGraphWindow::CurveColumns(unsigned char bVar, const CurveMapping& mapping,
                                                             const TRect& rect) {
  if (!mbColumnsValid || mllColumnsVersion != mCurves.Version() || !(mColumnsRect == rect) ||
      !(mColumnsMapping == mapping)) {
    mCurves.Columns(mapping, rect, mColumns);
    mbColumnsValid = true;
    mllColumnsVersion = mCurves.Version();
    mColumnsRect = rect;
    mColumnsMapping = mapping;
  }
  return mColumns[bVar - 1];
}

GenerationScore* TESGraphWindow::LastScore() {
  SyncCurves();
  return mCurves.Last();
}

int TESGraphWindow::GetNumScores() {
  SyncCurves();
  return mCurves.Count();
}

double TESGraphWindow::GetVar(unsigned char bVar, GenerationScore* pScore) {
  return bVar < kValidationValue ? ScoreValue(bVar, *pScore) : 0.0;
}

void TESGraphWindow::EvSize(unsigned sizeType, TSize& size) {
  TWindow::EvSize(sizeType, size);
  if (sizeType == SIZE_MINIMIZED) return;
  mbPaintAll = true;
  Invalidate(false);
}

void TESGraphWindow::EvRButtonUp(unsigned, TPoint& point) {
  TPopupMenu menu;
  menu.AppendMenu(MF_STRING, CM_SAVEPICTURE, "Save Picture...");
  menu.AppendMenu(MF_STRING, CM_SAVESTATISTICS, "Save Statistics...");
  bool bGenerations = false;
  for (const TAxisItem& item : kAxisItems) {
    // A separator before each axis' group.
    if (item.id == CM_GENERATIONS_LINEAR || bGenerations != item.bGenerations) menu.AppendMenu(MF_SEPARATOR);
    bGenerations = item.bGenerations;
    menu.AppendMenu(MF_STRING, item.id, item.pText);
  }
  TPoint screen = point;
  ClientToScreen(screen);
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen, 0, *this);
}

void TESGraphWindow::CmSavePicture() {
  TOpenSaveDialog::TData data(OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                              "PNG Pictures (*.png)|*.png|All Files (*.*)|*.*|", nullptr, "", "png");
  if (TFileSaveDialog(this, data, 0, "Save Picture").Execute() != IDOK) return;
  std::string reason;
  std::string systemError;
  const auto write = [&](const char* pPath) { return SaveClientAreaPng(*this, pPath, &systemError); };
  if (!SaveByReplacing(data.FileName, write, &reason)) ShowSaveFailure(reason, systemError);
}

void TESGraphWindow::CmSaveStatistics() {
  TOpenSaveDialog::TData data(OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                              "CSV Files (*.csv)|*.csv|All Files (*.*)|*.*|", nullptr, "", "csv");
  if (TFileSaveDialog(this, data, 0, "Save Statistics").Execute() != IDOK) return;
  std::string reason;
  std::string systemError;
  // The list as it is now: the dialog may have let the run reset it. The
  // writer's failing call leaves its reason in errno.
  const auto write = [&](const char* pPath) {
    errno = 0;
    if (WriteScoreCsvFile(*mppScoreList, pPath)) return true;
    if (errno != 0) systemError = std::strerror(errno);
    return false;
  };
  if (!SaveByReplacing(data.FileName, write, &reason)) ShowSaveFailure(reason, systemError);
}

void TESGraphWindow::ShowSaveFailure(const std::string& reason, const std::string& systemError) {
  std::string text = std::string(kSaveFailedText) + "\n" + reason;
  if (!systemError.empty()) text += ": " + systemError;
  MessageBox(text.c_str(), kSaveFailedCaption, MB_OK);
}

void TESGraphWindow::SetAxes(const GenerationAxis& generationAxis, FitnessAxis fitnessAxis) {
  mGenerationAxis = generationAxis;
  mFitnessAxis = fitnessAxis;
  mbPaintAll = true;
  Invalidate(false);
}

void TESGraphWindow::ChooseAxis(unsigned id) {
  const TAxisItem* pItem = FindAxisItem(id);
  if (pItem == nullptr) return;
  if (pItem->bGenerations) {
    SetAxes(pItem->generations, mFitnessAxis);
    WriteSetting(kGenerationAxisSetting, GenerationAxisSetting(pItem->generations));
  } else {
    SetAxes(mGenerationAxis, pItem->fitness);
    WriteSetting(kFitnessAxisSetting, FitnessAxisSetting(pItem->fitness));
  }
}

void TESGraphWindow::CheckAxis(TCommandEnabler& ce, unsigned id) const {
  const TAxisItem* pItem = FindAxisItem(id);
  const bool bChosen = pItem != nullptr && (pItem->bGenerations ? pItem->generations == mGenerationAxis
                                                                  : pItem->fitness == mFitnessAxis);
  ce.SetCheck(bChosen ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
}

void TESGraphWindow::HistoryChanged() { Invalidate(false); }

void TESGraphWindow::HistoryClosed() {
  mpRun = nullptr;
  mCurves.Clear();
  mbPaintAll = true;
  mppScoreList = &mpNoScores;
  Invalidate(false);
}

const TResponseTable& TESGraphWindow::ResponseTable() {
  using W = TESGraphWindow;
  static const TResponseTable table(
      &TFrameWindow::ResponseTable,
      {
          OnSize<&W::EvSize>(),
          OnRButtonUp<&W::EvRButtonUp>(),
          OnCommand<&W::CmSavePicture>(CM_SAVEPICTURE),
          OnCommand<&W::CmSaveStatistics>(CM_SAVESTATISTICS),
          OnCommand<&W::CmAxis<CM_GENERATIONS_LINEAR>>(CM_GENERATIONS_LINEAR),
          OnCommand<&W::CmAxis<CM_GENERATIONS_LOG>>(CM_GENERATIONS_LOG),
          OnCommand<&W::CmAxis<CM_GENERATIONS_LAST_1000>>(CM_GENERATIONS_LAST_1000),
          OnCommand<&W::CmAxis<CM_GENERATIONS_LAST_10000>>(CM_GENERATIONS_LAST_10000),
          OnCommand<&W::CmAxis<CM_GENERATIONS_LAST_100000>>(CM_GENERATIONS_LAST_100000),
          OnCommand<&W::CmAxis<CM_FITNESS_UNIT>>(CM_FITNESS_UNIT),
          OnCommand<&W::CmAxis<CM_FITNESS_FITTED>>(CM_FITNESS_FITTED),
          OnCommand<&W::CmAxis<CM_FITNESS_LOG>>(CM_FITNESS_LOG),
          OnCommandEnable<&W::CeAxis<CM_GENERATIONS_LINEAR>>(CM_GENERATIONS_LINEAR),
          OnCommandEnable<&W::CeAxis<CM_GENERATIONS_LOG>>(CM_GENERATIONS_LOG),
          OnCommandEnable<&W::CeAxis<CM_GENERATIONS_LAST_1000>>(CM_GENERATIONS_LAST_1000),
          OnCommandEnable<&W::CeAxis<CM_GENERATIONS_LAST_10000>>(CM_GENERATIONS_LAST_10000),
          OnCommandEnable<&W::CeAxis<CM_GENERATIONS_LAST_100000>>(CM_GENERATIONS_LAST_100000),
          OnCommandEnable<&W::CeAxis<CM_FITNESS_UNIT>>(CM_FITNESS_UNIT),
          OnCommandEnable<&W::CeAxis<CM_FITNESS_FITTED>>(CM_FITNESS_FITTED),
          OnCommandEnable<&W::CeAxis<CM_FITNESS_LOG>>(CM_FITNESS_LOG),
      });
  return table;
}
