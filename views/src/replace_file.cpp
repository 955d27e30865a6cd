#include "replace_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// The mode a newly created file would get.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool SaveByReplacing(const std::string& path, const std::function<bool(const char* pTemporaryPath)>& write) {
  const std::filesystem::path target(path);
  if (target.filename().empty()) return false;
  // 1. A temporary file in the target's folder, hidden and uniquely named.
  std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) return false;
  struct stat existing;
  const mode_t mode = stat(path.c_str(), &existing) == 0 ? existing.st_mode & 07777 : NewFileMode();
  const bool bReady = fchmod(fd, mode) == 0;
  close(fd);
  // 2. The content, then the rename over the target.
  if (bReady && write(name.data()) && std::rename(name.data(), path.c_str()) == 0) return true;
  std::remove(name.data());
  return false;
}
