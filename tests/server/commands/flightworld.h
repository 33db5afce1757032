// A small world for the helm and the flight consoles: the fighter "kestrel" in open space in
// sector 101, 0, 0 with one helm console offering every flight function, a crewman on its
// deck, and the pilot at the helm. Draws are scripted. A test adds a player for each audience
// it listens to, so that a message to the wrong one is heard where it should not be.
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "chain.h"
#include "command.h"
#include "commandworld.h"
#include "draws.h"
#include "world.h"

class flightworld : public commandworld {
 protected:
  long pilot = 0;
  long crewman = 0;

  inline static const std::vector<std::string> helmfunctions = {
      "engage fusion drive",
      "disengage fusion drive",
      "enter warpgate",
      "view galactic star chart",
      "map out landing area",
      "fire phased beams",
      "select target",
      "deck selecter",
      "initiate survey procedures on currently orbitting planetary body",
      "gather data on current sector",
      "fusion jump",
      "begin launching sequence",
      "begin landing sequence",
      "toggle autopilot",
      "input autopilot flight course",
      "input autopilot galactic course",
      "sensor scan",
      "select autopilot destination",
      "change engine speed",
      "change ship heading",
      "ship status"};

  void SetUp() override {
    commandworld::SetUp();
    // Its second deck has no name: a nameless deck is never offered.
    ship& fighter = newship({.name = "kestrel",
                             .class_ = "fighter",
                             .hull = 50,
                             .maxhull = 80,
                             .sector = {101},
                             .at = {10, 20, 30},
                             .decks = {{.name = "lower deck"}, {}, {.name = "upper deck", .z = 4}}});
    fighter.about = "A small fast ship.";
    fighter.maxspeed = 300;
    newconsole(fighter, {.x = 22, .functions = helmfunctions}).range = 10;
    pilot = actor(54101, {.name = "pilot", .area = "kestrel", .x = 22, .y = 1, .console = 1});
    crewman = actor(54102, {.name = "crewman", .area = "kestrel", .x = 3});
    scriptdraws(true);
  }
  player& me() { return players[pilot]; }
  ship& kestrel() { return ships[1]; }
  // The pilot sends `text`; gives what the server sent to everybody, in order.
  texts say(const std::string& text) { return sendas(pilot, text); }
  texts use(const std::string& function) { return say("consoleuse " + function); }
  // The pilot uses `function`; gives what the server sent, with the port each message went to.
  std::vector<sentmessage> heard(const std::string& function) {
    command cmd = commandfrom(me().id, "consoleuse " + function);
    runchain(cmd);
    return take();
  }
  // An online player at `port` of one audience only: of the crew of ship `curship` (none when
  // 0), standing in `area` (a ship's name, or none when empty) on deck `z`.
  static long onlooker(int port, const std::string& area, int32_t curship, int64_t z = 0) {
    const long p = onlineplayer(port, "onlooker" + std::to_string(port));
    players[p].area = area;
    players[p].curship = curship;
    players[p].z = z;
    return p;
  }
  // The helm no longer offers `function`.
  void withdraw(const std::string& function) {
    for (std::string& f : kestrel().consoles[1].functions)
      if (f == function) f.clear();
  }
  // Another ship in the fighter's sector, at the fighter's position plus the offsets.
  ship& neighbour(const std::string& name, float dx = 0, float dy = 0, float dz = 0) {
    const ship& at = ships[1];
    ship& other = newship({.name = name,
                           .class_ = "freighter",
                           .hull = 20,
                           .maxhull = 40,
                           .sector = {at.secx, at.secy, at.secz},
                           .at = {at.x + dx, at.y + dy, at.z + dz}});
    return other;
  }
  // The console cue of the pilot at the helm, as each of the deck hears it.
  static std::string cue() { return "newcons22,1,0"; }
};
