// korvan-snapshot: pictures of Korvan's windows in a fixed state, drawn by
// the real windows on whatever platform Qt is given (offscreen for the
// gallery and for comparing with what an X display shows).
//
//   korvan-snapshot --config FILE --out DIR [--generations N] [--plot-axes GENERATIONS,FITNESS]
//
// Opens the panel on FILE, runs N whole generations (default 0) without the
// message loop, so that the state depends on the seed alone, then opens
// every window as a user would and writes the client area of each into DIR:
// panel.png, es-dialog.png and network-dialog.png (the configuration dialogs
// as they open), plot.png, network-editor.png (the best parent),
// backprop-control.png (after 100 epochs), generations.png (with the first
// survivor of the fourth saved generation selected) and family-tree.png
// (of that survivor). The plot has the default axes whatever the user's
// settings remember, or the ones --plot-axes names as the settings do (for
// example log,unit or last1000,fitted).
//
// Prints tab-separated lines that tell a test where to look and click, in
// client coordinates: per picture ("window", name, file, width, height), per
// panel control ("control", id, caption, x, y, width, height), per node of
// the network editor ("node", index, x, y, radius) and per weight line
// ("weight", index, x1, y1, x2, y2 from rim to rim), and per thumbnail of the
// generations window ("thumbnail", entry, x, y, width, height; at most 100).
// Exit status 0 on success, 1 when the configuration cannot be used or a
// window does not open or cannot be written, 2 for a wrong command line.
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "backprop_window.h"
#include "darrow_app.h"
#include "fitness_axis.h"
#include "generation_axis.h"
#include "generation_window.h"
#include "main_window.h"
#include "network_view.h"
#include "plot_window.h"
#include "platform/application.h"
#include "platform/dialog.h"
#include "platform/modal_answer.h"
#include "platform/window_image.h"

namespace {

struct Options {
  std::string config;
  std::string out;
  long lGenerations = 0;
  GenerationAxis generationAxis;
  FitnessAxis fitnessAxis = FitnessAxis::UNIT;
};

bool ParseOptions(int argc, char** argv, Options& rOptions) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--config") {
      rOptions.config = argv[i + 1];
    } else if (option == "--out") {
      rOptions.out = argv[i + 1];
    } else if (option == "--generations") {
      char* pEnd = nullptr;
      errno = 0;
      rOptions.lGenerations = std::strtol(argv[i + 1], &pEnd, 10);
      if (errno != 0 || *pEnd != '\0' || rOptions.lGenerations < 0) return false;
    } else if (option == "--plot-axes") {
      const std::string axes = argv[i + 1];
      const std::size_t lComma = axes.find(',');
      if (lComma == std::string::npos) return false;
      rOptions.generationAxis = ParseGenerationAxisSetting(axes.substr(0, lComma));
      rOptions.fitnessAxis = ParseFitnessAxisSetting(axes.substr(lComma + 1));
    } else {
      return false;
    }
  }
  return argc % 2 == 1 && !rOptions.config.empty() && !rOptions.out.empty();
}

// Idle calls as the message loop makes them until n more generations are
// complete and the cycle rests between two of them.
void RunGenerations(TESMainWindow& rPanel, long lGenerations) {
  const long lTarget = rPanel.mES.generation + lGenerations;
  rPanel.HandleRunButtonMsg();
  long lIdle = 0;
  while (rPanel.mES.generation < lTarget || rPanel.mGenerationState != NO_STATE) rPanel.IdleAction(lIdle++);
  rPanel.HandlePauseButtonMsg();
}

bool Save(TWindow& rWindow, const char* pName, const std::filesystem::path& folder) {
  const std::string file = (folder / (std::string(pName) + ".png")).string();
  if (!SaveWindowPng(rWindow, file.c_str())) {
    std::cerr << "korvan-snapshot: cannot write " << file << "\n";
    return false;
  }
  const TRect client = rWindow.GetClientRect();
  std::cout << "window\t" << pName << "\t" << file << "\t" << client.Width() << "\t" << client.Height() << "\n";
  return true;
}

// Opens a dialog through one of the panel's commands, pictures it as it
// opens and cancels it.
bool SaveDialog(TESMainWindow& rPanel, void (TESMainWindow::*pCommand)(), const char* pName,
                const std::filesystem::path& folder) {
  bool bSaved = false;
  AnswerNextModal([&](const TModalRequest& r) {
    if (r.dialog != nullptr) bSaved = Save(*r.dialog, pName, folder);
    return TModalReply{IDCANCEL, ""};
  });
  (rPanel.*pCommand)();
  ClearModalAnswers();
  if (!bSaved) std::cerr << "korvan-snapshot: the " << pName << " dialog did not open\n";
  return bSaved;
}

// The window a command just opened: the newest child of its parent.
TWindow* NewestChild(const TWindow& rParent) {
  TWindow* pNewest = nullptr;
  for (TWindow* pChild = rParent.GetFirstChild(); pChild != nullptr; pChild = pChild->Next()) pNewest = pChild;
  return pNewest;
}

// The network view's layout, which depends on the network's shape and the
// window's size alone: node centres with the radius, and each weight line's
// ends on the rims.
void PrintNetworkView(const TKorvanWindow& rView) {
  const std::vector<TPoint>& centers = rView.NodeCenters();
  for (std::size_t i = 0; i < centers.size(); i++)
    std::cout << "node\t" << i << "\t" << centers[i].x << "\t" << centers[i].y << "\t" << rView.NodeRadius() << "\n";
  const std::vector<TDrawnWeight>& weights = rView.WeightEndPoints();
  for (std::size_t i = 0; i < weights.size(); i++)
    std::cout << "weight\t" << i << "\t" << weights[i].P1.x << "\t" << weights[i].P1.y << "\t" << weights[i].P2.x
              << "\t" << weights[i].P2.y << "\n";
}

// Where the generations window's last paint put its first thumbnails (in
// client coordinates, as the hit test reads them).
void PrintThumbnails(TGenerationWindow& rWindow) {
  for (int32_t i = 0; i < rWindow.miNetworkRects && i < 100; i++) {
    const TNetworkRect rect = rWindow.NetworkRect(i);
    std::cout << "thumbnail\t" << i << "\t" << rect.x << "\t" << rect.y << "\t" << rWindow.mMatrix.GetWidth() << "\t"
              << rWindow.mMatrix.GetHeight() << "\n";
  }
}

// The fitness plot, as the Plot button opens it, with the axes asked for.
bool SavePlot(TESMainWindow& rPanel, const Options& options, const std::filesystem::path& folder) {
  rPanel.HandlePlotButtonMsg();
  if (rPanel.mpPlotWindow == nullptr) return false;
  rPanel.mpPlotWindow->SetAxes(options.generationAxis, options.fitnessAxis);
  return Save(*rPanel.mpPlotWindow, "plot", folder);
}

// The best parent's network view as the Best button opens it, then its
// backprop window after some epochs.
bool SaveNetworkViews(TESMainWindow& rPanel, const std::filesystem::path& folder, long lEpochs) {
  rPanel.HandleBestButtonMsg();
  auto* pView = dynamic_cast<TKorvanWindow*>(NewestChild(rPanel));
  if (pView == nullptr || !Save(*pView, "network-editor", folder)) return false;
  PrintNetworkView(*pView);
  pView->CmNetworkBackProp();
  TBackpropWindow* pBackprop = pView->BackpropWindow();
  if (pBackprop == nullptr) return false;
  for (long l = 0; l < lEpochs; l++) pView->IdleAction(l);
  return Save(*pBackprop, "backprop-control", folder);
}

// The generations window with a survivor selected as a click selects it,
// and that survivor's family tree.
bool SaveLineage(TESMainWindow& rPanel, const std::filesystem::path& folder) {
  rPanel.HandleGenerationButtonMsg();
  auto* pGenerations = dynamic_cast<TGenerationWindow*>(NewestChild(rPanel));
  if (pGenerations == nullptr) return false;
  pGenerations->UpdateWindow();
  PrintThumbnails(*pGenerations);
  // The first survivor of the fourth row (or of the last, when fewer are
  // saved): its ancestry spans the rows above it.
  const int32_t iRows = pGenerations->miNetworkRects / rPanel.mES.mu;
  if (iRows < 1) return false;
  const int32_t iSelected = std::min(3, iRows - 1) * rPanel.mES.mu;
  const TNetworkRect rect = pGenerations->NetworkRect(iSelected);
  TPoint point(rect.x + pGenerations->mMatrix.GetWidth() / 2, rect.y + pGenerations->mMatrix.GetHeight() / 2);
  pGenerations->EvLButtonDown(0, point);
  if (!Save(*pGenerations, "generations", folder)) return false;
  pGenerations->CmViewFamilyTree();
  TWindow* pTree = NewestChild(rPanel);
  return pTree != pGenerations && Save(*pTree, "family-tree", folder);
}

void PrintControls(const TWindow& rPanel) {
  for (const TWindow* pChild = rPanel.GetFirstChild(); pChild != nullptr; pChild = pChild->Next())
    std::cout << "control\t" << pChild->Attr.Id << "\t" << pChild->GetCaption() << "\t" << pChild->Attr.X << "\t"
              << pChild->Attr.Y << "\t" << pChild->Attr.W << "\t" << pChild->Attr.H << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::cerr << "usage: korvan-snapshot --config FILE --out DIR [--generations N]"
                 " [--plot-axes GENERATIONS,FITNESS]\n";
    return 2;
  }
  TApplication app;
  TESMainWindow panel(kPanelCaption, options.config.c_str());
  if (!panel.ConfigUsable()) {
    std::cerr << "korvan-snapshot: " << options.config << " cannot be used\n" << panel.ConfigDiagnostics();
    return 1;
  }
  if (!panel.Create()) return 1;
  RunGenerations(panel, options.lGenerations);
  std::filesystem::create_directories(options.out);
  if (!Save(panel, "panel", options.out) ||
      !SaveDialog(panel, &TESMainWindow::HandleESButtonMsg, "es-dialog", options.out) ||
      !SaveDialog(panel, &TESMainWindow::HandleNetworkButtonMsg, "network-dialog", options.out) ||
      !SavePlot(panel, options, options.out) || !SaveNetworkViews(panel, options.out, 100) ||
      !SaveLineage(panel, options.out))
    return 1;
  PrintControls(panel);
  return 0;
}
