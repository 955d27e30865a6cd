// The temporary files SaveByReplacing makes beside a target, named
// ".<target's name>.XXXXXX" (six letters or digits), and the clean-up of
// those a killed process left behind.
//
// A save that is killed (SIGKILL, a crash, the power) before its rename
// leaves its temporary file. Such a file is never a finished save, so it is
// never read in place of the target, and it may be removed once nothing can
// still be writing it: when no process holds its lock and it was last
// changed before the caller started (a save that began since then is the
// business of its own process).
#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

// The file a save to target writes, and so the folder of its temporary
// file: target itself, or the file a symbolic link there leads to (through a
// chain of links, also to a file yet to be made).
std::filesystem::path SavedFile(const std::filesystem::path& target);

// Whether fileName (without folder) has the form of a temporary file of
// some target.
bool IsSaveTemporaryName(const std::string& fileName);

// Removes the temporary files of target in its folder (the folder of the
// file it leads to, when it is a symbolic link) that no process holds locked
// and that were last changed before startedAt. Returns the paths of the
// files removed.
std::vector<std::string> RemoveStaleTemporaries(const std::string& target, const std::timespec& startedAt);
