// The "settings" file of the working folder: keys "dir", "dir2" and "port".
#pragma once
#include <string>
#include <vector>

// Reads "settings" into `dir`, `dir2` and `port` (created empty when missing; the server never
// writes it otherwise). Lines that pass no test are ignored; a later key wins.
void readsettings();

// The same tests applied to lines already in memory.
void applysettings(const std::vector<std::string>& lines);
