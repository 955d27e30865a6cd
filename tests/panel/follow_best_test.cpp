// A network editor opened on the run's best: View > Follow Best re-reads the
// best parent after every generation and after a reset, is offered only
// there, and outlives the run. Training an evolved best keeps its weights.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "backprop_window.h"
#include "generation_window.h"
#include "network_view.h"
#include "network_view_menu.h"
#include "panel_fixture.h"
#include "panel_menu.h"
#include "zoom_menu.h"

namespace {

class FollowBestTest : public PanelFixture {
 protected:
  TKorvanWindow* OpenBest() {
    const std::size_t lBefore = Views().size();
    Click(mpPanel->mpBestButton);
    const std::vector<TKorvanWindow*> views = Views();
    EXPECT_EQ(views.size(), lBefore + 1);
    return views.empty() ? nullptr : views.back();
  }

  std::vector<TKorvanWindow*> Views() const {
    std::vector<TKorvanWindow*> views;
    for (TWindow* p = mpPanel->GetFirstChild(); p != nullptr; p = p->Next())
      if (auto* pView = dynamic_cast<TKorvanWindow*>(p)) views.push_back(pView);
    return views;
  }

  // The caption and weights a view on the run's best parent shows now.
  std::string BestCaption() const {
    char pName[Chromosome::kNameSize];
    mpPanel->mParent.pop[0]->GetName(pName);
    return std::string("Network Editor - ") + pName;
  }
  std::vector<double> BestWeights() const {
    const Chromosome& best = *mpPanel->mParent.pop[0];
    return std::vector<double>(best.chr, best.chr + mpPanel->mES.nvars);
  }

  // The view paints what it read, then the panel's next idle call passes
  // on to it.
  void ShowAndIdle(TKorvanWindow& view) {
    ProcessEvents();
    UpdateAll(view);
    Idle(1);
  }
};

std::vector<double> WeightsOf(const TKorvanWindow& view) {
  return std::vector<double>(view.Weights(), view.Weights() + view.NumWeights());
}

TEST_F(FollowBestTest, AFollowingEditorShowsEachGenerationsBestAndStopsWhenToldTo) {
  Open();
  mpPanel->HandleRunButtonMsg();
  CompleteGeneration();
  TKorvanWindow* pView = OpenBest();
  ASSERT_NE(pView, nullptr);
  EXPECT_TRUE(pView->IsMenuItemEnabled(NetworkViewMenu::FOLLOW_BEST));
  EXPECT_FALSE(pView->IsMenuItemChecked(NetworkViewMenu::FOLLOW_BEST));
  ASSERT_TRUE(pView->ChooseMenuItem(NetworkViewMenu::FOLLOW_BEST));
  EXPECT_TRUE(pView->IsMenuItemChecked(NetworkViewMenu::FOLLOW_BEST));

  std::string last = pView->GetCaption();
  for (int i = 0; i < 3; i++) {
    CompleteGeneration();
    ShowAndIdle(*pView);
    EXPECT_EQ(pView->GetCaption(), BestCaption());
    EXPECT_NE(pView->GetCaption(), last) << "a new generation, a new name";
    EXPECT_EQ(WeightsOf(*pView), BestWeights());
    // The node outputs are those of the new weights on the current sample.
    Network nn = pView->ViewNetwork();
    nn.RunSample(const_cast<double*>(pView->Weights()), pView->NumWeights(), pView->Sample());
    EXPECT_EQ(pView->ViewNetwork().activ, nn.activ);
    last = pView->GetCaption();
  }

  ASSERT_TRUE(pView->ChooseMenuItem(NetworkViewMenu::FOLLOW_BEST));
  EXPECT_FALSE(pView->FollowingBest());
  const std::vector<double> kept = WeightsOf(*pView);
  CompleteGeneration();
  ShowAndIdle(*pView);
  EXPECT_EQ(pView->GetCaption(), last);
  EXPECT_EQ(WeightsOf(*pView), kept);
  EXPECT_NE(pView->GetCaption(), BestCaption());
}

TEST_F(FollowBestTest, AResetAndANewNetworkAreFollowedToo) {
  Open();
  TKorvanWindow* pView = OpenBest();
  ASSERT_NE(pView, nullptr);
  pView->ChooseMenuItem(NetworkViewMenu::FOLLOW_BEST);
  mpPanel->HandleRunButtonMsg();
  for (int i = 0; i < 3; i++) CompleteGeneration();
  ShowAndIdle(*pView);
  ASSERT_EQ(pView->GetCaption(), BestCaption());

  Click(mpPanel->mpResetButton);
  ShowAndIdle(*pView);
  EXPECT_EQ(pView->GetCaption(), BestCaption());
  EXPECT_EQ(std::string(pView->GetCaption()), "Network Editor - G0N0");
  EXPECT_EQ(WeightsOf(*pView), BestWeights());

  // Six hidden nodes: 18 weights, and the view draws all of them.
  ASSERT_EQ(mpPanel->ApplyNetworkArchitecture(1, "6"), "");
  ShowAndIdle(*pView);
  EXPECT_EQ(pView->NumWeights(), 18);
  EXPECT_EQ(pView->ViewNetwork().NumWeights(), 18);
  EXPECT_EQ(WeightsOf(*pView), BestWeights());
  UpdateAll(*pView);
  EXPECT_EQ(pView->WeightEndPoints().size(), 18u);
  EXPECT_EQ(pView->NodeCenters().size(), 9u);
  EXPECT_GT(pView->NodeRadius(), 0.0f);
}

TEST_F(FollowBestTest, FollowingIsOfferedOnlyOnTheRunsBest) {
  Open();
  TKorvanWindow* pBest = OpenBest();
  ASSERT_NE(pBest, nullptr);
  const std::string file = (mDir / "best.net").string();
  ASSERT_EQ(pBest->SaveAs(file.c_str()), 0);
  EXPECT_TRUE(pBest->IsMenuItemEnabled(NetworkViewMenu::FOLLOW_BEST)) << "saving keeps it on the run";

  // File > Load Network: a view of a file.
  TModalRequest seen;
  RecordNextModal(seen, IDOK, file);
  mpPanel->ChooseMenuItem(PanelMenu::LOAD_NETWORK);
  ASSERT_EQ(Views().size(), 2u);
  TKorvanWindow* pFileView = Views().back();
  EXPECT_FALSE(pFileView->IsMenuItemEnabled(NetworkViewMenu::FOLLOW_BEST));
  pFileView->ChooseMenuItem(NetworkViewMenu::FOLLOW_BEST);
  EXPECT_FALSE(pFileView->FollowingBest());

  // Edit Network in the generations window: a view of a saved individual.
  Click(mpPanel->mpGenerationButton);
  TGenerationWindow* pGenerations = nullptr;
  for (TWindow* p = mpPanel->GetFirstChild(); p != nullptr; p = p->Next())
    if (auto* w = dynamic_cast<TGenerationWindow*>(p)) pGenerations = w;
  ASSERT_NE(pGenerations, nullptr);
  UpdateAll(*pGenerations);
  ::Click(*pGenerations, TPoint(31 + 13, 11 + 10));  // the first thumbnail of row 0
  ProcessEvents();
  ASSERT_EQ(pGenerations->miSelectedNetwork, 0);
  ASSERT_TRUE(pGenerations->ChooseMenuItem(ZoomMenu::EDIT_NETWORK));
  ASSERT_EQ(Views().size(), 3u);
  EXPECT_FALSE(Views().back()->IsMenuItemEnabled(NetworkViewMenu::FOLLOW_BEST));

  // A view on the best that loads a file shows that file from then on.
  pBest->ChooseMenuItem(NetworkViewMenu::FOLLOW_BEST);
  ASSERT_TRUE(pBest->FollowingBest());
  ASSERT_EQ(pBest->Load(file.c_str()), 0);
  EXPECT_FALSE(pBest->FollowingBest());
  EXPECT_FALSE(pBest->IsMenuItemEnabled(NetworkViewMenu::FOLLOW_BEST));
  const std::vector<double> loaded = WeightsOf(*pBest);
  mpPanel->HandleRunButtonMsg();
  CompleteGeneration();
  ShowAndIdle(*pBest);
  EXPECT_EQ(WeightsOf(*pBest), loaded);
}

TEST_F(FollowBestTest, AViewOutlivesTheRunItFollowed) {
  const std::string config = Write("default.cfg", PanelConfigText(PanelConfig()));
  auto* pRun = new EvolutionRun;
  ASSERT_EQ(pRun->StartUp(config.c_str()), 0) << pRun->ConfigDiagnostics();
  TKorvanWindow view(nullptr, &TestNet, pRun->mParent.pop[0], &pRun->mES.param, pRun->mES.nsigma);
  view.OpenedOnBestOf(pRun, &TestNet);
  ASSERT_TRUE(view.Create());
  view.ChooseMenuItem(NetworkViewMenu::FOLLOW_BEST);
  pRun->StartRunning();
  while (!pRun->IdleStep()) {
  }
  ProcessEvents();
  UpdateAll(view);
  view.IdleAction(0);
  const std::vector<double> shown = WeightsOf(view);
  EXPECT_EQ(shown, std::vector<double>(pRun->mParent.pop[0]->chr, pRun->mParent.pop[0]->chr + pRun->mES.nvars));

  delete pRun;
  EXPECT_FALSE(view.FollowingBest());
  EXPECT_FALSE(view.IsMenuItemEnabled(NetworkViewMenu::FOLLOW_BEST));
  view.IdleAction(1);
  view.Invalidate(true);
  UpdateAll(view);
  EXPECT_EQ(WeightsOf(view), shown);
  EXPECT_GT(view.NodeRadius(), 0.0f);
}

TEST_F(FollowBestTest, BackpropOnAnEvolvedBestDoesNotUndoTheEvolution) {
  // The bundled example's strategy: 10 parents, 70 children.
  PanelConfig config;
  config.iMu = 10;
  config.iLambda = 70;
  Open(config);
  mpPanel->HandleRunButtonMsg();
  for (int i = 0; i < 200; i++) CompleteGeneration();
  mpPanel->HandlePauseButtonMsg();
  TKorvanWindow* pView = OpenBest();
  ASSERT_NE(pView, nullptr);
  double dLargest = 0.0;
  for (double w : WeightsOf(*pView)) dLargest = std::max(dLargest, std::fabs(w));
  ASSERT_GT(dLargest, 1.0) << "the evolved weights lie beyond the bound of 1";
  const double dBefore = pView->GetFitness();

  pView->ChooseMenuItem(NetworkViewMenu::BACKPROP);
  ASSERT_NE(pView->BackpropWindow(), nullptr);
  Idle(100);
  ASSERT_EQ(pView->BackpropWindow()->Iteration(), 100);
  const double dAfter = pView->GetFitness();
  EXPECT_LE(dAfter, dBefore);

  // The same epochs clamped to the parameter bounds, as before: they
  // destroy what the run found.
  Network nn = TestNet;
  std::vector<double> weights = BestWeights();
  for (int i = 0; i < 100; i++) {
    nn.BackProp(weights.data(), static_cast<int>(weights.size()));
    for (double& w : weights) w = std::clamp(w, -1.0, 1.0);
  }
  const double dClamped = std::sqrt(nn.NetEval(weights.data(), static_cast<int>(weights.size())));
  EXPECT_GT(dClamped, dAfter + 0.1) << dBefore << " " << dAfter;
}

}  // namespace
