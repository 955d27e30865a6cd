/*
 * Keeps a window of survivor networks, laid out in rows, in step with a run's history and lets the
 * user pick, zoom and recolour them. The run's notices only set a flag; IdleAction or Refresh
 * later calls SyncHistory, which updates mRows, shifts or drops the selected entry and then calls
 * HistorySynced. Hit tests combine mRows with mHitLayout, so entries can be found only while that
 * layout is valid. The menu commands refresh first and then open an editor or a family tree on the
 * selected chromosome.
 */
#include "heredity_window.h"

#include "display_frame.h"
#include "family_tree_window.h"
#include "network_view.h"
#include "platform/application.h"
#include "platform/dc.h"
#include "platform/scroller.h"
#include "zoom_menu.h"

TColor THeredityWindow::mParentHighlightColor(0, 255, 0);
TColor THeredityWindow::mSelectedHighlightColor(255, 255, 0);
TColor THeredityWindow::mBoxColor(255, 255, 255);

// When a run is given, its own generation list takes precedence over pGenerationList, which then
// goes unused. SetZoomFactor also makes the matrix compute its size, so width and height are known
// from the start.
THeredityWindow::THeredityWindow(TWindow* pParent, const char* pTitle, TGeneration* pGenerationList,
                                 Network* pNetwork, double dMaxWeight, Parameter* pParam, EvolutionRun* pRun)
    : TESWindow(pParent, pTitle),
      mMatrix(pNetwork, 4, dMaxWeight),
      mZoom(ZOOM_100_PERCENT),
      mpGenerationList(pRun != nullptr ? pRun->mpGenerationList : pGenerationList),
      mpNetwork(pNetwork),
      mdMaxWeight(dMaxWeight),
      miNetworkRects(0),
      miSelectedNetwork(-1),
      mpParent(pParent),
      mpParam(pParam),
      mpRun(pRun),
      mScaleKind(RememberedWeightScaleKind()) {
  SetZoomFactor(ZOOM_100_PERCENT);
  AssignMenu("ZOOM_MENU");
  mRows.Attach(pRun, mpGenerationList);
  if (mpRun != nullptr) {
    // IdleAction compares the run's generation with this value, so it must start at the generation
    // mRows has just been attached to.
    miSyncedGeneration = mpRun->mES.generation;
    mpRun->AddHistoryListener(this);
  }
}

// After HistoryClosed mpRun is null, so a run that has already closed is not asked to remove its
// listener.
THeredityWindow::~THeredityWindow() {
  if (mpRun != nullptr) mpRun->RemoveHistoryListener(this);
}

void THeredityWindow::HistoryChanged() { mbHistoryChanged = true; }

// Drops the pointers into the run's data, which must not be followed after this call. With
// mHitLayout.bValid cleared, a later SyncHistory also keeps the entry count at 0. HistorySynced is
// called directly because the normal sync is bypassed.
void THeredityWindow::HistoryClosed() {
  mpRun = nullptr;
  mRows.Detach();
  mpGenerationList = nullptr;
  miNetworkRects = 0;
  miSelectedNetwork = -1;
  mHitLayout.bValid = false;
  HistorySynced(TRowsChange{true});
}

TRowsChange THeredityWindow::SyncHistory() {
  const TRowsChange change = mRows.Sync();
  mbHistoryChanged = false;
  if (mpRun != nullptr) {
    mpGenerationList = mpRun->mpGenerationList;
    miSyncedGeneration = mpRun->mES.generation;
  }
  // After a rebuild an old entry number says nothing about the new rows, so the selection is
  // dropped rather than shifted.
  if (change.bRebuilt) {
    miSelectedNetwork = -1;
  } else if (change.iRemovedEntries > 0 && miSelectedNetwork >= 0) {
    // The trimmed rows followed row 0; entries after them moved down.
    const int32_t iFirstRemoved = mRows.RowCount() > 0 ? mRows.Row(0).pRecord->iSurvivors : 0;
    // With 5 survivors in row 0 and 3 entries removed, entries 5 to 7 are gone: a selected 9
    // becomes 6, a selected 6 becomes -1, and a selected 2 stays.
    if (miSelectedNetwork >= iFirstRemoved + change.iRemovedEntries)
      miSelectedNetwork -= change.iRemovedEntries;
    else if (miSelectedNetwork >= iFirstRemoved)
      miSelectedNetwork = -1;
  }
  // Without a valid layout the count is 0, which also makes the next line drop the selection.
  // NetworkRect would otherwise compute positions from an unusable layout.
  miNetworkRects = mHitLayout.bValid ? mRows.EntryCount() : 0;
  if (miSelectedNetwork >= miNetworkRects) miSelectedNetwork = -1;
  HistorySynced(change);
  return change;
}

// Empty here. It is called once rows, entry count and selection are settled, so an override can
// rely on all three.
void THeredityWindow::HistorySynced(const TRowsChange&) {}

// The background is erased only when rows were rebuilt or removed, as old pixels could otherwise
// remain. UpdateWindow paints at once, so that the caller goes on with a picture matching the
// rows.
void THeredityWindow::Refresh() {
  const TRowsChange change = SyncHistory();
  if (change.Any()) Invalidate(change.bRebuilt || change.iRemovedRows > 0);
  UpdateWindow();
}

// Sets the start of the frame interval that IdleAction waits out before it syncs again.
void THeredityWindow::NotePaint() { mLastPaint = TApplication::Now(); }

// Same as Refresh, but leaves the painting to the message loop, so a busy run is not held up here.
void THeredityWindow::RefreshFromIdle() {
  const TRowsChange change = SyncHistory();
  if (change.Any()) Invalidate(change.bRebuilt || change.iRemovedRows > 0);
}

bool THeredityWindow::IdleAction(long) {
  if (mpRun == nullptr) return false;
  // Either sign of news is enough: a notice from the run or a generation number that has moved on.
  // The call counter below advances only while there is news.
  if (!mbHistoryChanged && mpRun->mES.generation == miSyncedGeneration) return false;
  // Synced every sixteenth call only (the run makes one child per call) and
  // once per display refresh; until then the window asks to be called again.
  if ((++miIdleCalls & 15) != 0) return true;
  // Until the frame is due the loop may sleep (a paced or stopped run sends
  // no further event), woken in time for it.
  const TIdleTime due = mLastPaint + kDisplayFrame;
  if (TApplication::Now() < due) {
    TApplication::WakeIdleAt(due);
    return false;
  }
  RefreshFromIdle();
  return false;
}

// Scroll positions count in units, not pixels: XPos 3 with an XUnit of 10 gives an offset of 30.
TPoint THeredityWindow::ScrollOffset() const {
  if (Scroller == nullptr) return TPoint(0, 0);
  return TPoint(static_cast<int>(Scroller->XPos * Scroller->XUnit), static_cast<int>(Scroller->YPos * Scroller->YUnit));
}

// Needs a valid entry number and a valid mHitLayout. The result is in unscrolled coordinates, and
// its chromosome pointer leads into the run's record. The added 1 leaves a pixel for the frame:
// with iLeft 10 and a pitch of 40, the third network in a row starts at 10 + 2 * 40 + 1 = 91.
TNetworkRect THeredityWindow::NetworkRect(int32_t iNetwork) {
  const int32_t iRow = mRows.RowOfEntry(iNetwork);
  const TGenerationRow rRow = mRows.Row(iRow);
  const int32_t n = iNetwork - rRow.iFirstEntry;
  return {&rRow.pRecord->pSurvivors[n], mHitLayout.iLeft + n * mHitLayout.iPitchX + 1,
          mHitLayout.iTop + iRow * mHitLayout.iPitchY + 1};
}

// Takes a point in client coordinates and returns the entry under it, or -1. The scroll offset is
// added because NetworkRect knows nothing of scrolling.
int32_t THeredityWindow::FindNetworkRect(TPoint& point) {
  if (miNetworkRects == 0) return -1;
  const TPoint offset = ScrollOffset();
  const int32_t px = point.x + offset.x;
  const int32_t py = point.y + offset.y;
  const int32_t iWidth = mMatrix.GetWidth();
  const int32_t iHeight = mMatrix.GetHeight();
  auto hits = [&](const TNetworkRect& r) { return r.x <= px && r.y <= py && px < r.x + iWidth && py < r.y + iHeight; };
  if (iWidth > mHitLayout.iPitchX || iHeight > mHitLayout.iPitchY) {
    // The zoom grew since the last paint: hit areas may overlap, and the
    // first in order wins.
    for (int32_t i = 0; i < miNetworkRects; i++)
      if (hits(NetworkRect(i))) return i;
    return -1;
  }
  // Hit areas do not overlap: the row and the column follow from the point.
  const int32_t dy = py - mHitLayout.iTop - 1;
  const int32_t dx = px - mHitLayout.iLeft - 1;
  // Must come before the divisions: a dy of -45 with a pitch of 40 would give row -1, which the
  // upper limit check below lets through.
  if (dy < 0 || dx < 0) return -1;
  const int32_t iRow = dy / mHitLayout.iPitchY;
  const int32_t n = dx / mHitLayout.iPitchX;
  if (iRow >= mRows.RowCount() || n >= mRows.Row(iRow).pRecord->iSurvivors) return -1;
  const int32_t i = mRows.Row(iRow).iFirstEntry + n;
  // The pitch includes the gap between networks. With a pitch of 40 and a width of 36, a dx of 38
  // still gives column 0 but lies in the gap, so the rectangle itself decides.
  return hits(NetworkRect(i)) ? i : -1;
}

// Answers -1 while no entries are laid out, even if mRows knows the network, so a found entry can
// be passed to NetworkRect.
int32_t THeredityWindow::FindNetworkRect(int64_t iGeneration, int32_t iIndex) {
  if (miNetworkRects == 0) return -1;
  return mRows.FindEntry(iGeneration, iIndex);
}

// Draws straight to the window, so the frame lasts only until that area is painted again. The
// entry must exist, as NetworkRect does not check it.
void THeredityWindow::DrawHighlight(int32_t iNetwork, const TColor& Color) {
  const TNetworkRect r = NetworkRect(iNetwork);
  const TPoint offset = ScrollOffset();
  const int32_t x = r.x - offset.x;
  const int32_t y = r.y - offset.y;
  TClientDC dc(*this);
  dc.FrameRect(TRect(x - 1, y - 1, x + mMatrix.GetWidth(), y + mMatrix.GetHeight()), TBrush(Color));
}

// A factor without a pixel size is refused with -1 and leaves both the matrix and mZoom as they
// were. The caller has to request the repaint.
int THeredityWindow::SetZoomFactor(ZoomFactor Zoom) {
  const int iPixels = PixelsPerSquare(Zoom);
  if (iPixels < 0) return -1;
  mMatrix.SetPixelsPerSquare(iPixels);
  mZoom = Zoom;
  return 0;
}

void THeredityWindow::ChooseZoom(ZoomFactor zoom) {
  if (mZoom == zoom) return;
  SetZoomFactor(zoom);
  Invalidate(true);
}

void THeredityWindow::ChooseScale(WeightScaleKind kind) {
  // Recorded before the early return, since another window may have recorded a different kind
  // since this one was opened.
  RememberWeightScaleKind(kind);
  if (mScaleKind == kind) return;
  mScaleKind = kind;
  Invalidate(true);
}

void THeredityWindow::CmEditNetwork() {
  // The refresh may shift or drop the selection, so miSelectedNetwork is read only afterwards.
  Refresh();
  if (miSelectedNetwork == -1 || mpParam == nullptr) return;
  // The editor copies the chromosome, so it stays open whatever the run
  // later deletes. The run knows how many step sizes follow the weights.
  auto* pView = new TKorvanWindow(mpParent, mpNetwork, NetworkRect(miSelectedNetwork).pChromosome, mpParam,
                                  mpRun != nullptr ? mpRun->mES.nsigma : -1);
  pView->Create();
}

void THeredityWindow::CmViewFamilyTree() {
  Refresh();
  if (miSelectedNetwork == -1) return;
  // Fetched after the refresh, because a pointer or entry number taken before it could refer to a
  // trimmed row.
  Chromosome* pSelected = NetworkRect(miSelectedNetwork).pChromosome;
  char pTitle[200];
  GetFamilyTreeTitle(pTitle, pSelected);
  auto* pTree = new TFamilyTreeWindow(mpParent, pTitle, mpGenerationList, pSelected, mpNetwork, mdMaxWeight, mpParam, mpRun);
  pTree->Create();
}

void THeredityWindow::CeEditNetwork(TCommandEnabler& ce) { ce.Enable(miSelectedNetwork != -1); }

void THeredityWindow::CeViewFamilyTree(TCommandEnabler& ce) { ce.Enable(miSelectedNetwork != -1); }

const TResponseTable& THeredityWindow::ResponseTable() {
  static const TResponseTable table(&TFrameWindow::ResponseTable,
                                    {
                                        OnCommand<&THeredityWindow::CmViewFamilyTree>(ZoomMenu::VIEW_FAMILY_TREE),
                                        OnCommand<&THeredityWindow::CmEditNetwork>(ZoomMenu::EDIT_NETWORK),
                                        OnCommandEnable<&THeredityWindow::CeViewFamilyTree>(ZoomMenu::VIEW_FAMILY_TREE),
                                        OnCommandEnable<&THeredityWindow::CeEditNetwork>(ZoomMenu::EDIT_NETWORK),
                                        OnCommand<&THeredityWindow::CmZoom25Percent>(ZoomMenu::ZOOM_25),
                                        OnCommand<&THeredityWindow::CmZoom50Percent>(ZoomMenu::ZOOM_50),
                                        OnCommand<&THeredityWindow::CmZoom100Percent>(ZoomMenu::ZOOM_100),
                                        OnCommand<&THeredityWindow::CmZoom200Percent>(ZoomMenu::ZOOM_200),
                                        OnCommand<&THeredityWindow::CmZoom400Percent>(ZoomMenu::ZOOM_400),
                                        OnCommand<&THeredityWindow::CmZoom800Percent>(ZoomMenu::ZOOM_800),
                                        OnCommand<&THeredityWindow::CmZoomCustom>(ZoomMenu::ZOOM_CUSTOM),
                                        OnCommandEnable<&THeredityWindow::CeZoom25Percent>(ZoomMenu::ZOOM_25),
                                        OnCommandEnable<&THeredityWindow::CeZoom50Percent>(ZoomMenu::ZOOM_50),
                                        OnCommandEnable<&THeredityWindow::CeZoom100Percent>(ZoomMenu::ZOOM_100),
                                        OnCommandEnable<&THeredityWindow::CeZoom200Percent>(ZoomMenu::ZOOM_200),
                                        OnCommandEnable<&THeredityWindow::CeZoom400Percent>(ZoomMenu::ZOOM_400),
                                        OnCommandEnable<&THeredityWindow::CeZoom800Percent>(ZoomMenu::ZOOM_800),
                                        OnCommandEnable<&THeredityWindow::CeZoomCustom>(ZoomMenu::ZOOM_CUSTOM),
                                        OnCommand<&THeredityWindow::CmColoursLogarithmic>(ZoomMenu::COLOURS_LOGARITHMIC),
                                        OnCommand<&THeredityWindow::CmColoursLinear>(ZoomMenu::COLOURS_LINEAR),
                                        OnCommand<&THeredityWindow::CmColoursBound>(ZoomMenu::COLOURS_BOUND),
                                        OnCommandEnable<&THeredityWindow::CeColoursLogarithmic>(ZoomMenu::COLOURS_LOGARITHMIC),
                                        OnCommandEnable<&THeredityWindow::CeColoursLinear>(ZoomMenu::COLOURS_LINEAR),
                                        OnCommandEnable<&THeredityWindow::CeColoursBound>(ZoomMenu::COLOURS_BOUND),
                                    });
  return table;
}
