// Reads player files back the way the server does and says which are not whole: a file the
// server wrote is either a new character's template or exactly what the player writer makes of
// the record it reads. Prints one line per file that is neither; exit status 1 when any is.
// usage: zephrin_worldcheck <player file>...
#include <cstdio>
#include <string>

#include "lines.h"
#include "playerfile.h"
#include "records.h"

namespace {
bool whole(const std::string& path) {
  std::string text;
  if (!readfile(path, text)) return false;
  if (text == crlflines(playertemplate())) return true;
  player p;
  readplayer(p, splitlines(text));
  return playertext(p) == text;
}
}  // namespace

int main(int argc, char** argv) {
  int torn = 0;
  for (int i = 1; i < argc; ++i) {
    if (whole(argv[i])) continue;
    std::printf("%s\n", argv[i]);
    ++torn;
  }
  return torn == 0 ? 0 : 1;
}
