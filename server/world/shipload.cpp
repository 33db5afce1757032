#include "shipload.h"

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

void loadships() {
  ships.clear();
  forgetkept();
  for (const std::string& entry : listfolder("ships", "*.ship")) {
    ship& s = ships.append();
    s.name = entry.substr(0, entry.size() - 5);
    updatechar(int32_t(ships.size()));
    newship(entry);
    if (s.movetimer == 0) s.movetimer = 200;
    s.acctimer2 = now();
  }
}
