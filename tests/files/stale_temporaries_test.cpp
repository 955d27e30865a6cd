// The leftovers of killed saves: recognised by their names, and removed only
// when no save holds them.
#include "stale_temporaries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "replace_file.h"
#include "scratch_folder.h"

namespace {

TEST(StaleTemporaries, NamesOfTemporaryFilesAreHiddenWithSixLettersOrDigitsAtTheEnd) {
  const struct {
    const char* pName;
    bool bTemporary;
  } cases[] = {
      {".run.ckpt.Ab12Cd", true}, {".a.XXXXXX", true},   {".best.net.000000", true}, {"run.ckpt.Ab12Cd", false},
      {".run.ckpt.Ab12C", false}, {".run.ckpt.Ab12Cde", false}, {".run.ckpt.Ab-2Cd", false},
      {"..Ab12Cd", false},        {".Ab12Cd", false},     {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSaveTemporaryName(c.pName), c.bTemporary) << c.pName;
}

// While a save writes, its temporary file is locked: a clean-up that runs
// meanwhile, even one that started after the file was made, leaves it.
TEST(StaleTemporaries, ASaveInProgressIsNeverTakenForALeftover) {
  const ScratchFolder folder;
  const std::string target = folder.PathOf("run.ckpt");
  const std::timespec later{std::time(nullptr) + 3600, 0};
  std::vector<std::string> removedDuringTheSave;
  const bool bSaved = SaveByReplacing(target, [&](const char* pTemporary) {
    EXPECT_TRUE(IsSaveTemporaryName(std::filesystem::path(pTemporary).filename().string())) << pTemporary;
    removedDuringTheSave = RemoveStaleTemporaries(target, later);
    return std::filesystem::exists(pTemporary);
  });
  EXPECT_TRUE(bSaved);
  EXPECT_EQ(removedDuringTheSave, std::vector<std::string>());

  // The same name once the save has ended (as a kill leaves it) is removed.
  const std::string leftover = folder.Write(".run.ckpt.Ab12Cd", "half");
  EXPECT_EQ(RemoveStaleTemporaries(target, later), std::vector<std::string>({leftover}));
  EXPECT_TRUE(std::filesystem::exists(target));
}

}  // namespace
