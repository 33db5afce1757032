// The supervisor's pass over a generated world, every tick timed on its own: ships (a tenth of
// them enemies, a third docked, the rest cruising, some with their drive off), online players,
// planets and asteroids spread over the sectors. Each iteration is one pass on a manual clock
// 50 ms after the last; the counters give the median and the 99th percentile of every step and
// of the whole pass, in microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "scratchserver.h"
#include "supervisor.h"
#include "world.h"

namespace {

constexpr int64_t passgap = 50;

struct worldsize {
  int ships, players, planets, asteroids;
};

void generate(const worldsize& size, std::mt19937_64& random) {
  initworld();
  clients.clear();
  auto pick = [&](int64_t low, int64_t high) { return std::uniform_int_distribution<int64_t>(low, high)(random); };
  const int sectors = std::max(1, size.ships / 20);  // about twenty ships a sector
  const int stations = std::max(1, size.ships / 50);
  for (int s = 1; s <= size.ships; ++s) {
    ship& sh = ships.append();
    sh.name = "ship " + std::to_string(s);
    sh.hull = sh.maxhull = 1000;
    sh.shields = 1000000000;  // the fight goes on without anybody dying
    const int sector = int(pick(0, sectors - 1));
    sh.secx = 101 + sector % 10;
    sh.secy = sector / 10;
    sh.x = float(pick(0, 100));
    sh.y = float(pick(0, 100));
    sh.z = float(pick(0, 100));
    sh.fusionrunning = 1;
    sh.maxcargospace = 20;
    sh.miningtimer = 600;
    sh.movetimer = 200;
    shipsystem drive;
    drive.systemname = "fusion drive";
    drive.systemmaxdamage = 100;
    sh.shipsystems.append(drive);
    shipsystem sensors = drive;
    sensors.systemname = "sensors";
    sh.shipsystems.append(sensors);
    sh.cargobays.append(cargobay{0, 10, 0, 10, 0});
    sh.consoles.append().name = "helm";
    if (s % 10 == 0) {
      sh.npc = 1;
      sh.autopilot = 1;
      console& gun = sh.consoles.append();
      gun.name = "weapons";
      gun.range = 30;
    } else if (s % 3 == 0) {
      sh.curship = "ship " + std::to_string(1 + (s % stations) * 50);
    } else {
      sh.speed = int32_t(pick(1, 9));
      if (s % 7 == 0) sh.fusionrunning = 0;  // drifting with the drive off: the fall lookup runs
      if (s % 11 == 0) {
        sh.shipsystems[2].systemdamage = 40;
        sh.shipsystems[2].systemrepairing = 1;
        sh.shipsystems[2].systemrepairtimer = 21000;
      }
    }
  }
  for (int p = 1; p <= size.players; ++p) {
    player& pl = players.append();
    pl.name = "player" + std::to_string(p);
    const int aboard = 1 + int(pick(0, size.ships - 1));
    pl.area = ships[aboard].name;
    pl.curship = aboard;
    pl.health = pl.maxhealth = 500;
    pl.rank = "cadet";
    pl.idaltimer = 1000000000;
    pl.id = clientfor(loopback(41000 + p));
  }
  for (int p = 1; p <= size.planets; ++p) {
    planet& pl = planets.append();
    pl.name = "planet" + std::to_string(p);
    const int sector = int(pick(0, sectors - 1));
    pl.secx = float(101 + sector % 10);
    pl.secy = float(sector / 10);
    pl.x = float(pick(0, 100));
    pl.y = float(pick(0, 100));
    pl.z = float(pick(0, 100));
  }
  for (int a = 1; a <= size.asteroids; ++a) {
    asteroid& as = asteroids.append();
    as.name = "asteroid" + std::to_string(a);
    const int sector = int(pick(0, sectors - 1));
    as.secx = 101 + sector % 10;
    as.secy = sector / 10;
    as.iron = as.copper = as.titanium = as.rair = int32_t(pick(1, 100));
  }
}

double percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  return samples[std::min(samples.size() - 1, size_t(fraction * double(samples.size())))];
}

void shippass(benchmark::State& state, worldsize size) {
  static scratchserver server{"/tmp/zephrin-shippass-XXXXXX"};
  std::mt19937_64 random(12345);
  generate(size, random);
  savetimer2 = now() + 1000000000;  // no autosave inside the measurement
  tickcontext tick;
  tick.clock = 1000;
  tick.draw = [&random](int64_t low, int64_t high) {
    if (low > high) std::swap(low, high);
    return std::uniform_int_distribution<int64_t>(low, high)(random);
  };
  std::map<std::string, std::vector<double>> steps;
  std::vector<double> passes;
  outbox box;
  using clock = std::chrono::steady_clock;
  for (auto _ : state) {
    tick.clock += passgap;
    {
      deferredsends deferred(box);
      const auto start = clock::now();
      for (const passrow& row : supervisorrows()) {
        const auto before = clock::now();
        row.run(tick);
        steps[row.name].push_back(std::chrono::duration<double, std::micro>(clock::now() - before).count());
      }
      passes.push_back(std::chrono::duration<double, std::micro>(clock::now() - start).count());
    }
    box.clear();  // the sending is not the pass's time
  }
  state.counters["pass_median_us"] = percentile(passes, 0.5);
  state.counters["pass_p99_us"] = percentile(passes, 0.99);
  for (const auto& [name, samples] : steps) {
    if (percentile(samples, 0.99) < 1) continue;  // steps that do nothing here
    state.counters[name + "_median_us"] = percentile(samples, 0.5);
    state.counters[name + "_p99_us"] = percentile(samples, 0.99);
  }
}

}  // namespace

BENCHMARK_CAPTURE(shippass, ships1000, worldsize{1000, 200, 500, 2000})
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(shippass, ships5000, worldsize{5000, 200, 500, 2000})
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
