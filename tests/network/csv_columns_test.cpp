/*
 * Checks ReadCsvColumnNames against files written to a scratch folder: the names it returns for
 * the forms of CSV it accepts, and the reason it gives for a file it refuses.
 */
#include "csv_columns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scratch_folder.h"

namespace {

TEST(CsvColumns, TheHeadersNamesOrTheColumnNumbers) {
  const struct {
    const char* what;
    const char* text;
    std::vector<std::string> names;
  } cases[] = {
      {"header", "sepal length,sepal width,species\n5.1,3.5,setosa\n",
       {"sepal length", "sepal width", "species"}},
      {"quoted names with the separator, semicolons, CRLF", "\"a;b\";\"Bl\xC3\xBCte\";t\r\n1,5;2;3\r\n",
       {"a;b", "Bl\xC3\xBCte", "t"}},
      {"no header", "1\t2\t3\n4\t5\t6\n", {"1", "2", "3"}},
  };
  ScratchFolder scratch;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without a header the first row is data, so 1, 2, 3 here are column positions, not the values
    // of that row, although the two look alike.
    std::vector<std::string> names;
    std::string error;
    ASSERT_TRUE(ReadCsvColumnNames(scratch.Write("t.csv", c.text), names, error)) << error;
    EXPECT_EQ(names, c.names);
  }
}

TEST(CsvColumns, AFileThatIsNotReadableCsvSaysWhy) {
  ScratchFolder scratch;
  const struct {
    std::string path;
    const char* reason;  // a part of the message
  } cases[] = {
      {scratch.Write("open.csv", "a,b\n1,\"2\n"), "line 2"},
      {scratch.Write("ragged.csv", "a,b\n1,2\n3\n"), "line 3"},
      {scratch.PathOf("missing.csv"), "the file cannot be opened"},
      {scratch.Write("folder.csv/", ""), "the file cannot be opened"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::vector<std::string> names{"kept"};
    std::string error;
    EXPECT_FALSE(ReadCsvColumnNames(c.path, names, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(names, std::vector<std::string>{"kept"});
  }
}

}  // namespace
