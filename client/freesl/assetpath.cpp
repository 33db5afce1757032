/*
 * Judges a path by its text alone, without touching the disk, so even a name like "a..b" is
 * refused.
 */
#include "assetpath.h"

bool issafeassetpath(std::string_view path) {
  if (path.empty()) return false;
  if (path.front() == '/' || path.front() == '\\') return false;
  if (path.size() >= 2 && path[1] == ':') return false;  // a drive letter
  if (path.find("..") != std::string_view::npos) return false;
  for (unsigned char c : path)
    if (c < 32 || c == 127) return false;
  return true;
}
