#include "shipload.h"

#include <cstdio>

#include "files.h"
#include "keepfile.h"
#include "lines.h"
#include "recordfields.h"
#include "savebatch.h"
#include "shipfilter.h"
#include "shipsave.h"
#include "world.h"
#include "worldpaths.h"

void applyshiplines(ship& s, const std::vector<std::string>& lines) { shipfields().read(s, lines); }

void newship(const std::string& filename) {
  // Arrays are 1-based, so the size is the last ship's index.
  ship* s = ships.find(ships.size());
  if (!s) return;
  std::vector<std::string> lines;
  if (!readworldfile("ships/" + filename, lines)) return;
  startpause();
  applyshiplines(*s, lines);
  endpause();
}

bool readkeptlines(const std::string& name, table<std::string>& kept) {
  kept.clear();
  std::vector<std::string> lines;
  if (!readworldfile(shippath(name), lines)) return false;
  for (auto& l : lines)
    if (!shipstateline(l)) kept.append(std::move(l));
  return true;
}

bool readshiptemplate(const std::string& path, ship& s) {
  std::vector<std::string> lines;
  if (!readlines(path, lines)) return false;
  s.copystring.clear();
  s.keptset.serial = 0;
  for (const std::string& l : lines)
    if (!shipstateline(l)) s.copystring.append(l);
  applyshiplines(s, lines);
  if (s.movetimer == 0) s.movetimer = 200;
  s.acctimer2 = now();
  return true;
}

void updatechar(int32_t shipindex) {
  ship* s = ships.find(shipindex);
  if (!s) return;
  s->keptset.serial = 0;
  if (readkeptlines(s->name, s->copystring)) rememberkept(*s, versionof(shippath(s->name)));
}

namespace {

// A readable ship file without a hull (empty, or no "hull" line) loads as a ship whose hull is
// gone, which the ship handling tick destroys: its file, and the ships docked in it, with it.
void notehullless(const std::string& path, const std::vector<std::string>& lines) {
  if (lines.empty()) {
    std::fprintf(stderr, "zephrinserver: %s is empty; that ship has no hull and will be destroyed\n", path.c_str());
    return;
  }
  for (const std::string& l : lines)
    if (l.starts_with("hull")) return;
  std::fprintf(stderr, "zephrinserver: %s has no hull line; that ship has no hull and will be destroyed\n",
               path.c_str());
}

}  // namespace

void loadships() {
  ships.clear();
  forgetkept();
  for (const std::string& entry : listfolder("ships", "*.ship")) {
    // A file that cannot be read is no ship with nothing in it: the ship stays out of the
    // world (and the ships docked in it stay docked) until its file can be read again.
    const std::string path = "ships/" + entry;
    std::vector<std::string> lines;
    if (!loadworldfile(path, lines, "that ship is left out of the world until the file can be read")) continue;
    notehullless(path, lines);
    ship& s = ships.append();
    s.name = entry.substr(0, entry.size() - 5);
    for (const std::string& l : lines)
      if (!shipstateline(l)) s.copystring.append(l);
    rememberkept(s, versionof(path));
    startpause();
    applyshiplines(s, lines);
    endpause();
    if (s.movetimer == 0) s.movetimer = 200;
    s.acctimer2 = now();
  }
}
