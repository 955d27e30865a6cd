// Every item of the three menus reaches a handler of the window that shows
// the menu: the panel (menu 2), the network editor (menu 1) and the heredity
// windows, the generations window and the family tree (ZOOM_MENU).
#include "family_tree_window.h"
#include "generation_window.h"
#include "korvan_resources.h"
#include "network_view.h"
#include "panel_fixture.h"
#include "platform/resources.h"
#include "zoom_menu.h"

namespace {

template <class Window>
Window* ChildOf(TWindow& panel) {
  for (TWindow* p = panel.GetFirstChild(); p != nullptr; p = p->Next())
    if (auto* pWindow = dynamic_cast<Window*>(p)) return pWindow;
  return nullptr;
}

void ExpectEveryItemHandled(TWindow& window, const TMenuResource& menu) {
  for (const TPopupResource& popup : menu.popups)
    for (const TMenuItemResource& item : popup.items) {
      if (item.text == nullptr) continue;  // a separator
      EXPECT_TRUE(window.HasCommandHandler(item.id))
          << "menu " << menu.id << ", " << popup.text << " > " << item.text << " (" << item.id << ")";
    }
}

}  // namespace

class MenuHandlers : public PanelFixture {};

TEST_F(MenuHandlers, EveryMenuItemHasAHandlerInItsWindow) {
  Open();
  Click(mpPanel->mpBestButton);
  Click(mpPanel->mpGenerationButton);
  auto* pEditor = ChildOf<TKorvanWindow>(*mpPanel);
  auto* pGenerations = ChildOf<TGenerationWindow>(*mpPanel);
  ASSERT_NE(pEditor, nullptr);
  ASSERT_NE(pGenerations, nullptr);
  UpdateAll(*pGenerations);
  ::Click(*pGenerations, TPoint(35, 15));  // the first thumbnail of generation 0
  ASSERT_TRUE(pGenerations->ChooseMenuItem(ZoomMenu::VIEW_FAMILY_TREE));
  auto* pTree = ChildOf<TFamilyTreeWindow>(*mpPanel);
  ASSERT_NE(pTree, nullptr);

  const TMenuResource* pPanelMenu = FindMenuResource(2);
  const TMenuResource* pEditorMenu = FindMenuResource(1);
  const TMenuResource* pZoomMenu = FindMenuResource("ZOOM_MENU");
  ASSERT_TRUE(pPanelMenu != nullptr && pEditorMenu != nullptr && pZoomMenu != nullptr);
  ExpectEveryItemHandled(*mpPanel, *pPanelMenu);
  ExpectEveryItemHandled(*pEditor, *pEditorMenu);
  ExpectEveryItemHandled(*pGenerations, *pZoomMenu);
  ExpectEveryItemHandled(*pTree, *pZoomMenu);
}
