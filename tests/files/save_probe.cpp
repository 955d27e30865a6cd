// Saves one file by replacing it, for tests that watch the system calls of
// a save from outside: save_probe PATH TEXT. Exit status 0 when it saved.
#include <cstdio>
#include <fstream>

#include "replace_file.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const char* pText = argv[2];
  const bool bSaved = SaveByReplacing(argv[1], [pText](const char* pPath) {
    std::ofstream out(pPath, std::ios::binary);
    out << pText;
    out.close();
    return static_cast<bool>(out);
  });
  return bSaved ? 0 : 1;
}
