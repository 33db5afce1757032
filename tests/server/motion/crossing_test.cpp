// Crossing into the neighbouring sector: each axis that left the range wraps by the side it
// left through, and the ship itself, the sector it leaves and the sector it enters each hear
// their text.
#include <gtest/gtest.h>

#include "motionworld.h"
#include "world.h"

using crossing = motionworld;

namespace {
struct axis {
  const char* name;
  int32_t heading, zheading;
  float x, y, z;             // the position one unit before the edge
  int64_t secx, secy, secz;  // the sector entered from (0, 0, 0)
  float nx, ny, nz;          // the position in it
};
// Headings are 0 for +y, 90 for +x, 180 for -y and 270 for -x; 45 is none of these, so the z rows
// keep x 4 and y 5. Sectors on z are numbered downwards: climbing past 100 enters secz -1 at z
// -100.
const axis axes[] = {
    {"+x", 90, 0, 100, 5, 6, 1, 0, 0, -100, 5, 6},   {"-x", 270, 0, -100, 5, 6, -1, 0, 0, 100, 5, 6},
    {"+y", 0, 0, 4, 100, 6, 0, 1, 0, 4, -100, 6},    {"-y", 180, 0, 4, -100, 6, 0, -1, 0, 4, 100, 6},
    {"+z", 45, 90, 4, 5, 100, 0, 0, -1, 4, 5, -100}, {"-z", 45, -90, 4, 5, -100, 0, 0, 1, 4, 5, 100},
};
}  // namespace

TEST_F(crossing, EachAxisWrapsIntoItsNeighbourWithTheThreeAudiencesTexts) {
  for (const axis& a : axes) {
    reset();
    // A star system at the sector being entered is what gives the crew their "Entering" text and
    // the ship its new system name.
    starsystem& there = systems.append();
    there.name = "kessara";
    there.x = a.secx;
    there.y = a.secy;
    there.z = a.secz;
    int32_t i = addship("voyager");
    ships[i].system = "inderion";
    ships[i].speed = ships[i].desiredspeed = 5;
    ships[i].movetimer = 195;
    ships[i].heading = a.heading;
    ships[i].zheading = a.zheading;
    ships[i].x = a.x;
    ships[i].y = a.y;
    ships[i].z = a.z;
    int32_t left = addship("left behind");
    int32_t ahead = addship("ahead", a.secx, a.secy, a.secz);
    ships[ahead].system = "kessara";
    aboard(i, 50001);
    aboard(left, 50002);
    aboard(ahead, 50003);
    // Enough passes for the one step over the edge: x goes from 100 to 101 and is wrapped to -100.
    // A second step would show as -99.
    passes(4);
    const ship& s = ships[i];
    EXPECT_EQ(std::vector<int64_t>({s.secx, s.secy, s.secz}), std::vector<int64_t>({a.secx, a.secy, a.secz})) << a.name;
    EXPECT_EQ(std::vector<float>({s.x, s.y, s.z}), std::vector<float>({a.nx, a.ny, a.nz})) << a.name;
    std::vector<std::string> crew;
    // The crew also get texts of other kinds, so only the status lines are kept; their order,
    // leaving before entering, is part of the check.
    for (auto& t : textsto(50001))
      if (t.rfind("status", 0) == 0) crew.push_back(t);
    EXPECT_EQ(crew, (std::vector<std::string>{"status Leaving inderion system", "status Entering kessara system."}))
        << a.name;
    EXPECT_EQ(textsto(50002), (std::vector<std::string>{"status voyager vanishes from the viewscreen."})) << a.name;
    EXPECT_EQ(textsto(50003), (std::vector<std::string>{"status voyager suddenly appears on the viewscreen."}))
        << a.name;
    EXPECT_EQ(s.system, "kessara") << a.name;
  }
}

// Heading 0 with zheading 90 moves y and z together. From (0, 40, 100) the step leads to y 41,
// still in range, and z 101, which wraps to -100 in secz -1.
TEST_F(crossing, OnlyTheAxisThatLeftTheRangeWraps) {
  int32_t i = addship("climber");
  ships[i].speed = ships[i].desiredspeed = 5;
  ships[i].movetimer = 195;
  ships[i].heading = 0;
  ships[i].zheading = 90;
  ships[i].y = 40;
  ships[i].z = 100;
  passes(4);
  const ship& s = ships[i];
  EXPECT_EQ(std::vector<int64_t>({s.secx, s.secy, s.secz}), std::vector<int64_t>({0, 0, -1}));
  EXPECT_EQ(std::vector<float>({s.x, s.y, s.z}), std::vector<float>({0, 41, -100}));
}

TEST_F(crossing, AShipOffTheAxisOfItsHeadingCrossesOnceByThePositionThatLeft) {
  int32_t i = addship("drifter");
  ships[i].x = 150;  // out on x while heading along +y
  ships[i].heading = 0;
  aboard(i, 50001);
  passes(10);
  const ship& s = ships[i];
  EXPECT_EQ(std::vector<int64_t>({s.secx, s.secy, s.secz}), std::vector<int64_t>({1, 0, 0}));
  // The wrap sets the opposite edge and does not carry the overshoot: 150 becomes -100, not -50.
  // That is back in range, so the remaining passes cross no further.
  EXPECT_EQ(s.x, -100.0f);
}

TEST_F(crossing, ADownwardCourseEntersTheHigherSectorAtTheTop) {
  int32_t i = addship("diver", 0, 0, 3);
  ships[i].autopilot = 1;
  ships[i].destsecz = 5;
  ships[i].speed = ships[i].desiredspeed = 5;
  ships[i].movetimer = 195;
  ships[i].x = 50;
  ships[i].z = -100;
  // Going down raises the z sector number, so the ship leaves sector 3 at z -100 and comes into
  // sector 4 at z 100, still on its way to 5.
  passes(4);
  EXPECT_EQ(ships[i].zheading, -90);
  EXPECT_EQ(ships[i].secz, 4);
  EXPECT_EQ(ships[i].z, 100.0f);
}

TEST_F(crossing, ADockedOrLandedShipNeverCrosses) {
  // The first round moors the ship by curship, the second by curplanet; either one must keep x at
  // 150 for all ten passes.
  for (int where = 0; where < 2; ++where) {
    reset();
    int32_t i = addship("moored");
    (where == 0 ? ships[i].curship : ships[i].curplanet) = "mother";
    ships[i].x = 150;
    ships[i].system = "inderion";
    aboard(i, 50001);
    passes(10);
    EXPECT_EQ(ships[i].secx, 0) << where;
    EXPECT_EQ(ships[i].x, 150.0f) << where;
    EXPECT_EQ(ships[i].system, "inderion") << where;
    take();
  }
}

TEST_F(crossing, NoLeavingTextOutsideAStarSystem) {
  int32_t i = addship("wanderer");
  ships[i].x = 101;
  aboard(i, 50001);
  pass();
  for (auto& t : textsto(50001)) EXPECT_EQ(t.find("Leaving"), std::string::npos) << t;
  // Shows that the ship did cross, so the absence of a leaving text is not due to its having
  // stayed.
  EXPECT_EQ(ships[i].secx, 1);
}
