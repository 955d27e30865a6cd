// The two modal dialogs of the control panel and their transfer buffers:
// the strategy dialog (dialog resource 1: mu, lambda, selection scheme) and
// the network dialog (dialog resource 2: hidden layers, nodes per layer,
// backpropagation flag). The platform copies a buffer into the controls when
// the dialog opens and back only when the user confirms with OK.
#pragma once

#include <cstdint>

#include "platform/dialog.h"

// Field order and sizes match the dialog's controls in creation order.
struct TESConfigStruct {
  char pMu[12];
  char pLambda[12];
  uint16_t bPlus;
  uint16_t bComma;
};

struct TNetworkConfigStruct {
  uint16_t bFeedforward;
  uint16_t bHopfield;
  char pLayers[12];
  char pNodesPerLayer[32];
  char pTotalNodes[12];
  uint16_t bUseBackpropagation;
};

class TESConfigDialog : public TDialog {
 public:
  TESConfigDialog(TWindow* pParent, TESConfigStruct* pTransfer);
};

class TNetworkConfigDialog : public TDialog {
 public:
  TNetworkConfigDialog(TWindow* pParent, TNetworkConfigStruct* pTransfer);
};
