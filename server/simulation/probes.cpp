// The scouting probes' ends: the surface mapping that adds a room and a landing area to a
// surveyed planet's file, the survey that makes a planet's file from its header, and the
// sector count of planets and asteroids.
#include <string>
#include <vector>

#include "files.h"
#include "lines.h"
#include "messaging.h"
#include "numbers.h"
#include "protocol.h"
#include "publish.h"
#include "shiphandling.h"
#include "world.h"
#include "worldpaths.h"

namespace {

// A planet keeps its sector in floats, so the ship's whole numbers are cast to match and compared
// exactly; a planet with a fractional sector matches no ship.
bool samesector(const planet& p, const ship& s) {
  return p.secx == static_cast<float>(s.secx) && p.secy == static_cast<float>(s.secy) &&
         p.secz == static_cast<float>(s.secz);
}

// There is no tolerance here: a ship at x 10.5 is not at a planet whose x is 10, so a probe finds
// its planet only from the very same point.
bool sameplace(const planet& p, const ship& s) { return p.x == s.x && p.y == s.y && p.z == s.z; }

// `probing` holds the one probe that is out: 1 the sector count, 2 the survey, 3 the mapping. As
// it holds a single value, at most one of the three handlers can match it.
bool probedone(const ship& s, int32_t kind, const tickcontext& tick) {
  return s.probing == kind && timerpassed(s.probetimer, s.probetimer2, tick.clock);
}

// The cue that stops the probe sound, to everybody in the ship's area.
void stopprobe(const ship& s) { sendtoarea(s.name, "stopprobe"); }

// The surface of a mapped planet: one room `length` units along x, its four walls and a
// landing area along the whole room.
std::vector<std::string> surfacelines(int64_t length, const std::string& sound) {
  const std::string l = inttext(length);
  // With a length of 50 the room runs from x 0 to 50, the end walls stand at x -1 and 50, and the
  // landing area ends at 49. The smallest length, 1, leaves a landing area from 0 to 0.
  return {"",
          "room",
          "roomx 0",
          "roomy 0",
          "roomz 0",
          "roomlengthx " + l,
          "roomlengthy 0",
          "roomtype sand",
          "roomenv city",
          "roomsound sounds/" + sound,
          "endroom",
          "wall",
          "wallx -1",
          "wally -1",
          "wallz 0",
          "walllength 0",
          "wallside 1",
          "endwall",
          "wall",
          "wallx -1",
          "wally -1",
          "wallz 0",
          "walllength " + l,
          "endwall",
          "wall",
          "wallx " + l,
          "wally -1",
          "wallz 0",
          "walllength 0",
          "endwall",
          "wall",
          "wallx -1",
          "wally 0",
          "wallz 0",
          "walllength " + l,
          "endwall",
          "landing",
          "landingx 0",
          "landingy 0",
          "landingz 0",
          "landingmaxx " + inttext(length - 1),
          "endlanding"};
}

// Gives the planet's index, or 0 for none, since the table counts from 1. The search runs from the
// end, so of several matches the latest record wins.
int32_t mappable(const ship& s) {
  for (long i = planets.size(); i >= 1; --i) {
    const planet& p = planets[i];
    // The planet's file must exist, which makes a survey the step before mapping, and a planet
    // that already has a landing area is passed over, so the surface is not appended twice.
    if (sameplace(p, s) && samesector(p, s) && p.landings.empty() && p.class_ == "m" && fileexists(planetpath(p.name)))
      return int32_t(i);
  }
  return 0;
}

// The file is rewritten whole with the surface added, so that a failed write leaves the
// surveyed file as it was.
bool appendsurface(const std::string& path, int64_t length, const std::string& sound) {
  std::string content;
  if (!readfile(path, content)) return false;
  return replacefile(path, content + crlflines(surfacelines(length, sound)));
}

void mapping(int32_t index, const tickcontext& tick) {
  ship& s = ships[index];
  if (!probedone(s, 3, tick)) return;
  // Cleared before anything can fail, so that each return below leaves the probe ended and the
  // next tick doesn't run the mapping again.
  s.probing = 0;
  stopprobe(s);
  const int32_t target = mappable(s);
  if (target == 0) return tellship(index, "Mapping failed.");
  const int64_t length = tick.draw(1, 3000);
  const int64_t soundindex = tick.draw(1, 3);
  const std::string* sound = roomsounds.find(soundindex);
  planet& p = planets[target];
  // The file comes before the record in memory: when the write fails the planet still has no
  // landing area and can be mapped by another probe.
  if (!sound || !appendsurface(planetpath(p.name), length, *sound)) return tellship(index, "Mapping failed.");
  // The same bounds as the landing block just written to the file, so the running world and a
  // later load agree: length 50 gives a largest x of 49 in both.
  p.landings.append(landing{0, 0, 0, length - 1, 0});
  publishmap("planets", p.name);
  tellship(index, "Planet mapt and ready for landing.");
}

int32_t surveyable(const ship& s) {
  for (long i = planets.size(); i >= 1; --i) {
    const planet& p = planets[i];
    // The opposite file test to the one in mappable: a planet that has its file counts as logged
    // and isn't surveyed again. Class and landing areas play no part.
    if (sameplace(p, s) && samesector(p, s) && !fileexists(planetpath(p.name))) return int32_t(i);
  }
  return 0;
}

std::string planetheader(const planet& p) {
  return crlflines({"x " + floattext(p.x), "y " + floattext(p.y), "z " + floattext(p.z), "secx " + floattext(p.secx),
                    "secy " + floattext(p.secy), "secz " + floattext(p.secz), "type " + p.type,
                    "atmosphere " + p.atmosphere, "class " + p.class_});
}

void survey(int32_t index, const tickcontext& tick) {
  ship& s = ships[index];
  if (!probedone(s, 2, tick)) return;
  const int32_t target = surveyable(s);
  if (target != 0) makefolder("planets");
  // The order of the tests matters: a target of 0 stops the chain before the table is indexed with
  // it, and the name is checked before the header is written under it.
  if (target == 0 || !isplainname(planets[target].name) ||
      !replacefile(planetpath(planets[target].name), planetheader(planets[target]))) {
    tellship(index, "Unable to continue.");
    stopprobe(s);
    s.probing = 0;
    return;
  }
  publishmap("planets", planets[target].name);
  stopprobe(s);
  s.probing = 0;
  tellship(index, "Survey of planetary body complete. Planet logged and ready to be examined.");
}

void sectorcount(int32_t index, const tickcontext& tick) {
  ship& s = ships[index];
  if (!probedone(s, 1, tick)) return;
  stopprobe(s);
  int64_t planetcount = 0, asteroidcount = 0;
  for (const planet& p : planets)
    if (samesector(p, s)) ++planetcount;
  // A mined-out asteroid keeps its record but loses its name, so nameless ones are left out. Moons
  // are records in the planet table and count as planets above.
  for (const asteroid& a : asteroids)
    if (!a.name.empty() && a.secx == s.secx && a.secy == s.secy && a.secz == s.secz) ++asteroidcount;
  tellship(index, "Survey data for sector complete. Number of planets, " + inttext(planetcount) +
                      ": Number of asteroids, " + inttext(asteroidcount));
  s.probing = 0;
}

}  // namespace

void probeends(int32_t shipindex, const tickcontext& tick) {
  // A destroyed ship's record stays in the table with an empty name, so finding the index is not
  // enough to know that there is a ship to report to.
  if (!ships.find(shipindex) || ships[shipindex].name.empty()) return;
  // Each handler returns at once unless its own kind of probe is due, and sets `probing` back to 0
  // when it ends, so one call reports at most one probe.
  mapping(shipindex, tick);
  survey(shipindex, tick);
  sectorcount(shipindex, tick);
}
