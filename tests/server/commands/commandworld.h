// The small world of the server's tests with the command chain ready: its patterns compiled,
// no observer watching it, and the world's random draws scripted when a test asks for that.
// Its builders make the ships, consoles and players a test's world is made of.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "chain.h"
#include "command.h"
#include "draws.h"
#include "patterns.h"
#include "runtimeworld.h"
#include "scripteddraws.h"
#include "world.h"

using texts = std::vector<std::string>;

// What a test says of a ship; the rest of the record keeps its defaults.
struct shipparts {
  std::string name{};
  std::string class_{};
  int32_t hull = 100;  // in play
  int32_t maxhull = 0;
  int32_t size = 0;
  std::string dockedin{};  // the ship it is docked in
  std::array<int64_t, 3> sector{};
  std::array<float, 3> at{};  // its position in the sector
  std::vector<std::string> owners{};
  std::vector<deck> decks{};
  std::vector<dock> docks{};
  std::vector<cargobay> cargobays{};
};

// What a test says of a console.
struct consoleparts {
  int64_t x = 0, y = 0, z = 0;
  std::vector<std::string> functions{};
  std::vector<std::string> skills{};  // the skills it asks for
  std::string system{};               // the ship system it needs in working order
};

// What a test says of a player online: the ship named `area` is the one the player stands in.
struct actorparts {
  std::string name{};
  std::string area{};
  int64_t x = 0, y = 0, z = 0;
  int32_t console = 0;  // the console of that ship in use, 0 none
};

class commandworld : public runtimeworld {
 protected:
  scripteddraws draws;  // the commands' draws once a test scripts them

  void SetUp() override {
    runtimeworld::SetUp();
    ASSERT_TRUE(compilepatterns());
    setlinkobserver(nullptr);
  }
  void TearDown() override {
    usedraws({});
    setlinkobserver(nullptr);
    runtimeworld::TearDown();
  }
  // Draws come from `draws`. With `strict` a draw nobody scripted fails the test; otherwise it
  // gives the low end of its range.
  void scriptdraws(bool strict) {
    draws = scripteddraws(strict ? scripteddraws::unscripted::fail : scripteddraws::unscripted::low);
    usedraws(draws.source());
  }
  // A new ship at the end of `ships`.
  static ship& newship(const shipparts& parts) {
    ship& s = ships.append();
    s.name = parts.name;
    s.class_ = parts.class_;
    s.hull = parts.hull;
    s.maxhull = parts.maxhull;
    s.size = parts.size;
    s.curship = parts.dockedin;
    s.secx = parts.sector[0], s.secy = parts.sector[1], s.secz = parts.sector[2];
    s.x = parts.at[0], s.y = parts.at[1], s.z = parts.at[2];
    for (const std::string& o : parts.owners) s.owners.append(o);
    for (const deck& d : parts.decks) s.decks.append(d);
    for (const dock& d : parts.docks) s.docks.append(d);
    for (const cargobay& b : parts.cargobays) s.cargobays.append(b);
    return s;
  }
  // A new console at the end of the consoles of `s`.
  static console& newconsole(ship& s, const consoleparts& parts) {
    console& c = s.consoles.append();
    c.x = parts.x, c.y = parts.y, c.z = parts.z;
    for (const std::string& f : parts.functions) c.functions.append(f);
    for (const std::string& k : parts.skills) c.skills.append().name = k;
    c.consolesystem = parts.system;
    return c;
  }
  // An online player bound to a new client at `port`, standing in and aboard the first ship
  // named `parts.area` (aboard none when no ship has that name); gives the player's index.
  static long actor(int port, const actorparts& parts) {
    const long i = onlineplayer(port, parts.name);
    player& p = players[i];
    p.area = parts.area;
    p.curship = findship(parts.area);
    p.x = parts.x, p.y = parts.y, p.z = parts.z;
    p.console = parts.console;
    if (parts.console != 0) p.consoleship = p.curship;
    return i;
  }
  // Player `index` sends `text`; gives what the server sent to everybody, in order.
  texts sendas(long index, const std::string& text) {
    command cmd = commandfrom(players[index].id, text);
    runchain(cmd);
    return taketexts();
  }
};
