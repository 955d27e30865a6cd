// Finding, and on first use creating, the user's configuration.
#include "user_config.h"

#include <system_error>

namespace fs = std::filesystem;

// Returns an empty path when neither variable holds an absolute path; ChooseConfigFile reports an
// empty folder to its caller.
fs::path UserConfigFolder(const char* pXdgConfigHome, const char* pHome) {
  // A relative XDG_CONFIG_HOME is invalid and is to be ignored.
  if (pXdgConfigHome != nullptr && fs::path(pXdgConfigHome).is_absolute()) return fs::path(pXdgConfigHome) / "korvan";
  if (pHome != nullptr && fs::path(pHome).is_absolute()) return fs::path(pHome) / ".config" / "korvan";
  return {};
}

// Works on the path's text alone: /usr/bin/panel gives /usr/share/korvan/examples.
fs::path ExamplesFolderFor(const fs::path& program) {
  return program.parent_path().parent_path() / "share" / "korvan" / "examples";
}

// Returns "" when the configuration is in place, whether found or just copied, and otherwise the
// message to show.
std::string CreateUserConfig(const fs::path& folder, const fs::path& examples) {
  std::error_code error;
  if (fs::exists(folder / "default.cfg", error)) return "";
  if (!fs::is_regular_file(examples / "default.cfg", error))
    return "no configuration to start from: " + (examples / "default.cfg").string() + " does not exist";
  fs::create_directories(folder, error);
  if (error) return "cannot create " + folder.string() + ": " + error.message();
  // The training sets and the CSV data first: a default.cfg there means the
  // copy is whole.
  for (const fs::directory_entry& entry : fs::directory_iterator(examples, error)) {
    const fs::path extension = entry.path().extension();
    if (!entry.is_regular_file() || (extension != ".ts" && extension != ".csv")) continue;
    // Skipping existing files lets a later call complete a copy that stopped halfway, and keeps
    // files the user already has there.
    fs::copy_file(entry.path(), folder / entry.path().filename(), fs::copy_options::skip_existing, error);
    if (error) return "cannot copy " + entry.path().string() + " to " + folder.string() + ": " + error.message();
  }
  // If the folder cannot be opened, the loop runs zero times and error alone tells this from an
  // empty folder.
  if (error) return "cannot read " + examples.string() + ": " + error.message();
  fs::copy_file(examples / "default.cfg", folder / "default.cfg", error);
  if (error) return "cannot copy " + (examples / "default.cfg").string() + " to " + folder.string() + ": " + error.message();
  return "";
}

// The first match wins: the given path, taken without checking that it exists, then default.cfg in
// the working directory, then the user's folder.
ConfigChoice ChooseConfigFile(const std::string& given, const fs::path& userFolder, const fs::path& examples) {
  if (!given.empty()) return {given, ""};
  std::error_code error;
  if (fs::exists("default.cfg", error)) return {"default.cfg", ""};
  if (userFolder.empty()) return {"default.cfg", "neither XDG_CONFIG_HOME nor HOME names a folder for the configuration"};
  // The path is returned even when creating the configuration fails; the second field then carries
  // the reason.
  return {(userFolder / "default.cfg").string(), CreateUserConfig(userFolder, examples)};
}
