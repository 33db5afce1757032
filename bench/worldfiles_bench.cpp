// How long the server takes to load and to save its ships: the sample world's ships and
// generated worlds of 100 and 1,000 ship files, each in a temporary working folder. The
// "per_ship" counter is the time for one ship; it should stay flat as the world grows.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <initializer_list>
#include <filesystem>
#include <string>
#include <vector>

#include "files.h"
#include "lines.h"
#include "shipload.h"
#include "shipsave.h"
#include "world.h"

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
  for (const fs::path& f : files) fs::copy_file(f, fs::path("ships") / f.filename(), fs::copy_options::overwrite_existing);
}

void pership(benchmark::State& state) {
  state.counters["ships"] = double(ships.size());
  state.counters["per_ship"] =
      benchmark::Counter(double(ships.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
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

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  initworld();
  benchmark::RegisterBenchmark("loadships/generated", loadgenerated)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
  // Every saved ship is flushed to disk before it replaces the old file; that dominates.
  benchmark::RegisterBenchmark("save/generated", savegenerated)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
  std::vector<fs::path> sample = sampleships();
  if (sample.empty()) {
    std::fprintf(stderr, "No sample world ships in %s/data/server/ships: sample benchmarks skipped.\n", ZEPHRIN_SOURCE_DIR);
  } else {
    benchmark::RegisterBenchmark("loadships/sample", loadsample, sample)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("save/sample", savesample, sample)->Unit(benchmark::kMillisecond)->UseRealTime();
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
