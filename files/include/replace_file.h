// Saving a file so that a failed save loses nothing: the new content is
// written to a temporary file in the same folder, which then takes the
// file's name in one rename. A reader sees the old file or the new one,
// never a part of either, and the new content is on the disk before it
// takes the name.
#pragma once

#include <functional>
#include <string>

// Calls write with the path of a new, empty temporary file beside path; when
// write returns true, the temporary file is flushed to the disk and replaces
// whatever is at path; when path is a symbolic link, the file it leads to is
// replaced and the link stays. A new
// file gets the permissions the process's umask gives, a replaced one keeps
// its own. The temporary file has a unique hidden name, so it never meets
// another file; it is locked (flock) while the save goes on, so that
// RemoveStaleTemporaries (stale_temporaries.h) tells it from one a killed
// process left. False, with the temporary file removed and anything at path
// left as it was, when the folder takes no new file, write fails or the
// rename fails (path names a folder, for instance); pReason, when given,
// then says which, with the system's reason where it gave one.
bool SaveByReplacing(const std::string& path,
                     const std::function<bool(const char* pTemporaryPath)>& write,
                     std::string* pReason = nullptr);
