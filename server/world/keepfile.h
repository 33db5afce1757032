// A world file that is there but cannot be read (a folder in its place, a read error) is
// never replaced: the record in memory came from nothing, and writing it would lose what the
// file holds.
#pragma once
#include <string>
#include <vector>

// Is `path` there but unreadable?
bool unreadablefile(const std::string& path);

// Reads a world file's lines; a missing one is created empty first. False (no lines) when
// the file is there but cannot be read: it is then left as it is.
bool readworldfile(const std::string& path, std::vector<std::string>& lines);
