// Saving by replacing: whatever fails, the old file stays as it was and no
// temporary file is left; a success replaces the file and keeps its
// permissions.
#include "replace_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "test_files.h"

namespace {

namespace fs = std::filesystem;

// Closes the stream before testing it, because buffered text may reach the file only then and a
// late write error would otherwise be missed.
bool WriteText(const char* pPath, const char* pText) {
  std::ofstream out(pPath, std::ios::binary);
  out << pText;
  out.close();
  return static_cast<bool>(out);
}

TEST(ReplaceFileTest, AFailedSaveLeavesWhatWasThereAndNoTemporaryBehind) {
  ScratchDirectory dir;
  fs::create_directory("folder");
  const struct {
    const char* pCase;
    std::string target;
    bool bWriteSucceeds;
    const char* pReason;
  } cases[] = {
      {"the content cannot be written", "keep.csv", false, "cannot write keep.csv"},
      {"a folder is in the way", "folder", true, "cannot replace folder: "},
      {"the folder does not exist", "missing/keep.csv", true, "cannot make a temporary file in missing: "},
      {"no file name", "folder/", true, "no file name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pCase);
    dir.Write("keep.csv", "old content");
    std::string temporary;
    std::string reason;
    EXPECT_FALSE(SaveByReplacing(
        c.target,
        [&](const char* pPath) {
          temporary = pPath;
          // WriteText comes first in the condition, so half a file exists even in the case that
          // then reports failure, and there is something to clean up.
          return WriteText(pPath, "half") && c.bWriteSucceeds;
        },
        &reason));
    // rfind from position 0 succeeds only on a prefix, so further wording may follow the reason.
    EXPECT_EQ(reason.rfind(c.pReason, 0), 0u) << reason;
    EXPECT_EQ(dir.Read("keep.csv"), "old content");
    EXPECT_TRUE(fs::is_directory("folder"));
    EXPECT_TRUE(fs::is_empty("folder"));
    // The two entries are folder and keep.csv.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), {}), 2) << "a temporary file was left";
    // The name stays empty when the save gives up before it calls the writer.
    if (!temporary.empty()) {
      EXPECT_FALSE(fs::exists(temporary));
    }
  }
}

TEST(ReplaceFileTest, ASaveReplacesTheFileAndKeepsItsPermissions) {
  ScratchDirectory dir;
  dir.Write("keep.csv", "old content");
  fs::permissions("keep.csv", fs::perms(0640));
  std::string temporary;
  EXPECT_TRUE(SaveByReplacing("keep.csv", [&](const char* pPath) {
    temporary = pPath;
    return WriteText(pPath, "new content");
  }));
  // The temporary name has no folder part either, so the file is made beside keep.csv, where a
  // rename can replace it within one file system.
  EXPECT_EQ(fs::path(temporary).parent_path(), fs::path(""));
  EXPECT_NE(temporary, "keep.csv");
  EXPECT_EQ(dir.Read("keep.csv"), "new content");
  EXPECT_EQ(fs::status("keep.csv").permissions(), fs::perms(0640));
  EXPECT_EQ(std::distance(fs::directory_iterator("."), {}), 1);
}

}  // namespace
