// Makes writes fail as on a full disk, for tests of what a failed save
// leaves behind; permissions cannot do that for root, who runs CI.
#pragma once

#include <sys/resource.h>

#include <csignal>

// While it lives, no file this process writes may grow beyond bytes: a
// write past it fails (EFBIG). The signal such a write raises is ignored
// meanwhile.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &mPrevious);
    mPreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, mPrevious.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &mPrevious);
    std::signal(SIGXFSZ, mPreviousHandler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit mPrevious;
  void (*mPreviousHandler)(int);
};
