// Construction, painting and interaction of the network view.
#include "network_view.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "backprop_window.h"
#include "display_frame.h"
#include "es_static.h"
#include "fixed_text.h"
#include "network_file.h"
#include "network_view_controls.h"
#include "network_view_menu.h"
#include "platform/dc.h"
#include "platform/edit.h"
#include "platform/file_dialog.h"
#include "platform/scroll_bar.h"

const TColor TKorvanWindow::mGrayLineColor(64, 64, 64);
const TColor TKorvanWindow::mRingColor(0, 0, 0);
const TColor TKorvanWindow::mActivityColor(255, 255, 255);

namespace {

constexpr int kSampleTextSize = 200;
const char kNetworkFilter[] = "Networks (*.net)|*.net|All Files (*.*)|*.*|";

// The step-size genes a chromosome carries after iWeights weights when the
// strategy's count is not known: all of them, up to one per weight (the
// genes beyond are angles).
int StepSizesAfterWeights(const Chromosome& c, int iWeights, int iStated) {
  // A chromosome shorter than the weight count has no step sizes, rather than a negative number of
  // them.
  const int iAfter = std::max(0, c.GetLength() - iWeights);
  // With 30 genes and 10 weights, 20 genes follow. A stated count of 1 gives 1, a stated 25 is cut
  // to 20, and a negative count, meaning unknown, gives 10.
  if (iStated >= 0) return std::min(iStated, iAfter);
  return std::min(iAfter, iWeights);
}

}  // namespace

// The network, chromosome and parameter pointers must not be null, as all three are dereferenced
// for copying. A negative iStepSizes means that the number of step sizes is not known.
TKorvanWindow::TKorvanWindow(TWindow* pParent, Network* pNetwork, Chromosome* pChromosome, Parameter* pParam,
                             int iStepSizes)
    : TESWindow(pParent, nullptr),
      mpBackpropWin(nullptr),
      mpSampleEdit(nullptr),
      mpSampleStatic(nullptr),
      mpHScroll(nullptr),
      mNetwork(*pNetwork),
      miWeights(0),
      miSample(0),
      mdMaxWeight(0.0),
      mfNodeRadius(0.0f),
      miSelectedNode(-1),
      miSelectedWeight(-1),
      miSelectedWeightSign(0),
      mChromosome(*pChromosome),
      mbShowSigmas(true),
      miStepSizes(0),
      mbUpdatingSample(false),
      mbOutputsStale(false),
      mScaleKind(RememberedWeightScaleKind()),
      mdTrainingReach(0.0),
      mpRun(nullptr),
      mpRunNetwork(nullptr),
      mbFollowBest(false),
      mbFollowShown(true),
      miFollowedGeneration(0),
      miFollowedReset(0) {
  // Training asks for a repaint after every epoch.
  SetMinPaintInterval(kDisplayFrame);
  // Below this the node panel runs into the sample controls.
  SetMinClientSize(160, 130);
  // 1 - A visible top-level window beside its parent.
  Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
  if (pParent != nullptr) {
    Attr.X = pParent->GetWindowRect().left + 478;
    Attr.Y = pParent->GetWindowRect().top + 225;
  } else {
    Attr.X = 475;
    Attr.Y = 200;
  }
  Attr.W = 275;
  Attr.H = 325;

  // 2 - Own copies: the working weights are the decoded weight genes.
  mParam.CopyFrom(*pParam);
  // Without a descriptor nothing can be decoded: miWeights stays 0, mpWeights stays empty and the
  // colour bound stays 0.0.
  if (mParam.pinfo != nullptr) {
    miWeights = mParam.GetNParams();
    Decode(mChromosome, mParam);
    mpWeights.assign(mParam.param, mParam.param + miWeights);
    // The upper bound of the first weight stands for all weights in the colour scale.
    if (miWeights > 0) mdMaxWeight = mParam.GetUpper(0);
  }
  miStepSizes = StepSizesAfterWeights(mChromosome, miWeights, iStepSizes);
  // Paint fills both arrays by index and does not grow them, so their sizes must follow the node
  // and weight counts whenever those change.
  mpNodeCenterPoints.assign(std::max(0, mNetwork.GetNumNodes()), TPoint());
  mpWeightEndPoints.assign(miWeights, TDrawnWeight());
  mdTrainingReach = LargestMagnitude(mpWeights.data(), miWeights);

  // 3 - The sample controls; EvSize places the scroll bar.
  mpSampleStatic = new TESStatic(this, NetworkViewControl::SAMPLE_LABEL, "Sample:", 0, 0, 75, 25, 0);
  mpSampleEdit = new TEdit(this, NetworkViewControl::SAMPLE_EDIT, "0", 100, 0, 50, 25, 0);
  mpHScroll = new TScrollBar(this, NetworkViewControl::SAMPLE_SCROLL, 0, 0, 0, 25, true);

  RunCurrentSample();
  UpdateCaption();
  AssignMenu(1);
}

TKorvanWindow::~TKorvanWindow() {
  // A run that kept this view as a listener would go on calling a destroyed object.
  if (mpRun != nullptr) mpRun->RemoveHistoryListener(this);
  // The backprop window is a child and goes with the view, after this
  // destructor: it must not reach back into the view any more.
  if (mpBackpropWin != nullptr) {
    mpBackpropWin->mpNParent = nullptr;
    mpBackpropWin->mppThis = nullptr;
  }
}

void TKorvanWindow::SetupWindow() {
  TESWindow::SetupWindow();
  SyncSampleControls();
}

bool TKorvanWindow::IdleAction(long lIdleCount) {
  // The view wants more idle calls while a child (a running backprop
  // window) does. A run that completes a generation takes further idle
  // calls itself, so following needs none of its own.
  const bool bChildren = ChildrenIdleAction(lIdleCount);
  if (mbFollowBest) FollowRunBest();
  return bChildren;
}

void TKorvanWindow::RunCurrentSample() {
  // Weights that do not fit the network's layout are not run; the outputs then stay as they were.
  // The stale flag is cleared even so, which keeps RefreshOutputs from trying again at each paint.
  if (mNetwork.NumWeights() == miWeights) mNetwork.RunSample(mpWeights.data(), miWeights, miSample);
  mbOutputsStale = false;
}

// Lets several training epochs pass with a single run of the sample, made when the outputs are
// next needed for drawing.
void TKorvanWindow::RefreshOutputs() {
  if (mbOutputsStale) RunCurrentSample();
}

void TKorvanWindow::SyncSampleControls() {
  // Positions run from 0 to the last sample, so 10 samples give 0 to 9. The limit keeps the range
  // at 0 to 0 when there are none.
  mpHScroll->SetRange(0, std::max(0, mNetwork.GetNumSamples() - 1));
  mpHScroll->SetPosition(miSample);
}

// ---- Painting --------------------------------------------------------------

void TKorvanWindow::Paint(TDC& dc, bool, TRect&) {
  mbFollowShown = true;
  RefreshOutputs();
  NetworkPicture picture;
  picture.pLayerSizes = &mNetwork.lsize;
  picture.pOutputs = &mNetwork.activ;
  picture.pWeights = mpWeights.data();
  // A count of -1 marks weights that do not fit the network, so it must not be replaced by
  // miWeights.
  picture.iWeights = mNetwork.NumWeights() == miWeights ? miWeights : -1;
  // The step sizes lie directly behind the weight genes: with 10 weights the first is gene 10.
  // They come from the chromosome, while the weights drawn are the working copy that dragging and
  // training change.
  picture.pStepSizes = miStepSizes > 0 ? mChromosome.chr + miWeights : nullptr;
  picture.iStepSizes = miStepSizes;
  picture.scale = CurrentScale();
  picture.bShowSigmas = mbShowSigmas;
  ComputeNetworkGeometry(picture, GetClientRect(), mGeometry);
  // Hit tests read what was drawn; nothing drawn, nothing to hit.
  mfNodeRadius = mGeometry.bDrawn ? mGeometry.fNodeRadius : 0.0f;
  // Reset before the early return, so that no legend from an earlier paint is kept when nothing is
  // drawn.
  mLegend = WeightLegendShape();
  if (!mGeometry.bDrawn) return;
  // The results are copied for the mouse handlers, which work between paints. This relies on the
  // arrays having been sized for the current network.
  for (std::size_t c = 0; c < mGeometry.nodes.size(); ++c) mpNodeCenterPoints[c] = mGeometry.nodes[c].center;
  for (int w = 0; w < miWeights; ++w) mpWeightEndPoints[w] = mGeometry.weights[w].ends;

  const TPen ringPen(mRingColor, 2);
  const TPen activityPen(mActivityColor, 1);
  const TBrush activityBrush(mActivityColor);
  // Each node's weight lines come before its ring, whose filled background covers the line ends,
  // and the activity disc goes on top. A node's lines are a stretch of drawOrder: a first index of
  // 6 and a count of 3 draw entries 6 to 8.
  for (const NodeShape& node : mGeometry.nodes) {
    for (int k = 0; k < node.iDrawnCount; ++k) DrawWeight(dc, mGeometry.weights[mGeometry.drawOrder[node.iFirstDrawn + k]]);
    dc.SelectObject(mBackgroundFillBrush);
    dc.SelectObject(ringPen);
    dc.Ellipse(node.ring);
    dc.SelectObject(activityBrush);
    dc.SelectObject(activityPen);
    dc.Ellipse(node.disc);
  }
  // The selection is drawn after all nodes, as lines and rings of later nodes could otherwise
  // cover it.
  if (miSelectedNode != -1) {
    DrawHighlightOn(dc, miSelectedNode, true);
    DrawNodeInfoOn(dc);
  }
  // The legend takes the top strip's free room right of the sample edit.
  const TRect strip(152, 0, GetClientRect().right - 2, 25);
  // The strip begins at 152, two pixels past the sample edit, which starts at 100 and is 50 wide.
  mLegend = DrawWeightLegend(dc, picture.scale, strip, true, TPoint(0, 0), mBackgroundColor, mTextColor);
  dc.RestoreObjects();
}

// While a weight is dragged the frozen scale is returned, so a newly chosen scale kind shows only
// after the button is released. Otherwise the scale is built from the largest weight at the time
// of the call.
WeightScale TKorvanWindow::CurrentScale() const {
  if (miSelectedWeight != -1) return mDragScale;
  return WeightScale(mScaleKind, mdMaxWeight, LargestMagnitude(mpWeights.data(), miWeights));
}

void TKorvanWindow::ChooseScale(WeightScaleKind kind) {
  RememberWeightScaleKind(kind);
  if (mScaleKind == kind) return;
  mScaleKind = kind;
  Invalidate(true);
}

void TKorvanWindow::CheckScale(TCommandEnabler& ce, WeightScaleKind kind) {
  ce.SetCheck(mScaleKind == kind ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
}

// The line is drawn in two parts, coloured from P1 to the centre and grey from there to P2. The
// second LineTo continues from where the first ended, so no drawing may come between them.
void TKorvanWindow::DrawWeight(TDC& dc, const WeightShape& shape) {
  const TDrawnWeight& e = shape.ends;
  dc.SelectObject(TPen(shape.color, 2));
  dc.MoveTo(e.P1);
  dc.LineTo(e.PCenter);
  const TPen grayPen(mGrayLineColor, 2);
  dc.SelectObject(grayPen);
  dc.LineTo(e.P2);
  if (!shape.bBars) return;
  // The grey pen is still selected here, so this bar must be drawn before the sigma pen replaces
  // it.
  dc.MoveTo(shape.grayBarFrom);
  dc.LineTo(shape.grayBarTo);
  dc.SelectObject(TPen(shape.sigmaColor, 2));
  dc.MoveTo(shape.sigmaBarFrom);
  dc.LineTo(shape.sigmaBarTo);
}

void TKorvanWindow::DrawHighlight(int iNode, bool bHighlight) {
  TClientDC dc(*this);
  DrawHighlightOn(dc, iNode, bHighlight);
}

// Removing a highlight means drawing the same circle in black, the colour of the node's ring.
// Indices outside the node array are ignored.
void TKorvanWindow::DrawHighlightOn(TDC& dc, int iNode, bool bHighlight) {
  if (iNode < 0 || iNode >= static_cast<int>(mpNodeCenterPoints.size())) return;
  const TPoint& c = mpNodeCenterPoints[iNode];
  const float r = mfNodeRadius;
  dc.SelectObject(TPen(bHighlight ? TColor(255, 255, 255) : TColor(0, 0, 0), 1));
  // Without the empty brush the circle would be filled and hide the node's activity disc.
  dc.SelectStockObject(NULL_BRUSH);
  dc.Ellipse(static_cast<int>(c.x - r), static_cast<int>(c.y - r), static_cast<int>(c.x + r),
             static_cast<int>(c.y + r));
  dc.RestoreObjects();
}

void TKorvanWindow::DrawNodeInfo() {
  TClientDC dc(*this);
  DrawNodeInfoOn(dc);
}

// Nothing is shown without a selected node or when the weights do not fit the network. The outputs
// are refreshed here too, because a mouse click can lead here between paints.
void TKorvanWindow::DrawNodeInfoOn(TDC& dc) {
  if (miSelectedNode == -1 || mNetwork.NumWeights() != miWeights) return;
  RefreshOutputs();
  TRect panel = GetClientRect();
  // The bottom 25 pixels belong to the scroll bar, and the panel is the 40 above it. A client
  // height of 300 gives a panel from 235 to 275, with text lines at 235 and 255.
  panel.bottom -= 25;
  panel.top = panel.bottom - 40;
  dc.FillRect(panel, mBackgroundFillBrush);
  dc.SelectObject(TFont("Times New Roman", 20, 0, 0, 0, 400));
  dc.SetBkColor(mBackgroundColor);
  dc.SetTextColor(mTextColor);
  const int y = GetClientRect().bottom - 65;
  dc.TextOut(0, y, "Input:");
  // The value starts where the label and its trailing space end, measured in the current font, so
  // the font must be selected before this.
  dc.TextOut(dc.GetTextExtent("Input: ").cx, y,
             FixedText(mNetwork.GetInput(miSelectedNode, miSample, mpWeights.data())).c_str());
  dc.TextOut(0, y + 20, "Activation:");
  dc.TextOut(dc.GetTextExtent("Activation: ").cx, y + 20, FixedText(mNetwork.GetActivation(miSelectedNode)).c_str());
  dc.RestoreObjects();
}

void TKorvanWindow::EvSize(unsigned sizeType, TSize& size) {
  TWindow::EvSize(sizeType, size);
  // A minimized window has no useful client area to place the scroll bar in.
  if (sizeType == SIZE_MINIMIZED) return;
  const TRect client = GetClientRect();
  // The bar is moved without its own repaint, since the whole window is invalidated next.
  mpHScroll->MoveWindow(0, client.bottom - 25, client.Width(), 25, false);
  Invalidate(true);
}

// ---- Nodes and weights -----------------------------------------------------

int TKorvanWindow::FindNode(const TPoint& point) const { return FindNodeAt(mpNodeCenterPoints, mfNodeRadius, point); }

int TKorvanWindow::FindWeight(const TPoint& point) const {
  return FindWeightAt(mpWeightEndPoints, mfNodeRadius, point);
}

// Nodes are tested before weights, so a node wins where a line runs into it. Clicking the selected
// node deselects it, and clicking another moves the selection. A click beside the nodes leaves the
// node selection alone and may start dragging a weight.
void TKorvanWindow::EvLButtonDown(unsigned, TPoint& point) {
  const int n = FindNode(point);
  if (n != -1) {
    if (n == miSelectedNode) {
      DrawHighlight(n, false);
      miSelectedNode = -1;
    } else {
      if (miSelectedNode != -1) DrawHighlight(miSelectedNode, false);
      DrawHighlight(n, true);
      miSelectedNode = n;
      DrawNodeInfo();
    }
    return;
  }
  // The drag keeps the scale it began with, so that the line follows the
  // pointer even when the dragged weight was the largest.
  mDragScale = CurrentScale();
  // Must follow the assignment of mDragScale: once a weight is selected, CurrentScale returns
  // mDragScale itself. A result of -1 means no line was hit and no drag begins.
  miSelectedWeight = FindWeight(point);
  // The sign is taken once and used for the whole drag. A weight of exactly 0.0 counts as
  // negative.
  if (miSelectedWeight != -1) miSelectedWeightSign = mpWeights[miSelectedWeight] > 0.0 ? 1 : -1;
}

void TKorvanWindow::EvLButtonUp(unsigned, TPoint&) {
  if (miSelectedWeight == -1) return;
  // Cleared first, so that CurrentScale below is built from the weights again instead of returning
  // the drag's scale.
  miSelectedWeight = -1;
  // Beyond the bound the scale follows the weights as they are now.
  if (mDragScale.BeyondBound() || CurrentScale().BeyondBound()) Invalidate(true);
}

void TKorvanWindow::EvMouseMove(unsigned modKeys, TPoint& point) {
  double dWeight = 0.0;
  // Only the pointer's height sets the weight. When DraggedWeight returns false the weight stays
  // as it is and nothing is repainted.
  if (miSelectedWeight != -1 &&
      DraggedWeight(mpWeightEndPoints[miSelectedWeight], point.y, mDragScale, miSelectedWeightSign, dWeight)) {
    mpWeights[miSelectedWeight] = dWeight;
    // Shows the fitness of the changed weights during the drag. GetFitness also runs the current
    // sample again, so the repaint that follows has matching outputs.
    SetCaption(FixedText(GetFitness()).c_str());
    Invalidate(true);
  }
  TPoint basePoint = point;
  TESWindow::EvMouseMove(modKeys, basePoint);
}

// ---- Samples ---------------------------------------------------------------

void TKorvanWindow::UpdateSampleEdit() {
  char pText[16];
  std::snprintf(pText, sizeof pText, "%d", miSample);
  // Setting the text makes the edit control report a change. The flag makes EvSampleEdit ignore
  // it, so the program's own update is not treated as typing.
  mbUpdatingSample = true;
  mpSampleEdit->SetText(pText);
  mbUpdatingSample = false;
}

void TKorvanWindow::EvSampleEdit(unsigned) {
  if (mbUpdatingSample) return;
  char pText[kSampleTextSize];
  mpSampleEdit->GetText(pText, kSampleTextSize);
  const long lValue = std::strtol(pText, nullptr, 10);
  const int iCount = mNetwork.GetNumSamples();
  // With 10 samples, a typed 12 becomes 9 and a typed -3 becomes 0, and the edit is rewritten.
  // Text without a number counts as 0. If samples exist that is within range, so the text is left
  // alone and the user can clear the field before typing.
  if (lValue < 0 || lValue >= iCount) {
    miSample = lValue < 0 || iCount < 1 ? 0 : iCount - 1;
    UpdateSampleEdit();
  } else {
    miSample = static_cast<int>(lValue);
  }
  RunCurrentSample();
  mpHScroll->SetPosition(miSample);
  Invalidate(false);
}

void TKorvanWindow::EvSampleScroll(unsigned) {
  // Limited to the existing samples, with 0 as the result when there are none.
  miSample = std::clamp(mpHScroll->GetPosition(), 0, std::max(0, mNetwork.GetNumSamples() - 1));
  RunCurrentSample();
  UpdateSampleEdit();
  Invalidate(false);
}

// ---- Evaluation and training -----------------------------------------------

double TKorvanWindow::GetFitness() {
  // The fitness is the square root of the network's evaluation, so an evaluation of 0.25 is shown
  // as 0.5.
  const double dRoot = std::sqrt(mNetwork.NetEval(mpWeights.data(), miWeights));
  // Run again so that the outputs held by mNetwork are those of miSample, whatever the evaluation
  // left in them.
  RunCurrentSample();
  return dRoot;
}

void TKorvanWindow::BackProp() {
  mNetwork.BackProp(mpWeights.data(), miWeights);
  // The strategy bounds only the initial weights: an evolved network's
  // weights lie far beyond the bounds, and clamping them there would undo
  // the evolution. Within the bounds the clamp is the bounds'.
  for (int i = 0; i < miWeights; ++i) {
    // With bounds of -1 and 1, a reach of 5 allows weights from -5 to 5, while a reach of 0.4
    // leaves the bounds in force. The reach is not recalculated here, so the limits do not widen
    // from epoch to epoch.
    const double dUpper = std::max(mParam.GetUpper(i), mdTrainingReach);
    const double dLower = std::min(mParam.GetLower(i), -mdTrainingReach);
    if (mpWeights[i] > dUpper) mpWeights[i] = dUpper;
    if (mpWeights[i] < dLower) mpWeights[i] = dLower;
  }
  // Training runs an epoch per idle call and the view repaints at display
  // rate, so the current sample is run again when it is drawn.
  mbOutputsStale = true;
  Invalidate(true);
}

void TKorvanWindow::CmNetworkEval() {
  MessageBox(("Fitness: " + FixedText(GetFitness())).c_str(), "Fitness", MB_OK);
}

void TKorvanWindow::CmNetworkViewActivations() {
  std::string text;
  for (int l = 0; l < mNetwork.GetLayers(); ++l) {
    const char* pName = mNetwork.GetActivationName(l);
    // A layer without a name still gets its line, so the line number keeps matching the layer.
    text += pName != nullptr ? pName : "";
    text += "\n";
  }
  MessageBox(text.c_str(), "Activations", MB_OK);
}

void TKorvanWindow::CmNetworkBackProp() {
  // One training window at a time: a non-null pointer means it is open. The new window receives
  // the address of this pointer, a link the view's destructor cuts.
  if (mpBackpropWin != nullptr) return;
  // Measured again at the start of training, because dragging may have changed the largest weight
  // since the last time.
  mdTrainingReach = LargestMagnitude(mpWeights.data(), miWeights);
  mpBackpropWin = new TBackpropWindow(this, this, &mpBackpropWin);
  mpBackpropWin->Create();
}

void TKorvanWindow::CmViewVolatility() {
  mbShowSigmas = !mbShowSigmas;
  Invalidate(true);
}

void TKorvanWindow::CeViewVolatility(TCommandEnabler& ce) {
  ce.SetCheck(mbShowSigmas ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
}

// Call this after the network has changed. The sample number is corrected before the controls are
// set and the sample is run, since both use it. A node number the new network does not have is
// dropped.
void TKorvanWindow::FitSampleAndSelection() {
  if (miSample >= mNetwork.GetNumSamples()) {
    miSample = 0;
    UpdateSampleEdit();
  }
  SyncSampleControls();
  if (miSelectedNode >= mNetwork.GetNumNodes()) miSelectedNode = -1;
  RunCurrentSample();
}

// The network, chromosome and parameters must already be in place, as only the values derived from
// them are rebuilt here. Decode comes first because it fills the parameter values that are then
// copied into the working weights. Requesting a repaint is left to the caller.
void TKorvanWindow::AdoptChromosome(int iStepSizes) {
  Decode(mChromosome, mParam);
  miWeights = mParam.GetNParams();
  mpWeights.assign(mParam.param, mParam.param + miWeights);
  miStepSizes = StepSizesAfterWeights(mChromosome, miWeights, iStepSizes);
  mdTrainingReach = LargestMagnitude(mpWeights.data(), miWeights);
  // If the counts are unchanged the old positions stay usable for hit tests until the next paint.
  // Otherwise both arrays are resized and the radius of 0.0 marks that nothing of the new network
  // has been drawn.
  if (static_cast<int>(mpNodeCenterPoints.size()) != mNetwork.GetNumNodes() ||
      static_cast<int>(mpWeightEndPoints.size()) != miWeights) {
    mpNodeCenterPoints.assign(std::max(0, mNetwork.GetNumNodes()), TPoint());
    mpWeightEndPoints.assign(miWeights, TDrawnWeight());
    mfNodeRadius = 0.0f;
  }
  FitSampleAndSelection();
}

// ---- Files -----------------------------------------------------------------

void TKorvanWindow::UpdateCaption() {
  std::string caption = "Network Editor - ";
  if (!mpFilename.empty()) {
    // Either slash ends the directory part, so "nets/Best.NET" appears in the caption as
    // "best.net".
    const std::size_t slash = mpFilename.find_last_of("/\\");
    std::string name = slash == std::string::npos ? mpFilename : mpFilename.substr(slash + 1);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // characters beyond ASCII can have.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    caption += name;
  } else {
    char pName[Chromosome::kNameSize];
    mChromosome.GetName(pName);
    caption += pName;
  }
  SetCaption(caption.c_str());
}

int TKorvanWindow::SaveAs(const char* pFile) {
  // On failure the old file name and caption remain, and the reason is left in mLastFileError for
  // the caller to show.
  if (!WriteNetworkFile(pFile, mNetwork, mChromosome, mParam, mLastFileError)) return -1;
  mpFilename = pFile;
  UpdateCaption();
  return 0;
}

int TKorvanWindow::Load(const char* pFile) {
  Network network;
  Chromosome chromosome;
  Parameter param;
  // The file is read into local objects, so a failed read leaves the view as it was.
  if (!ReadNetworkFile(pFile, network, chromosome, param, mLastFileError)) return -1;

  // Everything fits: network, chromosome, descriptor and weights change together.
  mNetwork = network;
  mChromosome = chromosome;
  mParam.CopyFrom(param);
  Decode(mChromosome, mParam);
  // The count comes from the network here, so the decoded parameters must hold at least that many
  // values for the copy below.
  miWeights = mNetwork.NumWeights();
  mpWeights.assign(mParam.param, mParam.param + miWeights);
  // No step-size count is passed on, so -1 selects the estimate of at most one per weight.
  miStepSizes = StepSizesAfterWeights(mChromosome, miWeights, -1);
  mdTrainingReach = LargestMagnitude(mpWeights.data(), miWeights);
  // A view on a file no longer shows the run's best.
  StopFollowing();
  mpNodeCenterPoints.assign(mNetwork.GetNumNodes(), TPoint());
  mpWeightEndPoints.assign(miWeights, TDrawnWeight());
  // The new network has not been drawn yet, so the mouse must find nothing until Paint sets the
  // radius.
  mfNodeRadius = 0.0f;
  // Ends a drag in progress, whose weight number belonged to the old network.
  miSelectedWeight = -1;

  mpFilename = pFile;
  FitSampleAndSelection();
  UpdateCaption();
  Invalidate(true);
  return 0;
}

void TKorvanWindow::ShowFileFailure(const char* pText) { MessageBox(pText, "Error!", MB_OK); }

void TKorvanWindow::CmFileLoad() {
  TOpenSaveDialog::TData data(OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, kNetworkFilter, nullptr, "", "*");
  // Cancelling the dialog is not a failure and ends the command without a message.
  if (TFileOpenDialog(this, data, 0, "Load Network").Execute() != IDOK) return;
  if (Load(data.FileName) < 0)
    ShowFileFailure(("File load failed!\n" + std::string(data.FileName) + ": " + mLastFileError).c_str());
}

void TKorvanWindow::CmFileSave() {
  if (mpFilename.empty()) return;
  // A copy, because SaveAs assigns mpFilename while it still holds the pointer passed in.
  const std::string file = mpFilename;
  if (SaveAs(file.c_str()) < 0) ShowFileFailure(("File save failed: " + mLastFileError).c_str());
}

void TKorvanWindow::CeFileSave(TCommandEnabler& ce) { ce.Enable(!mpFilename.empty()); }

void TKorvanWindow::CmFileSaveAs() {
  // A new name must be possible here, so the file need not exist yet.
  TOpenSaveDialog::TData data(OFN_PATHMUSTEXIST, kNetworkFilter, nullptr, "", "*");
  if (TFileSaveDialog(this, data, 0, "Save Network").Execute() != IDOK) return;
  if (SaveAs(data.FileName) < 0) ShowFileFailure(("File save failed: " + mLastFileError).c_str());
}

const TResponseTable& TKorvanWindow::ResponseTable() {
  // Built on the first call and then shared by all views. The two sample controls pass every
  // notification code to their handlers, so these must cope with calls where nothing changed; they
  // read the control afresh each time.
  static const TResponseTable table(&TESWindow::ResponseTable,
                                    {
                                        OnCommand<&TKorvanWindow::CmFileLoad>(NetworkViewMenu::FILE_LOAD),
                                        OnCommand<&TKorvanWindow::CmFileSave>(NetworkViewMenu::FILE_SAVE),
                                        OnCommandEnable<&TKorvanWindow::CeFileSave>(NetworkViewMenu::FILE_SAVE),
                                        OnCommand<&TKorvanWindow::CmFileSaveAs>(NetworkViewMenu::FILE_SAVE_AS),
                                        OnCommand<&TKorvanWindow::CmNetworkEval>(NetworkViewMenu::EVAL),
                                        OnCommand<&TKorvanWindow::CmNetworkViewActivations>(NetworkViewMenu::VIEW_ACTIVATIONS),
                                        OnCommand<&TKorvanWindow::CmNetworkBackProp>(NetworkViewMenu::BACKPROP),
                                        OnCommand<&TKorvanWindow::CmNetworkEvaluateOnFile>(NetworkViewMenu::EVALUATE_ON_FILE),
                                        OnCommand<&TKorvanWindow::CmViewVolatility>(NetworkViewMenu::VOLATILITY),
                                        OnCommandEnable<&TKorvanWindow::CeViewVolatility>(NetworkViewMenu::VOLATILITY),
                                        OnCommand<&TKorvanWindow::CmViewFollowBest>(NetworkViewMenu::FOLLOW_BEST),
                                        OnCommandEnable<&TKorvanWindow::CeViewFollowBest>(NetworkViewMenu::FOLLOW_BEST),
                                        OnCommand<&TKorvanWindow::CmColoursLogarithmic>(NetworkViewMenu::COLOURS_LOGARITHMIC),
                                        OnCommand<&TKorvanWindow::CmColoursLinear>(NetworkViewMenu::COLOURS_LINEAR),
                                        OnCommand<&TKorvanWindow::CmColoursBound>(NetworkViewMenu::COLOURS_BOUND),
                                        OnCommandEnable<&TKorvanWindow::CeColoursLogarithmic>(NetworkViewMenu::COLOURS_LOGARITHMIC),
                                        OnCommandEnable<&TKorvanWindow::CeColoursLinear>(NetworkViewMenu::COLOURS_LINEAR),
                                        OnCommandEnable<&TKorvanWindow::CeColoursBound>(NetworkViewMenu::COLOURS_BOUND),
                                        OnSize<&TKorvanWindow::EvSize>(),
                                        OnChildNotifyAllCodes<&TKorvanWindow::EvSampleScroll>(NetworkViewControl::SAMPLE_SCROLL),
                                        OnChildNotifyAllCodes<&TKorvanWindow::EvSampleEdit>(NetworkViewControl::SAMPLE_EDIT),
                                        OnLButtonDown<&TKorvanWindow::EvLButtonDown>(),
                                        OnLButtonUp<&TKorvanWindow::EvLButtonUp>(),
                                        OnMouseMove<&TKorvanWindow::EvMouseMove>(),
                                    });
  return table;
}
