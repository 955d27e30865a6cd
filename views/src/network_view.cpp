#include "network_view.h"

#include "es_static.h"
#include "platform/dc.h"
#include "platform/edit.h"
#include "platform/scroll_bar.h"

const TColor TKorvanWindow::mGrayLineColor(64, 64, 64);
const TColor TKorvanWindow::mRingColor(0, 0, 0);
const TColor TKorvanWindow::mActivityColor(255, 255, 255);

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
      miStepSizes(iStepSizes),
      mbUpdatingSample(false) {
  Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
  Attr.X = pParent != nullptr ? pParent->GetWindowRect().left + 478 : 475;
  Attr.Y = pParent != nullptr ? pParent->GetWindowRect().top + 225 : 200;
  Attr.W = 275;
  Attr.H = 325;
  mParam.CopyFrom(*pParam);
  mpSampleStatic = new TESStatic(this, 219, "Sample:", 0, 0, 75, 25, 0);
  mpSampleEdit = new TEdit(this, 218, "0", 100, 0, 50, 25, 0);
  mpHScroll = new TScrollBar(this, 217, 0, 0, 0, 25, true);
  AssignMenu(1);
}

TKorvanWindow::~TKorvanWindow() = default;

void TKorvanWindow::SetupWindow() { TESWindow::SetupWindow(); }

bool TKorvanWindow::IdleAction(long lIdleCount) {
  ChildrenIdleAction(lIdleCount);
  return false;
}

void TKorvanWindow::Paint(TDC&, bool, TRect&) {}

const TResponseTable& TKorvanWindow::ResponseTable() {
  static const TResponseTable table(&TESWindow::ResponseTable, {});
  return table;
}
