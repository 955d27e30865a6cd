// panel_tests runs once more under the locale that KORVAN_TEST_LOCALE names,
// one with a decimal comma (see CMakeLists.txt). The QApplication adopts it
// as it does in the program, so every text the tests of that run compare
// shows that the panel ignores it. This test shows that the locale really
// is in effect, without which that run would prove nothing.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

TEST(UserLocale, TheApplicationHasAdoptedTheLocaleOfTheRun) {
  const char* pLocale = std::getenv("KORVAN_TEST_LOCALE");
  if (pLocale == nullptr) GTEST_SKIP() << "only the run under a decimal-comma locale checks it";
  ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), pLocale)
      << "the locale is missing; scripts/install-deps generates it";
  char pText[8];
  std::snprintf(pText, sizeof pText, "%.1f", 0.5);
  EXPECT_STREQ(pText, "0,5");
}
