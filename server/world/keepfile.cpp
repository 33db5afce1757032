/*
 * Tells a missing file from an unreadable one by testing that it exists before reading.
 */
#include "keepfile.h"

#include "lines.h"

bool unreadablefile(const std::string& path) {
  std::string content;
  return fileexists(path) && !readfile(path, content);
}

bool readworldfile(const std::string& path, std::vector<std::string>& lines) {
  if (!fileexists(path)) touchfile(path);
  return readlines(path, lines);
}
