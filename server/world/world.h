// The world in memory: one global table per kind of world object, the fixed tables, the
// server's globals, the finders and the timer-pair rule.
//
// Both server threads (the supervisor and the event loop) use these. Whoever reads or changes
// the tables holds `worldlock` for a whole command or a whole supervisor pass, never while
// sleeping or waiting, so every turn sees the tables whole.
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "records.h"
#include "table.h"

// ---------------------------------------------------------------- tables

extern table<player> players;
extern table<account> accounts;
extern table<ship> ships;
extern table<planet> planets;
extern table<starsystem> systems;
extern table<skill> skills;
extern table<asteroid> asteroids;
extern table<warpgate> warpgates;
extern table<std::string> bans;        // one banned client address per element
extern table<std::string> objects;     // names found by the last sensor scan
extern table<int32_t> headings;        // 0, 180, 90, 270
extern table<std::string> roomsounds;  // "room37.ogg", "room38.ogg", "room44.ogg", "room48.ogg"
extern table<std::string> classes;     // "m", "k"

// ---------------------------------------------------------------- globals

extern std::string dir;      // local web folder (settings "dir")
extern std::string dir2;     // folder part of the download address (settings "dir2")
extern int32_t port;         // UDP port (settings "port"), 1234 by default
extern std::string npcship;  // template picked by the enemy-ship generator
extern int32_t newaccount;   // index of the account bound to the client being served

// Requests between the threads: set by a command, served by the supervisor.
extern std::atomic<int64_t> initships;
extern std::atomic<int64_t> initplanets;
extern std::atomic<int64_t> initsystems;
extern std::atomic<int32_t> initwarpgates;
extern std::atomic<int32_t> booting;

// The world pause: while `pausesystem` is 1, ship movement, ship handling, the player tick and
// sector generation skip their work. The supervisor ends a pause older than `pausetimer`.
extern std::atomic<int32_t> pausesystem;
extern int64_t pausetimer;   // 10,000 ms
extern int64_t pausetimer2;  // when the pause was last raised or renewed
extern int64_t savetimer;    // autosave interval, 2,000,000 ms
extern int64_t savetimer2;   // time of the last autosave

// The one lock over the tables and globals above. Recursive, so that the crash handler and
// the savers can take it again on a thread that already holds it.
extern std::recursive_mutex worldlock;

// ---------------------------------------------------------------- clock and timers

// Milliseconds since the server started, from a monotonic clock.
int64_t now();

// A timer pair's interval has passed when now > interval + start (strictly).
inline bool timerpassed(int64_t interval, int64_t start, int64_t nowms) { return nowms > interval + start; }
inline bool timerpassed(int64_t interval, int64_t start) { return timerpassed(interval, start, now()); }

// Raise the world pause (renewing its start) and end it.
void startpause();
void endpause();

// ---------------------------------------------------------------- start and finders

// Sets every table and global to its start value: the world tables empty, the fixed tables
// filled, port 1234, the pause and autosave timer pairs started now, and the savers' memory
// of the world files emptied.
void initworld();

// The player or account bound to a network client: the LAST record whose id is not 0 and
// equals `client`; 0 when none.
int32_t playerofclient(int32_t client);
int32_t accountofclient(int32_t client);

// The first record whose name equals `name` exactly; 0 when none.
int32_t findplayer(std::string_view name);        // any record, offline leftovers included
int32_t findonlineplayer(std::string_view name);  // id <> 0 only
int32_t findaccount(std::string_view name);
int32_t findship(std::string_view name);
int32_t findplanet(std::string_view name);
int32_t findsystem(std::string_view name);
