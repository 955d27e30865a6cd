// The control objects of the strategy and network dialogs, created in the
// order of their transfer buffers' fields.
#include "config_dialogs.h"

#include "platform/check_box.h"
#include "platform/edit.h"

TESConfigDialog::TESConfigDialog(TWindow* pParent, TESConfigStruct* pTransfer) : TDialog(pParent, 1) {
  new TEdit(this, 103, sizeof pTransfer->pMu);
  new TEdit(this, 104, sizeof pTransfer->pLambda);
  new TRadioButton(this, 101);
  new TRadioButton(this, 102);
  SetTransferBuffer(pTransfer);
}

TNetworkConfigDialog::TNetworkConfigDialog(TWindow* pParent, TNetworkConfigStruct* pTransfer)
    : TDialog(pParent, 2) {
  new TRadioButton(this, 103);
  new TRadioButton(this, 104);
  new TEdit(this, 105, sizeof pTransfer->pLayers);
  new TEdit(this, 106, sizeof pTransfer->pNodesPerLayer);
  new TEdit(this, 107, sizeof pTransfer->pTotalNodes);
  new TCheckBox(this, 102);
  SetTransferBuffer(pTransfer);
}
