// Menu and prompt answers sent without the menu that would have asked for them: each is tested
// again as the server tested before it built the menu (the console function on offer, the
// ship's state, what the player holds), and an answer that no longer passes changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "commandworld.h"
#include "world.h"

class menuanswers : public commandworld {
 protected:
  long pilot = 0;

  // The pilot stands in the station at a console that offers none of the functions below;
  // the kestrel, the pilot's, is docked there with a crate aboard, and its helm offers the
  // sensors and the mining beam.
  void SetUp() override {
    commandworld::SetUp();
    ship& station =
        newship({.name = "inderion station", .class_ = "space station", .size = 1000, .docks = {{.maxx = 49}}});
    newconsole(station, {.x = 5, .functions = {"security"}});
    ship& kestrel = newship({.name = "kestrel",
                             .hull = 50,
                             .maxhull = 80,
                             .dockedin = "inderion station",
                             .owners = {"pilot"},
                             .cargobays = {{.maxx = 4}}});
    kestrel.maxcargospace = 1;
    kestrel.cargo.append({0, 0, 0, "a cargo crate", 50});
    newconsole(kestrel, {.x = 22, .functions = {"select autopilot destination", "sensor scan", "mining beam"}});
    newship({.name = "kessara outpost", .class_ = "space station"});

    systems.append().name = "vega";
    asteroid& rock = asteroids.append();
    rock.name = "rock";
    skill& piloting = skills.append();
    piloting.name = "piloting";
    piloting.desc = "Flying ships.";

    pilot = actor(54001, {.name = "pilot", .area = "inderion station", .x = 5, .console = 1});
    player& p = me();
    p.finished = 1;
    p.credits = 10;
    p.weapons.append().name = "rifle";
    scriptdraws(false);
  }
  static player& me() { return players[1]; }
  // The pilot at the kestrel's helm.
  static void athelm() {
    me().area = "kestrel";
    me().curship = 2;
    me().x = 22;
    me().consoleship = 2;
  }
};

// clang-format off
TEST_F(menuanswers, AnAnswerWithoutItsMenusTestChangesNothing) {
  struct answer {
    const char* name;
    void (*setup)();
    const char* text;
    texts sent;
  };
  const answer cases[] = {
      {"unloading at a console without the cargo function", [] {}, "unloadship kestrel", {}},
      {"loading at a console without the cargo function", [] {}, "loadship kestrel", {}},
      {"unloading with a console of another ship open",
       [] {
         ships[1].consoles[1].functions.append("unload cargo from vessel");
         me().consoleship = 2;
       },
       "unloadship kestrel", {}},
      {"loading with no console open",
       [] {
         ships[1].consoles[1].functions.append("load cargo abord vessel");
         me().console = 0;
       },
       "loadship kestrel", {}},
      {"loading from a freighter without a cargo console",
       [] {
         ships[1].consoles[1].functions.append("load cargo abord vessel");
         ships.append(ships[2]).curship = "kestrel";  // docked in the kestrel
         ships[4].name = "tender";
         athelm();
       },
       "loadship tender", {}},
      {"the star chart without its console", [] {}, "systemscan vega", {}},
      {"a sensor scan without the sensors", [] {}, "scan kestrel", {}},
      {"a sensor scan in dock", athelm, "scan rock", {}},
      {"an autopilot destination in dock", athelm, "autodest rock", {}},
      {"the hull report without the status console", [] {}, "hullstatus", {}},
      {"the speed report without the status console", [] {}, "speedstatus", {}},
      {"the location report without the status console", [] {}, "locationstatus", {}},
      {"the about report without the status console", [] {}, "aboutstatus", {}},
      {"a mining angle on a ship without cargo bays",
       [] {
         athelm();
         ships[2].curship.clear();
         ships[2].cargobays.clear();
         ships[2].newasteroid = 1;
       },
       "miningangle 10", {}},
      {"a weapon to upgrade with no components",
       [] { ships[1].consoles[1].functions.append("upgrade"); }, "weapupgrade rifle", {}},
      {"a weapon to upgrade that is not held",
       [] {
         ships[1].consoles[1].functions.append("upgrade");
         me().components = 1;
       },
       "weapupgrade sword", {}},
      {"the public address aboard no ship", [] { me().curship = 0; }, "pa hello",
       {"status You must be on a spacecraft in order to use the pa."}},
      {"a skill's description after creation", [] {}, "skillinfo piloting", {}},
  };
  for (const answer& c : cases) {
    TearDown();
    SetUp();
    c.setup();
    const auto shipsbefore = ships;
    auto playersbefore = players;
    EXPECT_EQ(sendas(pilot, c.text), c.sent) << c.name;
    EXPECT_TRUE(ships == shipsbefore) << c.name;
    auto playersafter = players;
    for (auto* t : {&playersbefore, &playersafter})
      for (player& p : *t) p.idaltimer2 = 0;  // every command refreshes the idle timer
    EXPECT_TRUE(playersafter == playersbefore) << c.name;
  }
}
// clang-format on
