// A word from a file, made fit for a message: letters of any script stay,
// control characters and bytes that are not well-formed UTF-8 become '?',
// and a long word is cut after 40 characters.
#include "text_input.h"

#include <gtest/gtest.h>

#include <string>

TEST(Printable, KeepsLettersOfAnyScriptAndMasksControlsAndMalformedBytes) {
  const struct {
    const char* what;
    std::string word;
    std::string shown;
  } cases[] = {
      {"ASCII", "sepal_length", "sepal_length"},
      {"two-byte letters", "Bl\xC3\xBCtenl\xC3\xA4nge", "Bl\xC3\xBCtenl\xC3\xA4nge"},
      {"a three-byte letter", "\xE2\x82\xAC", "\xE2\x82\xAC"},
      {"a four-byte character", "\xF0\x9F\x8C\xB8", "\xF0\x9F\x8C\xB8"},
      {"a tab and a terminal escape", "a\tb\x1B[31m", "a?b?[31m"},
      {"delete", "a\x7F", "a?"},
      {"a C1 control", "a\xC2\x9B" "b", "a?b"},
      {"a stray continuation byte", "a\x80" "b", "a?b"},
      {"a cut sequence at the end", "a\xC3", "a?"},
      {"a cut sequence before ASCII", "\xE2\x82" "x", "??x"},
      {"an overlong slash", "\xC0\xAF", "??"},
      {"an overlong three-byte form", "\xE0\x80\xAF", "???"},
      {"a surrogate", "\xED\xA0\x80", "???"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
      {"Latin-1, not UTF-8", "Bl\xFCte", "Bl?te"},
  };
  for (const auto& c : cases) EXPECT_EQ(text_input::Printable(c.word), c.shown) << c.what;
}

TEST(Printable, CutsAfterFortyCharactersNotBytes) {
  std::string forty, fortyOne;
  for (int i = 0; i < 40; i++) forty += "\xC3\xBC";
  fortyOne = forty + "\xC3\xBC";
  EXPECT_EQ(text_input::Printable(forty), forty);
  EXPECT_EQ(text_input::Printable(fortyOne), forty + "...");
  EXPECT_EQ(text_input::Printable(std::string(41, 'x')), std::string(40, 'x') + "...");
}
