#include "keepfile.h"

#include "lines.h"

// Answers false for a missing file without trying to read it.
bool unreadablefile(const std::string& path) {
  std::string content;
  return fileexists(path) && !readfile(path, content);
}
