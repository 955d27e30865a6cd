// The control panel's Plot command: one fitness plot at a time.
#include "main_window.h"
#include "plot_window.h"

void TESMainWindow::HandlePlotButtonMsg() {
  // An open plot stays as it is, not even brought to the front.
  if (mpPlotWindow != nullptr) return;
  // The plot stores itself into mpPlotWindow and clears it when it closes.
  TESGraphWindow* pPlot = new TESGraphWindow(this, "ES Graph", &mpScoreList, &mpPlotWindow, this);
  pPlot->Create();
}
