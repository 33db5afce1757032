// Ship systems: combat missions for owned ships, damage control and hull repair, the tractor
// beam that pulls a displaced system back into its seat, the mining beam, the shield console,
// and the console functions that start, advance and end the galactica salvage.
//
// Each only sets fields; the ticks carry the work on. A menu answer counts only while the
// console still offers its function and the answer still passes the menu's own test.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "consoleuse.h"
#include "draws.h"
#include "files.h"
#include "handlers.h"
#include "lines.h"
#include "messaging.h"
#include "numbers.h"
#include "protocol.h"
#include "publish.h"
#include "shipload.h"
#include "world.h"
#include "worldpaths.h"
#include "worldqueries.h"

namespace {

constexpr std::string_view salvage = "galactica salvage";
constexpr std::string_view researchship = "phoenix galactica";
constexpr std::string_view homestation = "inderion station";
// The reach is measured from the system's displaced position and is one step longer to the right:
// a system at x 100 can be pulled from x 85 to 116, both ends included.
constexpr int64_t tractorreachleft = 15;
constexpr int64_t tractorreachright = 16;
constexpr int32_t maxbeamangle = 45;

bool owns(const ship& s, const std::string& name) {
  for (const std::string& owner : s.owners)
    if (owner == name) return true;
  return false;
}

// ---------------------------------------------------------------- missions

bool missionship(const ship& s, const player& p) { return s.hull >= 1 && owns(s, p.name); }

// ---------------------------------------------------------------- repair

// A system damage control offers: damaged, seated, on the player's level and deck, named and
// not already under repair.
bool repairable(const shipsystem& sys, const player& p) {
  // A system sits in its seat when systemx equals systemmaxx. A displaced one is left out here
  // however damaged it is, so it must be pulled back with the tractor beam first. The repairing
  // flag keeps a running repair from being started afresh.
  return sys.systemdamage >= 1 && sys.systemx == sys.systemmaxx && sys.systemy == p.y && sys.systemz == p.z &&
         !sys.systemname.empty() && sys.systemrepairing == 0;
}

// A ship the repair menu offers: docked in the player's area, damaged but whole, owned.
bool repairableship(const ship& s, const player& p) {
  return !p.area.empty() && s.curship == p.area && s.hull >= 1 && s.hull < s.maxhull && owns(s, p.name);
}

// ---------------------------------------------------------------- tractor and mining

bool inreach(const shipsystem& sys, const player& p) {
  // The opposite of the seated test in repairable, so a system is open to the tractor or to
  // repair, never to both at once. The sums are done in 64 bits so that a position near the
  // int32_t limits cannot overflow.
  return sys.systemx != sys.systemmaxx && sys.systemy == p.y && sys.systemz == p.z &&
         p.x >= int64_t(sys.systemx) - tractorreachleft && p.x <= int64_t(sys.systemx) + tractorreachright;
}

// Is asteroid `a` where ship `s` is, by the ship's rounded position?
bool orbiting(const asteroid& a, const ship& s) {
  // An asteroid's position is compared for equality, so the ship's float position is rounded
  // first. The name test passes over emptied records.
  return !a.name.empty() && a.secx == s.secx && a.secy == s.secy && a.secz == s.secz && a.x == rounded(s.x) &&
         a.y == rounded(s.y) && a.z == rounded(s.z);
}

// ---------------------------------------------------------------- the salvage

// Makes the orion from its template, docked in the home station; false when the copy fails.
bool makeorion(const player& p) {
  // The copy comes before any change to the ship table, so a failed copy leaves no record behind.
  if (!copyfile("orion", shippath("orion"))) return false;
  ship base;
  base.name = "orion";
  ships.append(base);
  // The table counts from 1, so after the append its size is the new record's index.
  const int32_t index = int32_t(ships.size());
  updatechar(index);
  newship("orion.ship");
  ship& orion = ships[index];
  // The default applies just where the record still has no move timer once newship has run.
  if (orion.movetimer == 0) orion.movetimer = 200;
  orion.acctimer2 = now();
  orion.curship = std::string(homestation);
  orion.x = float(drawnumber(0, 49));
  orion.y = 0;
  orion.z = 0;
  // Takes the sector of the home station, so that the orion is where the ship it is docked in is.
  // A station without hull does not count; when none is whole, the orion's sector stays as it was.
  for (const ship& s : ships)
    if (s.name == homestation && s.hull >= 1) orion.secx = s.secx, orion.secy = s.secy, orion.secz = s.secz;
  orion.owners.append(p.name);
  publish(shippath("orion"), "orion.ship");
  return true;
}

// Moves everybody in the orion to an objective. The launch passes true, so that those who merely
// boarded take on the mission as well; the end passes false, which moves the objective and leaves
// each player's mission as it is.
void setobjective(int32_t objective, bool joinmission) {
  for (player& k : players) {
    if (!inarea(k, "orion")) continue;
    if (joinmission) k.mission = std::string(salvage);
    k.curobjective = objective;
  }
}

}  // namespace

namespace handle {

// Answers the menu that easycombat builds. Ownership and hull are tested again through
// missionship, because the ship may have been lost or sold since the menu was sent. Of several
// ships with the same name the last one is taken.
void easy(const command& cmd) {
  const player* p = cmd.actingplayer();
  if (!p || cmd.data92.empty() || !consoleoffers(cmd.playerindex, "easy combat")) return;
  ship* chosen = nullptr;
  for (ship& s : ships)
    if (s.name == cmd.data92 && missionship(s, *p)) chosen = &s;
  if (!chosen) return;
  // The menu lists ships that already have a mission too, so the refusal has to come here, before
  // the kill count and the target are overwritten.
  if (!chosen->mission.empty()) {
    sendtext(p->id, "status That vessel already has a mission assigned.");
    return;
  }
  chosen->missionkills = 0;
  chosen->mission = "easy";
  chosen->destsecx = int32_t(drawnumber(1000, 9000));
  chosen->destsecy = int32_t(drawnumber(1000, 9000));
  chosen->destsecz = int32_t(drawnumber(1000, 9000));
  sendtext(p->id, "status Mission assigned. Your target galactic coordinates are " + inttext(chosen->destsecx) + ", " +
                      inttext(chosen->destsecy) + ", " + inttext(chosen->destsecz) + ". Good luck.");
}

void repsystem(const command& cmd) {
  const player* p = cmd.actingplayer();
  ship* s = p ? myship(*p) : nullptr;
  if (!s || !consoleoffers(cmd.playerindex, "damage control")) return;
  bool started = false;
  // Read once, so that systems sharing a name, which are all started by one answer, begin their
  // repair at the same moment.
  const int64_t t = now();
  for (shipsystem& sys : s->shipsystems) {
    // An empty answer matches nothing, since repairable turns away systems without a name.
    if (sys.systemname != cmd.data92 || !repairable(sys, *p)) continue;
    sys.systemrepairtimer = 21000;
    sys.systemrepairtimer2 = t;
    sys.systemrepairing = 1;
    started = true;
  }
  if (started) sendtext(p->id, "status Repairs on " + cmd.data92 + " are being initiated.");
}

void repship(const command& cmd) {
  const player* p = cmd.actingplayer();
  // The empty answer is refused up front, as it would otherwise equal the name of a ship record
  // that has none.
  if (!p || cmd.data92.empty() || !consoleoffers(cmd.playerindex, "repair a vessel")) return;
  // Walks by index rather than by reference because tellship takes the ship's index.
  for (long i = 1; i <= ships.size(); ++i) {
    ship& s = ships[i];
    if (s.name != cmd.data92 || !repairableship(s, *p)) continue;
    s.repairtimer = drawnumber(21000, 31000);
    s.repairtimer2 = now();
    s.repairing = 1;
    tellship(int32_t(i), "Repairs are being initiated.");
    sendtext(p->id, "status Repairs are being initiated on " + s.name);
  }
}

// Unlike the menu answers, this asks for no console: the module belongs to the player, and what
// counts is standing near a displaced system.
void begintractor(const command& cmd) {
  player* p = cmd.actingplayer();
  if (!p) return;
  if (p->tmodule == 0) {
    sendtext(p->id, "status You don't have a tractor beam module.");
    return;
  }
  const ship* s = myship(*p);
  // Systems count from 1, so 0 can stand for none found. A player who is in no ship ends with 0 as
  // well and gets the same refusal. With several systems in reach the last one is taken.
  int32_t found = 0;
  if (s)
    for (long i = 1; i <= s->shipsystems.size(); ++i)
      if (inreach(s->shipsystems[i], *p)) found = int32_t(i);
  if (found == 0) {
    sendtext(p->id, "status Their isn't a system in tractoring range that needs repairing.");
    return;
  }
  p->tractorsystem = found;
  p->tractoring = 1;
  p->tractortimer2 = now();
  sendtext(p->id, "tractor");
}

// Clears just the flag; tractorsystem keeps its old index, which begintractor overwrites before it
// sets the flag again. The client is told to stop even when no beam was running.
void stoptractor(const command& cmd) {
  player* p = cmd.actingplayer();
  if (!p) return;
  p->tractoring = 0;
  sendtext(p->id, "tractorstop");
}

void miningangle(const command& cmd) {
  const player* p = cmd.actingplayer();
  ship* s = p ? myship(*p) : nullptr;
  // A beam already running refuses a second answer, so its angle and timer cannot be reset midway.
  if (!s || s->mining != 0 || s->cargobays.empty() || !consoleoffers(cmd.playerindex, "mining beam")) return;
  // The asteroid was picked when miningbeam asked for the angle. The ship may have moved since, so
  // its position is compared once more before the beam starts.
  const asteroid* target = asteroids.find(s->newasteroid);
  if (!target || !orbiting(*target, *s)) return;
  const int64_t angle = readinteger(cmd.data92);
  // Kept in 64 bits until the range test has passed, so that a huge number is refused instead of
  // being cut down to a valid angle. Both 0 and 45 are accepted.
  if (angle < 0 || angle > maxbeamangle) {
    sendtext(p->id, "status That is an invalid beam angle. Valid angles are from 0 to 45.");
    return;
  }
  s->miningangle = int32_t(angle);
  s->miningtimer2 = now();
  s->mining = 1;
  tellship(p->curship, "The ship shudders as the mining beam activates.");
}

}  // namespace handle

namespace {
// Takes away a ship's consoles; nobody stays at a console that is gone.
void clearconsoles(int32_t shipindex) {
  // The index may name no ship; the players' console fields are then still cleared.
  if (ship* s = ships.find(shipindex)) s->consoles.clear();
  for (long i = 1; i <= players.size(); ++i) {
    if (players[i].consoleship != shipindex) continue;
    players[i].console = 0;
    players[i].consoleship = 0;
  }
}
}  // namespace

namespace consolefunction {

// Uses the same test as the answer in handle::easy, so the two must change together, or the menu
// would offer ships that the answer then ignores.
void easycombat(const command& cmd) {
  const player* p = cmd.actingplayer();
  if (!p) return;
  std::vector<std::string> names;
  for (const ship& s : ships)
    if (missionship(s, *p)) names.push_back(s.name);
  sendmenu(p->id, "easy", names, "Select a ship to assign this mission too.");
}

void damagecontrol(const command& cmd) {
  const player* p = cmd.actingplayer();
  const ship* s = p ? myship(*p) : nullptr;
  if (!s) return;
  std::vector<std::string> names;
  for (const shipsystem& sys : s->shipsystems)
    if (repairable(sys, *p)) names.push_back(sys.systemname);
  sendmenu(p->id, "repsystem", names, "Select a system to initiate auto repair on.");
}

void repairavessel(const command& cmd) {
  const player* p = cmd.actingplayer();
  if (!p) return;
  std::vector<std::string> names;
  for (const ship& s : ships)
    if (repairableship(s, *p)) names.push_back(s.name);
  sendmenu(p->id, "repship", names, "Select starship to repair.");
}

void miningbeam(const command& cmd) {
  const player* p = cmd.actingplayer();
  ship* s = p ? myship(*p) : nullptr;
  if (!s) return;
  if (s->cargobays.empty()) {
    sendtext(p->id, "status This vessel doesn't appear to have any functioning cargo bays.");
    return;
  }
  // Remembers the last asteroid at the ship's position, as an index from 1; 0 means there is none.
  int32_t found = 0;
  for (long i = 1; i <= asteroids.size(); ++i)
    if (orbiting(asteroids[i], *s)) found = int32_t(i);
  if (found == 0) {
    sendtext(p->id, "status You arn't orbitting a valid asteroid to commence this procedure on.");
    return;
  }
  s->newasteroid = found;
  // Drawn anew each time the console is used and not told to the player, who is asked to type an
  // angle of their own.
  s->targetminingangle = int32_t(drawnumber(0, maxbeamangle));
  sendtext(p->id, "status Type the angle for the mining beam to begin drilling at.");
  sendtext(p->id, "edit miningangle");
}

void shields(const command& cmd) {
  const player* p = cmd.actingplayer();
  const ship* s = p ? myship(*p) : nullptr;
  if (!s) return;
  if (s->maxshields == 0) {
    sendtext(p->id, "status This vessel doesn't have any shielding capability.");
    return;
  }
  // The menu is built on the client in order: the old entries are cleared, the options follow one
  // by one with a paced wait before each, and the closing line names the command that the answers
  // go to.
  sendtext(p->id, "clearmenu");
  for (const char* option : {"activate shields", "deactivate shields", "shield status", "recharge shields"}) {
    pacewait(1);
    sendtext(p->id, std::string("addmenuitem ") + option);
  }
  pacewait(1);
  sendtext(p->id, "multimenu shields");
}

void galacticasalvage(const command& cmd) {
  player* p = cmd.actingplayer();
  if (!p) return;
  // One whole orion at a time: while it exists, a second player is told to board it, and nothing
  // is made or changed.
  for (const ship& s : ships) {
    if (s.name != "orion" || s.hull < 1) continue;
    sendtext(p->id,
             "status This mission is currently being led by another player. If you wish to join their group and if "
             "the orion is currently docked, simpply board and you'll join.");
    return;
  }
  // An orion whose destruction is still to be carried out would take the new one's file with it.
  bool wreckpending = false;
  for (const ship& s : ships) wreckpending = wreckpending || (s.name == "orion" && s.hull < 1 && s.destroyed == 0);
  // makeorion stands last because it is the one test that changes the world; it runs after the
  // pending wreck and the missing template have been ruled out.
  if (wreckpending || !fileexists("orion") || !makeorion(*p)) {
    sendtext(p->id, "status The orion is not ready to launch at this time.");
    return;
  }
  sendtext(p->id,
           "status Greetings, commander. We've received an S O S distress call from the phoenix galactica, a research "
           "vessel stationed at galactic coordinates 1000 1000 1000. The orion is waiting at the docking bay to take "
           "you to the system where the galactica is. If its at all possible, try to save the research data abord.");
  // Set after the orion has been made, so a refused start leaves the player's mission alone. The
  // objective stays 0 until the launch moves it to 1.
  p->mission = std::string(salvage);
  p->curobjective = 0;
}

void launchgalacticamission(const command& cmd) {
  const player* p = cmd.actingplayer();
  ship* s = p ? myship(*p) : nullptr;
  if (!s) return;
  setobjective(1, true);
  tellship(p->curship, "Starting galactica salvage mission.");
  // Prepares the wreck the crew will find: each system gets its full damage and is pushed 5 to 10
  // steps past its seat. With systemmaxx 20 it lands between 25 and 30, so it has to be pulled
  // back before damage control will list it.
  for (ship& research : ships) {
    if (research.name != researchship) continue;
    for (shipsystem& sys : research.shipsystems) {
      sys.systemdamage = sys.systemmaxdamage;
      sys.systemx = int32_t(sys.systemmaxx + drawnumber(5, 10));
    }
  }
  s->destx = 0;
  s->desty = 0;
  s->destz = 0;
  s->landing = 4;
  s->desiredspeed = s->maxspeed;
  s->autopilot = 1;
  // Takes the launch console away along with the others, so that the mission cannot be launched a
  // second time from it.
  clearconsoles(p->curship);
  // Without owners the ship passes none of the ownership tests, so the player who started the
  // mission can no longer repair it, sell it, rename it or give it a combat mission.
  s->owners.clear();
}

void obtainresearchdata(const command& cmd) {
  const player* p = cmd.actingplayer();
  ship* s = p ? myship(*p) : nullptr;
  if (!s) return;
  tellship(p->curship, "OK, that's got it. Now quickly, lets hurry back to the orion and get off this crate.");
  // The launch took the orion's consoles away; this gives it a single new one, whose function is
  // the way to end the mission.
  for (ship& orion : ships) {
    if (orion.name != "orion" || orion.hull < 1) continue;
    console& way = orion.consoles.append();
    way.x = 10;
    way.functions.append("end galactica mission");
  }
  // The spawn point goes to the ship the player stands in, not to the orion, so the enemies stand
  // between the crew and their way back.
  spawnpoint& guards = s->spawnpoints.append();
  guards.x = 118;
  guards.y = 10;
  guards.z = 0;
  guards.numenemies = 5;
  guards.movetimer = 230;
}

void endgalacticamission(const command& cmd) {
  const player* p = cmd.actingplayer();
  ship* s = p ? myship(*p) : nullptr;
  if (!s) return;
  tellship(p->curship, "Initiating undocking sequence.");
  s->desiredspeed = s->maxspeed;
  s->autopilot = 1;
  s->landing = 4;
  // Removes the console that called this, so the mission is ended once. The objective then moves
  // for everybody in the orion, not just for the player who used the console.
  clearconsoles(p->curship);
  setobjective(10, false);
}

}  // namespace consolefunction
