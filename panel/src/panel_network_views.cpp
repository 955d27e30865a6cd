// The control panel's commands that open network views: of the best parent
// and of a network file.
#include <string>

#include "main_window.h"
#include "network_file.h"
#include "network_view.h"
#include "platform/file_dialog.h"

void TESMainWindow::HandleBestButtonMsg() {
  if (mParent.size < 1 || mParent.pop[0] == nullptr) return;
  // The view copies what it is given, so it shows the best parent as it
  // is at this moment while the run goes on, unless the user lets it
  // follow the best.
  auto* pView = new TKorvanWindow(this, &TestNet, mParent.pop[0], &mES.param, mES.nsigma);
  pView->OpenedOnBestOf(this, &TestNet);
  pView->Create();
}

void TESMainWindow::HandleLoadNetworkMsg() {
  TOpenSaveDialog::TData data(OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, "Networks (*.net)|*.net|All Files (*.*)|*.*|",
                              nullptr, "", "*");
  if (TFileOpenDialog(this, data, 0, "Load Network").Execute() != IDOK) return;
  Network network;
  Chromosome chromosome;
  Parameter param;
  std::string error;
  if (!ReadNetworkFile(data.FileName, network, chromosome, param, error)) {
    ShowLoadFailure(std::string(data.FileName) + ": " + error);
    return;
  }
  // Loading the file into the new view gives it the file's name.
  auto* pView = new TKorvanWindow(this, &network, &chromosome, &param);
  pView->Load(data.FileName);
  pView->Create();
}
