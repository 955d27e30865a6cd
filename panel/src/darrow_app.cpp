// Korvan's application object and entry function.
#include "darrow_app.h"

#include "main_window.h"

void TDarrowApp::InitMainWindow() {
  auto* pPanel = new TESMainWindow(kPanelCaption);
  if (!pPanel->ConfigUsable()) {
    // The program was perhaps started from a desktop menu, where standard
    // error is not seen: say it in a box too.
    pPanel->MessageBox(pPanel->ConfigDiagnostics().c_str(), "Korvan cannot start", MB_OK | MB_ICONSTOP);
    delete pPanel;
    return;
  }
  SetMainWindow(pPanel);
}

int OwlMain(int, char*[]) {
  TDarrowApp app;
  return app.Run();
}
