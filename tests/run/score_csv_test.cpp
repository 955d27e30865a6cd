// Writing the statistics list as a CSV file.
#include "score_csv.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <filesystem>

#include "read_file.h"

TEST(ScoreCsvTest, FileHoldsTheHeaderAndALinePerRecord) {
  const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "score_csv_test.csv";
  GenerationScore second{-32768, 0.0, 1e-300, 2.5, 0.5, 0.125, nullptr};
  // The record's order is not the file's: diversity comes second here but last in a line, so 0.25
  // closes the row for generation 1.
  GenerationScore first{1, 0.25, 0.1, 0.9, 0.4, 0.1, &second};
  ASSERT_TRUE(WriteScoreCsvFile(&first, file.string().c_str()));
  // Numbers carry up to 17 significant digits, enough to read back the same double; that is why
  // 0.1 appears as 0.10000000000000001.
  EXPECT_EQ(ReadFile(file),
            "generation,min,max,average,median,diversity\n"
            "1,0.10000000000000001,0.90000000000000002,0.40000000000000002,0.10000000000000001,0.25\n"
            "-32768,1e-300,2.5,0.5,0.125,0\n");
  std::filesystem::remove(file);
}

TEST(ScoreCsvTest, ADecimalCommaLocaleLeavesTheFormAlone) {
  // Copied into a string because a later setlocale call may overwrite the text behind the returned
  // pointer.
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale";
  const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "score_csv_locale_test.csv";
  GenerationScore score{2, 0.5, 0.25, 1.5, 1e-7, 0.75, nullptr};
  const bool bWritten = WriteScoreCsvFile(&score, file.string().c_str());
  // Restored before the assertion, which returns from the test on failure and would leave the
  // decimal comma to later tests.
  std::setlocale(LC_NUMERIC, previous.c_str());
  ASSERT_TRUE(bWritten);
  EXPECT_EQ(ReadFile(file), "generation,min,max,average,median,diversity\n2,0.25,1.5,9.9999999999999995e-08,0.75,0.5\n");
  std::filesystem::remove(file);
}

TEST(ScoreCsvTest, AFullDeviceIsAFailedWrite) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  GenerationScore score{1, 0.0, 0.1, 0.2, 0.3, 0.4, nullptr};
  // This device can be opened but refuses the data, so the error may surface only when buffered
  // output is flushed. The path below fails at opening already.
  EXPECT_FALSE(WriteScoreCsvFile(&score, "/dev/full"));
  EXPECT_FALSE(WriteScoreCsvFile(&score, "/nonexistent-folder/x.csv"));
}

TEST(ScoreCsvTest, RecordsWithAValidationErrorAddItsColumnAtTheEnd) {
  const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "score_csv_validation_test.csv";
  GenerationScore second{2, 0.5, 0.25, 1.5, 0.5, 0.75, nullptr, 0.1};
  // Leaves out the last field, which then prints as nan; one record with a value is enough to give
  // all lines the column.
  GenerationScore first{1, 0.25, 0.5, 2.5, 1.0, 0.5, &second};  // before the set was taken: none
  ASSERT_TRUE(WriteScoreCsvFile(&first, file.string().c_str()));
  EXPECT_EQ(ReadFile(file),
            "generation,min,max,average,median,diversity,validation\n"
            "1,0.5,2.5,1,0.5,0.25,nan\n"
            "2,0.25,1.5,0.5,0.75,0.5,0.10000000000000001\n");
  // Without a validation error anywhere the file keeps its six columns.
  second.dValidation = std::nan("");
  ASSERT_TRUE(WriteScoreCsvFile(&first, file.string().c_str()));
  EXPECT_EQ(ReadFile(file),
            "generation,min,max,average,median,diversity\n"
            "1,0.5,2.5,1,0.5,0.25\n"
            "2,0.25,1.5,0.5,0.75,0.5\n");
  std::filesystem::remove(file);
}
