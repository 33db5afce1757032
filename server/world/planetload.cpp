#include "planetload.h"

#include "files.h"
#include "keepfile.h"
#include "recordfields.h"
#include "world.h"

void loadplanets() {
  planets.clear();
  for (const std::string& entry : listfolder("planets", "*.ship")) {
    // A planet whose file cannot be read is left out, not taken for an empty one.
    std::vector<std::string> lines;
    if (!loadworldfile("planets/" + entry, lines, "that planet is left out of the world until the file can be read"))
      continue;
    planet& p = planets.append();
    p.name = entry.substr(0, entry.size() - 5);
    planetfields().read(p, lines);
  }
}
