/*
 * Checks that WithFormatsReference adds the line naming docs/formats.md to a message that points
 * to the documentation, and that the result ends in a newline just when the message did; other
 * messages, the empty one included, come back unchanged.
 */
#include "formats_reference.h"

#include <gtest/gtest.h>

TEST(FormatsReference, FollowsOnlyAMessageThatSendsTheReaderToTheDocumentation) {
  const struct {
    const char* pText;
    const char* pExpected;
  } kCases[] = {
      {"Error in configuration file -- see documentation for correct format\n",
       "Error in configuration file -- see documentation for correct format\n"
       "The file formats are described in docs/formats.md.\n"},
      {"x.ts: line 3 -- see documentation", "x.ts: line 3 -- see documentation\n"
                                            "The file formats are described in docs/formats.md."},
      {"x.ts: the file cannot be opened", "x.ts: the file cannot be opened"},
      {"", ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(WithFormatsReference(c.pText), c.pExpected) << c.pText;
}
