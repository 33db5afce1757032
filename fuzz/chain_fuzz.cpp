// Every message through the whole command chain, from senders of every binding, against a
// small world: one station whose console offers every function, a small ship docked in it, a
// planet, an asteroid and a warp gate about them, a player online at that console who holds
// both staff items and a weapon, another player with an account bound beside it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "consoleuse.h"
#include "draws.h"
#include "eventloop.h"
#include "protocol.h"
#include "scratchserver.h"
#include "soakchecks.h"
#include "supervisor.h"
#include "tick.h"
#include "world.h"

namespace {
void smallworld() {
  initworld();
  clients.clear();
  ship& station = ships.append();
  station.name = "inderion station";
  station.hull = station.maxhull = 1000;
  station.maxshields = station.shields = 50;
  station.maxspeed = 10;
  station.fusionrange = 5;
  console& helm = station.consoles.append();
  helm.name = "helm";
  // The station's helm offers every function a console can offer.
  for (std::string_view function : consolefunctionnames()) helm.functions.append(std::string(function));
  helm.items.append("fusion cutter ammo");
  helm.prices.append(5);
  helm.range = 50;
  helm.firetype = "phased beams";
  deck& d = station.decks.append();
  d.name = "main";
  d.maxz = 4;
  airlock& lock = station.airlocks.append();
  lock.x = 1;
  dock& berth = station.docks.append();
  berth.maxx = berth.maxy = 10;
  cargobay& bay = station.cargobays.append();
  bay.maxx = bay.maxy = 5;
  station.maxcargospace = 10;
  shipsystem& drive = station.shipsystems.append();
  drive.systemname = "fusion drive";
  drive.systemmaxdamage = 100;
  drive.systemdamage = 40;

  // A small ship of ann's docked in the station, and around them a planet one may land on, an
  // asteroid to mine and a warp gate.
  ship& dart = ships.append();
  dart.name = "dart";
  dart.hull = 60;
  dart.maxhull = 100;
  dart.owners.append("ann");
  dart.curship = "inderion station";
  dart.decks.append().name = "bridge";
  dart.airlocks.append();
  cargo& crate = dart.cargo.append();
  crate.name = "iron";
  crate.amount = 3;
  planet& world = planets.append();
  world.name = "terra";
  world.class_ = "m";
  world.landings.append().maxx = 20;
  asteroid& rock = asteroids.append();
  rock.name = "rock";
  rock.iron = 5;
  warpgates.append().destx = 1;

  player& p = players.append();
  p.name = "ann";
  p.area = "inderion station";
  p.curship = 1;
  p.console = 1;
  p.health = p.maxhealth = 500;
  p.pingtimer = 15000;
  p.consoleship = 1;
  p.credits = 5000;
  p.rank = "captain";
  p.skills.append().name = "piloting";
  weapon& cutter = p.weapons.append();
  cutter.name = "fusion cutter";
  cutter.damage = 20;
  cutter.range = 3;
  cutter.maxammo = 5;
  cutter.ammotype = "fusion cutter ammo";
  p.curweapon = 1;
  p.inventory.append().name = "administration staff";
  p.inventory.append().name = "builder staff";
  p.id = clientfor(loopback(40001));  // player only
  player& q = players.append(p);
  q.name = "bo";
  q.id = clientfor(loopback(40002));  // player and account
  account& a = accounts.append();
  a.name = "bo";
  a.id = q.id;
  account& b = accounts.append();
  b.name = "cy";
  b.id = clientfor(loopback(40003));  // account only
  clientfor(loopback(40004));         // bound to nothing
}

// The world's folders, empty, so that what the commands and the passes save is written and
// an input finds nothing an earlier one left.
void freshfolders() {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(".", ignored))
    std::filesystem::remove_all(entry.path(), ignored);
  for (const char* folder : {"ships", "planets", "players", "accounts", "policys"})
    std::filesystem::create_directory(folder, ignored);
}
}  // namespace

// The rig is static: its working folder goes when the fuzzer exits.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static scratchserver server("/tmp/zephrin-chainfuzz-XXXXXX");
  return 0;
}

namespace {
// A small seeded source for the draws of the handlers and the ticks, so that an input runs the
// same way every time.
struct drawsource {
  uint64_t state = 0x2545f4914f6cdd1d;
  int64_t operator()(int64_t low, int64_t high) {
    if (low > high) std::swap(low, high);
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    const uint64_t span = uint64_t(high) - uint64_t(low) + 1;
    return span == 0 ? int64_t(state) : low + int64_t((state >> 17) % span);
  }
};

// What must hold after every piece, as the soak holds it: every index a record keeps names an
// element and every message goes to a known client, none over length.
void check(const outbox& box, int piece) {
  std::vector<std::string> faults = indexfaults();
  for (std::string& f : messagefaults(box)) faults.push_back(std::move(f));
  if (faults.empty()) return;
  std::fprintf(stderr, "after piece %d:\n", piece);
  for (const std::string& f : faults) std::fprintf(stderr, "  %s\n", f.c_str());
  std::abort();
}

// One supervisor pass `step` ms after the last, its messages dropped as the rig drops the
// handlers'.
void supervisorstep(int64_t& clock, int64_t step, drawsource& draws, int piece) {
  clock += step;
  tickcontext tick;
  tick.clock = clock;
  tick.draw = [&draws](int64_t low, int64_t high) { return draws(low, high); };
  const int64_t lastsave = savetimer2;
  outbox box;
  {
    deferredsends deferred(box);
    supervisorpass(tick);
  }
  check(box, piece);
  if (savetimer2 == lastsave) return;
  // An autosave ran: what it wrote reads back as what the world holds.
  const std::vector<std::string> faults = savefaults();
  if (faults.empty()) return;
  std::fprintf(stderr, "autosave at piece %d:\n", piece);
  for (const std::string& f : faults) std::fprintf(stderr, "  %s\n", f.c_str());
  std::abort();
}
}  // namespace

// An input is a run of up to 16 pieces split at newlines. A piece whose first byte is 0xff is
// a supervisor pass, the clock moved on by the next byte times 100 ms; any other piece is a
// datagram whose first byte picks the sender.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  freshfolders();
  smallworld();
  drawsource draws;
  usedraws([&draws](int64_t low, int64_t high) { return draws(low, high); });
  int64_t clock = now();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  for (int piece = 0; piece < 16 && start < input.size(); ++piece) {
    size_t end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    const std::string_view part = input.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    const auto first = static_cast<unsigned char>(part[0]);
    if (first == 0xff) {
      supervisorstep(clock, part.size() > 1 ? 100 * int64_t(static_cast<unsigned char>(part[1])) : 50, draws, piece);
      continue;
    }
    std::string text;
    if (!datagramtext(part.data() + 1, long(part.size() - 1), text)) continue;
    outbox box;
    {
      deferredsends deferred(box);  // nothing is sent or waited for
      takemessage(loopback(40001 + first % 4), text);
    }
    check(box, piece);
  }
  usedraws({});
  return 0;
}
