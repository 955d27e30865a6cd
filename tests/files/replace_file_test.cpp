// Saving by replacing: whatever fails, the old file stays as it was and no
// temporary file is left; a success replaces the file (through symbolic
// links), keeps its permissions and has the content on the disk before the
// rename.
#include "replace_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

bool WriteText(const char* pPath, const char* pText) {
  std::ofstream out(pPath, std::ios::binary);
  out << pText;
  out.close();
  return static_cast<bool>(out);
}

TEST(ReplaceFileTest, AFailedSaveLeavesWhatWasThereAndNoTemporaryBehind) {
  ScratchFolder dir(ScratchFolder::Working::INSIDE);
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
          return WriteText(pPath, "half") && c.bWriteSucceeds;
        },
        &reason));
    EXPECT_EQ(reason.rfind(c.pReason, 0), 0u) << reason;
    EXPECT_EQ(dir.Read("keep.csv"), "old content");
    EXPECT_TRUE(fs::is_directory("folder"));
    EXPECT_TRUE(fs::is_empty("folder"));
    EXPECT_EQ(std::distance(fs::directory_iterator("."), {}), 2) << "a temporary file was left";
    if (!temporary.empty()) {
      EXPECT_FALSE(fs::exists(temporary));
    }
  }
}

TEST(ReplaceFileTest, ASaveReplacesTheFileAndKeepsItsPermissions) {
  ScratchFolder dir(ScratchFolder::Working::INSIDE);
  dir.Write("keep.csv", "old content");
  fs::permissions("keep.csv", fs::perms(0640));
  std::string temporary;
  EXPECT_TRUE(SaveByReplacing("keep.csv", [&](const char* pPath) {
    temporary = pPath;
    return WriteText(pPath, "new content");
  }));
  EXPECT_EQ(fs::path(temporary).parent_path(), fs::path(""));
  EXPECT_NE(temporary, "keep.csv");
  EXPECT_EQ(dir.Read("keep.csv"), "new content");
  EXPECT_EQ(fs::status("keep.csv").permissions(), fs::perms(0640));
  EXPECT_EQ(std::distance(fs::directory_iterator("."), {}), 1);
}

// A save through a link writes the file the link leads to, also through a
// chain of links and into another folder, and leaves every link a link.
TEST(ReplaceFileTest, ASaveThroughSymbolicLinksReplacesTheirTarget) {
  ScratchFolder dir(ScratchFolder::Working::INSIDE);
  fs::create_directory("data");
  dir.Write("data/real.csv", "old content");
  fs::create_symlink("data/real.csv", "link.csv");
  fs::create_symlink("link.csv", "link-to-link.csv");
  fs::create_symlink("data/absent.csv", "dangling.csv");
  for (const char* pLink : {"link.csv", "link-to-link.csv"}) {
    const std::string content = std::string("saved through ") + pLink;
    ASSERT_TRUE(SaveByReplacing(pLink, [&](const char* pPath) { return WriteText(pPath, content.c_str()); }));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(pLink))) << pLink;
    EXPECT_EQ(dir.Read("data/real.csv"), content);
  }
  ASSERT_TRUE(SaveByReplacing("dangling.csv", [](const char* pPath) { return WriteText(pPath, "new file"); }));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status("dangling.csv")));
  EXPECT_EQ(dir.Read("data/absent.csv"), "new file");
  EXPECT_EQ(std::distance(fs::directory_iterator("data"), {}), 2) << "a temporary file was left";

  fs::create_symlink("loop-b.csv", "loop-a.csv");
  fs::create_symlink("loop-a.csv", "loop-b.csv");
  std::string reason;
  EXPECT_FALSE(SaveByReplacing("loop-a.csv", [](const char* pPath) { return WriteText(pPath, "x"); }, &reason));
  EXPECT_EQ(reason, "cannot follow the links of loop-a.csv");
}

// What a program that saves one file asks of the system, as strace sees it:
// the temporary file is flushed before it is renamed over the target, and
// the folder is flushed after the rename.
TEST(ReplaceFileTest, TheContentIsOnTheDiskBeforeTheRenameAndTheFolderAfterIt) {
  if (std::system("strace -V > /dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
  ScratchFolder dir(ScratchFolder::Working::INSIDE);
  dir.Write("keep.csv", "old content");
  // LeakSanitizer cannot watch a traced process; the probe leaks nothing
  // the other tests would not see.
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 strace -f -qq -e trace=openat,fsync,rename -o trace.txt '" +
                              std::string(KORVAN_SAVE_PROBE) + "' keep.csv 'new content'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(dir.Read("keep.csv"), "new content");

  // The calls of interest in order, with each descriptor named by the path
  // it was opened with.
  std::vector<std::string> calls;
  std::map<std::string, std::string> opened;
  std::istringstream trace(dir.Read("trace.txt"));
  const std::regex open(R"re(openat\(AT_FDCWD, "([^"]+)".* = (\d+)$)re");
  const std::regex sync(R"re(fsync\((\d+)\) += 0)re");
  const std::regex rename(R"re(rename\("([^"]+)", "([^"]+)"\) += 0)re");
  for (std::string line; std::getline(trace, line);) {
    std::smatch m;
    if (std::regex_search(line, m, open)) opened[m[2]] = m[1];
    if (std::regex_search(line, m, sync)) calls.push_back("fsync " + opened[m[1]]);
    if (std::regex_search(line, m, rename)) calls.push_back("rename " + std::string(m[1]) + " " + std::string(m[2]));
  }
  ASSERT_EQ(calls.size(), 3u) << dir.Read("trace.txt");
  const std::regex temporary(R"(\.keep\.csv\.\w{6})");
  EXPECT_TRUE(std::regex_match(calls[0].substr(6), temporary)) << calls[0];
  EXPECT_EQ(calls[1], "rename " + calls[0].substr(6) + " keep.csv");
  EXPECT_EQ(calls[2], "fsync .");
}

}  // namespace
