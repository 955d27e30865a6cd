// korvan-run --checkpoint-every: a run killed at any moment, SIGKILL
// included, leaves a whole checkpoint that goes on exactly as the unbroken
// run does, and what a killed save left behind is cleaned up by the next run.
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "long_run_fixture.h"

namespace {

constexpr const char* kTarget = "run.ckpt";
constexpr const char* kCsv = "killed.csv";

// The files in folder whose names have the form of the target's temporary
// files.
std::vector<std::string> Temporaries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  const std::string prefix = std::string(".") + kTarget + ".";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0) names.push_back(name);
  }
  return names;
}

// Where a kill lands: when the count-th file event of the kind is seen (a
// temporary file of the target made, a finished save renamed onto the
// target, or the CSV written to, which happens between two checkpoints).
// A SIGKILL cannot be caught, so the run is wherever it is at that moment,
// mostly among the children of a generation.
struct KillPoint {
  const char* pName;
  uint32_t iEvent;  // IN_CREATE, IN_MOVED_TO or IN_MODIFY
  int iCount;
};

// Waits for the kill point's event in the folder watched by fd; false when
// it does not come (the run ended or hung).
bool AwaitEvent(int fd, const KillPoint& point) {
  int iSeen = 0;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    pollfd poller{fd, POLLIN, 0};
    if (poll(&poller, 1, 30000) != 1) return false;
    const ssize_t lRead = read(fd, buffer, sizeof buffer);
    if (lRead <= 0) return false;
    for (ssize_t at = 0; at < lRead;) {
      const auto* pEvent = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + pEvent->len);
      const std::string name = pEvent->len > 0 ? pEvent->name : "";
      const bool bTemporary = name.rfind(std::string(".") + kTarget + ".", 0) == 0;
      const bool bMatches = (pEvent->mask & point.iEvent) != 0 &&
                            (point.iEvent == IN_CREATE ? bTemporary
                                                       : name == (point.iEvent == IN_MODIFY ? kCsv : kTarget));
      if (bMatches && ++iSeen == point.iCount) return true;
    }
  }
}

class CheckpointEveryTest : public LongRunTest {
 protected:
  // Starts a run without end that checkpoints every 5 generations and sends
  // it the signal at the point; its wait status, -1 when the point did not
  // come.
  int SignalAt(const KillPoint& point, int iSignal) {
    std::filesystem::remove(mScratch.PathOf(kTarget));
    const int fd = inotify_init1(IN_CLOEXEC);
    if (fd < 0 || inotify_add_watch(fd, mScratch.Path().c_str(), IN_CREATE | IN_MOVED_TO | IN_MODIFY) < 0) return -1;
    const pid_t pid = StartKorvanRun({"--generations", "100000000", "--checkpoint-every", "5", "--save-run",
                                      mScratch.PathOf(kTarget), "--config", mConfig},
                                     mScratch.PathOf(kCsv), mScratch.PathOf("killed.err"));
    if (pid <= 0) return -1;
    const bool bSeen = AwaitEvent(fd, point);
    kill(pid, bSeen ? iSignal : SIGKILL);
    int iWait = 0;
    waitpid(pid, &iWait, 0);
    close(fd);
    return bSeen ? iWait : -1;
  }

  // The next leg from the checkpoint of generation llSaved prints what the
  // unbroken run prints after it, and leaves no temporary file behind.
  void ExpectResumedAsUnbroken(long long llSaved, const std::vector<std::string>& leftovers) {
    const ProcessResult resumed = Run("--resume " + At(kTarget) + " --generations 15 --save-run " + At(kTarget));
    ASSERT_EQ(resumed.iStatus, 0) << resumed.err;
    EXPECT_EQ(Temporaries(mScratch.Path()), std::vector<std::string>());
    for (const std::string& name : leftovers) EXPECT_NE(resumed.err.find(name), std::string::npos) << resumed.err;
    const ProcessResult unbroken = Run("--generations " + std::to_string(llSaved + 15) + " --config " + Config());
    ASSERT_EQ(unbroken.iStatus, 0);
    const std::vector<std::string> unbrokenLines = Lines(unbroken.out);
    std::vector<std::string> expected = {unbrokenLines[0]};
    expected.insert(expected.end(), unbrokenLines.end() - 15, unbrokenLines.end());
    EXPECT_EQ(Lines(resumed.out), expected);
  }
};

TEST_F(CheckpointEveryTest, AKilledRunLeavesACheckpointThatGoesOnAsTheUnbrokenRun) {
  // The first temporary file a run makes is the probe of its folder; the
  // first checkpoint's is the second.
  const KillPoint points[] = {
      {"while the first checkpoint is written", IN_CREATE, 2},
      {"right after the first checkpoint", IN_MOVED_TO, 1},
      {"right after the third checkpoint", IN_MOVED_TO, 3},
      {"while the fourth checkpoint is written", IN_CREATE, 5},
      {"between checkpoints, as the CSV is written", IN_MODIFY, 2},
      {"between checkpoints, later on", IN_MODIFY, 9},
  };
  for (const KillPoint& point : points) {
    SCOPED_TRACE(point.pName);
    const int iWait = SignalAt(point, SIGKILL);
    ASSERT_NE(iWait, -1) << mScratch.Read("killed.err");
    ASSERT_TRUE(WIFSIGNALED(iWait));

    const std::vector<std::string> left = Temporaries(mScratch.Path());
    const std::string checkpoint = mScratch.Read(kTarget);
    if (checkpoint.empty()) {
      // Killed before the first checkpoint took its name: the next run
      // starts afresh and clears what the kill left.
      EXPECT_FALSE(std::filesystem::exists(mScratch.PathOf(kTarget)));
      const ProcessResult fresh = Run("--generations 2 --save-run " + At(kTarget) + " --config " + Config());
      EXPECT_EQ(fresh.iStatus, 0) << fresh.err;
      EXPECT_EQ(Temporaries(mScratch.Path()), std::vector<std::string>());
      continue;
    }
    const long long llSaved = CheckpointGeneration(checkpoint);
    ASSERT_GT(llSaved, 0) << checkpoint.substr(0, 200);
    EXPECT_EQ(llSaved % 5, 0);

    // The next leg removes the killed save's temporary file and says so.
    ExpectResumedAsUnbroken(llSaved, left);
  }
}

// A stop signal during a periodic checkpoint's write, or between two, lets
// the write end and the run stop after its generation in progress: the CSV
// is whole and the checkpoint is that of its last line.
TEST_F(CheckpointEveryTest, AStopSignalAtAnyPointEndsWithTheLastGenerationSaved) {
  const KillPoint points[] = {
      {"while the second checkpoint is written", IN_CREATE, 3},
      {"between checkpoints, as the CSV is written", IN_MODIFY, 2},
  };
  for (const KillPoint& point : points) {
    SCOPED_TRACE(point.pName);
    const int iWait = SignalAt(point, SIGTERM);
    ASSERT_NE(iWait, -1) << mScratch.Read("killed.err");
    ASSERT_TRUE(WIFEXITED(iWait));
    EXPECT_EQ(WEXITSTATUS(iWait), 143) << mScratch.Read("killed.err");
    const std::string csv = mScratch.Read(kCsv);
    ASSERT_FALSE(csv.empty());
    EXPECT_EQ(csv.back(), '\n');
    const long long llLines = static_cast<long long>(Lines(csv).size());
    EXPECT_EQ(CheckpointGeneration(mScratch.Read(kTarget)), llLines - 1);
    EXPECT_EQ(Temporaries(mScratch.Path()), std::vector<std::string>());
    ExpectResumedAsUnbroken(llLines - 1, {});
  }
}

// Only a temporary file of the target that nobody is writing and that is
// older than the run is taken for the leftover of a killed save.
TEST_F(CheckpointEveryTest, OnlyTemporariesNobodyWritesThatPredateTheRunAreRemoved) {
  ASSERT_EQ(Run("--generations 4 --save-run " + At("four.ckpt") + " --config " + Config()).iStatus, 0);
  const std::string whole = mScratch.Read("four.ckpt");
  struct Leftover {
    const char* pName;
    long lAgeSeconds;  // negative: changed after the run starts
    bool bLocked;
    bool bRemoved;
  };
  const Leftover leftovers[] = {
      {".run.ckpt.Ab12Cd", 3600, false, true},   // a killed save's half checkpoint
      {".run.ckpt.Held01", 3600, true, false},   // a save still going on
      {".run.ckpt.Future", -3600, false, false},  // made after the run started
      {".other.ckpt.Zz9999", 3600, false, false},  // another target's
      {".run.ckpt.Short", 3600, false, false},   // not a temporary file's name
  };
  std::vector<int> locks;
  for (const Leftover& leftover : leftovers) {
    const std::string path = mScratch.Write(leftover.pName, whole.substr(0, whole.size() / 2));
    const timespec changed{time(nullptr) - leftover.lAgeSeconds, 0};
    const timespec times[2] = {changed, changed};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    if (!leftover.bLocked) continue;
    locks.push_back(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(flock(locks.back(), LOCK_EX), 0);
  }
  const ProcessResult result = Run("--generations 3 --save-run " + At(kTarget) + " --config " + Config());
  for (const int fd : locks) close(fd);
  ASSERT_EQ(result.iStatus, 0) << result.err;
  EXPECT_EQ(CheckpointGeneration(mScratch.Read(kTarget)), 3);
  for (const Leftover& leftover : leftovers) {
    SCOPED_TRACE(leftover.pName);
    EXPECT_EQ(std::filesystem::exists(mScratch.PathOf(leftover.pName)), !leftover.bRemoved);
    const std::size_t lTold = result.err.find(leftover.pName);
    EXPECT_EQ(lTold != std::string::npos, leftover.bRemoved) << result.err;
    if (lTold != std::string::npos) {
      EXPECT_EQ(result.err.find(leftover.pName, lTold + 1), std::string::npos);
    }
  }

  // Through a symbolic link the saves, and so their leftovers, lie beside
  // the file it leads to.
  mScratch.Write("real/", "");
  std::filesystem::create_symlink(mScratch.PathOf("real/linked.ckpt"), mScratch.PathOf("linked.ckpt"));
  const std::string leftover = mScratch.Write("real/.linked.ckpt.Ab12Cd", whole.substr(0, 100));
  const timespec old{time(nullptr) - 3600, 0};
  const timespec oldTimes[2] = {old, old};
  ASSERT_EQ(utimensat(AT_FDCWD, leftover.c_str(), oldTimes, 0), 0);
  const ProcessResult linked = Run("--generations 3 --save-run " + At("linked.ckpt") + " --config " + Config());
  ASSERT_EQ(linked.iStatus, 0) << linked.err;
  EXPECT_FALSE(std::filesystem::exists(leftover));
  EXPECT_TRUE(std::filesystem::is_symlink(mScratch.PathOf("linked.ckpt")));
  EXPECT_EQ(CheckpointGeneration(mScratch.Read("real/linked.ckpt")), 3);

  // A temporary file is not read as a checkpoint, even when its text is a
  // whole one.
  mScratch.Write(".run.ckpt.Whole1", whole);
  const ProcessResult refused = Run("--resume " + At(".run.ckpt.Whole1") + " --generations 2");
  EXPECT_EQ(refused.iStatus, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_NE(refused.err.find("is the temporary file of a save that did not end"), std::string::npos) << refused.err;
}

TEST_F(CheckpointEveryTest, ACheckpointIsWrittenAfterEveryNthGenerationOfTheRun) {
  // Killed by nothing: the run of 23 generations checkpoints 10 and 20,
  // then 23 at its end; a resumed run keeps counting from the saved run's
  // generation, so its next checkpoint is 30, not 33.
  const int fd = inotify_init1(IN_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_GE(inotify_add_watch(fd, mScratch.Path().c_str(), IN_CREATE), 0);
  ASSERT_EQ(Run("--generations 23 --checkpoint-every 10 --save-run " + At(kTarget) + " --config " + Config()).iStatus,
            0);
  EXPECT_EQ(CheckpointGeneration(mScratch.Read(kTarget)), 23);
  const ProcessResult resumed =
      Run("--resume " + At(kTarget) + " --generations 9 --checkpoint-every 10 --save-run " + At(kTarget));
  ASSERT_EQ(resumed.iStatus, 0) << resumed.err;
  EXPECT_EQ(CheckpointGeneration(mScratch.Read(kTarget)), 32);

  // The temporary files made: the first run's probe and its saves of 10,
  // 20 and 23, then the second's probe and its saves of 30 and 32. (Their
  // names differ, so that the queue cannot merge their events as it merges
  // the renames onto the one target.)
  int iTemporaries = 0;
  alignas(inotify_event) char buffer[4096];
  pollfd poller{fd, POLLIN, 0};
  while (poll(&poller, 1, 0) == 1) {
    const ssize_t lRead = read(fd, buffer, sizeof buffer);
    for (ssize_t at = 0; at < lRead;) {
      const auto* pEvent = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + pEvent->len);
      const std::string name = pEvent->len > 0 ? pEvent->name : "";
      if (name.rfind(std::string(".") + kTarget + ".", 0) == 0) iTemporaries++;
    }
  }
  close(fd);
  EXPECT_EQ(iTemporaries, 7);
}

TEST_F(CheckpointEveryTest, CheckpointEveryNeedsACheckpointFileAndAPositiveCount) {
  const struct {
    const char* pName;
    std::string arguments;
  } cases[] = {
      {"no --save-run", "--generations 5 --checkpoint-every 2 --config " + Config()},
      {"zero", "--generations 5 --checkpoint-every 0 --save-run " + At(kTarget) + " --config " + Config()},
      {"not a number",
       "--generations 5 --checkpoint-every often --save-run " + At(kTarget) + " --config " + Config()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pName);
    const ProcessResult result = Run(c.arguments);
    EXPECT_EQ(result.iStatus, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("--checkpoint-every"), std::string::npos) << result.err;
  }
  EXPECT_FALSE(std::filesystem::exists(mScratch.PathOf(kTarget)));
}

}  // namespace
