// Helpers shared by the fuzz targets: the input as a stream, a scratch
// folder for inputs that must be files, and invariant checks that stop the
// fuzzer with a message (libFuzzer then keeps the input that broke them).
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fuzz {

inline std::istringstream InputStream(const uint8_t* data, size_t size) {
  return std::istringstream(std::string(reinterpret_cast<const char*>(data), size));
}

inline void Require(bool bHolds, const char* pWhat) {
  if (!bHolds) {
    std::fprintf(stderr, "invariant broken: %s\n", pWhat);
    std::abort();
  }
}

// A folder of this process's own, made once, that the target may fill with
// the files its reader opens by name. It is removed when the process exits
// normally (libFuzzer ends a timed run with exit()), so a long campaign does
// not leave one folder per run behind.
class TScratchFolder {
 public:
  TScratchFolder()
      : mPath(std::filesystem::temp_directory_path() / ("korvan-fuzz-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(mPath);
  }
  ~TScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
  }
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;
  const std::filesystem::path& Path() const { return mPath; }

 private:
  std::filesystem::path mPath;
};

inline const std::filesystem::path& ScratchFolder() {
  static const TScratchFolder folder;
  return folder.Path();
}

inline std::filesystem::path WriteFile(const char* pName, const uint8_t* data, size_t size) {
  auto path = ScratchFolder() / pName;
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data),
                                              static_cast<std::streamsize>(size));
  return path;
}

// A valid exclusive-or training set, xor.ts, in the scratch folder: for
// inputs that name their training set.
inline void WriteXorSet() {
  const char kXor[] = "xor\n4\n2\n1\n0 0 0\n0 1 1\n1 0 1\n1 1 0\n";
  WriteFile("xor.ts", reinterpret_cast<const uint8_t*>(kXor), sizeof kXor - 1);
}

}  // namespace fuzz
