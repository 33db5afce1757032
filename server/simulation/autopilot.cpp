// The autopilot: it steers a ship towards its destination sector and position, slows it on
// the approach, snaps it onto the destination, announces the arrival once, and ends the
// landing, launching, docking and undocking manoeuvres.
#include <cmath>
#include <string>

#include "messaging.h"
#include "shipmotion.h"
#include "world.h"
#include "worldqueries.h"

namespace {
// Float positions against whole-number destinations, compared exactly.
bool same(float position, int32_t destination) { return double(position) == double(destination); }
template <class a, class b>
bool above(a one, b other) {
  return double(one) > double(other);
}
bool within(float position, int32_t destination, double reach) {
  return std::fabs(double(position) - double(destination)) <= reach;
}
bool allwithin(const ship& s, double reach) {
  return within(s.x, s.destx, reach) && within(s.y, s.desty, reach) && within(s.z, s.destz, reach);
}
bool atdestination(const ship& s) { return same(s.x, s.destx) && same(s.y, s.desty) && same(s.z, s.destz); }

// A manoeuvre keeps the destination sector on the ship; one aimed at the far corner (all
// three coordinates 100 or more) is sent down to (99, 99, 0) instead.
void manoeuvretarget(ship& s) {
  if (s.landing == 0) return;
  s.destsecx = int32_t(s.secx);
  s.destsecy = int32_t(s.secy);
  s.destsecz = int32_t(s.secz);
  if (s.destx >= 100 && s.desty >= 100 && s.destz >= 100) {
    s.destz = 0;
    s.zheading = -90;
    s.destx = 99;
    s.desty = 99;
  }
}

// Announced once per destination, and only once the ship has come to rest there.
void arrivalnotice(motionpass& pass, int32_t i) {
  ship& s = shipof(i);
  if (!same(s.x, s.destx) && !same(s.y, s.desty) && !same(s.z, s.destz)) s.notified = 0;
  if (!atdestination(s) || !indestinationsector(s) || s.speed != 0 || s.notified != 0) return;
  s.notified = 1;
  pass.heard.tellship(i, "Destination has been reached.");
  sendtoarea(shipof(i).name, "arrivedest");
}

// In space a destination lies inside the sector: each coordinate is held to -100..100.
void clampdestination(int32_t i) {
  if (!inspace(shipof(i))) return;
  ship& s = shipof(i);
  for (int32_t* d : {&s.destx, &s.desty, &s.destz}) {
    if (*d > 100) *d = 100;
    if (*d < -100) *d = -100;
  }
}

void verticalcapture(ship& s) {
  if (s.secz != s.destsecz || !within(s.z, s.destz, 1.0)) return;
  s.z = float(s.destz);
  s.zheading = 0;
}

// Towards another sector y goes first, and z runs against the sector numbering.
void sectorsteering(int32_t i) {
  ship& s = shipof(i);
  if (!inspace(shipof(i)) || indestinationsector(s)) return;
  if (s.secx < s.destsecx) s.heading = 90;
  if (s.secx > s.destsecx) s.heading = 270;
  if (s.secy < s.destsecy) s.heading = 0;
  if (s.secy > s.destsecy) s.heading = 180;
  if (s.secz < s.destsecz) s.zheading = -90;
  if (s.secz > s.destsecz) s.zheading = 90;
}

// A manoeuvre out of a host that is gone (a ship removed, a planet no longer in the world)
// ends where the ship is: in space there, its course its own again.
void endinplace(motionpass& pass, int32_t i, const std::string& heard) {
  ship& s = shipof(i);
  s.curship.clear();
  s.curplanet.clear();
  s.destsecx = int32_t(s.secx);
  s.destsecy = int32_t(s.secy);
  s.destsecz = int32_t(s.secz);
  s.desiredspeed = 0;
  s.landing = 0;
  pass.heard.tellship(i, heard);
}

void undockend(motionpass& pass, int32_t i) {
  ship& s = shipof(i);
  int32_t mother = lastnamed(ships, s.curship);
  if (mother == 0) {
    endinplace(pass, i, "undocking sequence complete");
    return;
  }
  const ship& m = shipof(mother);
  s.x = m.x;
  s.y = m.y;
  s.z = m.z;
  s.destx = m.destx;
  s.desty = m.desty;
  s.destz = m.destz;
  s.secx = m.secx;
  s.secy = m.secy;
  s.secz = m.secz;
  s.destsecx = int32_t(s.secx);
  s.destsecy = int32_t(s.secy);
  s.destsecz = int32_t(s.secz);
  s.curship.clear();
  s.desiredspeed = 0;
  s.landing = 0;
  const std::string mothername = m.name;
  pass.heard.tellsystem(i, s.name + " glides smoothly out of the landing bay of " + mothername);
  pass.heard.tellship(i, "undocking sequence complete");
}

// Out of the atmosphere into orbit over the planet, at the whole numbers nearest to it.
void launchend(motionpass& pass, int32_t i) {
  ship& s = shipof(i);
  int32_t world = lastnamed(planets, s.curplanet);
  if (world == 0) {
    endinplace(pass, i, "the ship is now in orbit");
    return;
  }
  const planet& p = planets[world];
  s.curplanet.clear();
  s.destx = int32_t(std::nearbyint(p.x));
  s.desty = int32_t(std::nearbyint(p.y));
  s.destz = int32_t(std::nearbyint(p.z));
  s.x = float(s.destx);
  s.y = float(s.desty);
  s.z = float(s.destz);
  s.secx = int64_t(std::nearbyint(p.secx));
  s.secy = int64_t(std::nearbyint(p.secy));
  s.secz = int64_t(std::nearbyint(p.secz));
  pass.heard.tellsystem(i, s.name + " suddenly appears on the viewscreen as it exits from " + p.name + "s atmosphere.");
  pass.heard.tellship(i, "the ship is now in orbit");
  s.desiredspeed = 0;
  s.landing = 0;
}

void manoeuvreends(motionpass& pass, int32_t i) {
  ship& s = shipof(i);
  if (s.landing == 4 && !s.curship.empty()) undockend(pass, i);
  if (s.landing == 3) {
    pass.heard.tellship(i, "docking sequence complete");
    s.landing = 0;
  }
  if (s.landing == 2 && !s.curplanet.empty()) launchend(pass, i);
  if (s.landing == 1 && !s.curplanet.empty()) {
    pass.heard.tellship(i, "The ship has successfully landed on " + s.curplanet);
    s.landing = 0;
  }
}

// Inside the destination sector: slow down, head for the point, and snap onto it.
void approach(motionpass& pass, int32_t i) {
  ship& s = shipof(i);
  if (!indestinationsector(s)) return;
  if (s.desiredspeed >= 21 && inspace(shipof(i))) s.desiredspeed = 20;
  if (above(s.x, s.destx)) s.heading = 270;
  if (above(s.destx, s.x)) s.heading = 90;
  if (above(s.y, s.desty)) s.heading = 180;
  if (above(s.desty, s.y)) s.heading = 0;
  if (above(s.z, s.destz)) s.zheading = -90;
  if (above(s.destz, s.z)) s.zheading = 90;
  if (allwithin(s, 20.0) && s.desiredspeed >= 10) s.desiredspeed = 10;
  if (!allwithin(s, 5.0)) return;
  s.desiredspeed = 0;
  s.x = float(s.destx);
  s.y = float(s.desty);
  s.z = float(s.destz);
  manoeuvreends(pass, i);
}
}  // namespace

void autopilot(motionpass& pass, int32_t i) {
  manoeuvretarget(shipof(i));
  arrivalnotice(pass, i);
  clampdestination(i);
  verticalcapture(shipof(i));
  sectorsteering(i);
  approach(pass, i);
}
