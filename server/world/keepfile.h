// A world file that is there but cannot be read (a folder in its place, a file the server may
// not read, a read error) is never replaced: the record in memory came from nothing, and
// writing it would lose what the file holds.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// Is `path` there but unreadable?
bool unreadablefile(const std::string& path);

// Reads a world file's lines; a missing one is created empty first. False (no lines) when
// the file is there but cannot be read: it is then left as it is.
bool readworldfile(const std::string& path, std::vector<std::string>& lines);

// Why `path` cannot be read, in the system's words ("Permission denied", "Is a directory").
std::string readfailure(const std::string& path);

// Names on standard error a world file the server cannot read, with the reason, and what the
// server does without it (`outcome`), so that the operator can mend it.
void logunreadable(const std::string& path, std::string_view outcome);

// As readworldfile, logging the file that cannot be read (or made when missing) with
// `outcome`.
bool loadworldfile(const std::string& path, std::vector<std::string>& lines, std::string_view outcome);
