// The batch thread: work handed over runs on a thread of its own, the
// owner goes on meanwhile, and the signal comes from that thread once the
// work can be collected.
#include "child_batch_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

TEST(ChildBatchThread, WorkRunsOnOneThreadOfItsOwnWhileTheOwnerGoesOn) {
  ChildBatchThread thread;
  EXPECT_FALSE(thread.InFlight());
  EXPECT_EQ(thread.Wait(), 0.0) << "nothing to wait for";
  std::thread::id firstWorker, secondWorker, signalThread;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> iSignals{0};
  bool bDoneAtSignal = false;
  thread.Begin(
      [&] {
        firstWorker = std::this_thread::get_id();
        released.wait();
      },
      [&] {
        signalThread = std::this_thread::get_id();
        bDoneAtSignal = thread.Returned();
        iSignals++;
      });
  // The work waits for the test, so it cannot be done yet.
  EXPECT_TRUE(thread.InFlight());
  EXPECT_FALSE(thread.Returned());
  release.set_value();
  EXPECT_GE(thread.Wait(), 0.0);
  EXPECT_FALSE(thread.InFlight());
  EXPECT_TRUE(thread.Returned());
  EXPECT_NE(firstWorker, std::this_thread::get_id());
  while (iSignals.load() < 1) std::this_thread::yield();
  EXPECT_EQ(signalThread, firstWorker);
  EXPECT_TRUE(bDoneAtSignal) << "the signal came before the work could be collected";

  // The next piece goes to the same thread.
  thread.Begin([&] { secondWorker = std::this_thread::get_id(); }, [&] { iSignals++; });
  thread.Wait();
  EXPECT_EQ(secondWorker, firstWorker);
}

TEST(ChildBatchThread, ItsEndWaitsForTheWorkInFlightAndItsSignal) {
  std::atomic<int> iSignals{0};
  std::atomic<bool> bWorked{false};
  std::promise<void> started;
  auto pThread = std::make_unique<ChildBatchThread>();
  pThread->Begin(
      [&] {
        started.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        bWorked = true;
      },
      [&] { iSignals++; });
  started.get_future().wait();
  pThread.reset();
  EXPECT_TRUE(bWorked);
  EXPECT_EQ(iSignals.load(), 1);
}

TEST(ChildBatchThread, APieceHandedOverWhileItSpinsOrAfterItSleptRuns) {
  ChildBatchThread thread;
  const std::chrono::microseconds pauses[] = {std::chrono::microseconds(0), std::chrono::microseconds(10),
                                               3 * ChildBatchThread::kSpinBeforeSleep};
  int iWorked = 0;
  for (int iRound = 0; iRound < 3; iRound++) {
    for (const std::chrono::microseconds pause : pauses) {
      std::this_thread::sleep_for(pause);
      thread.Begin([&] { iWorked++; }, nullptr);
      thread.Wait();
    }
  }
  EXPECT_EQ(iWorked, 9);
}
