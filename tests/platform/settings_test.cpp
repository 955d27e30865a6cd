// Remembered choices: a value written is read back, also by a later reader;
// a key never written gives the caller's fallback.
#include "platform/settings.h"

#include <gtest/gtest.h>

namespace {

TEST(Settings, AWrittenValueIsReadBackAndAnUnknownKeyGivesTheFallback) {
  WriteSetting("SettingsTest/Pace", "10");
  EXPECT_EQ(ReadSetting("SettingsTest/Pace", "full"), "10");
  WriteSetting("SettingsTest/Pace", "Übung 1000");
  EXPECT_EQ(ReadSetting("SettingsTest/Pace", "full"), "Übung 1000");
  EXPECT_EQ(ReadSetting("SettingsTest/NeverWritten", "full"), "full");
}

} // namespace
