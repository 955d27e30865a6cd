// The panel's network views: Best and View > Current Best Network open a
// view of the best parent as it is at that moment; File > Load Network opens
// a view of a network file, or nothing when the file does not load.
#include <vector>

#include "backprop_window.h"
#include "network_view.h"
#include "network_view_menu.h"
#include "panel_fixture.h"
#include "panel_menu.h"

namespace {

using PanelNetworkViews = PanelFixture;

std::vector<TKorvanWindow*> Views(TWindow& panel) {
  std::vector<TKorvanWindow*> views;
  for (TWindow* p = panel.GetFirstChild(); p != nullptr; p = p->Next())
    if (auto* pView = dynamic_cast<TKorvanWindow*>(p)) views.push_back(pView);
  return views;
}

std::vector<double> WeightsOf(const TKorvanWindow& view) {
  return std::vector<double>(view.Weights(), view.Weights() + view.NumWeights());
}

std::vector<double> BestWeights(TESMainWindow& panel) {
  const Chromosome& best = *panel.mParent.pop[0];
  return std::vector<double>(best.chr, best.chr + panel.mES.nvars);
}

TEST_F(PanelNetworkViews, EveryBestOpensAnotherViewOfTheBestParentAsItIsThen) {
  Open();
  Click(mpPanel->mpRunButton);
  Idle(60);
  Click(mpPanel->mpBestButton);
  mpPanel->ChooseMenuItem(PanelMenu::CURRENT_BEST_NETWORK);
  std::vector<TKorvanWindow*> views = Views(*mpPanel);
  ASSERT_EQ(views.size(), 2u);
  for (TKorvanWindow* pView : views) {
    EXPECT_TRUE(pView->IsWindow());
    EXPECT_EQ(WeightsOf(*pView), BestWeights(*mpPanel));
    EXPECT_EQ(pView->Attr.X, mpPanel->GetWindowRect().left + 478);
  }
  char pName[Chromosome::kNameSize];
  mpPanel->mParent.pop[0]->GetName(pName);
  EXPECT_EQ(std::string(views[0]->GetCaption()), std::string("Network Editor - ") + pName);

  // The run goes on; the views keep what they were given and train their
  // own copy, interleaved with the run's steps.
  const std::vector<double> shown = WeightsOf(*views[0]);
  views[1]->ChooseMenuItem(NetworkViewMenu::BACKPROP);
  const long lGeneration = mpPanel->mES.generation;
  Idle(200);
  EXPECT_GT(mpPanel->mES.generation, lGeneration);
  EXPECT_EQ(WeightsOf(*views[0]), shown);
  ASSERT_NE(views[1]->BackpropWindow(), nullptr);
  EXPECT_EQ(views[1]->BackpropWindow()->Iteration(), 200);

  // With the run paused the panel still asks for idle calls while a
  // backprop window trains, and stops once it is paused and shown.
  Click(mpPanel->mpPauseButton);
  EXPECT_TRUE(mpPanel->IdleAction(0));
  views[1]->BackpropWindow()->HandlePauseButtonMsg();
  ProcessEvents();
  UpdateAll(*mpPanel);
  EXPECT_FALSE(mpPanel->IdleAction(0));
}

TEST_F(PanelNetworkViews, LoadNetworkOpensAViewOfAFileThatLoadsAndNothingForOneThatDoesNot) {
  Open();
  Click(mpPanel->mpBestButton);
  ASSERT_EQ(Views(*mpPanel).size(), 1u);
  TKorvanWindow* pBest = Views(*mpPanel)[0];
  const std::string file = (mDir / "best.net").string();
  ASSERT_EQ(pBest->SaveAs(file.c_str()), 0) << pBest->LastFileError();

  TModalRequest seen;
  RecordNextModal(seen, IDOK, file);
  mpPanel->ChooseMenuItem(PanelMenu::LOAD_NETWORK);
  EXPECT_EQ(seen.caption, "Load Network");
  std::vector<TKorvanWindow*> views = Views(*mpPanel);
  ASSERT_EQ(views.size(), 2u);
  EXPECT_TRUE(views[1]->IsWindow());
  EXPECT_EQ(views[1]->FileName(), file);
  EXPECT_STREQ(views[1]->GetCaption(), "Network Editor - best.net");
  EXPECT_EQ(WeightsOf(*views[1]), WeightsOf(*pBest));

  const std::string bad = Write("bad.net", "#########\n#Network#\nmany\n");
  TModalRequest message;
  RecordNextModal(seen, IDOK, bad);
  RecordNextModal(message);
  mpPanel->ChooseMenuItem(PanelMenu::LOAD_NETWORK);
  EXPECT_EQ(message.text,
            "File load failed!\n" + bad + ": Error in NN Config file--bad number of hidden layers: many");
  EXPECT_EQ(message.caption, "Error!");
  EXPECT_EQ(Views(*mpPanel).size(), 2u);
}

}  // namespace
