// The backprop window: one epoch per idle call through the view, pause and
// resume, one window per view, a fresh count after reopening.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "es_static.h"
#include "network_view_menu.h"
#include "view_fixture.h"

namespace {

int BackpropChildren(const TKorvanWindow& view) {
  int iCount = 0;
  for (TWindow* p = view.GetFirstChild(); p != nullptr; p = p->Next())
    iCount += dynamic_cast<TBackpropWindow*>(p) != nullptr ? 1 : 0;
  return iCount;
}

std::vector<double> WeightsOf(const TKorvanWindow& view) {
  return std::vector<double>(view.Weights(), view.Weights() + view.NumWeights());
}

}  // namespace

using BackpropWindowTest = ViewFixture;

TEST_F(BackpropWindowTest, CountsEpochsPausesResumesAndShowsTheFitnessEvalShows) {
  std::vector<double> genes;
  for (int i = 0; i < 18; ++i) genes.push_back(0.3 * std::cos(i + 1.0));
  TKorvanWindow* pView = Open(kXorSection, genes);
  pView->ChooseMenuItem(NetworkViewMenu::BACKPROP);
  TBackpropWindow* pBackprop = pView->BackpropWindow();
  ASSERT_NE(pBackprop, nullptr);
  EXPECT_STREQ(pBackprop->GetCaption(), "Backprop Control");
  // Left of the view, a little lower (the desktop may shift a frame by a few pixels).
  EXPECT_NEAR(pBackprop->GetWindowRect().left, pView->GetWindowRect().left - 297, 5);
  EXPECT_NEAR(pBackprop->GetWindowRect().top, pView->GetWindowRect().top + 25, 5);
  EXPECT_EQ(pBackprop->GetWindowRect().Width(), 300);
  EXPECT_EQ(pBackprop->GetWindowRect().Height(), 200);
  EXPECT_STREQ(pBackprop->IterationText(), "0");
  EXPECT_STREQ(pBackprop->FitnessText(), "NA");
  // A second BackProp opens nothing.
  pView->ChooseMenuItem(NetworkViewMenu::BACKPROP);
  EXPECT_EQ(pView->BackpropWindow(), pBackprop);
  EXPECT_EQ(BackpropChildren(*pView), 1);

  // One epoch per idle call of the view; a running window wants more.
  const std::vector<double> start = WeightsOf(*pView);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_TRUE(pView->IdleAction(i));
    EXPECT_EQ(pBackprop->IterationText(), std::to_string(i));
  }
  EXPECT_NE(WeightsOf(*pView), start);
  TModalRequest eval;
  RecordNextModal(eval);
  pView->ChooseMenuItem(NetworkViewMenu::EVAL);
  EXPECT_EQ(eval.text, std::string("Fitness: ") + pBackprop->FitnessText());

  // Paused: no epoch and, once the last one is shown, no wish for idle calls.
  Click(*pBackprop, TPoint(60, 137));  // Pause
  Paint(*pView);
  UpdateAll(*pBackprop);
  const std::vector<double> paused = WeightsOf(*pView);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(pView->IdleAction(i));
  EXPECT_STREQ(pBackprop->IterationText(), "3");
  EXPECT_EQ(WeightsOf(*pView), paused);
  Click(*pBackprop, TPoint(60, 137));  // pressing Pause again changes nothing
  EXPECT_FALSE(pBackprop->Running());
  Click(*pBackprop, TPoint(160, 137));  // Resume
  EXPECT_TRUE(pView->IdleAction(0));
  EXPECT_STREQ(pBackprop->IterationText(), "4");

  // Training lowers the error on the exclusive-or.
  const double dBefore = pView->GetFitness();
  for (int i = 0; i < 300; ++i) pView->IdleAction(i);
  EXPECT_LT(pView->GetFitness(), dBefore);
  for (int i = 0; i < pView->NumWeights(); ++i) {
    EXPECT_LE(pView->Weights()[i], 1.0);  // clamped to the parameter bounds
    EXPECT_GE(pView->Weights()[i], -1.0);
  }
}

TEST_F(BackpropWindowTest, ClosingItLetsTheViewOpenANewOneCountingFromZero) {
  TKorvanWindow* pView = Open(kXorSection, std::vector<double>(18, 0.1));
  pView->ChooseMenuItem(NetworkViewMenu::BACKPROP);
  for (int i = 0; i < 5; ++i) pView->IdleAction(i);
  EXPECT_STREQ(pView->BackpropWindow()->IterationText(), "5");
  pView->BackpropWindow()->CloseWindow();
  ProcessEvents();
  EXPECT_EQ(pView->BackpropWindow(), nullptr);
  EXPECT_EQ(BackpropChildren(*pView), 0);
  Paint(*pView);
  EXPECT_FALSE(pView->IdleAction(0));
  pView->ChooseMenuItem(NetworkViewMenu::BACKPROP);
  ASSERT_NE(pView->BackpropWindow(), nullptr);
  EXPECT_STREQ(pView->BackpropWindow()->IterationText(), "0");
  pView->IdleAction(0);
  EXPECT_STREQ(pView->BackpropWindow()->IterationText(), "1");
}

TEST_F(BackpropWindowTest, ItGoesWithItsView) {
  TKorvanWindow* pView = Open(kXorSection, std::vector<double>(18, 0.1));
  pView->ChooseMenuItem(NetworkViewMenu::BACKPROP);
  QPointer<QWidget> backpropWidget = WidgetOf(*pView->BackpropWindow());
  ASSERT_FALSE(backpropWidget.isNull());
  mViews.clear();
  pView->CloseWindow();
  ProcessEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(backpropWidget.isNull());
}

TEST_F(BackpropWindowTest, TheIterationCountHasRoomForTwelveDigits) {
  std::vector<double> genes(18, 0.25);
  TKorvanWindow* pView = Open(kXorSection, genes);
  pView->ChooseMenuItem(NetworkViewMenu::BACKPROP);
  TBackpropWindow* pBackprop = pView->BackpropWindow();
  ASSERT_NE(pBackprop, nullptr);
  // The count's label sits right of "Iteration: ", on its row.
  TWindow* pLabel = nullptr;
  for (TWindow* p = pBackprop->GetFirstChild(); p != nullptr; p = p->Next())
    if (p->Attr.X == 125 && p->Attr.Y == 25) pLabel = p;
  ASSERT_NE(pLabel, nullptr);
  EXPECT_GE(pLabel->Attr.W, TESStatic::GetTextWidth(pBackprop, "999999999999"));
  EXPECT_LE(pLabel->Attr.X + pLabel->Attr.W, pBackprop->GetClientRect().Width());
}

