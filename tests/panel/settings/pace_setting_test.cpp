// The chosen pace outlives the program: a choice in the menu is what the
// next start of the program restores; a panel built without the program's
// start runs at full speed whatever was chosen.
#include "darrow_app.h"
#include "main_window.h"
#include "panel_fixture.h"
#include "panel_menu.h"
#include "platform/settings.h"

namespace {

using PaceSetting = PanelFixture;

TEST_F(PaceSetting, AProgramStartRestoresTheLastChoice) {
  const std::string file = Write("default.cfg", PanelConfigText(PanelConfig()));
  // What the start finds in the settings: a menu choice, or a text that is
  // not a pace.
  const struct {
    const char* pHow;
    unsigned iChoose;        // 0: write pWritten instead
    const char* pWritten;
    int iRestored;
  } cases[] = {
      {"chosen 100 per second", PanelMenu::PACE_100, nullptr, 100},
      {"chosen 1 per second", PanelMenu::PACE_1, nullptr, 1},
      {"chosen full speed", PanelMenu::PACE_FULL_SPEED, nullptr, 0},
      {"a damaged setting", 0, "fast", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pHow);
    if (c.iChoose != 0) {
      TESMainWindow chooser(kPanelCaption, file.c_str());
      ASSERT_TRUE(chooser.Create());
      chooser.ChoosePace(10);
      ASSERT_TRUE(chooser.ChooseMenuItem(c.iChoose));
    } else {
      WriteSetting(kPaceSettingKey, c.pWritten);
    }
    TDarrowApp app(file);
    app.InitMainWindow();
    auto* pPanel = dynamic_cast<TESMainWindow*>(app.GetMainWindow());
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(pPanel->mPace.GenerationsPerSecond(), c.iRestored);
    TESMainWindow plain(kPanelCaption, file.c_str());
    EXPECT_TRUE(plain.mPace.FullSpeed());
    delete pPanel;
  }
}

}  // namespace
