// A world file that is there but cannot be read (a folder in its place, a read error) is
// never replaced: the record in memory came from nothing, and writing it would lose what the
// file holds.
#pragma once
#include <string>

// Is `path` there but unreadable?
bool unreadablefile(const std::string& path);
