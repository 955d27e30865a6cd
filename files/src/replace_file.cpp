#include "replace_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

// The mode a newly created file would get.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool Fail(std::string* pReason, const std::string& reason) {
  if (pReason != nullptr) *pReason = reason;
  return false;
}

// The file a save to path writes: path itself, or, when path is a symbolic
// link, the file it leads to (through every link of a chain), so that the
// link stays a link. False after too many links (a loop).
bool FollowLinks(const std::filesystem::path& path, std::filesystem::path& file) {
  constexpr int kMaxLinks = 40;
  file = path;
  for (int i = 0; i < kMaxLinks; ++i) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(file, error))) return true;
    const std::filesystem::path next = std::filesystem::read_symlink(file, error);
    if (error) return false;
    file = next.is_absolute() ? next : file.parent_path() / next;
  }
  return false;
}

// Flushes a file (or a folder's entries) to the disk; errno tells why not.
bool SyncToDisk(const char* pPath, int flags) {
  const int fd = open(pPath, flags);
  if (fd < 0) return false;
  const bool bSynced = fsync(fd) == 0;
  const int saved = errno;
  close(fd);
  errno = saved;
  return bSynced;
}

}  // namespace

bool SaveByReplacing(const std::string& path,
                     const std::function<bool(const char* pTemporaryPath)>& write,
                     std::string* pReason) {
  if (std::filesystem::path(path).filename().empty()) return Fail(pReason, "no file name");
  std::filesystem::path target;
  if (!FollowLinks(path, target)) return Fail(pReason, "cannot follow the links of " + path);
  // 1. A temporary file in the target's folder, hidden and uniquely named.
  const std::filesystem::path folder = target.parent_path();
  std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0)
    return Fail(pReason, "cannot make a temporary file in " +
                             (folder.empty() ? std::string(".") : folder.string()) + ": " +
                             std::strerror(errno));
  // The lock says "being written" until this save ends, so that a later
  // process tells this file from one a killed save left behind.
  flock(fd, LOCK_EX);
  struct stat existing;
  const mode_t mode = stat(target.c_str(), &existing) == 0 ? existing.st_mode & 07777 : NewFileMode();
  const bool bReady = fchmod(fd, mode) == 0;
  // 2. The content, on the disk before the rename, so that a crash after
  // the rename cannot leave an empty or partial file under the name.
  std::string reason;
  errno = 0;
  if (!bReady)
    reason = "cannot set the permissions of " + std::string(name.data());
  else if (!write(name.data()))
    reason = "cannot write " + path + (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string());
  else if (!SyncToDisk(name.data(), O_RDONLY))
    reason = "cannot write " + path + ": " + std::strerror(errno);
  else if (std::rename(name.data(), target.c_str()) != 0)
    reason = "cannot replace " + path + ": " + std::strerror(errno);
  else {
    // 3. The folder's new entry on the disk too. The file is already in
    // place, so a folder that cannot be flushed does not fail the save.
    SyncToDisk(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    close(fd);
    return true;
  }
  std::remove(name.data());
  close(fd);
  return Fail(pReason, reason);
}
