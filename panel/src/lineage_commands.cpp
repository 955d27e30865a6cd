// The control panel's command that opens a lineage view of the run.
#include "generation_window.h"
#include "main_window.h"

void TESMainWindow::HandleGenerationButtonMsg() {
  // The window follows this run's saved generations as they change; every
  // use opens another one.
  auto* pWindow = new TGenerationWindow(this, "Generations", mpGenerationList, &TestNet, mES.param.GetUpper(0),
                                        &mES.param, this);
  pWindow->Create();
}
