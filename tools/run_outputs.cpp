/*
 * Checks, cleans up and writes the files a run produces besides its CSV, and reads a checkpoint
 * back. Outputs lists the files asked for, and both the writability check and the removal of stale
 * temporaries walk that list, so a new output must be added there to get either.
 */
#include "run_outputs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "evolution_run.h"
#include "network_file.h"
#include "replace_file.h"
#include "run_options.h"
#include "stale_temporaries.h"

namespace {

// The outputs besides the CSV, with the option that names each.
std::vector<std::pair<const char*, std::string>> Outputs(const Options& options) {
  std::vector<std::pair<const char*, std::string>> outputs;
  if (!options.saveBest.empty()) outputs.push_back({"--save-best", options.saveBest});
  if (!options.saveRun.empty()) outputs.push_back({"--save-run", options.saveRun});
  return outputs;
}

// Empty when a save to file can make its temporary file beside it and
// rename it; otherwise the reason.
std::string WhyNotWritable(const std::string& file) {
  const std::filesystem::path path = SavedFile(file);
  std::error_code error;
  // A path ending in a slash has no file name. The error_code overload keeps is_directory from
  // throwing; a path it cannot examine goes on to the probe.
  if (path.filename().empty() || std::filesystem::is_directory(path, error)) return "it is a folder";
  const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
  // Named like a save's temporary file, so that a probe a kill left behind
  // is cleaned up as one.
  std::string probe = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
  // mkstemp replaces the X's in probe itself, so the string must be writable and afterwards holds
  // the name to unlink. For best.net the template is ./.best.net.XXXXXX.
  const int fd = mkstemp(probe.data());
  if (fd < 0) return std::strerror(errno);
  close(fd);
  unlink(probe.c_str());
  return "";
}

}  // namespace

bool OutputsCanBeWritten(const Options& options) {
  // A failure does not end the loop, so one call reports both outputs if both fail.
  bool bAll = true;
  for (const auto& [pOption, file] : Outputs(options)) {
    const std::string reason = WhyNotWritable(file);
    if (reason.empty()) continue;
    std::cerr << "korvan-run: " << pOption << " " << file << " cannot be written: " << reason << "\n";
    bAll = false;
  }
  return bAll;
}

void RemoveStaleOutputTemporaries(const Options& options, const std::timespec& startedAt) {
  for (const auto& output : Outputs(options))
    for (const std::string& removed : RemoveStaleTemporaries(output.second, startedAt))
      std::cerr << "korvan-run: removed " << removed << ", left by an earlier run that was killed while saving\n";
}

bool SaveBest(EvolutionRun& rRun, const std::string& file) {
  std::string error;
  // Takes the first parent, so mParent must hold at least one chromosome.
  if (WriteNetworkFile(file.c_str(), TestNet, *rRun.mParent.pop[0], rRun.mPInfo, error)) return true;
  std::cerr << "korvan-run: --save-best " << file << ": " << error << "\n";
  return false;
}

bool WriteCheckpointFile(const std::string& file, const std::string& text, std::string& rReason) {
  return SaveByReplacing(
      file,
      [&text](const char* pTemporary) {
        std::FILE* pOut = std::fopen(pTemporary, "wb");
        if (pOut == nullptr) return false;
        // The flush brings errors in buffered data out here, while errno still tells their cause.
        const bool bWritten =
            std::fwrite(text.data(), 1, text.size(), pOut) == text.size() && std::fflush(pOut) == 0;
        // fclose may change errno, so the write's error is kept and put back. If only the close
        // fails, its own errno stands.
        const int iError = errno;
        const bool bClosed = std::fclose(pOut) == 0;
        if (!bWritten) errno = iError;
        return bWritten && bClosed;
      },
      &rReason);
}

bool ReadFile(const std::string& file, std::string& rText) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  // rText is replaced only once the file has opened; an empty file gives an empty text and true.
  rText = text.str();
  return !in.bad();
}
