// Writing the statistics list as a CSV file.
#include "score_csv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

TEST(ScoreCsvTest, FileHoldsTheHeaderAndALinePerRecord) {
  const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "score_csv_test.csv";
  GenerationScore second{-32768, 0.0, 1e-300, 2.5, 0.5, 0.125, nullptr};
  GenerationScore first{1, 0.25, 0.1, 0.9, 0.4, 0.1, &second};
  ASSERT_TRUE(WriteScoreCsvFile(&first, file.string().c_str()));
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "generation,min,max,average,median,diversity\n"
            "1,0.10000000000000001,0.90000000000000002,0.40000000000000002,0.10000000000000001,0.25\n"
            "-32768,1e-300,2.5,0.5,0.125,0\n");
  std::filesystem::remove(file);
}

TEST(ScoreCsvTest, AFullDeviceIsAFailedWrite) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  GenerationScore score{1, 0.0, 0.1, 0.2, 0.3, 0.4, nullptr};
  EXPECT_FALSE(WriteScoreCsvFile(&score, "/dev/full"));
  EXPECT_FALSE(WriteScoreCsvFile(&score, "/nonexistent-folder/x.csv"));
}
