// Boarding, docking and cargo: "action" (boarding a ship at the player's spot, leaving through
// an airlock, opening the console), the boarding and docking menus' answers, the undocking and
// docking console functions and the cargo lists with their answers.
//
// A menu answer counts only while it still passes the test its menu was built by; a console
// function's answer only while the player's console on this ship still offers the function.
#include <string>
#include <string_view>
#include <vector>

#include "cargo.h"
#include "consoleuse.h"
#include "draws.h"
#include "handlers.h"
#include "messaging.h"
#include "numbers.h"
#include "protocol.h"
#include "publish.h"
#include "worldqueries.h"
#include "world.h"

namespace {

constexpr std::string_view salvage = "galactica salvage";
constexpr int32_t salvagereward = 400000;

// ---------------------------------------------------------------- places

// Does ship `s` lie at the player's spot (its float position equal to the whole numbers)?
bool atspot(const ship& s, const player& p) {
  return double(s.x) == double(p.x) && double(s.y) == double(p.y) && double(s.z) == double(p.z);
}

template <typename T>
bool atpoint(const T& thing, const player& p) {
  return thing.x == p.x && thing.y == p.y && thing.z == p.z;
}

// The player's console is left behind with the place it was opened in.
void leaveconsole(player& p) {
  p.console = 0;
  p.consoleship = 0;
}

// The client fetches the new area's map, then is placed in it.
void sendarrival(const player& p, const std::string& folder) {
  publishmap(folder, p.area);
  sendtext(p.id, "getship " + p.area);
  pacewait(5);
  sendtext(p.id, "coords" + inttext(p.x) + "," + inttext(p.y) + "," + inttext(p.z));
}

// ---------------------------------------------------------------- boarding

// A ship the player may board: docked in or landed on the player's area, whole, at the spot.
bool boardable(const ship& s, const player& p) {
  if (p.area.empty() || s.hull < 1 || !atspot(s, p)) return false;
  return s.curship == p.area || s.curplanet == p.area;
}

// The last boardable ship of that name; 0 when none.
int32_t boardablenamed(const player& p, const std::string& name) {
  if (name.empty()) return 0;
  int32_t found = 0;
  for (long i = 1; i <= ships.size(); ++i)
    if (ships[i].name == name && boardable(ships[i], p)) found = int32_t(i);
  return found;
}

void offerboarding(player& p) {
  std::vector<std::string> names;
  for (const ship& s : ships)
    if (boardable(s, p)) names.push_back(s.name);
  if (names.size() >= 2) {
    sendmenu(p.id, "boardothership", names, "Select vessel to board.");
  } else if (names.size() == 1) {
    p.boardship = names[0];
    sendtext(p.id, "airlockmenu " + inttext(ships[boardablenamed(p, names[0])].airlocks.size()));
  }
}

// ---------------------------------------------------------------- leaving

// Leaving the orion once every salvage crew has reached the last objective ends the mission.
// The orion is given up only when the last of the group has left it: its end takes everybody
// still aboard with it.
void salvagecomplete(ship& orion) {
  if (orion.name != "orion") return;
  for (const player& k : players)
    if (k.id != 0 && k.mission == salvage && k.curobjective < 13) return;  // online records only
  bool stillaboard = false;
  for (const player& k : players) stillaboard = stillaboard || inarea(k, orion.name);
  if (!stillaboard) orion.hull = 0;
  for (player& k : players) {
    if (k.id == 0 || k.mission != salvage) continue;
    sendtext(k.id, "status You receive 400000 credits for the successful completion of a mission!");
    k.credits += float(salvagereward);
    k.mission.clear();
  }
}

// Through an airlock at the player's spot into the place the ship lies in. Stops at the first
// airlock that lets the player out.
void leaveship(player& p) {
  const int32_t shipindex = p.curship;
  ship* s = ships.find(shipindex);
  if (!s) return;
  for (const airlock& lock : s->airlocks) {
    if (!atpoint(lock, p)) continue;
    if (inspace(*s) || s->landing != 0) {
      sendtext(p.id, "status You can't leave into space yet.");
      continue;
    }
    p.x = rounded(s->x);
    p.y = rounded(s->y);
    p.z = rounded(s->z);
    std::string folder = "ships";
    if (!s->curplanet.empty()) {
      p.area = s->curplanet;
      folder = "planets";
    }
    if (!s->curship.empty()) {
      p.area = s->curship;
      folder = "ships";
    }
    salvagecomplete(*s);
    p.curship = 0;
    p.curplanet = 0;
    leaveconsole(p);
    sendarrival(p, folder);
    return;
  }
}

// ---------------------------------------------------------------- consoles

void openconsole(player& p) {
  const int32_t shipindex = p.curship;
  const ship* s = ships.find(shipindex);
  if (!s) return;
  const console* opened = nullptr;
  for (long i = 1; i <= s->consoles.size(); ++i) {
    const console& c = s->consoles[i];
    if (!atpoint(c, p)) continue;
    if (!admits(*s, p.name)) {
      sendtext(p.id, "status You do not have authorized access to this vessel. Access denyed.");
      continue;
    }
    p.console = int32_t(i);
    p.consoleship = shipindex;
    opened = &c;
  }
  if (!opened) return;
  if (!opened->consolesystem.empty() && systemworking(shipindex, opened->consolesystem) == 0) {
    sendtext(p.id, "status The system that this console links to appears to be damaged. Unable to continue.");
    return;
  }
  if (!hasconsoleskills(*opened, p)) {
    sendtext(p.id, "status Error. You do not have the required skills to operate this console.");
    return;
  }
  std::vector<std::string> offered;
  for (const std::string& f : opened->functions)
    if (!f.empty()) offered.push_back(f);
  sendlist(p.id, "addfunction", offered);
}

// ---------------------------------------------------------------- docking

// May ship `t` take ship `shipindex` into one of its bays?
bool dockinghost(int32_t shipindex, long t) {
  const ship* s = ships.find(shipindex);
  const ship* host = ships.find(t);
  if (!s || !host || t == shipindex) return false;
  return host->x == s->x && host->y == s->y && host->z == s->z && samesector(*s, *host) && !host->docks.empty() &&
         host->hull >= 1 && s->size < host->size;
}

// Could the ship start docking now? Its refusal is told when `refuse` names a player.
bool readytodock(const ship& s, const player* refuse) {
  const blocker b = manoeuvreblocker(s);
  const char* refusal = nullptr;
  if (b == blocker::jets) refusal = "status The ships maneuvering jets are offline. Unable to dock.";
  else if (b == blocker::drive) refusal = "status The ships fusion drive is offline. Unable to dock.";
  else if (s.landing != 0 || !inspace(s)) refusal = "status Unable to dock at this time.";
  if (refusal && refuse) sendtext(refuse->id, refusal);
  return refusal == nullptr;
}

// The last host of that name for the player's ship, when the player's console offers docking
// and the ship could start it; 0 otherwise.
int32_t chosenhost(const command& cmd, const std::string& name) {
  const player* p = cmd.actingplayer();
  const ship* s = offeringship(cmd, "dock to another spacecraft");
  if (!s || name.empty() || !readytodock(*s, nullptr)) return 0;
  const int32_t last = lastnamed(ships, name);
  return dockinghost(p->curship, last) ? last : 0;
}

// ---------------------------------------------------------------- cargo

// The ships docked in the player's station, as the unload and load lists test them.
bool unloadable(const ship& s, const ship& station, const player& p) {
  return !station.name.empty() && s.curship == station.name && s.hull >= 1 && !s.cargo.empty() && admits(s, p.name);
}
bool loadable(const ship& s, const ship& station, const player& p) {
  return !station.name.empty() && s.curship == station.name && s.hull >= 1 && !s.cargobays.empty() && admits(s, p.name);
}

std::string sectortext(const ship& s) { return inttext(s.secx) + ", " + inttext(s.secy) + ", " + inttext(s.secz); }

}  // namespace

// ---------------------------------------------------------------- the commands

namespace handle {

void action(const command& cmd) {
  player* p = cmd.actingplayer();
  if (!p) return;
  offerboarding(*p);
  leaveship(*p);
  openconsole(*p);
}

void boardothership(const command& cmd) {
  player* p = cmd.actingplayer();
  if (!p) return;
  const int32_t chosen = boardablenamed(*p, cmd.data92);
  if (chosen == 0) return;
  p->boardship = cmd.data92;
  sendtext(p->id, "airlockmenu " + inttext(ships[chosen].airlocks.size()));
}

void board(const command& cmd) {
  player* p = cmd.actingplayer();
  if (!p) return;
  ship* s = ships.find(boardablenamed(*p, p->boardship));
  if (!s) return;
  const airlock* lock = s->airlocks.find(readinteger(cmd.data92));
  if (!lock) return;
  p->x = lock->x;
  p->y = lock->y;
  p->z = lock->z;
  p->area = s->name;
  p->curship = 0;
  p->curplanet = 0;
  leaveconsole(*p);
  sendarrival(*p, "ships");
}

void dockat(const command& cmd) {
  player* p = cmd.actingplayer();
  if (!p) return;
  const int32_t host = chosenhost(cmd, cmd.data92);
  if (host == 0) return;
  p->dockship = cmd.data92;
  sendtext(p->id, "dockmenu " + inttext(ships[host].docks.size()));
}

void dockship(const command& cmd) {
  player* p = cmd.actingplayer();
  if (!p) return;
  const int32_t hostindex = chosenhost(cmd, p->dockship);
  ship* s = myship(*p);
  if (hostindex == 0 || !s) return;
  const ship& host = ships[hostindex];
  const dock* bay = host.docks.find(readinteger(cmd.data92));
  if (!bay) return;
  s->destx = int32_t(drawnumber(bay->x, bay->maxx));
  s->desty = int32_t(drawnumber(bay->y, bay->maxy));
  s->destz = bay->z;
  s->secx = host.secx;
  s->secy = host.secy;
  s->secz = host.secz;
  tellsystem(p->curship, s->name + " glides forward into the landing bay of " + host.name);
  tellship(p->curship, "initiating docking sequence.");
  s->autopilot = 1;
  s->desiredspeed = s->maxspeed;
  s->curship = host.name;
  s->landing = 3;
}

void unloadship(const command& cmd) {
  player* p = cmd.actingplayer();
  const ship* station = offeringship(cmd, "unload cargo from vessel");
  if (!station) return;
  const int32_t shipindex = lastnamed(ships, cmd.data92);
  ship* s = ships.find(shipindex);
  if (!s || !unloadable(*s, *station, *p)) return;
  if (!s->dest.empty() && s->dest != station->name) {
    sendtext(p->id, "status This vessel has cargo bound for a different destination.");
    return;
  }
  const int64_t total = unloadcargo(shipindex, cmd.playerindex);
  sendtext(p->id, "status You receive " + inttext(total) + " credits for your delivered cargo.");
}

void loadship(const command& cmd) {
  player* p = cmd.actingplayer();
  const ship* station = offeringship(cmd, "load cargo abord vessel");
  if (!station) return;
  const int32_t shipindex = lastnamed(ships, cmd.data92);
  ship* s = ships.find(shipindex);
  if (!s || !loadable(*s, *station, *p)) return;
  if (!s->dest.empty()) {
    sendtext(p->id, "status That vessel already has cargo abord. Please choose another ship to continue.");
    return;
  }
  std::vector<std::string> stations;
  for (long d = 1; d <= ships.size(); ++d) {
    const ship& other = ships[d];
    if (d != shipindex && d != p->curship && other.hull >= 1 && other.class_ == "space station" &&
        other.name != "falcon station")
      stations.push_back(other.name);
  }
  if (stations.empty()) {
    sendtext(p->id, "status There is no station to carry cargo to.");
    return;
  }
  const std::string chosen = stations[size_t(drawnumber(1, int64_t(stations.size())) - 1)];
  s->dest = chosen;
  for (int32_t n = 1; n <= s->maxcargospace; ++n)
    addcargo(shipindex, int32_t(drawnumber(10, 100)), "a cargo crate", commanddraws());
  sendtext(p->id, "status Your cargo has been loaded and its bound for " + chosen +
                      ", located at galactic coordinates " + sectortext(ships[lastnamed(ships, chosen)]));
}

}  // namespace handle

// ---------------------------------------------------------------- the console functions

namespace consolefunction {

void undockfromcurrentspacecraft(const command& cmd) {
  player* p = cmd.actingplayer();
  ship* s = p ? myship(*p) : nullptr;
  if (!s) return;
  const blocker b = manoeuvreblocker(*s);
  if (b == blocker::jets) {
    sendtext(p->id, "status Ships maneuvering jets are out of commission. Unable to undock at this time.");
    return;
  }
  if (b == blocker::drive) {
    sendtext(p->id, "status The ships fusion drive is damaged. Unable to undock.");
    return;
  }
  if (s->curship.empty() || s->landing != 0) {
    sendtext(p->id, "status This ship is unable to undock in its current environment.");
    return;
  }
  s->destx = 0;
  s->desty = 0;
  s->destz = int32_t(rounded(s->z + 20));
  tellship(p->curship, "initiating undocking sequence");
  s->destsecx = int32_t(s->secx);
  s->destsecy = int32_t(s->secy);
  s->destsecz = int32_t(s->secz);
  s->autopilot = 1;
  s->desiredspeed = s->maxspeed;
  s->landing = 4;
}

void docktoanotherspacecraft(const command& cmd) {
  player* p = cmd.actingplayer();
  const ship* s = p ? myship(*p) : nullptr;
  if (!s || !readytodock(*s, p)) return;
  std::vector<long> hosts;
  for (long t = 1; t <= ships.size(); ++t)
    if (dockinghost(p->curship, t)) hosts.push_back(t);
  if (hosts.empty()) {
    sendtext(p->id, "status You are not orbitting next to a valid spacecraft that you can dock abord.");
  } else if (hosts.size() >= 2) {
    std::vector<std::string> names;
    names.reserve(hosts.size());
    for (long t : hosts) names.push_back(ships[t].name);
    sendlist(p->id, "adddockship", names);
  } else {
    p->dockship = ships[hosts[0]].name;
    sendtext(p->id, "dockmenu " + inttext(ships[hosts[0]].docks.size()));
  }
}

void unloadcargofromvessel(const command& cmd) {
  const player* p = cmd.actingplayer();
  const ship* station = p ? myship(*p) : nullptr;
  if (!station) return;
  std::vector<std::string> names;
  for (const ship& s : ships)
    if (unloadable(s, *station, *p)) names.push_back(s.name);
  sendmenu(p->id, "unloadship", names, "Select vessel to unload cargo from.");
}

void loadcargoabordvessel(const command& cmd) {
  const player* p = cmd.actingplayer();
  const ship* station = p ? myship(*p) : nullptr;
  if (!station) return;
  std::vector<std::string> names;
  for (const ship& s : ships)
    if (loadable(s, *station, *p)) names.push_back(s.name);
  sendmenu(p->id, "loadship", names, "Select a vessel to load cargo abord.");
}

}  // namespace consolefunction
