// Line splitting and joining for the keyword files.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// Splits text into lines ending in LF, CR, CR LF or NUL (CR LF counts once). A last line
// without an ending is still a line; an ending at the very end opens no further line.
std::vector<std::string> splitlines(std::string_view text);

// Reads a whole file. False when it cannot be opened or read; `content` is then empty.
bool readfile(const std::string& path, std::string& content);

// Reads a file's lines. False when the file cannot be opened or read.
bool readlines(const std::string& path, std::vector<std::string>& lines);

// The text as one line: each CR and LF in it becomes a blank.
std::string blanklineends(std::string_view text);

// Joins lines, each ended with CR LF, the way every world file is written.
std::string crlflines(const std::vector<std::string>& lines);

// Does a file (or folder) of that path exist?
bool fileexists(const std::string& path);

// Creates an empty file when none is there. False when it could not be created.
bool touchfile(const std::string& path);
