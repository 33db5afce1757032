// The galactica salvage over a small world: the mission freed when nobody runs it, and the
// crews' way from objective to objective.
#include <gtest/gtest.h>

#include "simworld.h"
#include "tick.h"
#include "world.h"

using texts = std::vector<std::string>;

// Drives missionopen and missionrun over hand-built ship and player tables, then checks the texts
// sent and the records left behind. A test puts its crew at an objective number, sets the ship or
// player field that the step waits for, runs a pass and looks for the number to move on.
// Objectives 1 to 3 lead out to the wreck, 4 to 9 pass inside it, and 10 to 12 lead home, ending
// at 13. Speeds and positions are set by hand between passes. Taking the caught texts empties
// them, so a check sees what was sent since the one before.
class mission : public simworld {
 protected:
  // The new size doubles as the new ship's index because the tables count from 1.
  static int32_t addship(const std::string& name) {
    ship& s = ships.append();
    s.name = name;
    s.hull = 1000;
    s.maxhull = 1000;
    s.maxspeed = 100;
    return int32_t(ships.size());
  }
  // The ship must already be in the table, since the player's area is copied from its name. Index
  // and area are both set because mission steps may look at either one.
  static long crew(int port, const std::string& name, int32_t shipindex, int32_t objective) {
    long p = onlineplayer(port, name);
    players[p].curship = shipindex;
    players[p].area = ships[shipindex].name;
    players[p].mission = "galactica salvage";
    players[p].curobjective = objective;
    return p;
  }
  // The core's seat is x 30, so it is in place once systemx is 30. At damage 100 of 100 it counts
  // as broken, and at 99 it already works.
  static shipsystem core(int32_t x, int32_t damage) {
    shipsystem s;
    s.systemname = "computer core";
    s.systemx = x;
    s.systemmaxx = 30;
    s.systemdamage = damage;
    s.systemmaxdamage = 100;
    return s;
  }
};

// ---------------------------------------------------------------- freeing the mission

TEST_F(mission, TheMissionOpensOnceWhenNobodyOnlineRunsIt) {
  int32_t orion = addship("orion");
  onlineplayer(56001, "ann lee");
  long gone = crew(56002, "bo kim", orion, 4);
  // An id of 0 marks the record as offline. Its mission text and objective stay set, which shows
  // that a leftover record does not keep the mission closed.
  players[gone].id = 0;
  missionopen(at(10));
  EXPECT_EQ(take(), (std::vector<caught>{{56001, "status galactica salvage mission is now open"}}));
  // Opening the mission gives up the old Orion by setting its hull to 0. The second call then
  // finds nothing left to free and announces nothing.
  EXPECT_EQ(ships[orion].hull, 0);
  missionopen(at(20));
  EXPECT_EQ(take(), std::vector<caught>{});
}

// Each row meets just one reason to keep the ship: holding the mission away from it, standing
// aboard it, or standing in the wreck.
TEST_F(mission, TheOrionIsKeptWhileSomebodyRunsTheMissionOrIsAboard) {
  struct row {
    const char* what;
    const char* mission;
    const char* area;
  };
  for (const row& r : {row{"on the mission at the station", "galactica salvage", "inderion station"},
                       row{"aboard without the mission", "", "orion"},
                       row{"in the wreck without the mission", "", "phoenix galactica"}}) {
    SCOPED_TRACE(r.what);
    // Both tables start empty for each row, so the Orion and the player of the row before cannot
    // decide this one.
    ships.clear();
    players.clear();
    int32_t orion = addship("orion");
    long p = onlineplayer(56001, "ann lee");
    players[p].mission = r.mission;
    players[p].area = r.area;
    missionopen(at(10));
    EXPECT_EQ(take(), std::vector<caught>{});
    EXPECT_EQ(ships[orion].hull, 1000);
  }
}

// ---------------------------------------------------------------- outward

TEST_F(mission, ALaunchedOrionGetsTheCourseToTheWreck) {
  int32_t orion = addship("orion");
  long ann = crew(56001, "ann lee", orion, 1);
  // Landing 4 holds the crew at objective 1. The course is set on the first pass that finds
  // landing back at 0.
  ships[orion].landing = 4;  // still undocking
  missionrun(at(10));
  EXPECT_EQ(players[ann].curobjective, 1);
  ships[orion].landing = 0;
  missionrun(at(20));
  EXPECT_EQ(players[ann].curobjective, 2);
  EXPECT_EQ(ships[orion].destsecx, 1000);
  EXPECT_EQ(ships[orion].destsecy, 1000);
  EXPECT_EQ(ships[orion].destsecz, 1000);
  // The desired speed is the ship's maxspeed of 100, the speed that the jump step then waits for.
  EXPECT_EQ(ships[orion].desiredspeed, 100);
  EXPECT_EQ(taketexts(), texts{});
}

TEST_F(mission, TwoCrewAtTheJumpSpeedJumpOnceAndReachTheDocking) {
  int32_t orion = addship("orion");
  long ann = crew(56001, "ann lee", orion, 2);
  long bo = crew(56002, "bo kim", orion, 2);
  long cy = onlineplayer(56003, "cy ray");  // aboard but not on the mission
  players[cy].area = "orion";
  players[cy].curship = orion;
  // One below maxspeed is not enough: 99 does nothing and 100 jumps.
  ships[orion].speed = 99;
  missionrun(at(10));
  EXPECT_EQ(take(), std::vector<caught>{});
  ships[orion].speed = 100;
  missionrun(at(20));
  // Both crew members stand at the jump step, yet each listener gets one fusionjump. The first of
  // them to be handled moves the whole group on, so the second finds the step done. The listeners
  // are chosen by being aboard, which is why the third player hears it too.
  EXPECT_EQ(take(), (std::vector<caught>{{56001, "fusionjump"},
                                         {56002, "fusionjump"},
                                         {56003, "fusionjump"},
                                         {56001, "status entering fusion space"},
                                         {56002, "status entering fusion space"},
                                         {56003, "status entering fusion space"}}));
  EXPECT_EQ(players[ann].curobjective, 3);
  EXPECT_EQ(players[bo].curobjective, 3);
  EXPECT_EQ(players[cy].curobjective, 0);
  EXPECT_EQ(ships[orion].infusion, 1);
  // The course step did not run in this test, so the sector 1000 comes from the jump step itself.
  EXPECT_EQ(ships[orion].fusionx, 1000);
  EXPECT_EQ(ships[orion].fusiontravel, 0);
}

TEST_F(mission, TheOrionDocksAtTheWreckWhenItStopsAtTheSectorsCentre) {
  int32_t orion = addship("orion");
  long ann = crew(56001, "ann lee", orion, 3);
  ships[orion].secx = ships[orion].secy = ships[orion].secz = 1000;
  // One unit off the centre is enough to hold the docking back, even with the ship at rest in the
  // right sector.
  ships[orion].x = 1;
  missionrun(at(10));
  EXPECT_EQ(players[ann].curobjective, 3);
  ships[orion].x = 0;
  missionrun(at(20));
  EXPECT_EQ(taketexts(), texts{"status Initiating docking sequence."});
  // The table holds no ship of this name here; docking just records the wreck's name and landing
  // 3.
  EXPECT_EQ(ships[orion].curship, "phoenix galactica");
  EXPECT_EQ(ships[orion].landing, 3);
  EXPECT_EQ(players[ann].curobjective, 4);
}

// ---------------------------------------------------------------- in the wreck

TEST_F(mission, EachStepInTheWreckActsOnceAndMovesTheGroupOn) {
  int32_t wreck = addship("phoenix galactica");
  ships[wreck].shipsystems.append(core(38, 100));
  long ann = crew(56001, "ann lee", wreck, 4);
  // The second player starts one objective ahead, so after the first pass both stand at 5 and the
  // loop below can expect the same number from them.
  long bo = crew(56002, "bo kim", wreck, 5);
  players[ann].curship = 0;  // just boarded: not bound yet
  players[ann].x = 10;
  missionrun(at(10));
  EXPECT_EQ(taketexts(),
            texts{"status Alright. Looks like the ships main systems are down. Head to engineering and restore that "
                  "computer core, its our only chance of accessing any data."});
  EXPECT_EQ(players[ann].curobjective, 5);
  // The player already stands at x 10, where the next step acts, yet this pass opens no spawn
  // point.
  EXPECT_EQ(ships[wreck].spawnpoints.size(), 0);
  // The binding is done by hand because playertick, which ties the index to the area, does not run
  // here.
  players[ann].curship = wreck;

  struct step {
    const char* what;
    int64_t x, y;
    int32_t coreat, coredamage;
    size_t spawns;
    texts heard;
  };
  const std::string found =
      "status Grate, you found the engineering section. Get that computer core hooked up and repaired. Once that's "
      "done we can get that bloody data backed up that we need and get off this vessel.";
  const std::string online =
      "status Exolant! Computer core is online and functional. Hurry up and get up here so we can get this critical "
      "data.";
  // The rows must stay in this order, because each starts from the objective the one before has
  // reached: five steps take the group from 5 to 10. The spawns column is the running total, not
  // the number added by the row.
  for (const step& s :
       {step{"first enemies", 10, 0, 38, 100, 1, {}}, step{"engineering found", 101, 10, 38, 100, 1, {found}},
        step{"core seated", 101, 10, 30, 100, 2, {}}, step{"core working", 101, 10, 30, 99, 2, {online, online}},
        step{"data reached", 140, 20, 30, 99, 3, {}}}) {
    SCOPED_TRACE(s.what);
    const int32_t before = players[ann].curobjective;
    players[ann].x = s.x;
    players[ann].y = s.y;
    ships[wreck].shipsystems[1].systemx = s.coreat;
    ships[wreck].shipsystems[1].systemdamage = s.coredamage;
    missionrun(at(20));
    // The second pass repeats the same state. Texts and spawn points are compared after both
    // passes, so a step that acted twice would show up as a doubled text or an extra point.
    missionrun(at(30));
    EXPECT_EQ(taketexts(), s.heard);
    EXPECT_EQ(ships[wreck].spawnpoints.size(), s.spawns);
    EXPECT_EQ(players[ann].curobjective, before + 1);
    EXPECT_EQ(players[bo].curobjective, before + 1);
  }
  // The fields are x, y, z, enemies, step time and the spawned mark, still 0 because playertick
  // has not fired them. The later points are not under the player: with the player at x 101 the
  // point opens at 110, and at 140 it opens at 139.
  EXPECT_EQ(ships[wreck].spawnpoints[1], (spawnpoint{10, 0, 0, 3, 300, 0}));
  EXPECT_EQ(ships[wreck].spawnpoints[2], (spawnpoint{110, 10, 0, 8, 230, 0}));
  EXPECT_EQ(ships[wreck].spawnpoints[3], (spawnpoint{139, 20, 0, 1, 200, 0}));
}

TEST_F(mission, AStepInTheWreckDoesNothingOutsideIt) {
  int32_t orion = addship("orion");
  // Objective 5 and x 10 are what opened the first spawn point in the wreck. Just the ship differs
  // here, so the step must check where the player is.
  long ann = crew(56001, "ann lee", orion, 5);
  players[ann].x = 10;
  missionrun(at(10));
  missionrun(at(20));
  EXPECT_EQ(players[ann].curobjective, 5);
  EXPECT_EQ(ships[orion].spawnpoints.size(), 0);
}

// ---------------------------------------------------------------- homeward

TEST_F(mission, TheOrionFliesHomeAndDocksAtTheStation) {
  int32_t orion = addship("orion");
  long ann = crew(56001, "ann lee", orion, 10);
  // Leaving takes two conditions: the Orion must no longer name the wreck as its dock, and its
  // speed must be back to 0.
  ships[orion].curship = "phoenix galactica";
  missionrun(at(10));
  EXPECT_EQ(players[ann].curobjective, 10);
  ships[orion].curship.clear();
  ships[orion].speed = 1;  // undocked, still moving away
  missionrun(at(15));
  EXPECT_EQ(players[ann].curobjective, 10);
  ships[orion].speed = 0;
  missionrun(at(20));
  EXPECT_EQ(players[ann].curobjective, 11);
  EXPECT_EQ(ships[orion].destsecx, 0);
  EXPECT_EQ(ships[orion].destx, 20);
  EXPECT_EQ(ships[orion].desiredspeed, 100);
  ships[orion].speed = 100;
  missionrun(at(30));
  // On the way home the status comes before the jump, the reverse of the way out, so the order of
  // this list matters.
  EXPECT_EQ(taketexts(), (texts{"status entering fusion space", "fusionjump"}));
  EXPECT_EQ(players[ann].curobjective, 12);
  EXPECT_EQ(ships[orion].infusion, 1);
  // A ship at rest is what the last step waits for. The test does not fly it to destx 20 first.
  ships[orion].speed = 0;
  missionrun(at(40));
  EXPECT_EQ(taketexts(), texts{"status Initiating docking sequence."});
  EXPECT_EQ(ships[orion].curship, "inderion station");
  EXPECT_EQ(ships[orion].landing, 3);
  EXPECT_EQ(players[ann].curobjective, 13);
  // Objective 13 has no step behind it, so a further pass stays silent.
  missionrun(at(50));
  EXPECT_EQ(taketexts(), texts{});
}
