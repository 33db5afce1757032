#include "simworld.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using lines = std::vector<std::string>;

bool writelines(const fs::path& path, const lines& text) {
  std::ofstream out(path, std::ios::binary);
  for (const std::string& line : text) out << line << "\r\n";
  return bool(out);
}

void key(lines& out, const std::string& name, long long value) { out.push_back(name + " " + std::to_string(value)); }
void key(lines& out, const std::string& name, const std::string& value) { out.push_back(name + " " + value); }

// About twenty ships a sector, in a block of sectors away from the home sector (its pirates
// and derelicts are cleared) and well inside the charted space (nothing is generated).
struct sector {
  long long x, y;
};
sector sectorof(int k) { return {1 + k % 10, 1 + k / 10}; }

enum class kind { station, enemy, flying, parked, shieldless, docked };

struct shipplan {
  kind what;
  int sector;
  int owner;
};

// Where a ship is and what it does, as the ship file says it.
void place(lines& out, sector s, long long x, long long y, long long z) {
  key(out, "shipx", x);
  key(out, "shipy", y);
  key(out, "shipz", z);
  key(out, "secx", s.x);
  key(out, "secy", s.y);
  key(out, "secz", 0);
}

void systems(lines& out, int damage) {
  for (const char* name : {"fusion drive", "sensors", "shield generator"}) {
    out.insert(out.end(), {"system", std::string("systemname ") + name, "systemmaxdamage 100",
                           "systemdamage " + std::to_string(std::string(name) == "sensors" ? damage : 0), "endsystem"});
  }
}

lines shipfile(const shipplan& plan, int number, const std::vector<std::string>& stations, std::mt19937& random) {
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  const sector at = sectorof(plan.sector);
  lines out{""};
  key(out, "fusionrunning", 1);
  key(out, "movetimer", 200);
  key(out, "frequency", 44200);
  key(out, "acctimer", 100);
  key(out, "maxcargospace", 20);
  key(out, "maxspeed", 20);
  key(out, "size", 10);
  key(out, "class", plan.what == kind::station ? "space station" : "fighter");
  int hull = 5000;
  int shields = 0;
  switch (plan.what) {
    case kind::station:
      place(out, at, 0, 0, 0);
      out.insert(out.end(), {"dock", "dockx 0", "docky 0", "dockz 0", "dockmaxx 49", "dockmaxy 0", "enddock"});
      hull = 100000;
      shields = 1000000000;  // a station shot down would take its docked ships with it
      break;
    case kind::enemy:
      // A raider waiting among the parked ships, its guns reaching most of them.
      key(out, "npc", 1);
      place(out, at, pick(-50, 50), pick(-50, 50), pick(-10, 10));
      out.insert(out.end(), {"console", "consolename weapons", "consolerange 60", "consolex 1", "endconsole"});
      break;
    case kind::flying: {
      // Far away on one axis: the ship crosses a sector every half minute or so for the
      // whole run and never arrives.
      key(out, "autopilot", 1);
      key(out, "desiredspeed", 20);
      const bool eastward = number % 2 == 0;
      key(out, "destsecx", eastward ? at.x + 80 : at.x);
      key(out, "destsecy", eastward ? at.y : at.y + 80);
      key(out, "destsecz", 0);
      key(out, "destx", 0);
      key(out, "desty", 0);
      key(out, "destz", 0);
      // Some start at the edge and cross at once.
      const int edge = number % 4 == 1 ? 98 : pick(-100, 100);
      place(out, at, eastward ? edge : pick(-100, 100), eastward ? pick(-100, 100) : edge, 0);
      shields = 1000000000;
      break;
    }
    case kind::parked:
      shields = 1000000000;  // the enemies' fire lasts the whole run
      place(out, at, pick(-50, 50), pick(-50, 50), pick(-10, 10));
      break;
    case kind::shieldless:
      hull = 2000000000;  // hit on every shot, systems knocked out, never destroyed
      place(out, at, pick(-50, 50), pick(-50, 50), pick(-10, 10));
      break;
    case kind::docked:
      key(out, "curship", stations[size_t(plan.sector) % stations.size()]);
      place(out, at, 0, 0, 0);
      break;
  }
  key(out, "hull", hull);
  key(out, "maxhull", hull);
  key(out, "shields", shields);
  key(out, "maxshields", shields);
  if (plan.what != kind::enemy && plan.what != kind::station) key(out, "owner", "walker" + std::to_string(plan.owner));
  if (plan.what != kind::station) systems(out, number % 11 == 0 ? pick(40, 95) : 0);
  out.insert(out.end(), {"cargobay", "cargobayminx 0", "cargobaymaxx 10", "cargobayminy 0", "cargobaymaxy 10",
                         "cargobayz 0", "endcargo"});
  return out;
}

std::vector<shipplan> planships(const simulation& sim, int sectors, std::mt19937& random) {
  std::vector<kind> kinds;
  const int stations = std::min(sim.ships, sectors);
  const int enemies = std::min(sim.enemies, sim.ships - stations);
  const int flying = std::min(sim.flying, sim.ships - stations - enemies);
  const int rest = sim.ships - stations - enemies - flying;
  kinds.insert(kinds.end(), size_t(enemies), kind::enemy);
  kinds.insert(kinds.end(), size_t(flying), kind::flying);
  for (int i = 0; i < rest; ++i)
    kinds.push_back(i % 3 == 0 ? kind::docked : i % 4 == 1 ? kind::shieldless : kind::parked);
  std::shuffle(kinds.begin(), kinds.end(), random);
  std::vector<shipplan> plans;
  for (int k = 0; k < stations; ++k) plans.push_back({kind::station, k, 1});
  for (size_t i = 0; i < kinds.size(); ++i)
    plans.push_back({kinds[i], int(i % size_t(sectors)), 1 + int(i % size_t(std::max(1, sim.owners)))});
  return plans;
}

lines planetfile(sector at, std::mt19937& random) {
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  lines out{""};
  key(out, "x", pick(-90, 90));
  key(out, "y", pick(-90, 90));
  key(out, "z", pick(-20, 20));
  key(out, "secx", at.x);
  key(out, "secy", at.y);
  key(out, "secz", 0);
  key(out, "type", "planet");
  key(out, "atmosphere", pick(0, 1) ? "breathable" : "non breathable");
  key(out, "class", "m");
  out.insert(out.end(),
             {"landing", "landingx 0", "landingy 0", "landingz 0", "landingmaxx 30", "landingmaxy 0", "endlanding"});
  return out;
}

lines asteroidlist(const simulation& sim, int sectors, std::mt19937& random) {
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  lines out;
  for (int a = 1; a <= sim.asteroids; ++a) {
    const sector at = sectorof(a % sectors);
    out.push_back("asteroid");
    key(out, "secx", at.x);
    key(out, "secy", at.y);
    key(out, "secz", 0);
    for (const char* ore : {"iron", "titanium", "copper", "rair"}) key(out, ore, pick(1, 100));
    key(out, "name", "asteroid rock" + std::to_string(a));
    key(out, "x", pick(-100, 100));
    key(out, "y", pick(-100, 100));
    key(out, "z", pick(-20, 20));
    out.push_back("endasteroid");
    out.push_back("");
  }
  return out;
}

}  // namespace

simulation standardsimulation() { return {1000, 100, 100, 200, 1000, 200}; }

bool writesimulation(const fs::path& root, const simulation& sim) {
  std::mt19937 random(20261230);  // the same world on every run
  const int sectors = std::clamp(sim.ships / 20, 1, 100);
  std::vector<std::string> stations;
  for (int k = 0; k < std::min(sim.ships, sectors); ++k) stations.push_back("station" + std::to_string(k + 1));
  bool ok = true;
  const std::vector<shipplan> plans = planships(sim, sectors, random);
  for (size_t i = 0; i < plans.size() && ok; ++i) {
    const std::string name = plans[i].what == kind::station ? stations[i] : "sim" + std::to_string(i + 1);
    ok = writelines(root / "ships" / (name + ".ship"), shipfile(plans[i], int(i + 1), stations, random));
  }
  for (int p = 1; p <= sim.planets && ok; ++p)
    ok = writelines(root / "planets" / ("world" + std::to_string(p) + ".ship"),
                    planetfile(sectorof(p % sectors), random));
  return ok && writelines(root / "asteroids.lst", asteroidlist(sim, sectors, random));
}

simstate readsimulation(const fs::path& root) {
  simstate st;
  std::error_code failed;
  for (const fs::directory_entry& entry : fs::directory_iterator(root / "ships", failed)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("sim", 0) != 0) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string line;
    long long speed = 0, secx = 0, secy = 0, shields = 0, hull = 0, autopilot = 0, npc = 0;
    const std::pair<const char*, long long*> wanted[] = {{"speed ", &speed}, {"secx ", &secx},
                                                         {"secy ", &secy},   {"shields ", &shields},
                                                         {"hull ", &hull},   {"autopilot ", &autopilot},
                                                         {"npc ", &npc}};
    while (std::getline(in, line))
      for (const auto& [prefix, field] : wanted)
        if (line.rfind(prefix, 0) == 0) *field = std::atoll(line.c_str() + std::string(prefix).size());
    ++st.ships;
    if (npc == 1) {
      ++st.enemies;
      continue;
    }
    if (autopilot == 1) {
      ++st.flying;
      st.moving += speed > 0;
      st.sectors += long(secx + secy);
    }
    st.shielded += shields > 0;
    st.shields += long(shields / 1000);
    st.hulls += long(hull / 1000);
  }
  return st;
}
