/*
 * Rebuilds the planet table from a folder listing, taking each planet's name from its file name,
 * not from a key.
 */
#include "planetload.h"

#include "files.h"
#include "keepfile.h"
#include "recordfields.h"
#include "world.h"

void loadplanets() {
  planets.clear();
  for (const std::string& entry : listfolder("planets", "*.ship")) {
    planet& p = planets.append();
    p.name = entry.substr(0, entry.size() - 5);
    std::vector<std::string> lines;
    // When the read fails, the planet stays in the table with only its name set.
    if (readworldfile("planets/" + entry, lines)) planetfields().read(p, lines);
  }
}
