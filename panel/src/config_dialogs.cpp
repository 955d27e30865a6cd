// The control objects of the strategy and network dialogs, created in the
// order of their transfer buffers' fields, and the check on OK.
#include "config_dialogs.h"

#include <utility>

#include "es_dialog.h"
#include "network_dialog.h"
#include "platform/check_box.h"
#include "platform/edit.h"

namespace {

// The values as entered, read into a copy of the dialog's transfer buffer
// so that the buffer itself changes only when the dialog closes with OK.
template <class TBuffer>
TBuffer EnteredValues(TDialog& rDialog) {
  auto* pBuffer = static_cast<TBuffer*>(rDialog.GetTransferBuffer());
  TBuffer entered = *pBuffer;
  rDialog.SetTransferBuffer(&entered);
  rDialog.TransferData(tdGetData);
  rDialog.SetTransferBuffer(pBuffer);
  return entered;
}

// True when the check accepts; otherwise tells the user, focuses the field
// and keeps the dialog open.
template <class TBuffer, class TCheck>
bool Accepted(TDialog& rDialog, const TCheck& check) {
  if (!check) return true;
  const TDialogRefusal refusal = check(EnteredValues<TBuffer>(rDialog));
  if (refusal.iControlId == 0) return true;
  rDialog.MessageBox(refusal.text.c_str(), rDialog.GetCaption(), MB_OK | MB_ICONEXCLAMATION);
  rDialog.FocusControl(refusal.iControlId);
  return false;
}

}  // namespace

TESConfigDialog::TESConfigDialog(TWindow* pParent, TESConfigStruct* pTransfer, Check check)
    : TDialog(pParent, EsDialog::RESOURCE), mCheck(std::move(check)) {
  new TEdit(this, EsDialog::PARENTS_EDIT, sizeof pTransfer->pMu);
  new TEdit(this, EsDialog::CHILDREN_EDIT, sizeof pTransfer->pLambda);
  new TRadioButton(this, EsDialog::PLUS_SELECTION);
  new TRadioButton(this, EsDialog::COMMA_SELECTION);
  SetTransferBuffer(pTransfer);
}

bool TESConfigDialog::CanClose() { return Accepted<TESConfigStruct>(*this, mCheck); }

TNetworkConfigDialog::TNetworkConfigDialog(TWindow* pParent, TNetworkConfigStruct* pTransfer, Check check)
    : TDialog(pParent, NetworkDialog::RESOURCE), mCheck(std::move(check)) {
  new TRadioButton(this, NetworkDialog::FEEDFORWARD_RADIO);
  new TRadioButton(this, NetworkDialog::HOPFIELD_RADIO);
  new TEdit(this, NetworkDialog::HIDDEN_LAYERS_EDIT, sizeof pTransfer->pLayers);
  new TEdit(this, NetworkDialog::NODES_PER_LAYER_EDIT, sizeof pTransfer->pNodesPerLayer);
  new TEdit(this, NetworkDialog::TOTAL_NODES_EDIT, sizeof pTransfer->pTotalNodes);
  new TCheckBox(this, NetworkDialog::BACKPROPAGATION_CHECK);
  SetTransferBuffer(pTransfer);
}

bool TNetworkConfigDialog::CanClose() { return Accepted<TNetworkConfigStruct>(*this, mCheck); }
