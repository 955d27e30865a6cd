// The two modal dialogs of the control panel and their transfer buffers:
// the strategy dialog (dialog resource 1: mu, lambda, selection scheme) and
// the network dialog (dialog resource 2: hidden layers, nodes per layer,
// backpropagation flag). The platform copies a buffer into the controls when
// the dialog opens and back only when the user confirms with OK.
//
// A dialog given a check asks it on OK with the values as entered; a refusal
// is shown in a message box naming the field, the focus goes to that field
// and the dialog stays open with the user's input, so that no other edit is
// lost. Cancel changes nothing, whatever was entered.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/dialog.h"

// What a dialog's check found: iControlId 0 accepts the values; otherwise
// the id of the edit holding the refused value and the message to show.
struct TDialogRefusal {
  int iControlId = 0;
  std::string text;
};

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
  using Check = std::function<TDialogRefusal(const TESConfigStruct&)>;
  TESConfigDialog(TWindow* pParent, TESConfigStruct* pTransfer, Check check = nullptr);
  bool CanClose() override;

 private:
  Check mCheck;
};

class TNetworkConfigDialog : public TDialog {
 public:
  using Check = std::function<TDialogRefusal(const TNetworkConfigStruct&)>;
  TNetworkConfigDialog(TWindow* pParent, TNetworkConfigStruct* pTransfer, Check check = nullptr);
  bool CanClose() override;

 private:
  Check mCheck;
};
