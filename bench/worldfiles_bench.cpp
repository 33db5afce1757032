// How long the server takes to load and to save its ships: the sample world's ships and
// generated worlds of 100 and 1,000 ship files, each in a temporary working folder. The
// "per_ship" counter is the time for one ship; it should stay flat as the world grows.
//
// The autosave benchmarks change every ship before each save, so that every file is
// written, and report how long the world is held: "stall_ms" the longest time taking the
// texts, "wait_ms" the longest a thread doing event-loop turns waited for the world while
// the files were written, and "cpu_us_per_ship" the saving thread's processor time per ship.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include <cstdio>
#include <initializer_list>
#include <filesystem>
#include <string>
#include <vector>

#include "autosave.h"
#include "files.h"
#include "lines.h"
#include "shipload.h"
#include "shipsave.h"
#include "world.h"
#include "worldlock.h"

namespace fs = std::filesystem;

namespace {

// A temporary working folder with a "ships" folder, entered for one benchmark.
class benchfolder {
 public:
  benchfolder() : old_(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "zephrin-bench-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data())) folder_ = name.data();
    fs::current_path(folder_);
    fs::create_directory("ships");
  }
  ~benchfolder() {
    initworld();
    fs::current_path(old_);
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  benchfolder(const benchfolder&) = delete;
  benchfolder& operator=(const benchfolder&) = delete;

 private:
  fs::path old_;
  fs::path folder_;
};

// A ship file the size of a small playable ship: state keys, systems, crew, decks, consoles
// and a client layout of rooms, walls and doors.
// clang-format off
std::string generatedship(int n) {
  std::vector<std::string> l;
  auto add = [&l](std::initializer_list<std::string> lines) { l.insert(l.end(), lines); };
  auto num = [](int v) { return std::to_string(v); };
  add({"", "hull " + num(100 + n % 50), "maxhull 150", "shipx " + num(n % 200 - 100), "secx " + num(n % 7), "class frigate",
       "maxspeed 8", "about A generated frigate.", "owner captain " + num(n)});
  for (const char* s : {"fusion drive", "sensor array", "computer core", "shield generator"})
    add({"system", "systemx 4", "systemy 2", "systemz 1", "systemmaxx 4", "systemmaxdamage 30", std::string("systemname ") + s,
         "endsystem"});
  for (int d = 1; d <= 3; ++d) {
    add({"deck", "deckname deck " + num(d), "deckz " + num(d), "deckmaxz " + num(d + 1), "enddeck"});
    for (int c = 1; c <= 2; ++c)
      add({"console", "consolename station " + num(c), "consolex " + num(c * 3), "consoley 2", "consolez " + num(d),
           "consolefunction helm", "consoleskill piloting", "endconsole"});
    for (int r = 1; r <= 4; ++r) {
      add({"room", "roomx " + num(r * 10), "roomy 0", "roomz " + num(d), "roomlengthx 9", "roomlengthy 9", "roomenv hallway",
           "roomtype metal", "roomsound hum.ogg", "endroom"});
      add({"wall", "wallx " + num(r * 10), "wally 0", "wallz " + num(d), "walllength 10", "wallside 1", "endwall"});
      add({"door", "doorx " + num(r * 10 + 5), "doory 0", "doorz " + num(d), "doorside 1", "dooropensound dooropen.ogg",
           "doorclosesound doorclose.ogg", "enddoor"});
    }
  }
  add({"cargobay", "cargobayminx 1", "cargobaymaxx 9"});
  return crlflines(l);
}
// clang-format on

// Written without flushing each file: setting up is not what is measured.
void makegenerated(int ships) {
  for (int n = 1; n <= ships; ++n) appendfile("ships/generated " + std::to_string(n) + ".ship", generatedship(n));
}

std::vector<fs::path> sampleships() {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(fs::path(ZEPHRIN_SOURCE_DIR) / "data/server/ships", ec))
    if (e.path().extension() == ".ship") files.push_back(e.path());
  return files;
}

void makesample(const std::vector<fs::path>& files) {
  for (const fs::path& f : files)
    fs::copy_file(f, fs::path("ships") / f.filename(), fs::copy_options::overwrite_existing);
}

void pership(benchmark::State& state) {
  state.counters["ships"] = double(ships.size());
  state.counters["per_ship"] = benchmark::Counter(double(ships.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                                            benchmark::Counter::kInvert);
}

void loadgenerated(benchmark::State& state) {
  benchfolder folder;
  makegenerated(int(state.range(0)));
  for (auto _ : state) loadships();
  pership(state);
}

void savegenerated(benchmark::State& state) {
  benchfolder folder;
  makegenerated(int(state.range(0)));
  loadships();
  for (auto _ : state) save();
  pership(state);
}

void loadsample(benchmark::State& state, std::vector<fs::path> files) {
  benchfolder folder;
  makesample(files);
  for (auto _ : state) loadships();
  pership(state);
}

void savesample(benchmark::State& state, std::vector<fs::path> files) {
  benchfolder folder;
  makesample(files);
  loadships();
  for (auto _ : state) save();
  pership(state);
}

double threadcpums() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double wallms() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A thread doing what the event loop does to the world: takes it for a moment every
// millisecond. It keeps the longest wait it saw.
class lockprobe {
 public:
  lockprobe()
      : thread_([this] {
          while (!stop_) {
            bool counted = measuring_;
            double start = wallms();
            { worldhold hold; }
            double waited = wallms() - start;
            if (counted) longest_ = std::max(longest_.load(), waited);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
        }) {}
  ~lockprobe() {
    stop_ = true;
    thread_.join();
  }
  void measure(bool on) { measuring_ = on; }
  double longest() const { return longest_; }

 private:
  std::atomic<bool> stop_{false}, measuring_{false};
  std::atomic<double> longest_{0};
  std::thread thread_;
};

void makeonlineplayers(int count) {
  makefolder("players");
  for (int i = 1; i <= count; ++i) {
    player& p = players.append();
    p.name = "pilot " + std::to_string(i);
    p.id = i;
    p.area = "generated " + std::to_string(i);
    p.credits = float(i * 10);
    for (int w = 0; w < 2; ++w) p.weapons.append().name = "plasma rifle";
    for (int k = 0; k < 5; ++k) p.inventory.append().name = "medkit";
  }
}

void autosavegenerated(benchmark::State& state) {
  benchfolder folder;
  makegenerated(int(state.range(0)));
  loadships();
  makeonlineplayers(200);
  for (int i = 0; i < 50; ++i) asteroids.append().name = "rock " + std::to_string(i);
  double stall = 0, cpu = 0;
  int32_t turn = 0;
  lockprobe probe;
  for (auto _ : state) {
    double cpustart = threadcpums();
    {
      worldhold hold;
      ++turn;
      for (ship& s : ships) s.hull = 100 + turn % 50;  // every file changes
      double start = wallms();
      holdautosave(autosavebatch());
      stall = std::max(stall, wallms() - start);
    }
    probe.measure(true);
    writeautosave();
    probe.measure(false);
    cpu += threadcpums() - cpustart;
  }
  pership(state);
  state.counters["stall_ms"] = stall;
  state.counters["wait_ms"] = probe.longest();
  state.counters["cpu_us_per_ship"] = cpu * 1e3 / double(state.iterations()) / double(ships.size());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  initworld();
  benchmark::RegisterBenchmark("loadships/generated", loadgenerated)
      ->Arg(100)
      ->Arg(1000)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  // Every saved ship is flushed to disk before it replaces the old file; that dominates.
  benchmark::RegisterBenchmark("save/generated", savegenerated)
      ->Arg(100)
      ->Arg(1000)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  // Every ship changed, 200 players online; the files are written after the world is let go.
  benchmark::RegisterBenchmark("autosave/generated", autosavegenerated)
      ->Arg(100)
      ->Arg(1000)
      ->Arg(5000)
      ->Iterations(4)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  std::vector<fs::path> sample = sampleships();
  if (sample.empty()) {
    std::fprintf(stderr, "No sample world ships in %s/data/server/ships: sample benchmarks skipped.\n",
                 ZEPHRIN_SOURCE_DIR);
  } else {
    benchmark::RegisterBenchmark("loadships/sample", loadsample, sample)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("save/sample", savesample, sample)->Unit(benchmark::kMillisecond)->UseRealTime();
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
