// The web folder (settings "dir"), where the server publishes maps and player files for the
// clients to download.
#pragma once
#include <string>

// Makes the folder (and its parents) when it is missing and tries a write in it. False when
// it cannot be made or written; an empty name (publishing off) is not tried and gives true.
bool preparewebfolder(const std::string& folder);

// The full path of the web folder, for the server's own lines: a relative name is taken from
// the working folder, and "." and ".." parts are worked out. Empty (publishing off) stays empty.
std::string webfolderpath(const std::string& folder);
