// Sector upkeep and the generation of sectors beyond the charted range: a ship arriving in an
// empty uncharted sector may meet enemies and a derelict, and finds asteroids, planets and
// moons; asteroids mined out break up.
#include "sectors.h"

#include <compare>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>

#include "messaging.h"
#include "newnames.h"
#include "numbers.h"
#include "world.h"
#include "worldpaths.h"

namespace {

constexpr int64_t enemychances = 6000, enemyhits = 50, mostenemies = 5;
constexpr int64_t derelictchances = 5000, derelicthits = 20;
// These are upper limits for one draw. Moons are drawn anew for each planet made, so a full sector
// can hold 10 planets and 40 moons.
constexpr int64_t mostasteroids = 20, mostplanets = 10, mostmoons = 4;
constexpr int64_t planetnumbers = 9999, asteroidnumbers = 9000000;

// The defaulted comparison gives places an order, which the set of met enemies needs for its keys.
struct place {
  int64_t x, y, z;
  auto operator<=>(const place&) const = default;
};

// Easy-mission targets already given their two enemies: the ship's name and its destination.
std::set<std::tuple<std::string, place>>& metenemies() {
  // Lives as long as the process and is not saved. Nothing in this file removes an entry, so the
  // same ship name sent to the same sector again meets no second pair.
  static std::set<std::tuple<std::string, place>> met;
  return met;
}

bool samesector(const planet& p, const place& at) {
  // Both sides widen to double, which keeps sector numbers exact up to 2^53: 16777216 and 16777217
  // stay different sectors here, while as floats they would be equal.
  return double(p.secx) == double(at.x) && double(p.secy) == double(at.y) && double(p.secz) == double(at.z);
}

// Counts what makes a sector not empty, leaving out the arriving ship itself, ships without hull
// and mined-out asteroids. Any other ship with hull left is enough to stop the generation.
long sectorcount(int32_t shipindex, const place& at) {
  long count = 0;
  for (long i = 1; i <= ships.size(); ++i) {
    const ship& s = ships[i];
    if (i != shipindex && s.secx == at.x && s.secy == at.y && s.secz == at.z && s.hull >= 1) ++count;
  }
  for (const planet& p : planets)
    if (samesector(p, at)) ++count;
  for (const asteroid& a : asteroids)
    if (a.secx == at.x && a.secy == at.y && a.secz == at.z && !a.name.empty()) ++count;
  return count;
}

void easymissionenemies(int32_t shipindex, const tickcontext& tick) {
  const ship& s = ships[shipindex];
  if (s.mission != "easy" || s.secx != s.destsecx || s.secy != s.destsecy || s.secz != s.destsecz) return;
  // The insert is both test and mark: `second` is false when the pair was already there, so coming
  // back to the destination makes no more enemies.
  if (!metenemies().insert({s.name, place{s.destsecx, s.destsecy, s.destsecz}}).second) return;
  // Two enemies, because ship combat completes an easy mission at the second kill.
  gennpc(shipindex, tick);
  gennpc(shipindex, tick);
}

bool asteroidtaken(const std::string& name) {
  for (const asteroid& a : asteroids)
    if (a.name == name) return true;
  return false;
}

bool planettaken(const std::string& name) {
  if (findplanet(name) != 0) return true;
  std::error_code ignored;
  // A name also counts as taken when something on disk bears it, even a dangling link, as links
  // are not followed. A failed look-up gives a type other than not_found, so in doubt the name is
  // refused.
  return std::filesystem::symlink_status(planetpath(name), ignored).type() != std::filesystem::file_type::not_found;
}

void newasteroids(const tickcontext& tick, const place& at) {
  const int64_t count = tick.draw(0, mostasteroids);
  for (int64_t n = 0; n < count; ++n) {
    const auto name = freshname(tick, "asteroid", 0, asteroidnumbers, asteroidtaken);
    // The name is found before the record is appended, so running out of names leaves no nameless
    // record behind.
    if (!name) return;
    asteroid& a = asteroids.append();
    a.name = *name;
    a.secx = int32_t(at.x);
    a.secy = int32_t(at.y);
    a.secz = int32_t(at.z);
    // Each ore starts at 1 or more, so asteroidfix, which breaks up an asteroid with all four at
    // 0, leaves a new one alone.
    a.iron = int32_t(tick.draw(1, 100));
    a.titanium = int32_t(tick.draw(1, 100));
    a.copper = int32_t(tick.draw(1, 100));
    a.rair = int32_t(tick.draw(1, 100));
    a.x = tick.draw(0, 100);
    a.y = tick.draw(0, 100);
    a.z = tick.draw(0, 100);
  }
}

// The class drawn from the fixed list; the first ("m") is the breathable one.
int64_t drawclass(const tickcontext& tick, planet& p) {
  const int64_t kind = tick.draw(1, 2);
  p.class_ = classes[kind];
  return kind;
}

// Positions run from 0 to `reach` on each axis, the positive part of a sector that spans -100 to
// 100. Moons get a reach of 10, measured from the sector's centre.
void placein(planet& p, const tickcontext& tick, const place& at, int64_t reach) {
  p.x = float(tick.draw(0, reach));
  p.y = float(tick.draw(0, reach));
  p.z = float(tick.draw(0, reach));
  p.secx = float(at.x);
  p.secy = float(at.y);
  p.secz = float(at.z);
}

void newmoons(const tickcontext& tick, const place& at) {
  const int64_t count = tick.draw(0, mostmoons);
  for (int64_t n = 0; n < count; ++n) {
    const auto name = freshname(tick, "moon", 0, planetnumbers, planettaken);
    if (!name) return;
    planet& moon = planets.append();
    moon.name = *name;
    moon.type = "moon";
    drawclass(tick, moon);
    placein(moon, tick, at, 10);
  }
}

void newplanets(const tickcontext& tick, const place& at) {
  const int64_t count = tick.draw(0, mostplanets);
  for (int64_t n = 0; n < count; ++n) {
    pausetimer2 = tick.clock;
    // gensector does nothing while this is set. It is lifted at the end of each round, which is
    // why a missing name skips the planet instead of returning.
    pausesystem = 1;
    const auto name = freshname(tick, "planet", 0, planetnumbers, planettaken);
    if (name) {
      planet& p = planets.append();
      p.name = *name;
      p.atmosphere = drawclass(tick, p) == 1 ? "breathable" : "non breathable";
      placein(p, tick, at, 100);
      p.type = "planet";
      // Moons are appended to the table that holds `p`, so the planet is filled in completely
      // before this call and not touched after it.
      newmoons(tick, at);
    }
    pausesystem = 0;
  }
}

}  // namespace

void gensector(int32_t shipindex, const tickcontext& tick) {
  if (pausesystem != 0 || !ships.valid(shipindex)) return;
  easymissionenemies(shipindex, tick);
  const ship& s = ships[shipindex];
  // Copied, because the steps below add ships to the table that `s` refers into. For the same
  // reason `s` is taken only after the mission enemies are made.
  const place at{s.secx, s.secy, s.secz};
  if (sectorcount(shipindex, at) != 0) return;
  // The draw includes both ends, so 51 of 6001 values pass, a little under one arrival in a
  // hundred; even then the number of enemies drawn may be 0.
  if (tick.draw(0, enemychances) <= enemyhits) {
    const int64_t enemies = tick.draw(0, mostenemies);
    for (int64_t n = 0; n < enemies; ++n) gennpc(shipindex, tick);
  }
  if (tick.draw(0, derelictchances) <= derelicthits) genderelict(shipindex, tick);
  newasteroids(tick, at);
  newplanets(tick, at);
}

void asteroidfix(const tickcontext&) {
  for (asteroid& a : asteroids) {
    if (a.name.empty()) continue;
    // Negative amounts are raised to 0 first; otherwise an ore at -3 would count as not zero below
    // and keep an emptied asteroid in place.
    for (int32_t* ore : {&a.iron, &a.titanium, &a.rair, &a.copper})
      if (*ore < 0) *ore = 0;
    if (a.iron != 0 || a.titanium != 0 || a.rair != 0 || a.copper != 0) continue;
    const std::string text = a.name + " breaks into several tiny peaces.";
    for (long i = 1; i <= ships.size(); ++i)
      if (ships[i].secx == a.secx && ships[i].secy == a.secy && ships[i].secz == a.secz) tellship(int32_t(i), text);
    // Clearing the name is what removes the asteroid: the record keeps its index, and the counts
    // and this loop skip it from now on.
    a.name.clear();
  }
}
