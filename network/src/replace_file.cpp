/*
 * Saves a file by letting a callback write a temporary file beside the target and renaming that
 * over it, so the target keeps its old content until the callback has succeeded. After a failed
 * step the temporary file is removed and the reason reported.
 */
#include "replace_file.h"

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
  // The mask can only be read by setting it, so it is put back at once; a mask of 022 gives mode
  // 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool Fail(std::string* pReason, const std::string& reason) {
  if (pReason != nullptr) *pReason = reason;
  return false;
}

}  // namespace

bool SaveByReplacing(const std::string& path,
                     const std::function<bool(const char* pTemporaryPath)>& write,
                     std::string* pReason) {
  const std::filesystem::path target(path);
  if (target.filename().empty()) return Fail(pReason, "no file name");
  // 1. A temporary file in the target's folder, hidden and uniquely named.
  const std::filesystem::path folder = target.parent_path();
  // For out/net.txt this is out/.net.txt.XXXXXX, whose last six characters mkstemp replaces in
  // place; sharing the folder keeps the rename within one file system.
  std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0)
    return Fail(pReason, "cannot make a temporary file in " +
                             (folder.empty() ? std::string(".") : folder.string()) + ": " +
                             std::strerror(errno));
  struct stat existing;
  // mkstemp creates the file with mode 0600, so the mode of the file to be replaced is carried
  // over.
  const mode_t mode = stat(path.c_str(), &existing) == 0 ? existing.st_mode & 07777 : NewFileMode();
  const bool bReady = fchmod(fd, mode) == 0;
  close(fd);
  // 2. The content, then the rename over the target.
  std::string reason;
  if (!bReady)
    reason = "cannot set the permissions of " + std::string(name.data());
  else if (!write(name.data()))
    reason = "cannot write " + path;
  else if (std::rename(name.data(), path.c_str()) != 0)
    reason = "cannot replace " + path + ": " + std::strerror(errno);
  else
    return true;
  std::remove(name.data());
  return Fail(pReason, reason);
}
