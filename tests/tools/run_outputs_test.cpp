// korvan-run's outputs: checked before the first generation, each failure
// told once with the system's reason, and every output attempted at the end
// whichever failed before it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "file_size_limit.h"
#include "long_run_fixture.h"

namespace {

constexpr const char* kTargetName = "run.ckpt";

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t lCount = 0;
  for (std::size_t lAt = text.find(part); lAt != std::string::npos; lAt = text.find(part, lAt + 1)) lCount++;
  return lCount;
}

TEST_F(LongRunTest, OutputsThatCannotBeWrittenAreToldBeforeTheFirstGeneration) {
  mScratch.Write("a file", "");
  mScratch.Write("a folder/", "");
  std::filesystem::create_symlink(mScratch.PathOf("none/run.ckpt"), mScratch.PathOf("link.ckpt"));
  const struct {
    const char* pName;
    std::string best;
    std::string run;
    std::vector<std::string> reasons;  // each told once
  } cases[] = {
      {"missing folder", mScratch.PathOf("none/best.net"), "",
       {"--save-best " + mScratch.PathOf("none/best.net") + " cannot be written: No such file or directory"}},
      {"a file as the folder", "", mScratch.PathOf("a file/run.ckpt"),
       {"--save-run " + mScratch.PathOf("a file/run.ckpt") + " cannot be written: Not a directory"}},
      {"a link into a missing folder", "", mScratch.PathOf("link.ckpt"),
       {"--save-run " + mScratch.PathOf("link.ckpt") + " cannot be written: No such file or directory"}},
      {"a folder as the file", "", mScratch.PathOf("a folder"),
       {"--save-run " + mScratch.PathOf("a folder") + " cannot be written: it is a folder"}},
      {"both", mScratch.PathOf("none/best.net"), mScratch.PathOf("a file/run.ckpt"),
       {"--save-best " + mScratch.PathOf("none/best.net") + " cannot be written: No such file or directory",
        "--save-run " + mScratch.PathOf("a file/run.ckpt") + " cannot be written: Not a directory"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pName);
    std::string arguments = "--generations 1000000000 --config " + Config();
    if (!c.best.empty()) arguments += " --save-best " + ShellQuoted(c.best);
    if (!c.run.empty()) arguments += " --save-run " + ShellQuoted(c.run);
    const ProcessResult result = Run(arguments);
    EXPECT_EQ(result.iStatus, 1);
    EXPECT_EQ(result.out, "") << "no CSV line before the outputs are known to work";
    for (const std::string& reason : c.reasons) EXPECT_EQ(Count(result.err, reason), 1u) << result.err;
    EXPECT_EQ(Count(result.err, "korvan-run: "), c.reasons.size()) << result.err;
  }
  // The probes leave nothing behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mScratch.PathOf("a folder")),
                          std::filesystem::directory_iterator()),
            0);
}

// A disk that fills up during the run: the CSV cannot be written, and the
// network and the checkpoint are still written; each failure is told once.
TEST_F(LongRunTest, EveryOutputIsAttemptedWhenTheCsvFails) {
  const ProcessResult reference = Run("--generations 6 --save-run " + At("reference.ckpt") + " --config " + Config());
  ASSERT_EQ(reference.iStatus, 0);
  const ProcessResult result = Run("--generations 6 --config " + Config() + " --save-best " + At("best.net") +
                                   " --save-run " + At(kTargetName) + " >/dev/full");
  EXPECT_EQ(result.iStatus, 1);
  EXPECT_EQ(Count(result.err, "No space left on device"), 1u) << result.err;
  EXPECT_EQ(Count(result.err, "korvan-run: "), 1u) << result.err;
  EXPECT_EQ(mScratch.Read(kTargetName), mScratch.Read("reference.ckpt"));
  EXPECT_NE(mScratch.Read("best.net").find("#Chromosome#"), std::string::npos);

  // A run without end stops once its CSV fails, with its outputs written
  // for the generations it made.
  const ProcessResult endless = Run("--generations 1000000000 --config " + Config() + " --save-run " +
                                    At(kTargetName) + " >/dev/full");
  EXPECT_EQ(endless.iStatus, 1);
  EXPECT_EQ(Count(endless.err, "korvan-run: writing the CSV failed: No space left on device"), 1u) << endless.err;
  EXPECT_EQ(Count(endless.err, "korvan-run: "), 1u) << endless.err;
  EXPECT_GT(CheckpointGeneration(mScratch.Read(kTargetName)), 0);
  EXPECT_EQ(Run("--resume " + At(kTargetName) + " --generations 1").iStatus, 0);
}

// A reader that takes the first lines and goes away (korvan-run | head):
// the run stops instead of being killed by the broken pipe, and its
// network and checkpoint are written for the generations it made.
TEST_F(LongRunTest, AReaderThatGoesAwayStopsTheRunWithItsOutputsWritten) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t pid = StartKorvanRunWritingTo({"--generations", "1000000000", "--config", mConfig, "--save-best",
                                             mScratch.PathOf("best.net"), "--save-run", mScratch.PathOf(kTargetName)},
                                            pipeEnds[1], mScratch.PathOf("stderr.txt"), {pipeEnds[0]});
  close(pipeEnds[1]);
  ASSERT_GT(pid, 0);
  std::string firstLines;
  char c;
  while (std::count(firstLines.begin(), firstLines.end(), '\n') < 3 && read(pipeEnds[0], &c, 1) == 1) firstLines += c;
  close(pipeEnds[0]);
  int iWait = 0;
  ASSERT_EQ(waitpid(pid, &iWait, 0), pid);
  ASSERT_TRUE(WIFEXITED(iWait)) << "ended by signal " << WTERMSIG(iWait);
  EXPECT_EQ(WEXITSTATUS(iWait), 1);
  const std::string err = mScratch.Read("stderr.txt");
  EXPECT_EQ(Count(err, "korvan-run: writing the CSV failed: Broken pipe"), 1u) << err;
  EXPECT_EQ(Count(err, "korvan-run: "), 1u) << err;

  const ProcessResult reference = Run("--generations 2 --config " + Config());
  EXPECT_EQ(firstLines, reference.out);
  EXPECT_NE(mScratch.Read("best.net").find("#Chromosome#"), std::string::npos);
  EXPECT_GT(CheckpointGeneration(mScratch.Read(kTargetName)), 2);
  EXPECT_EQ(Run("--resume " + At(kTargetName) + " --generations 1").iStatus, 0);
}

// Files that may not grow (here a file size limit, as a full disk would):
// the network and the checkpoint each fail with the system's reason, told
// once, and the CSV is whole.
TEST_F(LongRunTest, EachOutputThatFailsAtTheEndIsToldOnceWithItsReason) {
  const ProcessResult reference = Run("--generations 6 --config " + Config());
  ProcessResult result;
  {
    const FileSizeLimit limit(700);  // below the network file, above the messages
    result = Run("--generations 6 --config " + Config() + " --save-best " + At("best.net") + " --save-run " +
                 At(kTargetName));
  }
  EXPECT_EQ(result.iStatus, 1);
  EXPECT_EQ(result.out, reference.out);
  EXPECT_EQ(Count(result.err, "File too large"), 2u) << result.err;
  EXPECT_EQ(Count(result.err, "--save-best " + mScratch.PathOf("best.net")), 1u) << result.err;
  EXPECT_EQ(Count(result.err, "--save-run"), 1u) << result.err;
  EXPECT_EQ(Count(result.err, "korvan-run: "), 2u) << result.err;
  EXPECT_FALSE(std::filesystem::exists(mScratch.PathOf("best.net")));
  EXPECT_FALSE(std::filesystem::exists(mScratch.PathOf(kTargetName)));
}

}  // namespace

namespace {

// A periodic checkpoint that cannot be written is told once and the run goes
// on to its end, where the last attempt fails too.
TEST_F(LongRunTest, APeriodicCheckpointThatFailsIsToldOnceAndTheRunGoesOn) {
  const ProcessResult reference = Run("--generations 12 --config " + Config());
  ProcessResult result;
  {
    const FileSizeLimit limit(700);  // below a checkpoint, above the messages
    result = Run("--generations 12 --checkpoint-every 3 --config " + Config() + " --save-run " + At(kTargetName));
  }
  EXPECT_EQ(result.iStatus, 1);
  EXPECT_EQ(result.out, reference.out);
  EXPECT_EQ(Count(result.err, "korvan-run: --checkpoint-every: "), 1u) << result.err;
  EXPECT_EQ(Count(result.err, "korvan-run: --save-run: "), 1u) << result.err;
  EXPECT_EQ(Count(result.err, "File too large"), 2u) << result.err;
  EXPECT_FALSE(std::filesystem::exists(mScratch.PathOf(kTargetName)));
}

}  // namespace
