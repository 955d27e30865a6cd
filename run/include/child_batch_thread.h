// ChildBatchThread: one thread of its own that runs a piece of work handed
// to it and says when it is done, so that the thread that handed it over
// (the control panel's message loop) goes on serving the user meanwhile.
//
// One piece of work at a time, handed over and collected by one and the
// same thread (the owner). The thread starts with the first piece and ends
// with the object, which waits for the piece in flight first. Everything
// the work wrote is visible to the owner once Returned() or Wait() has seen
// it done.
//
// Between pieces the thread spins for a short while before it sleeps: an
// owner that hands pieces over one after the other (a generation's children,
// then the next generation's once the owner has merged them) usually comes
// back within some tens of microseconds, and waking a sleeping thread takes
// as long again, on every piece.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class ChildBatchThread {
 public:
  ChildBatchThread() = default;
  ~ChildBatchThread();
  ChildBatchThread(const ChildBatchThread&) = delete;
  ChildBatchThread& operator=(const ChildBatchThread&) = delete;

  // Runs work on the thread and returns at once; when the work is done,
  // returned is called on the thread (it must be safe to call from any
  // thread). Only while nothing is in flight.
  void Begin(std::function<void()> work, std::function<void()> returned);
  // A piece of work was handed over and not yet collected by Wait().
  bool InFlight() const { return mbInFlight; }
  // The piece in flight is done: Wait() will not block.
  bool Returned() const { return mbReturned.load(std::memory_order_acquire); }
  // Blocks until the piece in flight is done and collects it; at once when
  // nothing is in flight. Returns the seconds the thread spent on it (0
  // when nothing was in flight).
  double Wait();

  static constexpr std::chrono::microseconds kSpinBeforeSleep{250};

 private:
  void Serve();
  // Spins until a piece is handed over or the end is asked for, or at most
  // kSpinBeforeSleep.
  void SpinForWork() const;

  std::thread mThread;
  std::mutex mMutex;
  std::condition_variable mWake;  // work handed over, or the end
  std::condition_variable mDone;  // the work is done
  std::function<void()> mWork;
  std::function<void()> mReturnedSignal;
  // Written under the lock; read without it while the thread spins.
  std::atomic<bool> mbWorkWaiting{false};
  std::atomic<bool> mbEnd{false};
  double mdSeconds = 0.0;
  std::atomic<bool> mbReturned{false};
  bool mbInFlight = false;  // the owner's view only
};
