// Enemy ships and derelicts made from the template maps in "enemy ships/" and "derelicts/".
// Each new ship gets a name nothing else has and a file of its own, claimed before the
// template is copied in, so a draw never writes over another ship's file.
#include <filesystem>
#include <string>

#include "files.h"
#include "newnames.h"
#include "sectors.h"
#include "shipload.h"
#include "world.h"
#include "worldpaths.h"

namespace {

constexpr int64_t maxnumber = 1000000;

bool shiptaken(const std::string& name) {
  if (findship(name) != 0) return true;
  std::error_code ignored;
  return std::filesystem::symlink_status(shippath(name), ignored).type() != std::filesystem::file_type::not_found;
}

struct sector {
  int64_t x, y, z;
};

// The new ship's file, claimed for it and filled from the template; false when it cannot be
// claimed. A failed copy leaves the claimed file empty, which the ship reader accepts.
bool makeshipfile(const std::string& name, const std::string& templatepath) {
  if (!isplainname(name)) return false;
  makefolder("ships");
  const std::string path = shippath(name);
  if (!claimfile(path)) return false;
  copyfile(templatepath, path);
  return true;
}

void holdworld(const tickcontext& tick) {
  pausetimer2 = tick.clock;
  pausesystem = 1;
}

}  // namespace

int32_t gennpc(int32_t shipindex, const tickcontext& tick) {
  const ship* from = ships.find(shipindex);
  if (!from) return 0;
  const sector at{from->secx, from->secy, from->secz};
  const std::vector<std::string> templates = regularfiles("enemy ships", "*");
  if (templates.empty()) return 0;
  npcship = templates[size_t(tick.draw(1, int64_t(templates.size())) - 1)];
  const auto name = freshname(tick, "", 0, maxnumber, shiptaken);
  if (!name || !makeshipfile(*name, "enemy ships/" + npcship)) return 0;
  holdworld(tick);
  ship& made = ships.append();
  made.hull = 100;
  made.maxhull = 100;
  made.name = *name;
  newship(*name + ".ship");
  ship& placed = ships.last();
  placed.secx = at.x;
  placed.secy = at.y;
  placed.secz = at.z;
  placed.x = float(tick.draw(0, 20));
  placed.y = float(tick.draw(0, 20));
  placed.z = float(tick.draw(0, 20));
  placed.npc = 1;
  placed.autopilot = 1;
  // It holds its place: the template's destination belongs to another sector.
  placed.destx = int32_t(placed.x);
  placed.desty = int32_t(placed.y);
  placed.destz = int32_t(placed.z);
  placed.destsecx = int32_t(at.x);
  placed.destsecy = int32_t(at.y);
  placed.destsecz = int32_t(at.z);
  endpause();
  return int32_t(ships.size());
}

int32_t genderelict(int32_t shipindex, const tickcontext& tick) {
  const ship* from = ships.find(shipindex);
  if (!from) return 0;
  const sector at{from->secx, from->secy, from->secz};
  const auto name = freshname(tick, "derelict starship ", 0, maxnumber, shiptaken);
  if (!name) return 0;
  const std::vector<std::string> templates = regularfiles("derelicts", "*.ship");
  if (templates.empty()) return 0;
  const std::string& picked = templates[size_t(tick.draw(1, int64_t(templates.size())) - 1)];
  if (!makeshipfile(*name, "derelicts/" + picked)) return 0;
  holdworld(tick);
  ship& made = ships.append();
  made.secx = at.x;
  made.secy = at.y;
  made.secz = at.z;
  made.x = float(tick.draw(0, 99));
  made.y = float(tick.draw(0, 99));
  made.z = float(tick.draw(0, 99));
  made.name = *name;
  newship(*name + ".ship");
  ship& read = ships.last();
  read.hull = int32_t(tick.draw(0, read.maxhull));
  endpause();
  return int32_t(ships.size());
}
