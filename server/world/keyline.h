// A key line of a world file: the key, one blank and the value. A text value goes on one line
// whatever it holds, so that it cannot start a line of its own when the file is read back.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "files.h"
#include "numbers.h"

inline std::string keyline(std::string_view key, std::string_view text) {
  std::string line(key);
  line += ' ';
  line += oneline(text);
  return line;
}
inline std::string keyline(std::string_view key, int64_t n) { return keyline(key, inttext(n)); }
