// Every server message runs the whole chain of tests; these measure one message of each kind
// over the fake platform (nothing is heard or sent).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "clientstate.h"
#include "faketolk.h"
#include "netevent.h"
#include "fakeplatform.h"

namespace {

struct benchclient {
  std::unique_ptr<fakeplatform> p = makefakeplatform("/tmp/zephrin_bench_downloads");
  clientstate c{*p};
  benchclient() { c.screens = screencalls{}; }  // no screen opens
};

void runmessage(benchmark::State& state, const std::string& message) {
  benchclient b;
  int64_t n = 0;
  for (auto _ : state) {
    dispatchmessage(b.c, message);
    if (++n % 1024 == 0) {
      b.c.menuitems.clear();
      b.c.statuslog.clear();
      b.p->fspeech->clear();
    }
  }
  state.SetItemsProcessed(state.iterations());
}

void unknownmessage(benchmark::State& s) { runmessage(s, "arrivedest"); }
void statusline(benchmark::State& s) { runmessage(s, "status Incoming message from a friend: the hull is holding."); }
void menuitem(benchmark::State& s) { runmessage(s, "addmenuitem activate shields"); }
void coordinates(benchmark::State& s) { runmessage(s, "coords12,-3,4"); }
void longest(benchmark::State& s) { runmessage(s, "status " + std::string(992, 'x')); }

}  // namespace

BENCHMARK(unknownmessage);
BENCHMARK(statusline);
BENCHMARK(menuitem);
BENCHMARK(coordinates);
BENCHMARK(longest);
BENCHMARK_MAIN();
