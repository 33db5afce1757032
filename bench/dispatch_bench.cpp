// The server's two loops in-process: datagrams per second through the dispatcher (binding,
// ban test and the whole command chain), and one supervisor pass over a small world.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "eventloop.h"
#include "patterns.h"
#include "protocol.h"
#include "supervisor.h"
#include "world.h"

namespace {
void nowhere(const sockaddr_in&, std::string_view) {}

sockaddr_in loopback(int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(uint16_t(port));
  return a;
}

// A world folder of its own, so that nothing a handler writes lands in the source tree.
struct benchworld {
  std::string folder;
  benchworld() {
    char name[] = "/tmp/zephrin-bench-XXXXXX";
    if (!::mkdtemp(name) || ::chdir(name) != 0) std::abort();
    folder = name;
    initworld();
    compilepatterns();
    clients.clear();
    setsendsink(nowhere);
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
  ~benchworld() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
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
      {41001, "walk1,2,3,step1.ogg,metal"}, {41002, "ping"}, {41003, "hullstatus"},
      {41004, "walk4,5,0,step2.ogg,metal"}, {41005, "nothing the server knows"},
      {42000, "connecting"}, {41006, "optionsmenu"}, {41007, "setspeed 5"},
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
