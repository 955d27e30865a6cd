#include "child_batch_thread.h"

#include <pthread.h>

#include <chrono>
#include <utility>

ChildBatchThread::~ChildBatchThread() {
  Wait();
  if (!mThread.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mbEnd = true;
  }
  mWake.notify_one();
  mThread.join();
}

void ChildBatchThread::Begin(std::function<void()> work, std::function<void()> returned) {
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mWork = std::move(work);
    mReturnedSignal = std::move(returned);
    mbWorkWaiting = true;
    mbReturned.store(false, std::memory_order_relaxed);
  }
  mbInFlight = true;
  if (!mThread.joinable())
    mThread = std::thread(&ChildBatchThread::Serve, this);
  else
    mWake.notify_one();
}

double ChildBatchThread::Wait() {
  if (!mbInFlight) return 0.0;
  std::unique_lock<std::mutex> lock(mMutex);
  mDone.wait(lock, [this] { return mbReturned.load(std::memory_order_relaxed); });
  mbInFlight = false;
  return mdSeconds;
}

void ChildBatchThread::SpinForWork() const {
  const auto end = std::chrono::steady_clock::now() + kSpinBeforeSleep;
  while (!mbWorkWaiting.load(std::memory_order_acquire) && !mbEnd.load(std::memory_order_acquire) &&
         std::chrono::steady_clock::now() < end) {
  }
}

void ChildBatchThread::Serve() {
  // Named so that a thread listing (top -H) tells the batch from the
  // windows' threads; the workers it starts take the name too.
  pthread_setname_np(pthread_self(), "korvan-batch");
  std::unique_lock<std::mutex> lock(mMutex);
  for (;;) {
    if (!mbWorkWaiting && !mbEnd) {
      lock.unlock();
      SpinForWork();
      lock.lock();
    }
    mWake.wait(lock, [this] { return mbWorkWaiting || mbEnd; });
    if (!mbWorkWaiting) return;
    mbWorkWaiting = false;
    std::function<void()> work = std::move(mWork);
    std::function<void()> returned = std::move(mReturnedSignal);
    lock.unlock();
    const auto start = std::chrono::steady_clock::now();
    work();
    const double dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    lock.lock();
    mdSeconds = dSeconds;
    mbReturned.store(true, std::memory_order_release);
    mDone.notify_all();
    // The signal goes out after the owner can collect, so that an owner
    // woken by it finds the work done. It is called unlocked: it may take
    // locks of its own (the toolkit's event queue).
    lock.unlock();
    if (returned) returned();
    lock.lock();
  }
}
