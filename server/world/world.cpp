/*
 * Holds the world's tables and globals, resets them in `initworld` and finds records by client or
 * by name. Table indices run from 1 to `size()`, which leaves 0 free to mean that nothing was
 * found. The pause and autosave start times are readings of `now()`, so they compare only with
 * other readings of it.
 */
#include "world.h"

#include <chrono>

#include "savebatch.h"
#include "shipsave.h"

table<player> players;
table<account> accounts;
table<ship> ships;
table<planet> planets;
table<starsystem> systems;
table<skill> skills;
table<asteroid> asteroids;
table<warpgate> warpgates;
table<std::string> bans;
table<std::string> objects;
table<int32_t> headings;
table<std::string> roomsounds;
table<std::string> classes;

std::string dir;
std::string dir2;
int32_t port = 1234;
std::string npcship;
int32_t newaccount = 0;

std::atomic<int64_t> initships{0};
std::atomic<int64_t> initplanets{0};
std::atomic<int64_t> initsystems{0};
std::atomic<int32_t> initwarpgates{0};
std::atomic<int32_t> booting{0};

std::atomic<int32_t> pausesystem{0};
int64_t pausetimer = 10000;
int64_t pausetimer2 = 0;
int64_t savetimer = 2000000;
int64_t savetimer2 = 0;

std::recursive_mutex worldlock;

// The first call fixes the start point, and later calls measure from it. The steady clock keeps
// timers unaffected when the system's time of day is changed.
int64_t now() {
  static const std::chrono::steady_clock::time_point serverstart = std::chrono::steady_clock::now();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - serverstart).count();
}

namespace {
// Starts the clock when the program loads, so that now() counts from the server's start.
const int64_t clockstarted = now();
}  // namespace

void startpause() {
  // The start time is set before the flag goes up; the other way round, a new pause could be
  // measured from an old start and ended at once. A pause raised at 5000 has passed its 10,000 ms
  // from 15001 on.
  pausetimer2 = now();
  pausesystem = 1;
}

void endpause() { pausesystem = 0; }

void initworld() {
  players.clear();
  accounts.clear();
  ships.clear();
  planets.clear();
  systems.clear();
  skills.clear();
  asteroids.clear();
  warpgates.clear();
  bans.clear();
  objects.clear();

  headings.clear();
  // Counting from 1, `headings[1]` is 0, `headings[2]` 180, `headings[3]` 90 and `headings[4]`
  // 270. The clear before it keeps a second call from doubling the entries.
  for (int32_t h : {0, 180, 90, 270}) headings.append(h);
  roomsounds.clear();
  for (const char* s : {"room37.ogg", "room38.ogg", "room44.ogg", "room48.ogg"}) roomsounds.append(s);
  classes.clear();
  classes.append("m");
  classes.append("k");

  dir.clear();
  dir2.clear();
  port = 1234;
  npcship.clear();
  newaccount = 0;
  initships = 0;
  initplanets = 0;
  initsystems = 0;
  initwarpgates = 0;
  booting = 0;
  pausesystem = 0;
  pausetimer = 10000;
  pausetimer2 = now();
  savetimer = 2000000;
  // Starting from now puts the first autosave a full interval after this call.
  savetimer2 = now();
  // Nothing is remembered of the files of a world not yet loaded.
  forgetkept();
  forgetversions();
}

namespace {
template <class T>
int32_t lastbound(const table<T>& t, int32_t client) {
  // The scan runs to the end so that a later match replaces an earlier one: ids 7, 0, 7 give 3 for
  // client 7. Client 0 is turned away because id 0 marks an unbound record.
  int32_t found = 0;
  if (client == 0) return 0;
  for (int32_t i = 1; i <= t.size(); ++i)
    if (t[i].id != 0 && t[i].id == client) found = i;
  return found;
}

template <class T>
int32_t firstnamed(const table<T>& t, std::string_view name) {
  // An empty `name` is not refused: it matches the first record whose own name is empty.
  for (int32_t i = 1; i <= t.size(); ++i)
    if (t[i].name == name) return i;
  return 0;
}
}  // namespace

int32_t playerofclient(int32_t client) { return lastbound(players, client); }
int32_t accountofclient(int32_t client) { return lastbound(accounts, client); }

int32_t findplayer(std::string_view name) { return firstnamed(players, name); }
// Skipping id 0 keeps an offline record of the same name, earlier in the table, from hiding the
// online one.
int32_t findonlineplayer(std::string_view name) {
  for (int32_t i = 1; i <= players.size(); ++i)
    if (players[i].id != 0 && players[i].name == name) return i;
  return 0;
}
int32_t findaccount(std::string_view name) { return firstnamed(accounts, name); }
int32_t findship(std::string_view name) { return firstnamed(ships, name); }
int32_t findplanet(std::string_view name) { return firstnamed(planets, name); }
int32_t findsystem(std::string_view name) { return firstnamed(systems, name); }
