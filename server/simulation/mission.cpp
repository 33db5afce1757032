// The galactica salvage: the mission is freed once nobody online runs it, and its crews move
// from objective to objective, from the orion's launch at the home station to the wreck of the
// phoenix galactica, through the wreck to its computer core, and home again.
#include <algorithm>
#include <string>
#include <string_view>

#include "messaging.h"
#include "protocol.h"
#include "tick.h"
#include "world.h"
#include "worldqueries.h"

namespace {

constexpr std::string_view salvage = "galactica salvage";
constexpr std::string_view orionname = "orion";
constexpr std::string_view wreck = "phoenix galactica";
constexpr std::string_view homestation = "inderion station";
constexpr int32_t wrecksector = 1000;
constexpr int32_t jumpspeed = 100;

bool onmission(const player& p) { return p.id != 0 && p.mission == salvage; }

bool aboardmission(const player& p) { return p.id != 0 && (p.area == orionname || p.area == wreck); }

bool liveorion(const ship& s) { return s.name == orionname && s.hull >= 1; }

// The orion in open space and not manoeuvring, the first in table order; 0 when none.
int32_t orionlaunched() {
  for (long i = 1; i <= ships.size(); ++i) {
    const ship& s = ships[i];
    if (liveorion(s) && s.curship.empty() && s.curplanet.empty() && s.landing == 0) return int32_t(i);
  }
  return 0;
}

// The orion, the last in table order; 0 when none.
int32_t lastorion() {
  for (long i = ships.size(); i >= 1; --i)
    if (liveorion(ships[i])) return int32_t(i);
  return 0;
}

// Everybody on the mission in the area `group` reaches at least the objective after `step`.
void advance(std::string_view group, int32_t step) {
  for (player& k : players)
    if (onmission(k) && inarea(k, group)) k.curobjective = std::max(k.curobjective, step + 1);
}

void fusionjump(ship& s, int32_t sector) {
  s.fusionx = sector;
  s.fusiony = sector;
  s.fusionz = sector;
  s.fusiontravel = 0;
  s.infusion = 1;
}

void addspawn(ship& s, int32_t x, int32_t y, int32_t numenemies, int32_t movetimer) {
  spawnpoint& point = s.spawnpoints.append();
  point.x = x;
  point.y = y;
  point.z = 0;
  point.numenemies = numenemies;
  point.movetimer = movetimer;
}

bool standsat(const player& p, int64_t x, int64_t y) { return p.x == x && p.y == y && p.z == 0; }

// The computer core sits in its seat again (the last system of that name decides).
bool coreseated(const ship& s) {
  for (long i = s.shipsystems.size(); i >= 1; --i)
    if (s.shipsystems[i].systemname == "computer core") return s.shipsystems[i].systemx == s.shipsystems[i].systemmaxx;
  return false;
}

// Objectives 1 to 4: out of the home sector, the jump, the docking at the wreck, aboard it.
void outward(player& p) {
  if (p.curobjective == 1) {
    if (int32_t index = orionlaunched(); index != 0) {
      ship& s = ships[index];
      s.destsecx = s.destsecy = s.destsecz = wrecksector;
      s.destx = s.desty = s.destz = 0;
      s.desiredspeed = s.maxspeed;
      p.curobjective = 2;
    }
  }
  if (p.curobjective == 2) {
    if (int32_t index = lastorion(); index != 0 && ships[index].speed == jumpspeed) {
      fusionjump(ships[index], wrecksector);
      sendtoarea(orionname, "fusionjump");
      advance(orionname, 2);
      tellship(index, "entering fusion space");
    }
  }
  if (p.curobjective == 3) {
    int32_t index = lastorion();
    if (index != 0) {
      ship& s = ships[index];
      if (s.x == 0 && s.y == 0 && s.z == 0 && s.secx == wrecksector && s.secy == wrecksector && s.secz == wrecksector &&
          s.speed == 0) {
        tellship(index, "Initiating docking sequence.");
        s.curship = std::string(wreck);
        s.landing = 3;
        advance(orionname, 3);
      }
    }
  }
  if (p.curobjective == 4 && p.area == wreck) {
    sendtext(p.id,
             "status Alright. Looks like the ships main systems are down. Head to engineering and restore that "
             "computer core, its our only chance of accessing any data.");
    p.curobjective = std::max(p.curobjective, 5);
  }
}

// Objectives 5 to 9, aboard the wreck: each acts once, as the group moves on at once.
void inthewreck(player& p, int32_t shipindex) {
  if (p.area != wreck) return;
  ship& s = ships[shipindex];
  if (p.curobjective == 5 && standsat(p, 10, 0)) {
    addspawn(s, 10, 0, 3, 300);
    advance(wreck, 5);
  }
  if (p.curobjective == 6 && standsat(p, 101, 10)) {
    sendtext(p.id,
             "status Grate, you found the engineering section. Get that computer core hooked up and repaired. Once "
             "that's done we can get that bloody data backed up that we need and get off this vessel.");
    advance(wreck, 6);
  }
  if (p.curobjective == 7 && coreseated(s)) {
    addspawn(s, 110, 10, 8, 230);
    advance(wreck, 7);
  }
  if (p.curobjective == 8 && systemworking(shipindex, "computer core") == 1) {
    tellship(shipindex,
             "Exolant! Computer core is online and functional. Hurry up and get up here so we can get this critical "
             "data.");
    advance(wreck, 8);
  }
  if (p.curobjective == 9 && standsat(p, 140, 20)) {
    addspawn(s, 139, 20, 1, 200);
    advance(wreck, 9);
  }
}

// Objectives 10 to 12, aboard the orion: the course home, the jump and the docking.
void homeward(player& p, int32_t shipindex) {
  if (p.area != orionname) return;
  ship& s = ships[shipindex];
  if (p.curobjective == 10 && s.curship.empty() && s.speed == 0) {
    s.destsecx = s.destsecy = s.destsecz = 0;
    s.destx = s.desty = s.destz = 20;
    s.desiredspeed = s.maxspeed;
    advance(orionname, 10);
  }
  if (p.curobjective == 11 && s.speed == jumpspeed) {
    fusionjump(s, 0);
    tellship(shipindex, "entering fusion space");
    sendtoarea(orionname, "fusionjump");
    advance(orionname, 11);
  }
  if (p.curobjective == 12 && s.speed == 0) {
    tellship(shipindex, "Initiating docking sequence.");
    s.destx = s.desty = s.destz = 0;
    s.curship = std::string(homestation);
    s.desiredspeed = s.maxspeed;
    s.landing = 3;
    advance(orionname, 12);
  }
}

void runone(player& p) {
  outward(p);
  // Right after boarding the player's ship is not bound yet; the player tick binds it.
  if (p.curship == 0 || !ships.find(p.curship)) return;
  inthewreck(p, p.curship);
  homeward(p, p.curship);
}

}  // namespace

void missionopen(const tickcontext&) {
  for (const player& p : players)
    if (onmission(p)) return;
  // Somebody still aboard (the mission's leader went offline before the launch) keeps the
  // orion until they have left it.
  for (const player& p : players)
    if (aboardmission(p)) return;
  for (ship& s : ships) {
    if (!liveorion(s)) continue;
    s.hull = 0;
    sendtoall("galactica salvage mission is now open");
  }
}

void missionrun(const tickcontext&) {
  for (long i = 1; i <= players.size(); ++i)
    if (onmission(players[i])) runone(players[i]);
}
