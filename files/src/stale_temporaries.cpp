/*
 * Deletes the temporary files that interrupted saves left beside a target. RemoveStaleTemporaries
 * resolves the target with SavedFile and picks the folder entries whose names fit; RemoveIfStale
 * then examines the opened file before unlinking it. It asks for the same lock SaveByReplacing
 * holds during a save.
 */
#include "stale_temporaries.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>

namespace {

// The length of mkstemp's unique ending.
constexpr std::size_t kUniqueLength = 6;

bool IsUniqueEnding(const std::string& text) {
  if (text.size() != kUniqueLength) return false;
  for (const char c : text)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

bool Before(const std::timespec& a, const std::timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// A regular file that nobody holds locked and that was last changed before
// startedAt. The lock is taken without waiting and kept until the file is
// gone, so that no save can take it up meanwhile.
bool RemoveIfStale(const std::filesystem::path& file, const std::timespec& startedAt) {
  // O_NOFOLLOW refuses a symbolic link, and O_NONBLOCK keeps the open from waiting on a FIFO of
  // that name.
  const int fd = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  bool bRemoved = false;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && Before(info.st_mtim, startedAt) &&
      flock(fd, LOCK_EX | LOCK_NB) == 0)
    bRemoved = unlink(file.c_str()) == 0;
  close(fd);
  return bRemoved;
}

}  // namespace

std::filesystem::path SavedFile(const std::filesystem::path& target) {
  // The limit ends a loop of links. A relative link counts from its own folder: /a/x leading to
  // ../b/y gives /a/../b/y.
  constexpr int kMaxLinks = 40;
  std::filesystem::path file = target;
  for (int i = 0; i < kMaxLinks; ++i) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(file, error))) break;
    const std::filesystem::path next = std::filesystem::read_symlink(file, error);
    if (error) break;
    file = next.is_absolute() ? next : file.parent_path() / next;
  }
  return file;
}

bool IsSaveTemporaryName(const std::string& fileName) {
  const std::size_t lDot = fileName.rfind('.');
  // ".a.AbC123" has 9 characters and its last dot at 2 = 9 - 6 - 1, so it fits; "..AbC123" has no
  // target name and does not.
  return fileName.size() > kUniqueLength + 2 && fileName[0] == '.' && lDot > 1 &&
         lDot == fileName.size() - kUniqueLength - 1 && IsUniqueEnding(fileName.substr(lDot + 1));
}

std::vector<std::string> RemoveStaleTemporaries(const std::string& target, const std::timespec& startedAt) {
  const std::filesystem::path path = SavedFile(target);
  const std::string prefix = "." + path.filename().string() + ".";
  const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
  std::vector<std::string> removed;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    // The exact length keeps other targets' files out: for target "a", ".a.b.AbC123" starts with
    // ".a." but has 11 characters, not 9.
    if (name.size() != prefix.size() + kUniqueLength || name.compare(0, prefix.size(), prefix) != 0 ||
        !IsUniqueEnding(name.substr(prefix.size())))
      continue;
    if (RemoveIfStale(it->path(), startedAt)) removed.push_back(it->path().string());
  }
  return removed;
}
