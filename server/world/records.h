// The world's records: plain structs whose fields carry the names and widths that the world
// files and messages use. long = int32_t, integer = int64_t, float = float, text = std::string,
// arrays are 1-based `table`s. A fresh record has every number 0, every text and array empty.
//
// Timer pairs (a field ending in "timer" holding an interval, the same name plus "2" holding
// the clock reading when it last started) are 64-bit in memory, so that interval + start never
// overflows however long the server runs; files keep writing them as plain decimal.
//
// Two names differ from the game's own because C++ reserves them: the `class` field of ships
// and planets is `class_`, and the star-system record is `starsystem` (a type named `system`
// would be hidden by the C library's system()).
#pragma once
#include <cstdint>
#include <string>

#include "table.h"

// ---------------------------------------------------------------- records held by a player

// One weapon carried by a player.
struct weapon {
  int32_t weaponmaxdamage = 0;  // upper limit of `damage` for upgrades
  int32_t weaponmaxrange = 0;   // upper limit of `range` for upgrades
  int32_t ammo = 0;             // shots loaded
  int32_t maxammo = 0;          // capacity
  std::string reloadsound;      // sound file played on reload
  std::string ammotype;         // name of the ammunition item
  int32_t range = 0;            // reach in map units
  std::string name;             // "plasma rifle", ...
  int32_t damage = 0;           // damage per hit
  int64_t firetimer = 0;        // minimum milliseconds between shots
  int64_t firetimer2 = 0;       // time of the last shot
  std::string sound;            // sound file played on firing
  bool operator==(const weapon&) const = default;
};

// One item in a player's inventory; a used-up item stays in the list with `used` 1.
struct item {
  std::string name;
  int64_t used = 0;
  bool operator==(const item&) const = default;
};

// A skill: a player's (name, percent), the global list's (name, desc) or a console's (name).
struct skill {
  int64_t percent = 0;
  std::string name;
  std::string desc;
  bool operator==(const skill&) const = default;
};

// A console that a builder is placing, gathered until its end: the ship it is for (empty:
// none), the lines to append to the ship file, and the console's parts as given so far.
struct consoledraft {
  std::string ship;
  std::string lines;
  std::string consolesystem;
  std::string name;
  int64_t x = 0, y = 0, z = 0;
  table<std::string> functions;
  table<std::string> skills;
  bool operator==(const consoledraft&) const = default;
};

// ---------------------------------------------------------------- player and account

// One character in play (table `players`). A record whose `id` is 0 is an offline leftover.
// clang-format off
struct player {
  int32_t upgradeweapon = 0;  // index in `weapons` chosen for the next upgrade
  int32_t components = 0;     // upgrade components held (0..10)
  int32_t curobjective = 0;   // step of the player's mission
  std::string mission;        // "galactica salvage", empty for none
  std::string pmtarget;       // target of the last private message
  int32_t tractorsystem = 0;  // index in the ship's `shipsystems` held by the tractor beam
  int32_t tractoring = 0;     // 1 while the tractor beam runs
  int64_t tractortimer = 0;   // tractor step interval (400 ms)
  int64_t tractortimer2 = 0;
  int32_t tmodule = 0;  // 1 when a tractor beam module is installed
  int32_t health = 0;
  int32_t maxhealth = 0;
  int32_t curweapon = 0;  // index in `weapons` of the weapon in hand, 0 none
  table<weapon> weapons;
  std::string nameship;  // ship chosen for renaming
  int32_t chat = 0;      // 1 = chat channel switched off
  int32_t skillpoints = 0;
  int64_t idaltimer = 0;  // idle limit (1,900,000 ms)
  int64_t idaltimer2 = 0; // time of the player's last message
  float deductcredits = 0;  // price of the ship being ordered
  int32_t console = 0;      // index in the ship's `consoles` of the console in use, 0 none
  int32_t consoleship = 0;  // index in `ships` of the ship that console belongs to
  int64_t lifttimer = 0;    // cargo-lift step interval
  int64_t lifttimer2 = 0;
  int32_t maxz = 0;   // z at which the lift ride ends
  int64_t lift = 0;   // 1 while riding a cargo lift
  float credits = 0;
  std::string rank;
  table<item> inventory;
  std::string ordershiptype;  // class folder of the ship being ordered
  std::string ordership;      // template file of the ship being ordered
  std::string dockship;       // ship chosen to dock with
  std::string boardship;      // ship chosen to board
  int64_t finished = 0;       // 0 while the skill choice is pending, 1 done
  table<skill> skills;
  int64_t pingtimer = 0;  // ping interval (15,000 ms)
  int64_t pingtimer2 = 0;
  std::string name;        // character name, also its file name
  int32_t curplanet = 0;   // index in `planets`, 0 none
  int32_t curship = 0;     // index in `ships`, 0 none
  int64_t x = 0, y = 0, z = 0;
  int32_t id = 0;    // network client bound to the record; 0 = offline
  std::string area;  // map (ship or planet) the player stands in
  consoledraft draft;  // a console being placed by this builder (not stored)
  bool unsaved = false;  // left the game with its file unwritten: the next save writes it (not stored)
  bool operator==(const player&) const = default;
};
// clang-format on

// One login account (table `accounts`).
struct account {
  int32_t signing = 0;         // 1 = may not ask for its character list now
  int32_t id = 0;              // network client bound to the record; 0 = none
  std::string name;            // account name, also its file name
  std::string password;        // stored password form (hashed, or an old clear one)
  table<std::string> players;  // names of the account's characters
  bool operator==(const account&) const = default;
};

// ---------------------------------------------------------------- space

// An enemy spawn point on a planet's surface or inside a ship.
struct spawnpoint {
  int32_t x = 0, y = 0, z = 0;
  int32_t numenemies = 0;  // enemies released at once
  int32_t movetimer = 0;   // milliseconds between the released enemies' steps
  int32_t spawned = 0;     // 1 once released (such points are not saved)
  bool operator==(const spawnpoint&) const = default;
};

// A landing area of a planet: corner, deck and far corner.
struct landing {
  int64_t x = 0, y = 0, z = 0, maxx = 0, maxy = 0;
  bool operator==(const landing&) const = default;
};

// One planet or moon area (table `planets`).
struct planet {
  table<spawnpoint> spawnpoints;
  table<landing> landings;
  float x = 0, y = 0, z = 0;           // position in its sector
  float secx = 0, secy = 0, secz = 0;  // the planet's sector
  std::string class_;                  // "m" breathable, "k" not breathable
  std::string type;                    // "planet" or "moon"
  std::string atmosphere;
  std::string name;  // = its map file name
  bool operator==(const planet&) const = default;
};

// One star system (table `systems`): the sector it occupies.
struct starsystem {
  int64_t x = 0, y = 0, z = 0;
  std::string name;
  bool operator==(const starsystem&) const = default;
};

// One asteroid (table `asteroids`); an empty name means broken up.
struct asteroid {
  int64_t x = 0, y = 0, z = 0;
  int32_t secx = 0, secy = 0, secz = 0;
  std::string name;
  int32_t iron = 0, copper = 0, titanium = 0, rair = 0;
  bool operator==(const asteroid&) const = default;
};

// One warp gate (table `warpgates`).
struct warpgate {
  int64_t x = 0, y = 0, z = 0;              // position in its sector
  int64_t destx = 0, desty = 0, destz = 0;  // the sector it leads to
  float secx = 0, secy = 0, secz = 0;       // its own sector (compared rounded)
  bool operator==(const warpgate&) const = default;
};

// ---------------------------------------------------------------- records held by a ship

// A damageable system of a ship; it works while systemdamage < systemmaxdamage.
struct shipsystem {
  int32_t systemrepairing = 0;
  int64_t systemrepairtimer = 0;  // repair step interval (21,000 ms)
  int64_t systemrepairtimer2 = 0;
  int32_t systemdamage = 0;
  int32_t systemmaxdamage = 0;
  int32_t systemx = 0;  // current x; moved out when destroyed, pulled back by the tractor
  int32_t systemy = 0;
  int32_t systemz = 0;     // deck
  int32_t systemmaxx = 0;  // x at which the system sits when in place
  std::string systemname;
  bool operator==(const shipsystem&) const = default;
};

// A crew console.
// clang-format off
struct console {
  std::string consolesystem;    // ship system the console needs in working order
  table<std::string> items;     // items sold here
  table<int32_t> prices;        // price of each item, same index
  int64_t firingtimer = 0;      // interval between shots of the console's weapon
  int64_t firingtimer2 = 0;
  std::string firetype;         // "phased beams"
  int32_t range = 0;            // weapon range
  int64_t firing = 0;           // 1 while firing at the target
  int32_t target = 0;           // index in `ships`, 0 none
  int64_t x = 0, y = 0, z = 0;
  table<skill> skills;          // skills the console asks for (name only)
  table<std::string> functions; // console functions offered
  std::string name;
  bool operator==(const console&) const = default;
};
// clang-format on

struct deck {
  std::string name;
  int64_t z = 0;     // floor height
  int64_t maxz = 0;  // ceiling height
  bool operator==(const deck&) const = default;
};

struct dock {
  int32_t x = 0, y = 0, z = 0, maxx = 0, maxy = 0;
  bool operator==(const dock&) const = default;
};

struct airlock {
  int64_t x = 0, y = 0, z = 0;
  bool operator==(const airlock&) const = default;
};

struct cargobay {
  int64_t minx = 0, maxx = 0, miny = 0, maxy = 0, z = 0;
  bool operator==(const cargobay&) const = default;
};

// One crate of cargo.
struct cargo {
  int64_t x = 0, y = 0, z = 0;
  std::string name;  // what the crate holds
  int32_t amount = 0;
  bool operator==(const cargo&) const = default;
};

// ---------------------------------------------------------------- the ship

// The ship writer's note of which set of kept lines a ship's copystring was last given
// (0: none, or copystring changed since). Bookkeeping, no part of the ship's value: any two
// marks compare equal.
struct keptmark {
  uint64_t serial = 0;
  bool operator==(const keptmark&) const { return true; }
};

// One spacecraft or station (table `ships`). A ship whose hull is below 1 is out of play.
struct ship {
  int32_t shields = 0;
  int32_t maxshields = 0;
  int64_t falltimer = 0;  // planet-fall countdown length (61,000 ms)
  int64_t falltimer2 = 0;
  int32_t fallwarning = 0;
  int32_t falling = 0;
  int64_t ignitiontimer = 0;  // fusion ignition time (6,000 ms)
  int64_t ignitiontimer2 = 0;
  int32_t igniting = 0;
  int32_t fusionrunning = 0;
  int32_t missionkills = 0;
  std::string mission;  // "easy", "moddorit", "difficult", empty for none
  table<shipsystem> shipsystems;
  int32_t newasteroid = 0;  // index in `asteroids` being mined
  int32_t targetminingangle = 0;
  int32_t miningangle = 0;
  int32_t mining = 0;
  int64_t miningtimer = 0;
  int64_t miningtimer2 = 0;
  table<spawnpoint> spawnpoints;
  int64_t repairing = 0;
  int64_t repairtimer = 0;
  int64_t repairtimer2 = 0;
  int32_t npc = 0;       // 1 = enemy ship under computer control
  int32_t notified = 0;  // 1 once arrival has been announced
  table<std::string> owners;
  std::string dest;  // cargo destination
  int32_t size = 0;
  table<std::string> components;  // knocked-out systems (blank = repaired)
  int32_t shuttles = 0;
  int64_t probetimer = 0;
  int64_t probetimer2 = 0;
  int32_t probing = 0;  // 1 sector count, 2 planet survey, 3 surface mapping
  table<cargobay> cargobays;
  int32_t maxcargospace = 0;
  table<::cargo> cargo;
  int32_t destroyed = 0;
  int32_t fusiontravel = 0;
  table<deck> decks;
  int32_t fusionrange = 0;
  int32_t fusionx = 0, fusiony = 0, fusionz = 0;
  int64_t infusion = 0;
  table<dock> docks;
  table<airlock> airlocks;
  int64_t landing = 0;    // 0 none, 1 landing, 2 launching, 3 docking, 4 undocking
  std::string curplanet;  // planet landed on
  std::string curship;    // ship docked in
  int64_t autopilot = 0;
  int32_t destx = 0, desty = 0, destz = 0;
  int32_t destsecx = 0, destsecy = 0, destsecz = 0;
  table<std::string> copystring;  // the file's kept lines, for rewriting
  keptmark keptset;               // which of the ship writer's kept-line sets copystring holds
  int32_t volume = 0;
  int32_t frequency = 0;
  int32_t desiredspeed = 0;
  int64_t acctimer = 0;  // milliseconds per speed step
  int64_t acctimer2 = 0;
  std::string about;
  table<console> consoles;
  int64_t secx = 0, secy = 0, secz = 0;
  int64_t movetimer = 0;  // milliseconds per move step
  int64_t movetimer2 = 0;
  int32_t heading = 0;   // 0, 90, 180, 270
  int32_t zheading = 0;  // 90 up, -90 down, 0 level
  std::string name;      // = map file name less ".ship"
  std::string class_;
  std::string system;  // star system the ship is in
  float x = 0, y = 0, z = 0;
  int32_t speed = 0;
  int32_t maxspeed = 0;
  int32_t hull = 0;
  int32_t maxhull = 0;
  bool operator==(const ship&) const = default;
};
