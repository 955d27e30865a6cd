// Where korvan finds its configuration when the command line names none.
//
// A default.cfg in the working directory comes first. Started elsewhere (from
// a desktop menu, in the home folder) korvan uses the user's own
// configuration folder, $XDG_CONFIG_HOME/korvan or ~/.config/korvan, and on
// first use fills it with default.cfg and its training sets from the
// installed examples. Files the user already has there are never replaced.
#pragma once

#include <filesystem>
#include <string>

struct ConfigChoice {
  std::string file;   // the configuration to read
  std::string error;  // why the user's configuration could not be made, or empty
};

// The user's korvan folder from the values of XDG_CONFIG_HOME and HOME (null
// when unset); empty when neither gives an absolute folder.
std::filesystem::path UserConfigFolder(const char* pXdgConfigHome, const char* pHome);

// The examples installed beside a program: <prefix>/share/korvan/examples
// for <prefix>/bin/korvan (the build tree has the same layout).
std::filesystem::path ExamplesFolderFor(const std::filesystem::path& program);

// Copies default.cfg and the training sets (*.ts) of examples into folder
// unless folder already has a default.cfg; returns an error text or "".
std::string CreateUserConfig(const std::filesystem::path& folder, const std::filesystem::path& examples);

// The configuration to start from: the given file if any; else default.cfg
// in the working directory if it exists; else the user's, created on first
// use from examples.
ConfigChoice ChooseConfigFile(const std::string& given, const std::filesystem::path& userFolder,
                              const std::filesystem::path& examples);
