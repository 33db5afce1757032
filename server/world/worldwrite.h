// Writing a world file: the safe replace, and one line on standard error for each write that
// fails, naming the file (never its content), so that a full disk or a read-only folder is seen.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "files.h"

// Replaces `path` with `content` (a temporary file in the same folder, renamed over it); on
// failure the old file stays whole, the failure is logged and false is returned. `placed` as
// for replacefile.
bool writeworldfile(const std::string& path, std::string_view content, const filewriter& writer = {},
                    const std::function<void()>& placed = {});

// Rewrites the world file `path` whole, as it is with `added` after it, by the safe replace (a
// part added to a map: a kill leaves the old map or the new one, never a cut one). False
// (logged, nothing changed) when the file is missing, cannot be read or cannot be replaced.
bool growworldfile(const std::string& path, std::string_view added);

// Renames a world file (and flushes its folder); false (logged) when it failed.
bool renameworldfile(const std::string& from, const std::string& to);

// Removes a file; a failure other than its being gone already is logged on standard error.
bool removeworldfile(const std::string& path);

// Moves `path` out of the world under a set-aside name, so that a change of two files can be
// undone until both are written (start-up puts back what a change cut short left aside, so a
// kill undoes it too): gives that name; an empty name when there is no such file in a folder
// that is there (nothing to set aside); nothing (logged) when the move failed.
std::optional<std::string> setaside(const std::string& path);
// Puts a file set aside back in its place; false (logged) when that failed. An empty name
// (nothing was set aside) puts nothing back.
bool putback(const std::string& aside, const std::string& path);
// Removes a file set aside for good (an empty name: nothing).
void dropaside(const std::string& aside);

// Logs that `path` could not be saved. Safe to call from the crash handler.
void logfailedsave(std::string_view path);
