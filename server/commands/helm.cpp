// The helm: the answers to the flight consoles' menus and prompts (star chart, target, course,
// speed, heading, autopilot destination, sensor scan, lift deck), the status reports, the
// credit query and the position the client reports during a lift or tram ride.
//
// Nothing here moves anything: the commands set the destination, speed, heading, target and
// lift fields that the ticks carry on. An answer to a console's menu or prompt counts only
// while the player's console on this ship still offers the function that opened it, and an
// answer to the sensors' list only while the ship is in open space, where the list is made.
#include <string>
#include <string_view>
#include <utility>

#include "consoleuse.h"
#include "handlers.h"
#include "helmcues.h"
#include "messaging.h"
#include "numbers.h"
#include "protocol.h"
#include "world.h"

namespace {

// The ship the player is aboard (the blank record for none).
const ship& shipof(const player& p) { return std::as_const(ships)[p.curship]; }

// The four reports answer the status menu of a console that offers "ship status".
bool statusoffered(const command& cmd) { return offeringship(cmd, "ship status") != nullptr; }

// Ship and planet positions are printed with this one. `wholes` takes integers, so a position with
// a fraction passed to it would silently lose the fraction.
std::string floats(float x, float y, float z) { return floattext(x) + ", " + floattext(y) + ", " + floattext(z); }
std::string wholes(int64_t x, int64_t y, int64_t z) { return inttext(x) + ", " + inttext(y) + ", " + inttext(z); }

// Compares as doubles because the sector passed in may carry a fraction: 3.5 does not match a ship
// in sector 3, whereas a cast to an integer would make it match.
bool samesector(const ship& s, double x, double y, double z) {
  return double(s.secx) == x && double(s.secy) == y && double(s.secz) == z;
}

// A course may be set only in open space.
bool coursefree(const ship& s, const player& p) {
  // Both names must be empty, that is, the ship is neither docked to another ship nor on a planet.
  // The refusal is sent from here, so callers just return on false.
  if (s.curship.empty() && s.curplanet.empty()) return true;
  sendtext(p.id, "status You can't alter course at this time.");
  return false;
}

// Element 0 is the whole match, so the numbers start at 1. A missing field reads as 0, which is
// also a valid coordinate; callers therefore check the size of `fields` first.
int32_t field(const command& cmd, size_t n) { return n < cmd.fields.size() ? readlong(cmd.fields[n]) : 0; }

// ---------------------------------------------------------------- the scan's reports

void reportgate(const player& p, const warpgate& g) {
  sendtext(p.id, "status status for warpgate: Current flight coordinates, " + wholes(g.x, g.y, g.z) +
                     ": Destination galactic coordinates, " + wholes(g.destx, g.desty, g.destz));
}

void reportship(const player& p, const ship& s) {
  // A ship on a planet is answered as if absent, so its position is not given away. One docked to
  // another ship, with only `curship` set, is still reported.
  if (!s.curplanet.empty()) {
    sendtext(p.id, "status That ship doesn't appear to be here.");
    return;
  }
  sendtext(p.id, "status Scan report for " + s.class_ + " " + s.name + ": Flight coordinates, " +
                     floats(s.x, s.y, s.z) + ": Object speed, " + inttext(s.speed) + ": Object heading, " +
                     inttext(s.heading) + ": This ship has a hull strength of " + inttext(s.hull) +
                     ", out of a max hull strength of " + inttext(s.maxhull));
}

void reportplanet(const player& p, const planet& pl) {
  sendtext(p.id, "status Survey report for " + pl.name + ": Flight coordinates, " + floats(pl.x, pl.y, pl.z) +
                     ": Atmosphere, " + pl.atmosphere + ": Class, " + pl.class_ + ": object has been classified as a " +
                     pl.type);
}

void reportasteroid(const player& p, const asteroid& a) {
  sendtext(p.id, "status Detailed scan of " + a.name + ": iron, " + inttext(a.iron) + ": rair metal, " +
                     inttext(a.rair) + ": copper, " + inttext(a.copper) + ": titanium, " + inttext(a.titanium) +
                     ": flight coordinates, " + wholes(a.x, a.y, a.z));
}

// ---------------------------------------------------------------- the autopilot's destination

void aimat(ship& s, int64_t secx, int64_t secy, int64_t secz, int64_t x, int64_t y, int64_t z) {
  // Sets all six fields together, so that a new position is never paired with the sector of an
  // older course. The wide parameters take both rounded positions and whole coordinates.
  s.destsecx = int32_t(secx);
  s.destsecy = int32_t(secy);
  s.destsecz = int32_t(secz);
  s.destx = int32_t(x);
  s.desty = int32_t(y);
  s.destz = int32_t(z);
}

// Every object of that name in the ship's sector becomes the destination in turn; the last
// one stands.
void aimatnamed(int32_t shipindex, ship& s, const std::string& name) {
  // Without this test an empty name would match every unnamed object in the sector.
  if (name.empty()) return;
  for (long i = 1; i <= ships.size(); ++i) {
    const ship& other = ships[i];  // the ship itself may be the one named: read it before aiming
    if (other.name != name || other.secx != s.secx || other.secy != s.secy || other.secz != s.secz) continue;
    const int64_t x = rounded(other.x), y = rounded(other.y), z = rounded(other.z);
    aimat(s, other.secx, other.secy, other.secz, x, y, z);
    tellship(shipindex, "Flight course programmed.");
  }
  // The order of the loops decides between kinds: ships, planets, asteroids, then gates. If a ship
  // and an asteroid here are both called "Rock", the crew is told twice and the course ends at the
  // asteroid.
  for (const planet& pl : planets) {
    if (pl.name != name || !samesector(s, pl.secx, pl.secy, pl.secz)) continue;
    aimat(s, rounded(pl.secx), rounded(pl.secy), rounded(pl.secz), rounded(pl.x), rounded(pl.y), rounded(pl.z));
    tellship(shipindex, "Flight course programmed.");
  }
  for (const asteroid& a : asteroids) {
    if (a.name != name || a.secx != s.secx || a.secy != s.secy || a.secz != s.secz) continue;
    aimat(s, a.secx, a.secy, a.secz, a.x, a.y, a.z);
    tellship(shipindex, "Flight course programmed.");
  }
  // Gates are found by this fixed word rather than by a name of their own. With two in the sector,
  // the later one in the table becomes the destination.
  if (name != "warpgate") return;
  for (const warpgate& g : warpgates) {
    if (!samesector(s, g.secx, g.secy, g.secz)) continue;
    aimat(s, rounded(g.secx), rounded(g.secy), rounded(g.secz), g.x, g.y, g.z);
    tellship(shipindex, "Flight course programmed.");
  }
}

}  // namespace

namespace handle {

void systemscan(const command& cmd) {
  const player* p = cmd.actingplayer();
  // `p` has no check of its own, here or in the other console answers, so they rely on
  // `offeringship` giving null when there is no acting player.
  if (!offeringship(cmd, "view galactic star chart")) return;
  consolecue(*p);
  for (const starsystem& sys : systems) {
    if (sys.name != cmd.data92) continue;
    // Counts only records whose type is exactly "planet" and whose sector equals the system's: two
    // of these and one of another type in the sector give 2. The count starts afresh for each
    // system of that name.
    int64_t count = 0;
    for (const planet& pl : planets)
      if (double(pl.secx) == double(sys.x) && double(pl.secy) == double(sys.y) && double(pl.secz) == double(sys.z) &&
          pl.type == "planet")
        ++count;
    sendtext(p->id, "status Star chart report for " + sys.name + ": Galactic coordinates, " + inttext(sys.x) + "," +
                        inttext(sys.y) + ", " + inttext(sys.z) + ": Number of planets, " + inttext(count));
  }
}

void target(const command& cmd) {
  const player* p = cmd.actingplayer();
  ship* s = offeringship(cmd, "select target");
  // No lock can be made from charted space. A ship at sector 100, 0, 0 is refused and one at 101,
  // 0, 0 may go on, since one coordinate outside the bounds is enough.
  if (!s || helm::newbiezone(*s) || cmd.data92.empty()) return;
  const int32_t shipindex = p->curship;
  for (long t = 1; t <= ships.size(); ++t) {
    // Found again on each pass, so that no console pointer is kept across the messages sent for an
    // earlier match.
    console* c = ships[shipindex].consoles.find(p->console);
    // The range is a box, ends included: with range 50 and this ship at x 100, a target's x may be
    // 50 to 150, and y and z are tested likewise. The ship itself never passes, so giving its own
    // name locks nothing.
    if (!c || ships[t].name != cmd.data92 || !helm::inconsolerange(shipindex, *c, t)) continue;
    c->target = int32_t(t);
    tellship(int32_t(t), "Warning! Target lock from " + ships[shipindex].name);
    sendtoarea(ships[t].name, "targetlock");
    sendtext(p->id, "status Target locked in.");
  }
}

void autodest(const command& cmd) {
  const player* p = cmd.actingplayer();
  ship* s = offeringship(cmd, "select autopilot destination");
  if (!s || !inspace(*s)) return;  // the sensors list nothing in port
  consolecue(*p);
  aimatnamed(p->curship, *s, cmd.data92);
  // Cleared with every new destination, as `setdest` and `setgal` do. Here it is cleared even when
  // the name matched nothing and the old course stands.
  s->notified = 0;
}

void deck(const command& cmd) {
  player* p = cmd.actingplayer();
  const ship* s = offeringship(cmd, "deck selecter");
  if (!s || cmd.data92.empty()) return;
  for (const ::deck& d : s->decks) {
    if (d.name != cmd.data92) continue;
    // These four fields start the ride together: the height to reach, the timer, the time it began
    // and the flag that the lift is moving. If two decks share the name, the last one's height
    // stands.
    p->maxz = int32_t(d.z);
    p->lifttimer = 200;
    p->lifttimer2 = now();
    p->lift = 1;
    sendtext(p->id, "status Now heading towards " + cmd.data92);
  }
}

void hullstatus(const command& cmd) {
  const player* p = cmd.actingplayer();
  // The player must be tested first, because `shipof` below reads through the pointer.
  if (!p || !statusoffered(cmd)) return;
  const ship& s = shipof(*p);
  sendtext(p->id, "status Damage report for " + s.name + ": Current hull strength, " + inttext(s.hull) +
                      " out of a max of " + inttext(s.maxhull));
}

void checkcredits(const command& cmd) {
  const player* p = cmd.actingplayer();
  if (!p) return;
  sendtext(p->id, "status You have " + floattext(p->credits) + " credits.");
}

void place(const command& cmd) {
  player* p = cmd.actingplayer();
  // Elements 1 to 3 are read below, so four must be there.
  if (!p || cmd.fields.size() < 4) return;
  p->x = readinteger(cmd.fields[1]);
  p->y = readinteger(cmd.fields[2]);
  p->z = readinteger(cmd.fields[3]);
}

void setdest(const command& cmd) {
  const player* p = cmd.actingplayer();
  ship* s = offeringship(cmd, "input autopilot flight course");
  // The order matters: the ship is tested before it is used, and the field count before
  // `coursefree`, so a short command ends silently and never turns its missing numbers into a
  // course to 0.
  if (!s || cmd.fields.size() < 4 || !coursefree(*s, *p)) return;
  s->destx = field(cmd, 1);
  s->desty = field(cmd, 2);
  s->destz = field(cmd, 3);
  s->notified = 0;
  sendtext(p->id, "status Flight coordinates programmed.");
  consolecue(*p);
}

void setgal(const command& cmd) {
  const player* p = cmd.actingplayer();
  ship* s = offeringship(cmd, "input autopilot galactic course");
  if (!s || cmd.fields.size() < 4 || !coursefree(*s, *p)) return;
  s->destsecx = field(cmd, 1);
  s->destsecy = field(cmd, 2);
  s->destsecz = field(cmd, 3);
  // The old flight coordinates belonged to another course. Giving 5, 6, 7 to `setdest` and then 1,
  // 2, 3 here leaves a course to 0, 0, 0 in sector 1, 2, 3.
  s->destx = 0;
  s->desty = 0;
  s->destz = 0;
  s->notified = 0;
  sendtext(p->id, "status galactic coordinates programmed");
  consolecue(*p);
}

void scan(const command& cmd) {
  const player* p = cmd.actingplayer();
  const ship* scanning = offeringship(cmd, "sensor scan");
  if (!scanning || !inspace(*scanning)) return;  // the sensors list nothing in port
  consolecue(*p);
  const ship& mine = shipof(*p);
  const std::string& name = cmd.data92;
  long gate = 0;
  if (name == "warpgate")
    for (long i = 1; i <= warpgates.size(); ++i)
      if (samesector(mine, warpgates[i].secx, warpgates[i].secy, warpgates[i].secz)) gate = i;
  // These indexes count from 1, so 0 means no match. All lookups are done before the first report
  // goes out, and the reports then follow in a fixed order: gate, ship, planet, asteroid.
  const long s = lastnamed(ships, name);
  const long pl = lastnamed(planets, name);
  const long a = lastnamed(asteroids, name);
  if (gate != 0) reportgate(*p, warpgates[gate]);
  if (s != 0) reportship(*p, ships[s]);
  if (pl != 0) reportplanet(*p, planets[pl]);
  if (a != 0) reportasteroid(*p, asteroids[a]);
}

void speedstatus(const command& cmd) {
  const player* p = cmd.actingplayer();
  if (!p || !statusoffered(cmd)) return;
  const ship& s = shipof(*p);
  sendtext(p->id, "status Current speed, " + inttext(s.speed) + ": Max speed, " + inttext(s.maxspeed) +
                      ": desired speed, " + inttext(s.desiredspeed));
  // Sent as a second message, after the speeds, only while the ship is in fusion.
  if (s.infusion == 1) sendtext(p->id, "status This ship is currently traveling in fusion space.");
}

void setspeed(const command& cmd) {
  const player* p = cmd.actingplayer();
  ship* s = offeringship(cmd, "change engine speed");
  if (!s) return;
  const int64_t n = readinteger(cmd.data92);
  // These two lines only explain the refusal; the `inspace` test after them is what stops the
  // command. While `landing` is not 0 they say nothing.
  if (!s->curplanet.empty() && s->landing == 0) sendtext(p->id, "status You may not adjust speed while on the ground.");
  if (!s->curship.empty() && s->landing == 0) sendtext(p->id, "status You can't move while docked.");
  if (!inspace(*s)) return;
  // Tested on the 64-bit value, before the cast, so a huge number is refused instead of wrapping
  // into range. With a maximum of 500, both 0 and 500 pass, while -1 and 501 leave the desired
  // speed as it was.
  if (n < 0 || n > s->maxspeed) {
    sendtext(p->id, "status Unable to set speed to that. The max velocity of this ship is " + inttext(s->maxspeed) +
                        " galactic miles per hour.");
    return;
  }
  s->desiredspeed = int32_t(n);
  consolecue(*p);
  // Slowing below 100 in fusion makes the present sector the ship's fusion coordinates: 99 does
  // so, 100 leaves them alone.
  if (s->desiredspeed < 100 && s->infusion == 1) {
    s->fusionx = int32_t(s->secx);
    s->fusiony = int32_t(s->secy);
    s->fusionz = int32_t(s->secz);
  }
}

void heading(const command& cmd) {
  const player* p = cmd.actingplayer();
  ship* s = offeringship(cmd, "change ship heading");
  if (!s) return;
  const int64_t n = readinteger(cmd.data92);
  for (long i = 1; i <= 4; ++i) {
    // `valid` must come first, since the table may lack some of the four entries. The first match
    // returns, so the refusal after the loop is reached only when no entry equals the number.
    if (!headings.valid(i) || headings[i] != n) continue;
    s->heading = int32_t(n);
    sendtext(p->id, "status Heading change accepted.");
    consolecue(*p);
    return;
  }
  sendtext(p->id, "status Invalid heading.");
}

void locationstatus(const command& cmd) {
  const player* p = cmd.actingplayer();
  if (!p || !statusoffered(cmd)) return;
  const ship& s = shipof(*p);
  // An empty system name stands for deep space.
  const std::string where = s.system.empty()
                                ? "This ship is currently in deep space, no starsystem information avaylable"
                                : "This vessel is currently located in the " + s.system + " system.";
  sendtext(p->id, "status Current location information for " + s.name + ": Current coordinates, " +
                      floats(s.x, s.y, s.z) + ": Current galactic coordinates, " + wholes(s.secx, s.secy, s.secz) +
                      ": currently set flight course, " + wholes(s.destx, s.desty, s.destz) +
                      ": currently set galactic course, " + wholes(s.destsecx, s.destsecy, s.destsecz) +
                      ": current starsystem, " + where);
}

void aboutstatus(const command& cmd) {
  const player* p = cmd.actingplayer();
  if (!p || !statusoffered(cmd)) return;
  const ship& s = shipof(*p);
  sendtext(p->id, "status About information for " + s.class_ + " class starship, " + s.name + ": " + s.about);
  // `dest` is the cargo's destination by name and has nothing to do with the course in `destx` and
  // `destsecx`.
  sendtext(p->id, "status Cargo status: " +
                      (s.dest.empty() ? std::string("This ship doesn't have cargo bound for any destination.")
                                      : "This ship has cargo bound for " + s.dest));
}

}  // namespace handle
