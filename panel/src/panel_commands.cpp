// The control panel's three configuration commands: the strategy dialog,
// the network dialog and the problem loader (a CSV file after its import
// dialog, problem_files.cpp). Each either applies in full and resets the
// run, or changes nothing. The dialogs check their values on OK with the
// run's own checks, so a refused value is named while the dialog is still
// open, with the user's other input kept.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "config_dialogs.h"
#include "es_dialog.h"
#include "main_window.h"
#include "network_dialog.h"
#include "panel_texts.h"
#include "platform/file_dialog.h"
#include "problem_file_filter.h"

namespace {

// Decimal text into a transfer-buffer field of N characters.
template <std::size_t N>
void PutNumber(char (&pField)[N], long lValue) {
  std::snprintf(pField, N, "%ld", lValue);
}

// A number typed into an edit, read as the standard conversion reads it:
// up to the first non-digit, 0 without digits.
long ReadNumber(const char* pText) { return std::strtol(pText, nullptr, 10); }

// The edit that holds a refused value.
TDialogRefusal ForDialog(const ConfigRefusal& rRefusal) {
  switch (rRefusal.field) {
    case ConfigField::PARENTS:
      return {EsDialog::PARENTS_EDIT, rRefusal.text};
    case ConfigField::CHILDREN:
      return {EsDialog::CHILDREN_EDIT, rRefusal.text};
    case ConfigField::HIDDEN_LAYERS:
      return {NetworkDialog::HIDDEN_LAYERS_EDIT, rRefusal.text};
    case ConfigField::NODES_PER_LAYER:
      return {NetworkDialog::NODES_PER_LAYER_EDIT, rRefusal.text};
    case ConfigField::NONE:
      break;
  }
  return {};
}

}  // namespace

void TESMainWindow::HandleESButtonMsg() {
  TESConfigStruct transfer{};
  PutNumber(transfer.pMu, mES.mu);
  PutNumber(transfer.pLambda, mES.lambda);
  transfer.bPlus = mbPlus ? 1 : 0;
  transfer.bComma = mbPlus ? 0 : 1;
  TESConfigDialog dialog(this, &transfer, [this](const TESConfigStruct& rEntered) {
    return ForDialog(CheckStrategy(ReadNumber(rEntered.pMu), ReadNumber(rEntered.pLambda)));
  });
  if (dialog.Execute() != IDOK) return;
  const std::string refusal =
      ApplyStrategy(ReadNumber(transfer.pMu), ReadNumber(transfer.pLambda), transfer.bPlus != 0);
  if (!refusal.empty()) {
    ShowMessage(refusal, "ES Configuration");
    return;
  }
  UpdateESStatic();
}

void TESMainWindow::HandleNetworkButtonMsg() {
  TNetworkConfigStruct transfer{};
  transfer.bFeedforward = 1;
  transfer.bHopfield = 0;
  PutNumber(transfer.pLayers, TestNet.GetLayers() - 2);
  const std::string nodes = HiddenNodesPerLayerText(TestNet);
  std::snprintf(transfer.pNodesPerLayer, sizeof transfer.pNodesPerLayer, "%s", nodes.c_str());
  const std::string shownNodes = transfer.pNodesPerLayer;
  PutNumber(transfer.pTotalNodes, TestNet.GetTotalHiddenNodes());
  transfer.bUseBackpropagation = mbUseBackpropagation ? 1 : 0;
  // A list of many layer sizes may not fit into the box; left as it was
  // shown, the box stands for the whole list, so that confirming it does not
  // cut the last sizes.
  auto nodesFor = [&](const TNetworkConfigStruct& rEntered) {
    return shownNodes == rEntered.pNodesPerLayer ? nodes.c_str() : rEntered.pNodesPerLayer;
  };
  TNetworkConfigDialog dialog(this, &transfer, [&](const TNetworkConfigStruct& rEntered) {
    return ForDialog(CheckNetworkArchitecture(ReadNumber(rEntered.pLayers), nodesFor(rEntered)));
  });
  if (dialog.Execute() != IDOK) return;
  const std::string refusal = ApplyNetworkArchitecture(ReadNumber(transfer.pLayers), nodesFor(transfer));
  if (!refusal.empty()) {
    ShowMessage(refusal, "Edit Network Architecture");
    return;
  }
  mbUseBackpropagation = transfer.bUseBackpropagation != 0;
  UpdateNetworkStatic();
}

void TESMainWindow::HandleProblemButtonMsg() {
  TOpenSaveDialog::TData data(OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, kProblemFileFilter, nullptr, "", "*");
  if (TFileOpenDialog(this, data, 0, "Open Training File").Execute() != IDOK) return;
  // A file that does not load leaves the network, the strategy and the run
  // in progress as they were; so does a cancelled import.
  CsvImportOptions options;
  if (IsCsvFile(data.FileName) && !ChooseCsvImport(data.FileName, options)) return;
  std::string reason;
  if (LoadProblem(data.FileName, options, &reason) < 0) {
    ShowLoadFailure(reason);
    return;
  }
  UpdateProblemStatic();
  UpdateNetworkStatic();
}
