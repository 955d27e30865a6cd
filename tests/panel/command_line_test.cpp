// The korvan program's command line.
#include "command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Action = KorvanCommandLine::Action;

// Puts the program name in front as argv[0], so that the cases list only what the user types. No
// null pointer follows the last argument, so the parser has to stop at the count.
KorvanCommandLine Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "korvan");
  return ParseKorvanCommandLine(static_cast<int>(args.size()), args.data());
}

// A later --config replaces an earlier one, and a missing file name gives the same error as an
// empty one. A bare file name is refused, not taken as the configuration.
TEST(KorvanCommandLine, OptionsGiveTheirActionAndFile) {
  const struct {
    std::vector<const char*> args;
    Action action;
    const char* pConfig;
    const char* pError;  // a word of the error text, for WRONG
  } cases[] = {
      {{}, Action::RUN, "", ""},
      {{"--config", "xor/my.cfg"}, Action::RUN, "xor/my.cfg", ""},
      {{"--config", "a.cfg", "--config", "b.cfg"}, Action::RUN, "b.cfg", ""},
      {{"--help"}, Action::HELP, "", ""},
      {{"-h"}, Action::HELP, "", ""},
      {{"--version"}, Action::VERSION, "", ""},
      // Help wins over what follows, as a user asking for it expects.
      {{"--help", "--bogus"}, Action::HELP, "", ""},
      {{"--config"}, Action::WRONG, "", "--config needs"},
      {{"--config", ""}, Action::WRONG, "", "--config needs"},
      {{"--bogus"}, Action::WRONG, "", "--bogus"},
      {{"default.cfg"}, Action::WRONG, "", "default.cfg"},
      {{"--config", "a.cfg", "-platform"}, Action::WRONG, "", "-platform"},
  };
  for (const auto& c : cases) {
    const KorvanCommandLine line = Parse(c.args);
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(line.action, c.action);
    if (c.action == Action::RUN) {
      EXPECT_EQ(line.configFile, c.pConfig);
    }
    // An empty pError is found at position 0 of any text, so for rows without an error the next
    // check is the one that counts.
    EXPECT_NE(line.error.find(c.pError), std::string::npos) << line.error;
    EXPECT_EQ(line.error.empty(), c.action != Action::WRONG);
  }
}

TEST(KorvanCommandLine, UsageNamesEveryOptionAndVersionTheProgram) {
  for (const char* pOption : {"--config FILE", "--help", "--version", "XDG_CONFIG_HOME"})
    EXPECT_NE(KorvanUsage().find(pOption), std::string::npos) << pOption;
  // Searching backwards from position 0 can match only at the start, so this tests a prefix.
  EXPECT_EQ(KorvanVersion().rfind("korvan ", 0), 0u) << KorvanVersion();
  EXPECT_EQ(KorvanVersion().back(), '\n');
}

}  // namespace
