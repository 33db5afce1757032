// Checks the sample world in data/server: the files a server starts from and a player walks.
// Each file is read by the game's own readers where it has them: every map goes into the
// server's ship record through the server's ship field table (server/world/recordfields.cpp),
// as a ship's map is read (a planet's map holds the same blocks), a planet's map into its
// planet record through the planet table too, and "settings" through the server's settings
// reader. The walking layout (rooms, walls, doors, ladders, cargo lifts, trams, sound points,
// shipyards) is read only by the client, whose reader loads sounds as it goes; it is read here
// with the client's rules (client/zephrin/shipmodel.cpp) on the same common keyword engine
// (common/keyword.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "files.h"
#include "keyword.h"
#include "lines.h"
#include "recordfields.h"
#include "settings.h"
#include "world.h"

namespace {

namespace fs = std::filesystem;
// Base of every path here; load and filesin take names relative to it, such as "orion" or
// "ships/phoenix galactica.ship".
const std::string world = ZEPHRIN_WORLD;

// The client's layout blocks.
struct room {
  int64_t x = 0, y = 0, z = 0, lengthx = 0, lengthy = 0;
  std::string type, env, desc;
};
struct spot {  // sound points and shipyards
  int64_t x = 0, y = 0, z = 0;
};
struct area {  // ladders (maxy = top), cargo lifts (maxz), trams (the second station)
  int64_t x = 0, y = 0, z = 0, maxx = 0, maxy = 0, maxz = 0;
};
struct barrier {  // walls and doors: x, the rows y to length they cover, the deck, the side
  int64_t x = 0, y = 0, z = 0, length = 0, side = 0;
};
struct layout {
  table<room> rooms;
  table<spot> soundpoints, shipyards;
  table<barrier> walls, doors;
  table<area> ladders, lifts, trams;
};

// The layout blocks with the client's keys.
void readlayout(layout& m, const std::vector<std::string>& lines) {
  blockcounter nroom, nsound, nyard, nwall, ndoor, nladder, nlift, ntram;
  keywordrules r;
  r.block("room", "endroom", m.rooms, nroom);
  r.blocknumber("roomx", m.rooms, nroom, &room::x).blocknumber("roomy", m.rooms, nroom, &room::y);
  r.blocknumber("roomz", m.rooms, nroom, &room::z).blocknumber("roomlengthx", m.rooms, nroom, &room::lengthx);
  r.blocknumber("roomlengthy", m.rooms, nroom, &room::lengthy);
  r.blocktext("roomtype", m.rooms, nroom, &room::type).blocktext("roomenv", m.rooms, nroom, &room::env);
  r.blocktext("roomdesc", m.rooms, nroom, &room::desc);
  auto spots = [&r](const std::string& word, table<spot>& t, blockcounter& n) {
    r.block(word, "end" + word, t, n);
    r.blocknumber(word + "x", t, n, &spot::x).blocknumber(word + "y", t, n, &spot::y);
    r.blocknumber(word + "z", t, n, &spot::z);
  };
  spots("soundpoint", m.soundpoints, nsound);
  spots("shipyard", m.shipyards, nyard);
  auto barriers = [&r](const std::string& word, table<barrier>& t, blockcounter& n) {
    r.block(word, "end" + word, t, n);
    r.blocknumber(word + "x", t, n, &barrier::x).blocknumber(word + "y", t, n, &barrier::y);
    r.blocknumber(word + "z", t, n, &barrier::z).blocknumber(word + "side", t, n, &barrier::side);
  };
  barriers("wall", m.walls, nwall);
  r.blocknumber("walllength", m.walls, nwall, &barrier::length);
  barriers("door", m.doors, ndoor);
  auto areas = [&r](const std::string& word, table<area>& t, blockcounter& n) {
    r.block(word, "end" + word, t, n);
    r.blocknumber(word + "x", t, n, &area::x).blocknumber(word + "y", t, n, &area::y);
    r.blocknumber(word + "z", t, n, &area::z);
  };
  areas("ladder", m.ladders, nladder);
  r.blocknumber("ladderlength", m.ladders, nladder, &area::maxy);
  areas("cargolift", m.lifts, nlift);
  r.blocknumber("cargoliftmaxz", m.lifts, nlift, &area::maxz);
  areas("tram", m.trams, ntram);
  r.blocknumber("trammaxx", m.trams, ntram, &area::maxx).blocknumber("trammaxy", m.trams, ntram, &area::maxy);
  r.blocknumber("trammaxz", m.trams, ntram, &area::maxz);
  r.apply(lines);
}

// What one map file holds: the server's ship record (and planet record, for a planet's map),
// the client's layout, and the number of "price" and "rank" lines the shipyard reads.
struct mapfile : ship, layout {
  planet surface;
  int64_t prices = 0, ranks = 0;
};

mapfile readmap(const std::string& rel) {
  mapfile m;
  std::vector<std::string> lines;
  EXPECT_TRUE(readlines(world + "/" + rel, lines)) << rel;
  shipfields().read(m, lines);
  if (rel.starts_with("planets/")) planetfields().read(m.surface, lines);
  readlayout(m, lines);
  for (const std::string& l : lines) {
    m.prices += keytest(l, "price");
    m.ranks += keytest(l, "rank");
  }
  return m;
}

// Names come back with the folder in front, so a result that is itself a folder, such as "ship
// classes/shuttle", can be passed in again. Sorting makes the order of the checks independent of
// the file system.
std::vector<std::string> filesin(const std::string& folder, const std::string& pattern = "*") {
  std::vector<std::string> names;
  for (const auto& name : listfolder(world + "/" + folder, pattern)) names.push_back(folder + "/" + name);
  std::sort(names.begin(), names.end());
  return names;
}

// Ship maps and the templates ships are made from.
std::vector<std::string> shipfiles() {
  std::vector<std::string> files = filesin("ships", "*.ship");
  for (const auto& type : filesin("ship classes"))
    for (const auto& f : filesin(type)) files.push_back(f);
  for (const auto& f : filesin("enemy ships")) files.push_back(f);
  for (const auto& f : filesin("derelicts", "*.ship")) files.push_back(f);
  // The orion file lies directly in the world folder and has no .ship ending, so none of the
  // listings above finds it.
  files.push_back("orion");
  return files;
}

std::vector<std::string> mapfiles() {
  std::vector<std::string> files = shipfiles();
  for (const auto& f : filesin("planets", "*.ship")) files.push_back(f);
  return files;
}

mapfile load(const std::string& rel) { return readmap(rel); }

bool offers(const console& c, const std::string& fn) {
  return std::find(c.functions.begin(), c.functions.end(), fn) != c.functions.end();
}

// Both ends count as inside and the floor must match exactly: with x 0 to 10, column 10 is in the
// room and 11 is not.
bool inroom(const mapfile& m, int64_t x, int64_t y, int64_t z) {
  return std::any_of(m.rooms.begin(), m.rooms.end(), [&](const room& r) {
    return r.z == z && x >= r.x && x <= r.lengthx && y >= r.y && y <= r.lengthy;
  });
}

// The console functions the server answers to.
// clang-format off
const std::set<std::string> functions = {
    "shields", "obtain research data", "end galactica mission", "launch galactica mission", "galactica salvage",
    "upgrade", "engage fusion drive", "disengage fusion drive", "easy combat", "damage control", "mining beam",
    "rename a vessel", "repair a vessel", "sell a vessel", "security", "unload cargo from vessel",
    "load cargo abord vessel", "enter warpgate", "view galactic star chart", "galactic network access",
    "map out landing area", "fire phased beams", "select target", "deck selecter",
    "initiate survey procedures on currently orbitting planetary body", "gather data on current sector",
    "fusion jump", "undock from current spacecraft", "dock to another spacecraft", "begin launching sequence",
    "begin landing sequence", "toggle autopilot", "input autopilot flight course",
    "input autopilot galactic course", "sensor scan", "select autopilot destination", "change engine speed",
    "change ship heading", "ship status"};
// clang-format on

std::set<std::string> skillnames() {
  std::vector<std::string> lines;
  EXPECT_TRUE(readlines(world + "/skills.lst", lines));
  std::set<std::string> names;
  for (const auto& l : lines)
    if (keytest(l, "skillname")) names.emplace(keyvalue(l, "skillname"));
  return names;
}

// The names listed on the README line that starts with `label`.
std::set<std::string> readmelist(const std::string& label) {
  std::vector<std::string> lines;
  EXPECT_TRUE(readlines(world + "/README.md", lines));
  std::set<std::string> names;
  for (const auto& l : lines) {
    if (!keytest(l, label)) continue;
    std::string rest = l.substr(label.size());
    size_t start = 0;
    // After a trailing comma start equals rest.size(); that last round finds an empty name, which
    // is dropped, and ends as no comma is left.
    while (start <= rest.size()) {
      size_t comma = rest.find(',', start);
      std::string name = rest.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      // Strips blanks and backticks in front, then those and full stops behind: " `sand`." becomes
      // "sand". For a name of nothing but blanks the search yields npos, which erases it whole,
      // and the next line then erases from 0.
      name.erase(0, name.find_first_not_of(" `"));
      name.erase(name.find_last_not_of(" `.") + 1);
      if (!name.empty()) names.insert(name);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  return names;
}

}  // namespace

TEST(World, EveryFileEndsItsLinesWithCrLf) {
  for (const auto& entry : fs::recursive_directory_iterator(world)) {
    if (!entry.is_regular_file() || entry.path().filename() == "README.md") continue;
    std::string text;
    ASSERT_TRUE(readfile(entry.path().string(), text)) << entry.path();
    for (size_t i = 0; i < text.size(); ++i) {
      bool lf = text[i] == '\n', cr = text[i] == '\r';
      // The two checks together demand strict pairs: the first catches a LF with no CR before it,
      // the second a CR with no LF after it.
      EXPECT_TRUE(!lf || (i > 0 && text[i - 1] == '\r')) << entry.path() << " byte " << i;
      EXPECT_TRUE(!cr || (i + 1 < text.size() && text[i + 1] == '\n')) << entry.path() << " byte " << i;
    }
    EXPECT_TRUE(text.empty() || text.ends_with("\r\n")) << entry.path();
  }
}

TEST(World, NamesArePlain) {
  // Only the empty keepers of the two empty folders may start with a dot; the server reads those
  // folders by name, never by listing them.
  for (const auto& entry : fs::recursive_directory_iterator(world)) {
    std::string name = entry.path().filename().string();
    std::string parent = entry.path().parent_path().filename().string();
    // The exemption is tied to the parent folder, so a .gitkeep anywhere else still has to pass
    // the name check.
    if (name == ".gitkeep" && (parent == "accounts" || parent == "players")) continue;
    EXPECT_TRUE(isplainname(name)) << entry.path();
  }
  EXPECT_TRUE(fileexists(world + "/accounts")) << "accounts/";
  EXPECT_TRUE(fileexists(world + "/players")) << "players/";
}

TEST(World, SettingsNameTheWebFolderAndThePort) {
  std::vector<std::string> lines;
  ASSERT_TRUE(readlines(world + "/settings", lines));
  applysettings(lines);
  EXPECT_FALSE(dir.empty());
  EXPECT_TRUE(isplainname(dir2)) << dir2;
  EXPECT_EQ(port, 1234);
}

// The README's "Running a server" example, run as written on a copy of this world: nginx must
// serve the folder the server publishes into (the copy's `dir`) under "/" + `dir2`, and the
// check must fetch a file from there.
TEST(World, ReadmeServerExampleServesThisWorld) {
  std::vector<std::string> settings, readme;
  ASSERT_TRUE(readlines(world + "/settings", settings));
  applysettings(settings);
  ASSERT_TRUE(readlines(world + "/../../README.md", readme));
  // The text after `marker` on the first line holding it, up to the first of `stops`.
  auto after = [&readme](const std::string& marker, const char* stops) {
    for (const std::string& l : readme) {
      size_t at = l.find(marker);
      if (at == std::string::npos) continue;
      const size_t from = at + marker.size(), to = l.find_first_of(stops, from);
      return l.substr(from, to == std::string::npos ? std::string::npos : to - from);
    }
    return std::string();
  };
  const std::string copy = after("cp -a data/server ", " ");
  ASSERT_FALSE(copy.empty());
  EXPECT_EQ(after("s#@WEBDIR@#", "#"), (fs::path(copy) / dir).lexically_normal().string());
  EXPECT_EQ(after("s#@DIR2@#", "#"), dir2);
  // curl -f: an HTTP error (a 404 of a wrong folder or name) fails the check.
  EXPECT_NE(after("curl -fsS ", "").find("http://127.0.0.1/" + dir2 + "/"), std::string::npos);
}

TEST(World, EveryShipAndTemplateHasAHull) {
  for (const auto& f : shipfiles()) {
    mapfile m = load(f);
    EXPECT_GE(m.hull, 1) << f;
    EXPECT_GE(m.maxhull, 1) << f;
  }
}

TEST(World, ConsolesOfferKnownFunctionsAndPricedItemsButNoStaff) {
  std::set<std::string> skills = skillnames();
  for (const auto& f : mapfiles()) {
    mapfile m = load(f);
    for (const console& c : m.consoles) {
      SCOPED_TRACE(f + ": " + c.name);
      for (const auto& fn : c.functions) EXPECT_TRUE(functions.count(fn)) << fn;
      for (const auto& item : c.items) {
        EXPECT_NE(item, "administration staff");
        EXPECT_NE(item, "builder staff");
      }
      EXPECT_EQ(c.items.size(), c.prices.size());
      for (int64_t price : c.prices) EXPECT_GE(price, 1);
      bool sells = std::count(c.functions.begin(), c.functions.end(), "galactic network access") > 0;
      EXPECT_EQ(sells, !c.items.empty());
      for (const skill& s : c.skills) EXPECT_TRUE(skills.count(s.name)) << s.name;
      EXPECT_TRUE(inroom(m, c.x, c.y, c.z)) << c.x << "," << c.y << "," << c.z;
    }
  }
}

TEST(World, EveryPlaceLiesInARoom) {
  for (const auto& f : mapfiles()) {
    mapfile m = load(f);
    SCOPED_TRACE(f);
    for (long i = 1; i <= m.rooms.size(); ++i)
      for (long j = i + 1; j <= m.rooms.size(); ++j) {
        const room &a = m.rooms[i], &b = m.rooms[j];
        bool overlap = a.z == b.z && a.x <= b.lengthx && b.x <= a.lengthx && a.y <= b.lengthy && b.y <= a.lengthy;
        EXPECT_FALSE(overlap) << a.desc << " overlaps " << b.desc;  // the player would hop between them every turn
      }
    for (const room& r : m.rooms) {
      EXPECT_FALSE(r.type.empty()) << r.desc;
      EXPECT_FALSE(r.env.empty()) << r.desc;
      EXPECT_FALSE(r.desc.empty()) << r.x;
      EXPECT_GE(r.lengthx, r.x) << r.desc;
      EXPECT_GE(r.lengthy, r.y) << r.desc;
    }
    auto check = [&m](const char* what, int64_t x, int64_t y, int64_t z) {
      EXPECT_TRUE(inroom(m, x, y, z)) << what << " at " << x << "," << y << "," << z;
    };
    for (const airlock& s : m.airlocks) check("airlock", s.x, s.y, s.z);
    for (const spot& s : m.shipyards) check("shipyard", s.x, s.y, s.z);
    for (const spot& s : m.soundpoints) check("sound point", s.x, s.y, s.z);
    for (const spawnpoint& s : m.spawnpoints) check("spawn point", s.x, s.y, s.z);
    for (const dock& a : m.docks) {
      check("dock", a.x, a.y, a.z);
      check("dock end", a.maxx, a.maxy, a.z);
    }
    for (const landing& a : m.surface.landings) {
      check("landing", a.x, a.y, a.z);
      check("landing end", a.maxx, a.maxy, a.z);
    }
    for (const area& a : m.ladders) {
      check("ladder foot", a.x, a.y, a.z);
      check("ladder top", a.x, a.maxy, a.z);
    }
    for (const area& a : m.lifts) {
      check("lift", a.x, a.y, a.z);
      check("lift top", a.x, a.y, a.maxz);
    }
    for (const area& a : m.trams) {
      check("tram", a.x, a.y, a.z);
      check("tram end", a.maxx, a.maxy, a.maxz);
    }
    for (const shipsystem& s : m.shipsystems) check(s.systemname.c_str(), s.systemmaxx, s.systemy, s.systemz);
    // A ship has a deck for every floor its rooms stand on, so the lift console can take players there.
    for (const room& r : m.rooms) {
      bool hasdeck = std::any_of(m.decks.begin(), m.decks.end(), [&r](const deck& d) { return d.z == r.z; });
      EXPECT_TRUE(m.decks.empty() || hasdeck) << r.desc;
    }
  }
}

TEST(World, NoWalkwayRunsIntoTheVoid) {
  // A sideways step off the edge of a room lands in another room, on a door or against a wall;
  // on a ladder, between its foot and its top, nobody steps sideways at all.
  for (const auto& f : mapfiles()) {
    mapfile m = load(f);
    SCOPED_TRACE(f);
    // Strict comparisons leave out both ends: for a ladder from 0 to 5, rows 1 to 4 are skipped,
    // while 0 and 5 still need a way on or a stop.
    auto onladder = [&m](int64_t x, int64_t y, int64_t z) {
      return std::any_of(m.ladders.begin(), m.ladders.end(),
                         [&](const area& l) { return l.x == x && l.z == z && y > l.y && y < l.maxy; });
    };
    // Walls stop a whole run of rows, y to length, doors just their own row. Barriers whose side
    // is not 1 do not count for a step along x.
    auto stopped = [&m](int64_t x, int64_t y, int64_t z) {
      bool wall = std::any_of(m.walls.begin(), m.walls.end(), [&](const barrier& w) {
        return w.side == 1 && w.x == x && w.z == z && y >= w.y && y <= w.length;
      });
      bool door = std::any_of(m.doors.begin(), m.doors.end(),
                              [&](const barrier& d) { return d.side == 1 && d.x == x && d.y == y && d.z == z; });
      return wall || door;
    };
    // Tests each row at both ends of the room: one with x 0 to 10 is probed at -1 and at 11.
    for (const room& r : m.rooms)
      for (int64_t y = r.y; y <= r.lengthy; ++y)
        for (int64_t x : {r.x, r.lengthx}) {
          if (onladder(x, y, r.z)) continue;
          int64_t beyond = x == r.x ? x - 1 : x + 1;
          EXPECT_TRUE(inroom(m, beyond, y, r.z) || stopped(beyond, y, r.z))
              << r.desc << " opens at " << beyond << "," << y << "," << r.z;
        }
    // A door stands in a column between two rooms, so a door at x 11 needs rooms covering 10 and
    // 12 in its row.
    for (const barrier& d : m.doors) {
      EXPECT_TRUE(inroom(m, d.x - 1, d.y, d.z)) << "door at " << d.x;
      EXPECT_TRUE(inroom(m, d.x + 1, d.y, d.z)) << "door at " << d.x;
    }
  }
}

TEST(World, ConsoleFunctionsFitTheirShip) {
  for (const auto& f : shipfiles()) {
    mapfile m = load(f);
    EXPECT_TRUE(m.maxcargospace == 0 || !m.cargobays.empty()) << f;
    for (const console& c : m.consoles) {
      SCOPED_TRACE(f + ": " + c.name);
      EXPECT_TRUE(!offers(c, "mining beam") || !m.cargobays.empty());
      EXPECT_TRUE(!offers(c, "shields") || m.maxshields > 0);
      EXPECT_TRUE(!offers(c, "deck selecter") || m.decks.size() >= 2);
      EXPECT_TRUE(!offers(c, "select target") || c.range > 0);
    }
  }
}

TEST(World, ReadmeListsEveryFloorTypeEnvironmentAndSound) {
  std::set<std::string> floors = readmelist("Floor types:"), envs = readmelist("Environments:");
  // A missing label gives an empty set; stopping here avoids a failure for every room of every
  // map.
  ASSERT_FALSE(floors.empty());
  ASSERT_FALSE(envs.empty());
  for (const auto& f : mapfiles()) {
    mapfile m = load(f);
    for (const room& r : m.rooms) {
      EXPECT_TRUE(floors.count(r.type)) << f << ": " << r.type;
      EXPECT_TRUE(envs.count(r.env)) << f << ": " << r.env;
      EXPECT_EQ(r.env.find('_'), std::string::npos) << r.env;  // the builder's room command splits at "_"
    }
  }
  // The sound files the maps name, so that the sound generator makes every one of them.
  std::string readme;
  ASSERT_TRUE(readfile(world + "/README.md", readme));
  // The rules are set up once and applied to each file in turn; they all insert into named, so a
  // sound used by several maps is looked up once.
  keywordrules sounds;
  std::set<std::string> named;
  for (const char* key :
       {"roomsound", "dooropensound", "doorclosesound", "soundpointsound", "enginesound", "probesound"})
    sounds.key(key, [&named](std::string_view v) { named.emplace(v); });
  for (const auto& f : mapfiles()) {
    std::vector<std::string> lines;
    ASSERT_TRUE(readlines(world + "/" + f, lines));
    sounds.apply(lines);
  }
  // A plain search in the whole README text, so the name may stand on any line.
  for (const auto& n : named) EXPECT_NE(readme.find(n), std::string::npos) << n;
  // What the server itself writes into mapped planets and the tram ride's own environment.
  EXPECT_TRUE(floors.count("sand"));
  EXPECT_TRUE(envs.count("city"));
  EXPECT_TRUE(envs.count("plain"));
}

TEST(World, HomeStationHasEverythingANewPlayerNeeds) {
  mapfile s = load("ships/inderion station.ship");
  EXPECT_EQ(s.class_, "space station");
  EXPECT_GE(s.hull, 1);
  EXPECT_EQ(s.secx, 0);
  EXPECT_EQ(s.secy, 0);
  EXPECT_EQ(s.secz, 0);
  EXPECT_TRUE(inroom(s, 0, 0, 0)) << "new characters start at 0,0,0";
  EXPECT_FALSE(s.docks.empty());
  EXPECT_FALSE(s.airlocks.empty());
  EXPECT_FALSE(s.shipyards.empty());
  EXPECT_FALSE(s.doors.empty());
  EXPECT_FALSE(s.walls.empty());
  EXPECT_FALSE(s.ladders.empty());
  EXPECT_FALSE(s.lifts.empty());
  EXPECT_FALSE(s.trams.empty());
  EXPECT_FALSE(s.soundpoints.empty());
  EXPECT_GE(s.decks.size(), 2);
  std::set<std::string> offered;
  for (const console& c : s.consoles) offered.insert(c.functions.begin(), c.functions.end());
  for (const char* fn : {"galactic network access", "upgrade", "rename a vessel", "sell a vessel", "repair a vessel",
                         "load cargo abord vessel", "unload cargo from vessel", "galactica salvage", "deck selecter"})
    EXPECT_TRUE(offered.count(fn)) << fn;
  // "security" would let a player sign the station's crew list and lock everybody else out.
  EXPECT_FALSE(offered.count("security"));
  // The orion of the salvage mission waits in the station's bay somewhere from x 0 to 49.
  EXPECT_TRUE(std::any_of(s.docks.begin(), s.docks.end(), [](const dock& d) {
    return d.x <= 0 && d.maxx >= 49 && d.y == 0 && d.maxy == 0 && d.z == 0;
  }));
  // Freight loaded here needs another station to go to.
  int stations = 0;
  for (const auto& f : filesin("ships", "*.ship")) stations += load(f).class_ == "space station";
  EXPECT_GE(stations, 2);
}

TEST(World, ShipClassesCanBeBoughtAndDocked) {
  int64_t stationsize = load("ships/inderion station.ship").size;
  std::vector<std::string> types = filesin("ship classes");
  EXPECT_TRUE(std::count(types.begin(), types.end(), "ship classes/shuttle"));
  for (const auto& type : types) {
    std::vector<std::string> classes = filesin(type);
    EXPECT_FALSE(classes.empty()) << type;
    for (const auto& f : classes) {
      mapfile m = load(f);
      SCOPED_TRACE(f);
      // m.prices is a count of lines, so this demands exactly one price and says nothing of its
      // amount.
      EXPECT_EQ(m.prices, 1);
      EXPECT_GE(m.ranks, 1);
      EXPECT_FALSE(m.airlocks.empty());
      EXPECT_FALSE(m.consoles.empty());
      EXPECT_LT(m.size, stationsize);
      EXPECT_GE(m.maxspeed, 1);
      // Shuttles need a bay: a template with a shuttles value other than 0 must have at least one
      // dock.
      EXPECT_TRUE(m.shuttles == 0 || !m.docks.empty());
    }
  }
}

TEST(World, SalvageMissionShipsFitTheScript) {
  mapfile orion = load("orion");
  EXPECT_EQ(orion.maxspeed, 100);  // the script waits for a speed of exactly 100
  EXPECT_FALSE(orion.airlocks.empty());
  EXPECT_TRUE(inroom(orion, 10, 0, 0)) << "the mission adds a console at x 10";
  mapfile g = load("ships/phoenix galactica.ship");
  EXPECT_EQ(g.secx, 1000);
  EXPECT_EQ(g.secy, 1000);
  EXPECT_EQ(g.secz, 1000);
  EXPECT_EQ(g.x, 0);
  EXPECT_EQ(g.y, 0);
  EXPECT_EQ(g.z, 0);
  EXPECT_TRUE(std::any_of(g.shipsystems.begin(), g.shipsystems.end(),
                          [](const shipsystem& s) { return s.systemname == "computer core"; }));
  EXPECT_TRUE(std::any_of(g.consoles.begin(), g.consoles.end(), [](const console& c) {
    return std::count(c.functions.begin(), c.functions.end(), "obtain research data") > 0;
  }));
  // Where the orion docks, where the script watches for the players, and its spawn points.
  for (auto [x, y] :
       std::vector<std::pair<int64_t, int64_t>>{{0, 0}, {10, 0}, {101, 10}, {110, 10}, {118, 10}, {139, 20}, {140, 20}})
    EXPECT_TRUE(inroom(g, x, y, 0)) << x << "," << y;
}

TEST(World, WorldListsAndPlanets) {
  EXPECT_GE(skillnames().size(), 4u);
  mapfile planet = load("planets/veyra.ship");
  EXPECT_FALSE(planet.surface.landings.empty());
  EXPECT_FALSE(planet.surface.spawnpoints.empty());
  for (const char* list : {"systems.lst", "asteroids.lst", "warpgates.lst", "bandips.lst", "motd.txt"})
    EXPECT_TRUE(fileexists(world + "/" + list)) << list;
  EXPECT_FALSE(filesin("policys", "*.policy").empty());
  EXPECT_FALSE(filesin("enemy ships").empty());
  EXPECT_FALSE(filesin("derelicts", "*.ship").empty());
}
