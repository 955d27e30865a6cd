// Start-up of the program: a configuration that cannot be run is shown to
// the user and ends the program with a non-zero status; a usable one opens
// the panel without a message.
#include <QGuiApplication>
#include <filesystem>

#include "panel_fixture.h"

namespace {

using PanelStartUp = PanelFixture;

TEST_F(PanelStartUp, AnUnusableConfigurationIsShownAndEndsWithNonZeroStatus) {
  std::string withoutHeader = PanelConfigText(PanelConfig());
  withoutHeader.replace(withoutHeader.find("#Parameters#"), 12, "Parameters");
  const struct {
    const char* pCase;
    const char* pConfig;  // null: no default.cfg at all
    const char* pMessage;
  } cases[] = {
      {"missing file", nullptr, "Cannot open the configuration file default.cfg"},
      {"parameter section without header", withoutHeader.c_str(), "Error in configuration file --"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pCase);
    std::filesystem::remove(mDir / "default.cfg");
    if (c.pConfig != nullptr) Write("default.cfg", c.pConfig);
    TestNet = Network();
    TModalRequest box;
    RecordNextModal(box);
    testing::internal::CaptureStderr();
    int iStatus = 0;
    {
      WorkingDirectory inTestFolder(mDir);
      TDarrowApp app;
      iStatus = app.Run();
    }
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(iStatus, 0);
    EXPECT_EQ(box.kind, TModalKind::MessageBox);
    EXPECT_NE(box.text.find(c.pMessage), std::string::npos) << box.text;
    EXPECT_NE(errors.find(c.pMessage), std::string::npos) << errors;
  }
}

TEST_F(PanelStartUp, AUsableConfigurationOpensWithoutAMessage) {
  TModalRequest box;
  RecordNextModal(box);
  Open();
  EXPECT_EQ(PendingModalAnswers(), 1u) << "a message box opened: " << box.text;
  ClearModalAnswers();
  EXPECT_TRUE(mpPanel->IsWindowVisible());
}

// On Wayland the desktop finds the program's desktop entry, and so its name
// and icon, only by the name the program gives.
TEST(PanelDesktopEntry, TheProgramNamesItsDesktopEntry) {
  TDarrowApp app;
  const std::filesystem::path entry = std::filesystem::path(KORVAN_DESKTOP_DIR) /
                                      (QGuiApplication::desktopFileName().toStdString() + ".desktop");
  EXPECT_TRUE(std::filesystem::is_regular_file(entry)) << entry;
}

}  // namespace
