#include "plot_window.h"

#include <cstdio>

#include "display_frame.h"
#include "platform/file_dialog.h"
#include "platform/gdi_objects.h"
#include "platform/picture_file.h"
#include "platform/popup_menu.h"
#include "plot_geometry.h"
#include "replace_file.h"
#include "score_csv.h"

namespace {

const char* const kSaveFailedText = "File save failed!";
const char* const kSaveFailedCaption = "Error!";

}  // namespace

TColor TESGraphWindow::mMaxColor(255, 0, 0);
TColor TESGraphWindow::mAvgColor(0, 0, 255);
TColor TESGraphWindow::mDiversityColor(128, 128, 128);
TColor TESGraphWindow::mMinColor(0, 255, 0);
TColor TESGraphWindow::mBorderColor(255, 255, 255);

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
  TRect graph = PlotGraphRect(client);
  // Between two paints of one size only the curves and the generation marks
  // change; the rest stays on the surface as drawn, so a repaint the run
  // asked for redraws the graph's inside, and the strip of generation marks
  // below it when they changed; nothing else reaches either. Any other
  // repaint draws it all.
  const bool bGraphInside = graph.right >= graph.left && graph.bottom >= graph.top;
  const bool bAll = mbPaintAll || erase || !(client == mPaintedClient) || !bGraphInside;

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
  //    most generations leave them as they were.
  const GenerationScore* pLast = mCurves.Last();
  std::vector<GenerationMark> marks = GenerationMarks(graph, pLast != nullptr ? pLast->iGeneration : 0);
  if (bAll || marks != mPaintedMarks) {
    if (!bAll)
      dc.FillRect({graph.left - 1, graph.bottom + 2, client.right, graph.bottom + 25}, TESWindow::mBackgroundFillBrush);
    dc.SelectObject(TPen(mBorderColor));
    dc.SelectObject(TFont("Times New Roman", 15, 0, 0, 0, FW_NORMAL));
    for (const GenerationMark& mark : marks) {
      dc.MoveTo(mark.x, graph.bottom + 2);
      dc.LineTo(mark.x, graph.bottom + 6);
      char pLabel[24];
      std::snprintf(pLabel, sizeof pLabel, "%lld", static_cast<long long>(mark.llLabel));
      // A label that would run past the window's edge is left out rather
      // than shown cut: the mark still stands.
      if (mark.x + dc.GetTextExtent(pLabel).cx <= client.right) dc.TextOut(mark.x, graph.bottom + 6, pLabel);
    }
    mPaintedMarks = std::move(marks);
  }

  if (bAll) {
    // 5. The fitness marks, bottom up, labels left of the axis.
    dc.SelectObject(TFont("Times New Roman", 15, 0, 0, 0, FW_NORMAL));
    int iTopLabelX = graph.left;
    for (const FitnessMark& mark : FitnessMarks(graph)) {
      const int y = static_cast<int>(mark.fY);
      dc.MoveTo(graph.left - 5, y);
      dc.LineTo(graph.left - 1, y);
      const TSize extent = dc.GetTextExtent(mark.label.c_str());
      const TPoint origin = FitnessLabelOrigin(graph, mark.fY, extent.cx, extent.cy);
      dc.TextOut(origin, mark.label.c_str());
      iTopLabelX = origin.x;
    }

    // 6. The fitness caption above the topmost label.
    dc.SelectObject(TFont("Times New Roman", 20, 0, 0, 0, FW_NORMAL, 0, true));
    dc.TextOut(FitnessCaptionOrigin(graph, iTopLabelX), "fitness");
  }

  // 7. The curves; later ones are drawn over earlier ones.
  GraphVariable(2, 1.0, 0.0, mMaxColor, dc, graph);
  GraphVariable(3, 1.0, 0.0, mAvgColor, dc, graph);
  GraphVariable(1, 1.0, 0.0, mMinColor, dc, graph);
  dc.RestoreObjects();
  mbPaintAll = false;
  mPaintedClient = client;
}

void TESGraphWindow::GraphVariable(unsigned char bVar, double dMaxVal, double dMinVal, TColor& Color, TDC& dc,
                                   TRect& rect) {
  SyncCurves();
  const int n = mCurves.Count();
  if (n == 0) return;
  dc.SelectObject(TPen(Color));
  if (bVar < 1 || bVar > kScoreValues) {
    // Every record's value is 0.0: one level line, short of its end point.
    const int y = CurvePointY(NormalizedCurveValue(0.0, dMaxVal, dMinVal), rect);
    dc.MoveTo(CurvePointX(0, n, rect), y);
    dc.LineTo(CurvePointX(n - 1, n, rect), y);
    return;
  }
  DrawCurveColumns(dc, CurveColumns(bVar, dMaxVal, dMinVal, rect));
}

const std::vector<CurveColumn>& TESGraphWindow::CurveColumns(unsigned char bVar, double dMaxVal, double dMinVal,
                                                             const TRect& rect) {
  if (!mbColumnsValid || mllColumnsVersion != mCurves.Version() || !(mColumnsRect == rect) ||
      mdColumnsMax != dMaxVal || mdColumnsMin != dMinVal) {
    mCurves.Columns(dMaxVal, dMinVal, rect, mColumns);
    mbColumnsValid = true;
    mllColumnsVersion = mCurves.Version();
    mColumnsRect = rect;
    mdColumnsMax = dMaxVal;
    mdColumnsMin = dMinVal;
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

double TESGraphWindow::GetVar(unsigned char bVar, GenerationScore* pScore) { return ScoreValue(bVar, *pScore); }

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
  TPoint screen = point;
  ClientToScreen(screen);
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen, 0, *this);
}

void TESGraphWindow::CmSavePicture() {
  TOpenSaveDialog::TData data(OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                              "PNG Pictures (*.png)|*.png|All Files (*.*)|*.*|", nullptr, "", "png");
  if (TFileSaveDialog(this, data, 0, "Save Picture").Execute() != IDOK) return;
  if (!SaveByReplacing(data.FileName, [this](const char* pPath) { return SaveClientAreaPng(*this, pPath); }))
    MessageBox(kSaveFailedText, kSaveFailedCaption, MB_OK);
}

void TESGraphWindow::CmSaveStatistics() {
  TOpenSaveDialog::TData data(OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                              "CSV Files (*.csv)|*.csv|All Files (*.*)|*.*|", nullptr, "", "csv");
  if (TFileSaveDialog(this, data, 0, "Save Statistics").Execute() != IDOK) return;
  // The list as it is now: the dialog may have let the run reset it.
  if (!SaveByReplacing(data.FileName,
                       [this](const char* pPath) { return WriteScoreCsvFile(*mppScoreList, pPath); }))
    MessageBox(kSaveFailedText, kSaveFailedCaption, MB_OK);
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
  static const TResponseTable table(&TFrameWindow::ResponseTable,
                                    {
                                        OnSize<&TESGraphWindow::EvSize>(),
                                        OnRButtonUp<&TESGraphWindow::EvRButtonUp>(),
                                        OnCommand<&TESGraphWindow::CmSavePicture>(CM_SAVEPICTURE),
                                        OnCommand<&TESGraphWindow::CmSaveStatistics>(CM_SAVESTATISTICS),
                                    });
  return table;
}
