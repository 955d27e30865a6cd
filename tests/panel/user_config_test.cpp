// Where korvan takes its configuration from when none is named, and the
// user's configuration it creates on first use.
#include "user_config.h"

#include "panel_fixture.h"
#include "read_file.h"

namespace {

namespace fs = std::filesystem;

// An absolute XDG_CONFIG_HOME wins; unset, empty or relative it is passed over for HOME plus
// .config. If HOME is not absolute either, the result is an empty path, which callers have to
// expect.
TEST(UserConfigFolder, FollowsXdgConfigHomeThenHome) {
  const struct {
    const char* pXdg;
    const char* pHome;
    const char* pFolder;
  } cases[] = {
      {"/x/config", "/home/u", "/x/config/korvan"},
      {nullptr, "/home/u", "/home/u/.config/korvan"},
      {"", "/home/u", "/home/u/.config/korvan"},
      // A relative XDG_CONFIG_HOME is not a folder to trust.
      {"config", "/home/u", "/home/u/.config/korvan"},
      {nullptr, "home", ""},
      {nullptr, nullptr, ""},
  };
  // The message replaces a null pointer by "(unset)", as streaming a null char pointer is
  // undefined.
  for (const auto& c : cases)
    EXPECT_EQ(UserConfigFolder(c.pXdg, c.pHome), fs::path(c.pFolder))
        << (c.pXdg ? c.pXdg : "(unset)") << " " << (c.pHome ? c.pHome : "(unset)");
}

// The file name and its folder are dropped, whatever that folder is called, and the shared path is
// added: /b/panel/korvan becomes /b and then /b/share/korvan/examples.
TEST(UserConfigFolder, ExamplesLieInTheSharedFolderOfThePrefix) {
  EXPECT_EQ(ExamplesFolderFor("/opt/k/bin/korvan"), fs::path("/opt/k/share/korvan/examples"));
  EXPECT_EQ(ExamplesFolderFor("/b/panel/korvan"), fs::path("/b/share/korvan/examples"));
}

// A working directory, an examples folder and a user folder in a fresh
// folder per test.
class ConfigChoiceTest : public PanelFixture {
 protected:
  // The base class goes first, since all paths here are built on mDir.
  void SetUp() override {
    PanelFixture::SetUp();
    mExamples = mDir / "share" / "korvan" / "examples";
    // Only named, not created, so that the tests can tell whether the code under test made it.
    mUser = mDir / "config" / "korvan";
    fs::create_directories(mDir / "work");
    fs::create_directories(mExamples);
    // Each stream is a temporary that closes at the end of its statement, so the contents are on
    // disk before a test reads them. README is there to show that not every file is copied.
    std::ofstream(mExamples / "default.cfg") << PanelConfigText(PanelConfig());
    std::ofstream(mExamples / "xor.ts") << kXorTrainingSet;
    std::ofstream(mExamples / "parity.ts") << "parity\n";
    std::ofstream(mExamples / "plants.csv") << "height,kind\n1,fern\n2,moss\n";
    std::ofstream(mExamples / "README") << "not a training set\n";
  }
  fs::path mExamples;
  fs::path mUser;
};

TEST_F(ConfigChoiceTest, ANamedFileOrOneInTheWorkingDirectoryComesFirst) {
  WorkingDirectory inWork(mDir / "work");
  // No other.cfg exists here: a named file is returned as given, and opening it is left to the
  // caller.
  EXPECT_EQ(ChooseConfigFile("other.cfg", mUser, mExamples).file, "other.cfg");
  // The relative name lands in the work folder, which inWork has made the current one.
  std::ofstream("default.cfg") << "here\n";
  const ConfigChoice choice = ChooseConfigFile("", mUser, mExamples);
  EXPECT_EQ(choice.file, "default.cfg");
  EXPECT_EQ(choice.error, "");
  EXPECT_FALSE(fs::exists(mUser)) << "the user's folder is made only when it is used";
}

TEST_F(ConfigChoiceTest, WithoutOneTheUsersIsMadeFromTheExamplesAndRuns) {
  WorkingDirectory inWork(mDir / "work");
  const ConfigChoice choice = ChooseConfigFile("", mUser, mExamples);
  EXPECT_EQ(choice.error, "");
  EXPECT_EQ(fs::path(choice.file), mUser / "default.cfg");
  // The copies are compared by content, so an empty or cut-off file fails as well.
  EXPECT_EQ(ReadFile(mUser / "default.cfg"), ReadFile(mExamples / "default.cfg"));
  EXPECT_EQ(ReadFile(mUser / "xor.ts"), kXorTrainingSet);
  EXPECT_EQ(ReadFile(mUser / "parity.ts"), "parity\n");
  EXPECT_EQ(ReadFile(mUser / "plants.csv"), "height,kind\n1,fern\n2,moss\n");
  EXPECT_FALSE(fs::exists(mUser / "README"));
  // From the working directory, which holds nothing of it, the panel starts.
  TESMainWindow panel(kPanelCaption, choice.file.c_str());
  EXPECT_TRUE(panel.ConfigUsable()) << panel.ConfigDiagnostics();
}

// The presence of default.cfg decides. Without it the missing files are filled in around those
// that exist; with it nothing is copied, not even a file the user has deleted.
TEST_F(ConfigChoiceTest, TheUsersOwnFilesAreNeverReplaced) {
  fs::create_directories(mUser);
  std::ofstream(mUser / "xor.ts") << "edited training set\n";
  // The empty string means success, also when a file was left alone.
  EXPECT_EQ(CreateUserConfig(mUser, mExamples), "");
  EXPECT_EQ(ReadFile(mUser / "xor.ts"), "edited training set\n");
  EXPECT_EQ(ReadFile(mUser / "parity.ts"), "parity\n");
  std::ofstream(mUser / "default.cfg") << "edited configuration\n";
  fs::remove(mUser / "parity.ts");
  EXPECT_EQ(CreateUserConfig(mUser, mExamples), "");
  EXPECT_EQ(ReadFile(mUser / "default.cfg"), "edited configuration\n");
  EXPECT_FALSE(fs::exists(mUser / "parity.ts")) << "an existing configuration is left as it is";
}

TEST_F(ConfigChoiceTest, WithoutExamplesOrAWritableFolderItSaysWhy) {
  WorkingDirectory inWork(mDir / "work");
  // The message has to name the folder that was searched, and no half-made configuration may stay
  // behind.
  const ConfigChoice noExamples = ChooseConfigFile("", mUser, mDir / "nowhere");
  EXPECT_NE(noExamples.error.find("nowhere"), std::string::npos) << noExamples.error;
  EXPECT_FALSE(fs::exists(mUser / "default.cfg"));
  // A file where the folder should be.
  std::ofstream(mDir / "blocked") << "";
  // No folder can be created below a regular file, whatever the user's rights, so this fails even
  // for root, where a write-protected folder would not.
  const std::string blocked = CreateUserConfig(mDir / "blocked" / "korvan", mExamples);
  EXPECT_NE(blocked.find("cannot create"), std::string::npos) << blocked;
  // An empty path is what UserConfigFolder returns when neither variable is usable, so the message
  // has to point to HOME.
  const ConfigChoice noHome = ChooseConfigFile("", fs::path(), mExamples);
  EXPECT_NE(noHome.error.find("HOME"), std::string::npos) << noHome.error;
}

}  // namespace
