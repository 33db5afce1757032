// Reads world files back the way the server does and says which are not whole: a player file
// the server wrote is either a new character's template or exactly what the player writer
// makes of the record it reads; a ship file the server wrote (a bought ship, a new structure)
// is exactly what the ship writer makes of the record and kept lines it reads. Prints one line
// per file that is neither; exit status 1 when any is.
// usage: zephrin_worldcheck <player file>... [--ships <ship file>...]
#include <cstdio>
#include <string>
#include <vector>

#include "lines.h"
#include "playerfile.h"
#include "records.h"
#include "shipfilter.h"
#include "shipload.h"
#include "shipsave.h"

namespace {
bool wholeplayer(const std::string& text) {
  if (text == crlflines(playertemplate())) return true;
  player p;
  readplayer(p, splitlines(text));
  return playertext(p) == text;
}

bool wholeship(const std::string& text) {
  ship s;
  const std::vector<std::string> lines = splitlines(text);
  for (const std::string& line : lines)
    if (!shipstateline(line)) s.copystring.append(line);
  applyshiplines(s, lines);
  return shiptext(s) == text;
}
}  // namespace

int main(int argc, char** argv) {
  int torn = 0;
  bool ships = false;
  for (int i = 1; i < argc; ++i) {
    const std::string path = argv[i];
    if (path == "--ships") {
      ships = true;
      continue;
    }
    std::string text;
    if (readfile(path, text) && (ships ? wholeship(text) : wholeplayer(text))) continue;
    std::printf("%s\n", argv[i]);
    ++torn;
  }
  return torn == 0 ? 0 : 1;
}
