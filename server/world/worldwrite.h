// Writing a world file: the safe replace, and one line on standard error for each write that
// fails, naming the file (never its content), so that a full disk or a read-only folder is seen.
#pragma once
#include <string>
#include <string_view>

#include "files.h"

// Replaces `path` with `content` (a temporary file in the same folder, renamed over it); on
// failure the old file stays whole, the failure is logged and false is returned.
bool writeworldfile(const std::string& path, std::string_view content, const filewriter& writer = {});

// Logs that `path` could not be saved. Safe to call from the crash handler.
void logfailedsave(std::string_view path);
