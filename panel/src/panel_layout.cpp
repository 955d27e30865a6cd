// Layout arithmetic of the control panel.
#include "panel_layout.h"

#include <algorithm>

namespace {

constexpr int kMargin = 25;
constexpr int kSmallButtonWidth = 60;
constexpr int kMutationLineY = 500;
constexpr int kProblemTextWidth = 300;

}  // namespace

PanelLayout ComputePanelLayout(PanelButtonSize es, PanelButtonSize network, PanelButtonSize problem,
                               PanelButtonSize generation, PanelButtonSize best, PanelTextWidths longest) {
  PanelLayout l;
  // The ES, Network and Problem buttons in the left column, each one pixel
  // below the one above.
  const int iNetworkY = es.h + 26;
  const int iProblemY = iNetworkY + network.h + 1;
  l.es = {kMargin, kMargin, es.w, es.h};
  l.network = {kMargin, iNetworkY, network.w, network.h};
  l.problem = {kMargin, iProblemY, problem.w, problem.h};
  // The Run/Pause, Reset/Plot block; its left edge follows the Problem
  // button's width, so a wider problem text pushes it right.
  const int iRunX = problem.w + 175;
  const int iPauseX = iRunX + kSmallButtonWidth;
  l.run = {iRunX, kMargin, kSmallButtonWidth, es.h};
  l.pause = {iPauseX, kMargin, kSmallButtonWidth, es.h};
  l.reset = {iRunX, iNetworkY, kSmallButtonWidth, network.h};
  l.plot = {iPauseX, iNetworkY, kSmallButtonWidth, network.h};
  // The Generation/Best column.
  const int iGenerationX = iPauseX + 110;
  l.generation = {iGenerationX, kMargin, generation.w, generation.h};
  l.best = {iGenerationX, iNetworkY, best.w, best.h};
  // Each status text right of the button that names it. The generation
  // number and the strategy text grow to the right (where nothing stands)
  // to hold their longest texts: ten digits, and mu and lambda of 32767.
  l.generationNum = {iGenerationX + generation.w, kMargin, std::max(50, longest.generationNum), generation.h};
  l.esText = {es.w + kMargin, kMargin, std::max(75, longest.esText), es.h};
  l.networkText = {network.w + kMargin, iNetworkY, 150, network.h};
  l.bestScore = {iGenerationX + best.w, iNetworkY, 125, best.h};
  l.problemText = {problem.w + kMargin, iProblemY, kProblemTextWidth, problem.h};
  // The mutation line: its label and the slider.
  l.mutationLabel = {kMargin, kMutationLineY, 75, problem.h};
  l.mutationSlider = {85, kMutationLineY, 300, problem.h};
  return l;
}

PanelButtonSize PanelMinClientSize(const PanelLayout& l) {
  PanelButtonSize size{0, 0};
  for (const PanelRect& r : {l.es, l.network, l.problem, l.run, l.pause, l.reset, l.plot, l.generation, l.best,
                             l.generationNum, l.esText, l.networkText, l.bestScore, l.problemText,
                             l.mutationLabel, l.mutationSlider}) {
    size.w = std::max(size.w, r.x + r.w + kMargin);
    size.h = std::max(size.h, r.y + r.h + kMargin);
  }
  return size;
}

int ProblemTextWidth(int iTextWidth, int iLeft, int iClientWidth) {
  return std::max(kProblemTextWidth, std::min(iTextWidth, iClientWidth - kMargin - iLeft));
}
