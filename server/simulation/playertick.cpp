// The per-player tick: for every online player, the numbers kept within their limits, a
// salvage mission that came home ended, the tractor beam's step, enemies released from the
// spawn points the player stands on, dying, idle logout and the cargo-lift ride; then, for
// every record, the rank filled in and the ship and planet indexes kept in step with `area`.
#include <cmath>
#include <string>
#include <string_view>

#include "characterlinks.h"
#include "messaging.h"
#include "numbers.h"
#include "playerfile.h"
#include "protocol.h"
#include "tick.h"
#include "world.h"
#include "worldqueries.h"

namespace {

constexpr std::string_view salvage = "galactica salvage";
constexpr int32_t mincomponents = 0;
constexpr int32_t maxcomponents = 10;
constexpr int32_t riflelimit = 20;  // plasma-rifle damage and range limits
constexpr int64_t spawnchances = 100000;
constexpr int64_t spawnhits = 10;  // a draw of this or less opens a spawn point
constexpr int64_t defaultpercent = 20;
constexpr std::string_view defaultrank = "civilion";

void tell(const player& p, std::string_view text) { sendtext(p.id, text); }

// One step of `value` toward `goal`.
template <typename T, typename U>
void stepto(T& value, U goal) {
  if (value < goal) ++value;
  else if (value > goal) --value;
}

bool aboardsalvage(std::string_view area) { return area == "orion" || area == "phoenix galactica"; }

// A player on the salvage mission who is back at the home station ends it, and so does every
// crewmate who is not aboard the mission's ships; with nobody left aboard, the orion is lost.
void salvagehome(player& p) {
  if (p.curobjective < 2 || p.mission != salvage || p.area != "inderion station") return;
  p.mission.clear();
  p.curobjective = 0;
  long aboard = 0;
  for (long k = 1; k <= players.size(); ++k) {
    player& other = players[k];
    if (other.id == 0 || other.mission != salvage) continue;
    if (aboardsalvage(other.area)) {
      ++aboard;
    } else {
      other.mission.clear();
      other.curobjective = 0;
    }
  }
  if (aboard != 0) return;
  for (ship& s : ships)
    if (s.name == "orion" && s.hull >= 1) s.hull = 0;
}

void limitcomponents(player& p) {
  if (p.components < mincomponents) p.components = mincomponents;
  if (p.components > maxcomponents) p.components = maxcomponents;
}

void limitweapons(player& p) {
  for (weapon& w : p.weapons) {
    if (w.name == "plasma rifle" && w.weaponmaxdamage == 0 && w.weaponmaxrange == 0) {
      w.weaponmaxdamage = riflelimit;
      w.weaponmaxrange = riflelimit;
    }
    if (w.damage > w.weaponmaxdamage) w.damage = w.weaponmaxdamage;
    if (w.range > w.weaponmaxrange) w.range = w.weaponmaxrange;
  }
}

void tractorstep(player& p, int32_t shipindex, int64_t clock) {
  if (p.tractoring != 1 || !timerpassed(p.tractortimer, p.tractortimer2, clock)) return;
  ship* s = ships.find(shipindex);
  if (!s) return;
  shipsystem* system = s->shipsystems.find(p.tractorsystem);
  if (!system) return;
  stepto(system->systemx, p.x);
  if (system->systemx == system->systemmaxx) tell(p, "tractorcomplete");
  p.tractortimer2 = clock;
}

// Aboard the phoenix andromeda, off its lowest deck, a spawn point may open under the player.
void newspawnpoint(const player& p, int32_t shipindex, const tickcontext& tick) {
  ship* s = ships.find(shipindex);
  if (!s || s->name != "phoenix andromeda" || p.z == 0) return;
  if (tick.draw(0, spawnchances) > spawnhits) return;
  spawnpoint& point = s->spawnpoints.append();
  point.x = int32_t(p.x);
  point.y = int32_t(p.y);
  point.z = int32_t(p.z);
  point.numenemies = int32_t(tick.draw(1, 5));
  point.movetimer = int32_t(tick.draw(300, 600));
  point.spawned = 0;
}

// Every unfired spawn point at the player's spot fires once, told to the player first and
// then to every other player in the same area.
void firespawnpoints(long index, table<spawnpoint>& points) {
  const player& p = players[index];
  for (spawnpoint& point : points) {
    if (point.spawned != 0 || point.x != p.x || point.y != p.y || point.z != p.z) continue;
    point.spawned = 1;
    const std::string message = "espawn" + inttext(point.x) + "," + inttext(point.y) + "," + inttext(point.z) + "," +
                                inttext(point.numenemies) + "," + inttext(point.movetimer);
    tell(p, message);
    relaytoarea(p, message);
  }
}

// Death is final: the character leaves every account, its file and its web copy are deleted
// and the record goes offline.
void die(player& p) {
  tell(p, "status You have died. Returning to main menu.");
  tell(p, "disconnected");
  for (ship& s : ships)
    if (s.name == "orion" && s.hull >= 1 && !s.owners.empty() && s.owners[1] == p.name) s.owners.clear();
  unlistcharacter(p.name);
  deleteplayerfiles(p.name);
  p.id = 0;
  p.console = 0;
  p.consoleship = 0;
}

void fillskills(player& p) {
  for (skill& s : p.skills)
    if (s.percent == 0) s.percent = defaultpercent;
}

// A player silent for too long is logged out; the file is kept only while an account still
// lists the character.
void idlelogout(long index, int64_t clock) {
  player& p = players[index];
  if (!timerpassed(p.idaltimer, p.idaltimer2, clock)) return;
  tell(p, "disconnected");
  if (characterlisted(p.name)) leavegame(int32_t(index));
  p.id = 0;
  p.console = 0;
  p.consoleship = 0;
}

void limitcredits(player& p) {
  if (std::isnan(p.credits) || p.credits < 0) p.credits = 0;
}

void liftstep(player& p, int64_t clock) {
  if (p.lift != 1 || !timerpassed(p.lifttimer, p.lifttimer2, clock)) return;
  stepto(p.z, p.maxz);
  if (p.z == p.maxz) {
    p.lift = 0;
    tell(p, "status The lift has arrived at its destination.");
  }
  tell(p, "coords" + inttext(p.x) + "," + inttext(p.y) + "," + inttext(p.z));
  p.lifttimer2 = clock;
}

// The online steps, in order; S and P are the ship and planet of the turn's start.
void onlinesteps(long index, const tickcontext& tick) {
  player& p = players[index];
  const int32_t shipindex = p.curship;
  const int32_t planetindex = p.curplanet;
  salvagehome(p);
  limitcomponents(p);
  limitweapons(p);
  tractorstep(p, shipindex, tick.clock);
  if (p.health > p.maxhealth) p.health = p.maxhealth;
  newspawnpoint(p, shipindex, tick);
  if (ship* s = ships.find(shipindex)) firespawnpoints(index, s->spawnpoints);
  if (planet* pl = planets.find(planetindex)) firespawnpoints(index, pl->spawnpoints);
  if (p.health < 1) {
    die(p);
    return;
  }
  fillskills(p);
  idlelogout(index, tick.clock);
  limitcredits(p);
  liftstep(p, tick.clock);
}

// The ship and planet indexes follow the area: bound when both are 0, dropped when they name
// another place. Leaving a ship this way also leaves its console.
void followarea(player& p) {
  if (p.id != 0 && p.rank.empty()) p.rank = defaultrank;
  if (p.id != 0 && p.curship == 0 && p.curplanet == 0 && !p.area.empty()) {
    if (int32_t s = lastnamed(ships, p.area)) p.curship = s;
    if (int32_t pl = lastnamed(planets, p.area)) p.curplanet = pl;
  }
  if (initships == 0 && pausesystem == 0 && ships.valid(p.curship) && p.area != ships[p.curship].name) {
    p.curship = 0;
    p.console = 0;
    p.consoleship = 0;
  }
  if (initplanets == 0 && planets.valid(p.curplanet) && p.area != planets[p.curplanet].name) p.curplanet = 0;
}

}  // namespace

void playertick(const tickcontext& tick) {
  if (pausesystem == 1) return;
  for (long i = 1; i <= players.size(); ++i) {
    if (pausesystem == 1) return;
    if (players[i].id != 0) onlinesteps(i, tick);
    followarea(players[i]);
  }
}
