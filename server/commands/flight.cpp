// The flight console functions: the fusion drive, warp-gate transit, the star chart, probes
// and surveys, phased beams and their target list, the lift's deck list, the fusion jump,
// launch and landing, the autopilot with its prompts, the sensor scan and the status menu.
//
// "consoleuse" runs these only while the player's console on the current ship offers them.
// Most only test the ship and set the fields of the manoeuvre it starts: ignition, probes,
// landing, launch, fusion travel and weapon fire are carried on by the ticks.
#include <string>
#include <vector>

#include "draws.h"
#include "handlers.h"
#include "helmcues.h"
#include "messaging.h"
#include "numbers.h"
#include "protocol.h"
#include "worldqueries.h"
#include "world.h"

namespace {

using helm::probecue;

// The acting player and the ship aboard, both there or neither.
struct crewman {
  // Both point at the live records, not at copies: what a function writes through them changes the
  // player or ship itself.
  player* p = nullptr;
  ship* s = nullptr;
  // Lets a console function open with one test that covers both pointers.
  explicit operator bool() const { return p && s; }
};
// A missing player and a player without a ship both give the empty pair, and the functions below
// then return without a reply. Testing the ship alone is enough, as it is looked up only when the
// player exists.
crewman crewof(const command& cmd) {
  player* p = cmd.actingplayer();
  ship* s = p ? myship(*p) : nullptr;
  return s ? crewman{p, s} : crewman{};
}

// Returns nothing, so a function can refuse in one statement with "return reply(...)".
void reply(const player& p, const std::string& text) { sendtext(p.id, "status " + text); }

// A system is out when its name is in the ship's components list; one that is not listed counts as
// working here.
bool knockedout(const ship& s, const std::string& system) {
  for (const std::string& c : s.components)
    if (c == system) return true;
  return false;
}

// Only the coordinates passed in are rounded; the ship's sector is compared as it stands.
bool atsamesector(const ship& s, double x, double y, double z) {
  return s.secx == rounded(x) && s.secy == rounded(y) && s.secz == rounded(z);
}

// The last warp gate the ship lies exactly on; 0 when none.
long gatehere(const ship& s) {
  // The search runs on after a match, so the highest index wins: matches at 2 and 5 give 5.
  long found = 0;
  for (long i = 1; i <= warpgates.size(); ++i) {
    const warpgate& g = warpgates[i];
    // There is no tolerance: a ship half a unit off the gate is not at it.
    if (double(s.x) == double(g.x) && double(s.y) == double(g.y) && double(s.z) == double(g.z) &&
        atsamesector(s, g.secx, g.secy, g.secz))
      found = i;
  }
  return found;
}

// The last planet with a landing area that the ship lies exactly at; 0 when none.
long planethere(const ship& s) {
  // Stays 0 when nothing matches, which beginlandingsequence turns into "no planet" through
  // planets.find.
  long found = 0;
  for (long i = 1; i <= planets.size(); ++i) {
    const planet& pl = planets[i];
    // Leaving out planets without landing areas is what lets beginlandingsequence draw an area
    // from the result without testing for an empty list.
    if (pl.x == s.x && pl.y == s.y && pl.z == s.z && !pl.landings.empty() && double(pl.secx) == double(s.secx) &&
        double(pl.secy) == double(s.secy) && double(pl.secz) == double(s.secz))
      found = i;
  }
  return found;
}

bool sectorof(const ship& s, int64_t x, int64_t y, int64_t z) { return s.secx == x && s.secy == y && s.secz == z; }

// What the sensors see around the ship: other whole ships in open space, the planets, the
// asteroids and one "warpgate" per gate of the sector.
void fillobjects(int32_t shipindex, const ship& s) {
  // Goes by index so that the scanning ship can be left out by its number. Ships, planets,
  // asteroids and gates are appended in that order, which is the order the player sees.
  for (long i = 1; i <= ships.size(); ++i) {
    const ship& other = ships[i];
    if (i != shipindex && sectorof(other, s.secx, s.secy, s.secz) && other.hull >= 1 && inspace(other))
      objects.append(other.name);
  }
  for (const planet& pl : planets)
    if (double(pl.secx) == double(s.secx) && double(pl.secy) == double(s.secy) && double(pl.secz) == double(s.secz))
      objects.append(pl.name);
  for (const asteroid& a : asteroids)
    if (sectorof(s, a.secx, a.secy, a.secz) && !a.name.empty()) objects.append(a.name);
  for (const warpgate& g : warpgates)
    if (double(g.secx) == double(s.secx) && double(g.secy) == double(s.secy) && double(g.secz) == double(s.secz))
      objects.append("warpgate");
}

// Sends the bare word, without the "status " prefix, and changes nothing on the ship. Without a
// player aboard a ship nothing is sent.
void sendword(const command& cmd, const char* word) {
  const player* p = cmd.actingplayer();
  if (p && myship(*p)) sendtext(p->id, word);
}

}  // namespace

namespace consolefunction {

// Only starts the ignition: fusionrunning is not set here. The two state tests come before the
// damage test, so a running drive that is also damaged is reported as running.
void engagefusiondrive(const command& cmd) {
  crewman c = crewof(cmd);
  if (!c) return;
  if (c.s->igniting == 1) return reply(*c.p, "The fusion drive is in the process of starting.");
  if (c.s->fusionrunning == 1) return reply(*c.p, "The fusion drive is already running.");
  if (systemworking(c.p->curship, "fusion drive") == 0)
    return reply(*c.p, "Error. Fusion drive is damaged. Unable to commence iggnition sequence.");
  tellship(c.p->curship, "Initiating fusion drive iggnition sequence. Please stand by.");
  // The first field is the length of the wait and the second its start, the same pairing the ping
  // pass uses for its timer.
  c.s->ignitiontimer = 6000;
  c.s->ignitiontimer2 = now();
  c.s->igniting = 1;
}

// Shutting down takes effect at once, without a timer. An ignition under way can't be cancelled
// here, and a damaged drive refuses to stop as it refuses to start.
void disengagefusiondrive(const command& cmd) {
  crewman c = crewof(cmd);
  if (!c) return;
  if (c.s->igniting == 1) return reply(*c.p, "Unable to disengage fusion drive from iggnition sequence.");
  if (c.s->fusionrunning == 0) return reply(*c.p, "The fusion drive is currently offline. Unable to continue.");
  if (systemworking(c.p->curship, "fusion drive") == 0) return reply(*c.p, "Error. Fusion drive is damaged.");
  c.s->fusionrunning = 0;
  tellship(c.p->curship, "Warning. Fusion drive has been shut down.");
}

void enterwarpgate(const command& cmd) {
  crewman c = crewof(cmd);
  if (!c) return;
  const warpgate* g = warpgates.find(gatehere(*c.s));
  if (!g) return reply(*c.p, "You are not orbitting any warpgates.");
  const int32_t shipindex = c.p->curship;
  tellship(shipindex, "warpgate transit complete");
  // tellsystem gets only the ship's index and the text, so its audience depends on the ship's
  // record as it stands. This notice must therefore precede the change of sector, and the one
  // about emerging must follow it.
  tellsystem(shipindex, c.s->name + " suddenly vanishes in a stream of light as it enters the systems warpgate.");
  // Only the sector changes; the ship keeps its x, y and z.
  c.s->secx = g->destx;
  c.s->secy = g->desty;
  c.s->secz = g->destz;
  // The course is set to the sector of arrival, so the old one does not linger. With whole sector
  // numbers fusionjump then refuses until another destination is set, as the ship is already
  // there.
  c.s->destsecx = int32_t(g->destx);
  c.s->destsecy = int32_t(g->desty);
  c.s->destsecz = int32_t(g->destz);
  c.s->system.clear();
  tellsystem(shipindex,
             c.s->name + " suddenly emerges from a brite stream of light as it exits from the systems warpgate.");
}

// Lists the named systems wherever the ship is; its position and sensors play no part.
void viewgalacticstarchart(const command& cmd) {
  crewman c = crewof(cmd);
  if (!c) return;
  reply(*c.p, "accessing systems list, please wait.");
  consolecue(*c.p);
  std::vector<std::string> names;
  for (const starsystem& sys : systems)
    if (!sys.name.empty()) names.push_back(sys.name);
  sendmenu(c.p->id, "systemscan", names);
}

// Mapping, survey and sector data share the ship's one set of probe fields. The value of probing
// tells them apart: 3 for this one, 2 for the survey, 1 for sector data, 0 when no probe is out.
void mapoutlandingarea(const command& cmd) {
  crewman c = crewof(cmd);
  if (!c) return;
  if (knockedout(*c.s, "sensor array")) return reply(*c.p, "Sensor array offline. Unable to continue.");
  if (c.s->probing != 0 || !inspace(*c.s)) return reply(*c.p, "Unable to launch scouter probe at this time.");
  c.s->probetimer = drawnumber(4000, 9000);
  c.s->probetimer2 = now();
  c.s->probing = 3;
  probecue(*c.p);
  reply(*c.p, "Scouter probe launched. Attempting to map.");
}

// Firing is recorded on the console, not the ship, so another console aboard can fire at the same
// time. A target of 0 means none is selected. No damage is done here.
void firephasedbeams(const command& cmd) {
  crewman c = crewof(cmd);
  console* k = c ? c.s->consoles.find(c.p->console) : nullptr;
  if (!k) return;
  if (k->target == 0) return reply(*c.p, "Unable to fire.");
  if (k->firing == 1) return reply(*c.p, "This console is already firing.");
  k->firingtimer = 3000;
  k->firingtimer2 = now();
  k->firetype = "phased beams";
  k->firing = 1;
  reply(*c.p, "Firing phased beams.");
  sendtoarea(c.p->area, "phased");
}

// Only sends the names to choose from; the console's target is not set here.
void selecttarget(const command& cmd) {
  crewman c = crewof(cmd);
  const console* k = c ? c.s->consoles.find(c.p->console) : nullptr;
  if (!k) return;
  if (helm::newbiezone(*c.s))
    return reply(*c.p, "You are in the newbie zone. The federation will not permit you to open fire here.");
  std::vector<std::string> names;
  // Counts by index because the range test takes the ship's number, not its record.
  for (long t = 1; t <= ships.size(); ++t)
    if (helm::inconsolerange(c.p->curship, *k, t)) names.push_back(ships[t].name);
  sendlist(c.p->id, "addtarget", names);
}

// Sends the named decks in the ship's own order and moves nobody.
void deckselecter(const command& cmd) {
  crewman c = crewof(cmd);
  if (!c) return;
  std::vector<std::string> names;
  for (const deck& d : c.s->decks)
    if (!d.name.empty()) names.push_back(d.name);
  sendlist(c.p->id, "adddeck", names);
}

// Refuses while a probe of any kind is out, since starting would overwrite its kind and timer. The
// wait is drawn anew for each survey, between 21000 and 51000.
void initiatesurveyprocedures(const command& cmd) {
  crewman c = crewof(cmd);
  if (!c) return;
  if (knockedout(*c.s, "sensor array")) return reply(*c.p, "Sensor array offline. Unable to continue.");
  if (!inspace(*c.s) || c.s->probing != 0)
    return reply(*c.p, "The ship can't initiate survey procedures at the current time.");
  c.s->probing = 2;
  c.s->probetimer = drawnumber(21000, 51000);
  c.s->probetimer2 = now();
  probecue(*c.p);
}

// Uses the same probe fields as the survey, with 1 as its kind and a wait of at most 31000 against
// the survey's 51000.
void gatherdataoncurrentsector(const command& cmd) {
  crewman c = crewof(cmd);
  if (!c) return;
  if (knockedout(*c.s, "sensor array")) return reply(*c.p, "Sensor array offline. Unable to continue.");
  if (c.s->probing == 1 || !inspace(*c.s)) return reply(*c.p, "The ship can't gather data at this current time.");
  probecue(*c.p);
  reply(*c.p, "Initiating survey of sector.");
  c.s->probetimer = drawnumber(21000, 31000);
  c.s->probetimer2 = now();
  c.s->probing = 1;
}

void fusionjump(const command& cmd) {
  crewman c = crewof(cmd);
  if (!c) return;
  ship& s = *c.s;
  // Four refusals share one reply: too slow, not in open space, already in the destination sector,
  // or already in fusion space. At speed 99 the jump is refused, at 100 it can go ahead.
  if (s.speed < 100 || !inspace(s) || sectorof(s, s.destsecx, s.destsecy, s.destsecz) || s.infusion == 1)
    return reply(*c.p, "The ship can't engage in a fusion jump at the present time.");
  const int32_t shipindex = c.p->curship;
  s.fusiontravel = 1;
  // A copy of the destination as the jump begins; a later change to destsecx, destsecy or destsecz
  // does not alter it.
  s.fusionx = s.destsecx;
  s.fusiony = s.destsecy;
  s.fusionz = s.destsecz;
  // Sent before infusion is set and the system name cleared, while the ship's record still places
  // it in the system it is leaving.
  tellsystem(shipindex, s.name + " suddenly vanishes in a brite flash of light as the vessel jumps to fusion space.");
  tellship(shipindex, "entering fusion space");
  const std::string cue = consolecuetext(*c.p);
  // Everybody in the ship's area gets "fusionjump", but the console cue goes only to those on the
  // acting player's deck, whose z is the same. The cue text is built once, before the loop.
  for (const player& other : players) {
    if (!inarea(other, s.name)) continue;
    sendtext(other.id, "fusionjump");
    if (other.z == c.p->z) sendtext(other.id, cue);
  }
  s.infusion = 1;
  s.system.clear();
}

void beginlaunchingsequence(const command& cmd) {
  crewman c = crewof(cmd);
  if (!c) return;
  ship& s = *c.s;
  const blocker b = manoeuvreblocker(s);
  if (b == blocker::jets) return reply(*c.p, "The ship can't launch with its maneuvering jets offline.");
  if (b == blocker::drive) return reply(*c.p, "The ships fusion drive isn't online.");
  // These two lines only choose what to say; the test after them ends the call. A ship that fails
  // both gets both replies.
  if (s.landing != 0) reply(*c.p, "The vessel is already in atmosphere transit.");
  if (s.curplanet.empty()) reply(*c.p, "The vessel is already in space.");
  if (s.landing != 0 || s.curplanet.empty()) return;
  consolecue(*c.p);
  tellship(c.p->curship, "Initiating launching sequence.");
  // The launch is flown as an autopilot course: a climb at heading 90 towards height 60, at full
  // speed, with the ship's own sector as destination. curplanet stays set here, so the ship still
  // belongs to the planet while landing is 2.
  s.autopilot = 1;
  s.destz = 60;
  s.destsecx = int32_t(s.secx);
  s.destsecy = int32_t(s.secy);
  s.destsecz = int32_t(s.secz);
  s.destx = 0;
  s.desty = 0;
  s.zheading = 90;
  s.desiredspeed = s.maxspeed;
  s.landing = 2;
}

void beginlandingsequence(const command& cmd) {
  crewman c = crewof(cmd);
  if (!c) return;
  ship& s = *c.s;
  const blocker b = manoeuvreblocker(s);
  if (b == blocker::drive) return reply(*c.p, "The ships fusion drive is offline. Unable to land.");
  if (b == blocker::jets) return reply(*c.p, "The ships maneuvering jets are offline. Unable to land.");
  // As in the launch, the replies come first and the combined test below them does the stopping.
  // landing is 0 outside a transit, 1 on the way down and 2 on the way up.
  if (s.landing == 1) reply(*c.p, "The vessel is already in the middle of atmosphere transit.");
  if (!s.curplanet.empty() && s.landing == 0) reply(*c.p, "You are already landed.");
  if (s.landing != 0 || !s.curplanet.empty()) return;
  const planet* pl = planets.find(planethere(s));
  if (!pl)
    return reply(*c.p,
                 "You are not orbitting next to a valid planet with a landable surface. Landing sequence aborted.");
  // Landing areas count from 1, so with three of them the draw is from 1 to 3. planethere gives
  // only planets that have at least one, so the range is not empty.
  const landing& area = pl->landings[drawnumber(1, pl->landings.size())];
  // The touchdown point is drawn inside the area: with x 10 and maxx 20 the target lies between 10
  // and 20. The height is the area's own.
  s.destx = int32_t(drawnumber(area.x, area.maxx));
  s.desty = int32_t(drawnumber(area.y, area.maxy));
  s.destz = int32_t(area.z);
  s.autopilot = 1;
  // Goes out before curplanet is set, while the ship's record still has it in space.
  tellsystem(c.p->curship, s.name + " suddenly flairs its thrustors as it descends into the atmosphere of " + pl->name);
  s.curplanet = pl->name;
  // The descent starts from height 50 and heads straight down, the reverse of the launch's 90,
  // towards the destz set above.
  s.z = 50.0f;
  s.zheading = -90;
  s.desiredspeed = s.maxspeed;
  s.landing = 1;
  reply(*c.p, "Entering atmosphere of " + pl->name);
  consolecue(*c.p);
}

// Flips between 0 and 1 only. Any other value is left alone without a reply, though the console
// cue still sounds.
void toggleautopilot(const command& cmd) {
  crewman c = crewof(cmd);
  if (!c) return;
  if (c.s->autopilot == 0) {
    c.s->autopilot = 1;
    reply(*c.p, "autopilot enabled");
  } else if (c.s->autopilot == 1) {
    c.s->autopilot = 0;
    reply(*c.p, "autopilot disabled");
  }
  consolecue(*c.p);
}

// This and the next four only prompt the player's client with one word; no course, speed or
// heading is changed here.
void inputautopilotflightcourse(const command& cmd) { sendword(cmd, "flightcourse"); }
void inputautopilotgalacticcourse(const command& cmd) { sendword(cmd, "galcourse"); }
void changeenginespeed(const command& cmd) { sendword(cmd, "changespeed"); }
void changeshipheading(const command& cmd) { sendword(cmd, "changeheading"); }
void shipstatus(const command& cmd) { sendword(cmd, "statusmenu"); }

void sensorscan(const command& cmd) {
  crewman c = crewof(cmd);
  if (!c) return;
  // The list is shared, not kept per ship, so it is emptied before anything is added. That happens
  // even when the scan is then refused, which leaves no names from an earlier scan.
  objects.clear();
  // The two replies only explain; the inspace test after them is what stops the scan.
  if (!c.s->curplanet.empty()) reply(*c.p, "The sensors will not operate while your on the ground.");
  if (!c.s->curship.empty()) reply(*c.p, "The sensors will not operate while your in dock.");
  if (!inspace(*c.s)) return;
  fillobjects(c.p->curship, *c.s);
  std::vector<std::string> names;
  // Blank names are dropped here because fillobjects checks only the asteroids' names, not those
  // of ships and planets.
  for (const std::string& name : objects)
    if (!name.empty()) names.push_back(name);
  sendlist(c.p->id, "addobject", names);
  consolecue(*c.p);
}

}  // namespace consolefunction
