// The pass over the ships and its short steps: the guards, the drive limits, the planet
// fall, the hull repair, the speed ramp with the engine sound, and the move interval.
#include <gtest/gtest.h>

#include "motionworld.h"
#include "world.h"

using motion = motionworld;

// Ten passes are 500 ms, well over the 200 ms move interval, so a live ship with this speed and
// heading would have moved and its crew heard the engine. The speed must stay at 10 too: a wreck
// is left as it is, not slowed down.
TEST_F(motion, AWreckNeitherMovesNorSoundsNorHears) {
  int32_t wreck = addship("wreck");
  ships[wreck].hull = 0;
  ships[wreck].speed = ships[wreck].desiredspeed = 10;
  ships[wreck].heading = 90;
  ships[wreck].frequency = 0;
  aboard(wreck, 50001);
  passes(10);
  EXPECT_EQ(ships[wreck].x, 0.0f);
  EXPECT_EQ(ships[wreck].speed, 10);
  EXPECT_TRUE(take().empty());
}

// Each flag must hold the ships by itself, so one is set per round. The 500 ms held already exceed
// the move interval; once both flags are cleared, the ship must move again within five passes.
TEST_F(motion, APauseOrAShipsReloadHoldsEveryShip) {
  for (int guard = 0; guard < 2; ++guard) {
    reset();
    int32_t i = addship("runner");
    ships[i].speed = ships[i].desiredspeed = 10;
    ships[i].heading = 90;
    if (guard == 0) pausesystem = 1;
    if (guard == 1) initships = 1;
    passes(10);
    EXPECT_EQ(ships[i].x, 0.0f) << guard;
    pausesystem = 0;
    initships = 0;
    passes(5);
    EXPECT_GT(ships[i].x, 0.0f) << guard;
  }
}

// The drive must be both running and below its maximum damage. Damage 3 of 10 keeps the desired
// speed of 30, 10 of 10 drops it to 0, and a drive that is not running drops it whatever the
// damage. A ship without systems counts as having a working drive.
TEST_F(motion, TheDesiredSpeedGoesWithoutARunningAndWorkingDrive) {
  struct row {
    int32_t running;
    int32_t damage, maxdamage;  // of the ship's "fusion drive"; 0, 0 for no systems at all
    int32_t kept;
  };
  for (const row& r : {row{1, 0, 0, 30}, row{0, 0, 0, 0}, row{1, 3, 10, 30}, row{1, 10, 10, 0}, row{0, 3, 10, 0}}) {
    reset();
    int32_t i = addship("probe");
    ships[i].fusionrunning = r.running;
    ships[i].desiredspeed = 30;
    if (r.maxdamage != 0) {
      shipsystem& drive = ships[i].shipsystems.append();
      drive.systemname = "fusion drive";
      drive.systemdamage = r.damage;
      drive.systemmaxdamage = r.maxdamage;
    }
    pass();
    EXPECT_EQ(ships[i].desiredspeed, r.kept) << r.running << " " << r.damage << "/" << r.maxdamage;
  }
}

// Reaching the ground and hitting it are separate passes: 100 passes bring z from 100 to 0 with
// the hull still whole, and the 101st finds the ship at destz and wrecks it.
TEST_F(motion, AFallingShipSinksAUnitAPassAndIsWreckedAtTheGround) {
  int32_t i = addship("lander");
  ships[i].curplanet = "veyra";
  ships[i].falling = 1;
  ships[i].z = 100.0f;
  ships[i].destz = 0;
  passes(100);
  EXPECT_EQ(ships[i].z, 0.0f);
  EXPECT_EQ(ships[i].hull, 100);
  pass();
  EXPECT_EQ(ships[i].hull, 0);
}

// From 0.5 a step of one unit goes to -0.5 and never lands on 0 exactly. The impact test must
// therefore accept a height below destz; a test for equality would let the ship sink for ever.
TEST_F(motion, AFallThatPassesTheGroundStillEndsInTheImpact) {
  int32_t i = addship("lander");
  ships[i].curplanet = "veyra";
  ships[i].falling = 1;
  ships[i].z = 0.5f;
  ships[i].destz = 0;
  pass();
  EXPECT_EQ(ships[i].z, -0.5f);
  EXPECT_EQ(ships[i].hull, 100);
  pass();
  EXPECT_EQ(ships[i].hull, 0);
}

TEST_F(motion, AHullRepairGrowsEveryPassOnceDueAndEndsWhole) {
  int32_t i = addship("patched");
  ships[i].hull = 100;
  ships[i].maxhull = 1500;
  ships[i].repairing = 1;
  ships[i].repairtimer = 1000;
  ships[i].repairtimer2 = tick.clock;
  aboard(i, 50001);
  crewonly(i, 50002);
  visitor(i, 50003);
  // Each entry holds the two bounds of the expected draw and then its result. The hull goes from
  // 100 to 800, then 1200; the last draw would give 2100 and is cut to the maximum of 1500.
  draws.script({{100, 1000, 700}, {100, 1000, 400}, {100, 1000, 900}});
  passes(20);  // 1,000 ms: not yet past the interval
  EXPECT_EQ(ships[i].hull, 100);
  // 1,050 ms: the interval is now past. It is not started again between steps, so the next two
  // passes repair as well.
  pass();
  EXPECT_EQ(ships[i].hull, 800);
  pass();
  EXPECT_EQ(ships[i].hull, 1200);
  pass();
  EXPECT_EQ(ships[i].hull, 1500);
  EXPECT_EQ(ships[i].repairing, 0);
  std::vector<std::string> heard;
  for (auto& t : textsto(50001))
    if (t.rfind("engine", 0) != 0) heard.push_back(t);
  // This player is both crew and in the area, so it hears the repair sound of each step and the
  // closing status. Engine texts are left out because they follow the move interval, not the
  // repair.
  EXPECT_EQ(heard, (std::vector<std::string>{"repair", "repair", "repair", "status Repairs are completed."}));
  heard.clear();
  for (auto& t : textsto(50002))
    if (t.rfind("engine", 0) != 0) heard.push_back(t);
  EXPECT_EQ(heard, (std::vector<std::string>{"status Repairs are completed."}));        // the crew
  EXPECT_EQ(textsto(50003), (std::vector<std::string>{"repair", "repair", "repair"}));  // the area
  pass();
  EXPECT_EQ(ships[i].hull, 1500);
}

// 800 + 700 is exactly 1500, so completion must be tested with "at least", not "more than";
// otherwise the ship would stay in repair at full hull. With an interval of 0 the first pass, 50
// ms later, is already due.
TEST_F(motion, AHullRepairedToExactlyItsMaximumIsComplete) {
  int32_t i = addship("patched");
  ships[i].hull = 800;
  ships[i].maxhull = 1500;
  ships[i].repairing = 1;
  ships[i].repairtimer = 0;
  ships[i].repairtimer2 = tick.clock;
  draws.script({{100, 1000, 700}});
  pass();
  EXPECT_EQ(ships[i].hull, 1500);
  EXPECT_EQ(ships[i].repairing, 0);
}

// Each step of speed adds 500 to the frequency and 1 to the volume and takes 1 ms off the move
// interval: speed 2 gives 45200, 2 and 198. Slowing down undoes the same amounts, so the values
// follow the speed in both directions.
TEST_F(motion, TheSpeedRampsOneStepAnIntervalWithTheEngineAndTheMoveInterval) {
  int32_t i = addship("climber");
  ships[i].acctimer = 100;
  ships[i].acctimer2 = tick.clock;
  ships[i].desiredspeed = 3;
  ships[i].volume = 0;
  passes(2);  // 100 ms: not past
  EXPECT_EQ(ships[i].speed, 0);
  struct after {
    int32_t speed, frequency, volume;
    int64_t movetimer;
  };
  // Steps fall at 150, 300 and 450 ms, the first pass of each group, because 100 ms must be
  // exceeded and passes come every 50 ms. The fourth row shows that nothing grows further once the
  // desired speed is reached.
  for (const after& a :
       {after{1, 44700, 1, 199}, after{2, 45200, 2, 198}, after{3, 45700, 3, 197}, after{3, 45700, 3, 197}}) {
    passes(3);  // 150 ms: one step each
    EXPECT_EQ(ships[i].speed, a.speed);
    EXPECT_EQ(ships[i].frequency, a.frequency);
    EXPECT_EQ(ships[i].volume, a.volume);
    EXPECT_EQ(ships[i].movetimer, a.movetimer);
  }
  ships[i].desiredspeed = 2;
  passes(3);
  EXPECT_EQ(ships[i].speed, 2);
  EXPECT_EQ(ships[i].frequency, 45200);
  EXPECT_EQ(ships[i].volume, 2);
  EXPECT_EQ(ships[i].movetimer, 198);
}

// The sound comes at 50 ms, then at 250 and 500 ms, as an interval of 200 ms is first exceeded
// after five passes. Neither the preset volume of 4 nor the frequency of 30000 reaches the text.
TEST_F(motion, TheCrewHearsTheEngineEveryMoveIntervalAlsoAtRest) {
  int32_t i = addship("idle");
  ships[i].volume = 4;
  ships[i].frequency = 30000;  // an idle engine is reset first
  int32_t other = addship("other");
  aboard(i, 50001);
  aboard(other, 50002);
  crewonly(i, 50003);
  visitor(i, 50004);
  pass();
  EXPECT_EQ(textsto(50001), (std::vector<std::string>{"engine0,44200"}));
  EXPECT_EQ(textsto(50003), (std::vector<std::string>{"engine0,44200"}));
  passes(3);  // 200 ms after the start: the interval is not yet past
  EXPECT_TRUE(textsto(50001).empty());
  pass();
  EXPECT_EQ(textsto(50001), (std::vector<std::string>{"engine0,44200"}));
  passes(4);
  EXPECT_TRUE(textsto(50001).empty());
  pass();
  EXPECT_EQ(textsto(50001), (std::vector<std::string>{"engine0,44200"}));
  EXPECT_TRUE(textsto(50004).empty());  // the area, not of the crew, hears no engine
}

// A move is one unit per axis whatever the speed; speed only shortens the interval, here 200 - 5 =
// 195 ms. Headings 0, 90, 180 and 270 go to +y, +x, -y and -x, and zheading 90 or -90 goes up or
// down. At 45 that axis pair stands still: heading 45 moves neither x nor y, and zheading 45
// leaves z alone while y still advances.
TEST_F(motion, OneUnitAMoveIntervalAlongBothHeadings) {
  struct row {
    int32_t heading, zheading;
    float x, y, z;
  };
  for (const row& r : {row{0, 0, 0, 1, 0}, row{90, 90, 1, 0, 1}, row{180, -90, 0, -1, -1}, row{270, 0, -1, 0, 0},
                       row{45, 0, 0, 0, 0}, row{0, 45, 0, 1, 0}}) {
    reset();
    int32_t i = addship("mover");
    ships[i].speed = ships[i].desiredspeed = 5;
    ships[i].movetimer = 195;
    ships[i].heading = r.heading;
    ships[i].zheading = r.zheading;
    passes(4);  // 200 ms: one interval
    EXPECT_EQ(ships[i].x, r.x) << r.heading << "/" << r.zheading;
    EXPECT_EQ(ships[i].y, r.y) << r.heading << "/" << r.zheading;
    EXPECT_EQ(ships[i].z, r.z) << r.heading << "/" << r.zheading;
  }
}

// The ship's sector equals the system's position, and a non-empty curship marks it as docked. The
// second pass must stay silent because the ship already carries the name "sol". The exact list
// also shows that the docked ship's crew gets no engine text in these passes.
TEST_F(motion, StarSystemEntryNamesTheSystemOnceAlsoWhenDocked) {
  starsystem& sol = systems.append();
  sol.name = "sol";
  sol.x = 1;
  int32_t i = addship("visitor", 1, 0, 0);
  ships[i].curship = "mother";
  aboard(i, 50001);
  passes(2);
  EXPECT_EQ(ships[i].system, "sol");
  EXPECT_EQ(textsto(50001), (std::vector<std::string>{"status Entering sol system."}));
}
