// The colour scale a user chooses in a network editor or a history window
// is the one every window opened afterwards starts with.
#include <cstdlib>
#include <vector>

#include "generation_window.h"
#include "network_view.h"
#include "network_view_menu.h"
#include "panel_fixture.h"
#include "zoom_menu.h"

namespace {

using ColourScaleChoiceTest = PanelFixture;

template <class Window>
Window* Newest(TWindow& panel) {
  Window* pNewest = nullptr;
  for (TWindow* p = panel.GetFirstChild(); p != nullptr; p = p->Next())
    if (auto* w = dynamic_cast<Window*>(p)) pNewest = w;
  return pNewest;
}

TEST_F(ColourScaleChoiceTest, TheLastChoiceIsRememberedForEveryNewWindow) {
  Open();
  Click(mpPanel->mpBestButton);
  TKorvanWindow* pFirst = Newest<TKorvanWindow>(*mpPanel);
  ASSERT_NE(pFirst, nullptr);
  ASSERT_TRUE(pFirst->ChooseMenuItem(NetworkViewMenu::COLOURS_LINEAR));

  Click(mpPanel->mpBestButton);
  TKorvanWindow* pSecond = Newest<TKorvanWindow>(*mpPanel);
  ASSERT_NE(pSecond, pFirst);
  EXPECT_TRUE(pSecond->IsMenuItemChecked(NetworkViewMenu::COLOURS_LINEAR));
  EXPECT_FALSE(pSecond->IsMenuItemChecked(NetworkViewMenu::COLOURS_LOGARITHMIC));
  Click(mpPanel->mpGenerationButton);
  TGenerationWindow* pGenerations = Newest<TGenerationWindow>(*mpPanel);
  ASSERT_NE(pGenerations, nullptr);
  EXPECT_TRUE(pGenerations->IsMenuItemChecked(ZoomMenu::COLOURS_LINEAR));

  // A history window's choice counts for the editors too; open windows keep
  // their own.
  ASSERT_TRUE(pGenerations->ChooseMenuItem(ZoomMenu::COLOURS_BOUND));
  Click(mpPanel->mpBestButton);
  TKorvanWindow* pThird = Newest<TKorvanWindow>(*mpPanel);
  EXPECT_TRUE(pThird->IsMenuItemChecked(NetworkViewMenu::COLOURS_BOUND));
  EXPECT_TRUE(pFirst->IsMenuItemChecked(NetworkViewMenu::COLOURS_LINEAR));

  // Back to the default for the tests that follow.
  ASSERT_TRUE(pThird->ChooseMenuItem(NetworkViewMenu::COLOURS_LOGARITHMIC));
  Click(mpPanel->mpGenerationButton);
  EXPECT_TRUE(Newest<TGenerationWindow>(*mpPanel)->IsMenuItemChecked(ZoomMenu::COLOURS_LOGARITHMIC));
}

}  // namespace
