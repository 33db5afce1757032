// One pass of ship motion over a busy world: 100, 1,000 or 5,000 ships spread over 400
// sectors, 200 players online aboard them, half the ships cruising under autopilot towards
// another sector, and a tenth of them crossing into the next sector on every pass. The clock
// moves on 50 ms a pass, as the supervisor's does. Time per pass is the mean; the median and
// the 99th percentile of the single passes are given as counters (microseconds).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "protocol.h"
#include "recordingsender.h"
#include "tick.h"
#include "world.h"

namespace {
sockaddr_in loopback(int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(uint16_t(port));
  return a;
}

void buildworld(long count, tickcontext& tick) {
  initworld();
  clients.clear();
  std::mt19937 random(7);
  for (long i = 1; i <= count; ++i) {
    ship& s = ships.append();
    s.name = "ship " + std::to_string(i);
    s.hull = s.maxhull = 1000;
    s.fusionrunning = 1;
    s.secx = i % 20;
    s.secy = (i / 20) % 20;
    s.x = float(int(random() % 161) - 80);
    s.y = float(int(random() % 161) - 80);
    s.z = float(int(random() % 161) - 80);
    s.frequency = 44200;
    s.movetimer = 200;
    s.acctimer = 100;
    s.movetimer2 = s.acctimer2 = tick.clock - int64_t(random() % 200);
    if (i % 2 == 0) {  // cruising
      s.autopilot = 1;
      s.speed = s.desiredspeed = 50;
      s.movetimer = 150;
      s.destsecx = int32_t(s.secx + 5);
      s.destsecy = int32_t(s.secy - 3);
    }
  }
  for (int p = 1; p <= 200; ++p) {
    player& pl = players.append();
    pl.name = "player" + std::to_string(p);
    pl.curship = int32_t(1 + (p * 7919L) % count);
    pl.area = ships[pl.curship].name;
    pl.id = clientfor(loopback(30000 + p));
  }
  for (long i = 1; i <= 20; ++i) {
    starsystem& sys = systems.append();
    sys.name = "system " + std::to_string(i);
    sys.x = i;
    sys.y = i;
  }
}

// A tenth of the ships, each put just past the +x edge of its sector before the pass.
void readycrossings(long count) {
  for (long i = 10; i <= count; i += 10) {
    ship& s = ships[i];
    s.x = 100.5f;
    s.heading = 90;
    s.secx = i % 20;
  }
}

void shipmovepass(benchmark::State& state) {
  const long count = state.range(0);
  tickcontext tick;
  tick.clock = 10000000;
  tick.draw = [](int64_t low, int64_t) { return low; };
  static recordingsender dropping(false);
  usesender(&dropping);
  buildworld(count, tick);
  std::vector<double> passes;
  outbox box;
  for (auto _ : state) {
    readycrossings(count);
    tick.clock += 50;
    auto start = std::chrono::steady_clock::now();
    {
      deferredsends deferred(box);
      shipmove(tick);
    }
    auto took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(took);
    passes.push_back(took * 1e6);
    state.counters["messages"] = double(box.size());
    box.clear();
  }
  std::sort(passes.begin(), passes.end());
  if (!passes.empty()) {
    state.counters["median_us"] = passes[passes.size() / 2];
    state.counters["p99_us"] = passes[std::min(passes.size() - 1, passes.size() * 99 / 100)];
  }
  usesender(nullptr);
}
}  // namespace

BENCHMARK(shipmovepass)->Arg(100)->Arg(1000)->Arg(5000)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
