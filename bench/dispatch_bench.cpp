// The server's two loops in-process: datagrams per second through the dispatcher (binding,
// ban test and the whole command chain), and one supervisor pass over a small world.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "eventloop.h"
#include "scratchserver.h"
#include "supervisor.h"
#include "world.h"

namespace {
// Twenty ships and fifty players online, each bound to a client of its own, and ten bans.
struct benchworld {
  scratchserver server{"/tmp/zephrin-bench-XXXXXX"};
  benchworld() {
    initworld();
    clients.clear();
    for (int s = 1; s <= 20; ++s) {
      ship& sh = ships.append();
      sh.name = "ship " + std::to_string(s);
      sh.hull = sh.maxhull = 100;
      sh.secx = s % 3;
    }
    for (int p = 1; p <= 50; ++p) {
      player& pl = players.append();
      pl.name = "player" + std::to_string(p);
      pl.area = "ship " + std::to_string(1 + p % 20);
      pl.curship = 1 + p % 20;
      pl.pingtimer = 15000;
      pl.pingtimer2 = now() + 1000000000;  // no pings during the run
      pl.id = clientfor(loopback(41000 + p));
    }
    for (int b = 0; b < 10; ++b) bans.append(std::to_string(1000 + b));
  }
};

benchworld& world() {
  static benchworld w;
  return w;
}
}  // namespace

// Commands as they come in play, from the players and from one unbound client.
static void dispatch(benchmark::State& state) {
  world();
  const std::vector<std::pair<int, std::string>> traffic = {
      {41001, "walk1,2,3,step1.ogg,metal"},
      {41002, "ping"},
      {41003, "hullstatus"},
      {41004, "walk4,5,0,step2.ogg,metal"},
      {41005, "nothing the server knows"},
      {42000, "connecting"},
      {41006, "optionsmenu"},
      {41007, "setspeed 5"},
  };
  std::vector<std::pair<sockaddr_in, std::string>> datagrams;
  for (auto& [port, text] : traffic) datagrams.push_back({loopback(port), text});
  size_t i = 0;
  outbox box;
  for (auto _ : state) {
    {
      deferredsends deferred(box);
      takemessage(datagrams[i].first, datagrams[i].second);
    }
    box.clear();  // what is sent, and its pacing, is not the dispatcher's time
    i = (i + 1) % datagrams.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(dispatch);

static void supervisorpassonce(benchmark::State& state) {
  world();
  savetimer2 = now() + 1000000000;  // no autosave inside the measurement
  outbox box;
  for (auto _ : state) {
    {
      deferredsends deferred(box);
      benchmark::DoNotOptimize(supervisorpass());
    }
    box.clear();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(supervisorpassonce);

BENCHMARK_MAIN();
