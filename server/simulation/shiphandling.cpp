// The ship handling tick: for every ship in turn, the fusion drive's failure and ignition, the
// planet-fall countdown and the fall, the end of a mining run, the clearing of pirated ships
// and derelicts from the home sector, the cargo and hull limits, the probes' ends and the
// destruction of a ship whose hull is gone.
#include "shiphandling.h"

#include "messaging.h"
#include "sectorindex.h"
#include "world.h"
#include "worldqueries.h"

namespace {

constexpr int64_t falllength = 61000;
constexpr int64_t defaultmining = 600;

bool passheld() { return pausesystem != 0 || initships != 0; }

bool homesector(const ship& s) { return s.secx == 0 && s.secy == 0 && s.secz == 0; }

void drivefailure(int32_t index) {
  ship& s = ships[index];
  if (s.fusionrunning == 1 && systemworking(index, "fusion drive") == 0) {
    s.fusionrunning = 0;
    tellship(index, "Warning. Fusion drive has been damaged. Unable to continue operation.");
  }
  if (s.shipsystems.empty() && s.fusionrunning == 0) s.fusionrunning = 1;
}

void ignition(int32_t index, const tickcontext& tick) {
  ship& s = ships[index];
  if (s.igniting != 1 || !timerpassed(s.ignitiontimer, s.ignitiontimer2, tick.clock)) return;
  tellship(index, "Fusion drive restart successful.");
  s.igniting = 0;
  s.fusionrunning = 1;
}

// The countdown starts only for a ship in open space, never one docked, landed or manoeuvring.
void countdownstart(int32_t index, const tickcontext& tick, sectorindex& planetindex) {
  ship& s = ships[index];
  if (s.shipsystems.empty() || s.fusionrunning != 0 || s.fallwarning == 1 || s.falling == 1) return;
  if (!inspace(s) || s.landing != 0) return;
  const int32_t below = planetbelow(index, planetindex);
  if (below == 0) return;
  tellship(index, "Warning! This vessel is falling towards the surface of " + planets[below].name +
                      ". Please restart the fusion drive. You have one minute left until planet fall.");
  s.falltimer = falllength;
  s.falltimer2 = tick.clock;
  s.fallwarning = 1;
}

void countdownabort(int32_t index) {
  ship& s = ships[index];
  if (s.fusionrunning != 1 || s.fallwarning != 1) return;
  tellship(index, "Planet fall aborted.");
  s.fallwarning = 0;
}

// At the end of the countdown the ship falls onto the planet still below it; one that has
// drifted off it is spared.
void fall(int32_t index, const tickcontext& tick, sectorindex& planetindex) {
  ship& s = ships[index];
  if (s.fallwarning != 1 || !timerpassed(s.falltimer, s.falltimer2, tick.clock)) return;
  s.fallwarning = 0;
  const int32_t below = planetbelow(index, planetindex);
  if (below == 0) {
    tellship(index, "Planet fall aborted.");
    return;
  }
  const std::string planetname = planets[below].name;
  tellsystem(index, s.name + " suddenly vanishes in a brite flash as it falls into the atmosphere of " + planetname);
  tellship(index, "Warning! Planet fall now unpreventable. Prepare for impact.");
  s.falling = 1;
  s.destz = 0;
  s.curplanet = planetname;
  s.z = 100.0f;
}

void mining(int32_t index, const tickcontext& tick) {
  ship& s = ships[index];
  if (s.mining == 1 && timerpassed(s.miningtimer, s.miningtimer2, tick.clock)) endmining(index, tick);
  if (ships[index].miningtimer == 0) ships[index].miningtimer = defaultmining;
}

bool startswith(const std::string& text, std::string_view prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

void cleanup(ship& s) {
  if (startswith(s.name, "pirated") && homesector(s) && s.hull >= 1) s.hull = 0;
  if (startswith(s.name, "derelict") && s.owners.empty() && homesector(s)) s.hull = 0;
}

void limits(ship& s) {
  if (s.cargo.empty() && !s.dest.empty()) s.dest.clear();
  if (s.cargo.size() > s.maxcargospace) {
    table<::cargo> kept;
    for (long i = 1; i <= s.maxcargospace; ++i) kept.append(s.cargo[i]);
    s.cargo = kept;
  }
  if (s.hull > s.maxhull) s.maxhull = s.hull;
}

void handleone(int32_t index, const tickcontext& tick, sectorindex& planetindex) {
  drivefailure(index);
  if (ships[index].name.empty() || initships != 0) return;
  ignition(index, tick);
  countdownstart(index, tick, planetindex);
  countdownabort(index);
  fall(index, tick, planetindex);
  mining(index, tick);
  cleanup(ships[index]);
  limits(ships[index]);
  probeends(index, tick);
  if (ships[index].hull < 1 && ships[index].destroyed == 0) destroyship(index, tick);
}

}  // namespace

sectorindex planetsbysector() {
  return sectorindex([](sectorindex& index) {
    sectorkey key;
    for (long i = 1; i <= planets.size(); ++i)
      if (wholesector(planets[i].secx, planets[i].secy, planets[i].secz, key)) index.add(key, int32_t(i));
  });
}

int32_t planetbelow(int32_t shipindex, sectorindex& planetindex) {
  const ship* s = ships.find(shipindex);
  if (!s) return 0;
  const std::vector<int32_t>& here = planetindex.in({s->secx, s->secy, s->secz});
  for (auto i = here.rbegin(); i != here.rend(); ++i) {
    const planet& p = planets[*i];
    if (p.x == s->x && p.y == s->y && p.z == s->z) return *i;
  }
  return 0;
}

void shiphandle(const tickcontext& tick) {
  if (passheld()) return;
  sectorindex planetindex = planetsbysector();
  for (long i = 1; i <= ships.size(); ++i) {
    if (passheld()) return;
    handleone(int32_t(i), tick, planetindex);
  }
}
