// The autopilot: the destination clamp, the steering between sectors and inside one, the
// speed caps of the approach, the arrival with its one announcement, and the ends of the
// undocking, docking, launching and landing manoeuvres.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "motionworld.h"
#include "world.h"

using autopilot = motionworld;

namespace {
// Adds a ship with its autopilot on and returns its index in ships. The rest of the ship keeps
// what addship gave it: sector 0,0,0 and a destination in that same sector, so a test sets just
// what it is about.
int32_t flying(motionworld& w, const std::string& name) {
  int32_t i = w.addship(name);
  ships[i].autopilot = 1;
  return i;
}
// Compares whole texts, so a caller has to spell out the "status " in front; a text that merely
// contains the wanted words is not counted.
long count(const std::vector<std::string>& texts, const std::string& text) {
  return std::count(texts.begin(), texts.end(), text);
}
}  // namespace

// Each axis is held to -100..100 without regard to the others: 20,-300,500 becomes 20,-100,100.
// The last row shows that the bounds themselves are allowed and stay as they are.
TEST_F(autopilot, ADestinationOutsideTheSectorIsHeldToItAxisByAxisInSpace) {
  struct row {
    int32_t x, y, z;
    int32_t cx, cy, cz;
  };
  for (const row& r : {row{150, 20, 30, 100, 20, 30}, row{-101, 0, 0, -100, 0, 0}, row{20, -300, 500, 20, -100, 100},
                       row{100, -100, 7, 100, -100, 7}}) {
    reset();
    int32_t i = flying(*this, "clamped");
    ships[i].x = 50;  // away from the destination, so that no arrival moves the ship onto it
    ships[i].destx = r.x;
    ships[i].desty = r.y;
    ships[i].destz = r.z;
    pass();
    EXPECT_EQ(ships[i].destx, r.cx) << r.x << "," << r.y << "," << r.z;
    EXPECT_EQ(ships[i].desty, r.cy) << r.x << "," << r.y << "," << r.z;
    EXPECT_EQ(ships[i].destz, r.cz) << r.x << "," << r.y << "," << r.z;
  }
}

TEST_F(autopilot, ADestinationIsNotClampedOutOfSpace) {
  int32_t i = flying(*this, "docked");
  // Being aboard another ship is what takes this one out of space, so 150 survives the pass
  // although it lies beyond the 100 that a ship in space is held to.
  ships[i].curship = "mother";
  ships[i].destx = 150;
  pass();
  EXPECT_EQ(ships[i].destx, 150);
}

TEST_F(autopilot, ArrivalIsAnnouncedOnceAfterTheShipHasComeToRest) {
  int32_t i = flying(*this, "arriving");
  ships[i].speed = ships[i].desiredspeed = 10;
  ships[i].movetimer = 190;
  ships[i].x = 2;
  ships[i].destx = 8;
  aboard(i, 50001);
  int32_t elsewhere = addship("elsewhere");
  aboard(elsewhere, 50002);
  crewonly(i, 50003);
  visitor(i, 50004);
  int announcedat = 0;
  for (int n = 1; n <= 20; ++n) {
    pass();
    // Reading inside the loop ties a text to the pass that sent it: textsto hands over what this
    // player heard since the last reading, so a second notice would come up as a new one and not
    // as the old one seen again.
    auto heard = textsto(50001);
    if (count(heard, "status Destination has been reached.") != 0) {
      EXPECT_EQ(announcedat, 0) << "announced twice, again at pass " << n;
      EXPECT_EQ(count(heard, "arrivedest"), 1);
      EXPECT_EQ(ships[i].speed, 0);
      announcedat = n;
    }
  }
  EXPECT_GT(announcedat, 10);  // the speed needs ten steps to come down from 10
  EXPECT_EQ(ships[i].x, 8.0f);
  EXPECT_EQ(ships[i].notified, 1);
  // rfind from position 0 tests for a prefix. Whatever the passenger of the other ship hears has
  // to begin with "engine", so neither the notice nor the cue may reach that ship.
  for (auto& t : textsto(50002)) EXPECT_EQ(t.rfind("engine", 0), 0u) << t;
  // The crew hears the status, the area the cue.
  const std::vector<std::string> crew = textsto(50003), area = textsto(50004);
  EXPECT_EQ(count(crew, "status Destination has been reached."), 1);
  EXPECT_EQ(count(crew, "arrivedest"), 0);
  EXPECT_EQ(area, std::vector<std::string>{"arrivedest"});
}

// The notice is renewed once the ship has been off its destination on x, y and z together. The new
// ship already stands at its destination, so the first pass announces; moving all three to 3
// renews the notice, moving x alone to 1 does not.
TEST_F(autopilot, ADestinationLeftOnEveryAxisIsAnnouncedAgain) {
  int32_t i = flying(*this, "again");
  aboard(i, 50001);
  pass();
  EXPECT_EQ(count(textsto(50001), "status Destination has been reached."), 1);
  ships[i].destx = ships[i].desty = ships[i].destz = 3;  // within reach: snapped at once
  pass();
  pass();
  EXPECT_EQ(count(textsto(50001), "status Destination has been reached."), 1);
  ships[i].destx = 1;  // y and z still on the mark: the notice is not renewed
  pass();
  pass();
  EXPECT_EQ(count(textsto(50001), "status Destination has been reached."), 0);
}

// The destination sector is 0,0,0 in each row, so the headings read as directions: 0 raises y, 180
// lowers it, 90 raises x, 270 lowers it. In the first two rows x differs as well, yet y decides.
// From sector z 3 down to 0 the ship flies at +90, whereas inside a sector a lower z is flown at
// -90.
TEST_F(autopilot, BetweenSectorsYComesFirstAndZRunsAgainstTheNumbering) {
  struct row {
    int64_t secx, secy, secz;
    int32_t heading, zheading;
  };
  for (const row& r : {row{-2, -2, 0, 0, 0}, row{-2, 2, 0, 180, 0}, row{-2, 0, 0, 90, 0}, row{2, 0, 0, 270, 0},
                       row{0, 0, 3, 45, 90}, row{0, 0, -3, 45, -90}}) {
    reset();
    int32_t i = addship("steered", r.secx, r.secy, r.secz);
    ships[i].autopilot = 1;
    ships[i].heading = 45;  // no sector difference on an axis keeps the direction it had
    ships[i].x = 50;
    pass();
    EXPECT_EQ(ships[i].heading, r.heading) << r.secx << "," << r.secy << "," << r.secz;
    EXPECT_EQ(ships[i].zheading, r.zheading) << r.secx << "," << r.secy << "," << r.secz;
  }
}

TEST_F(autopilot, ACourseTwoSectorsAwayOnXAndYFliesYFirst) {
  int32_t i = addship("courier", 0, 0, 0);
  ships[i].autopilot = 1;
  ships[i].destsecx = 2;
  ships[i].destsecy = 2;
  ships[i].speed = ships[i].desiredspeed = 100;
  ships[i].movetimer = 100;
  ships[i].maxspeed = 100;
  std::vector<std::pair<int64_t, int64_t>> visited{{0, 0}};
  // Ends when five different sectors have been seen in a row; the bound of 4000 passes makes a
  // ship that stops short fail the comparison below instead of looping for good.
  for (int n = 0; n < 4000 && visited.size() < 5; ++n) {
    pass(101);
    std::pair<int64_t, int64_t> at{ships[i].secx, ships[i].secy};
    if (at != visited.back()) visited.push_back(at);
  }
  EXPECT_EQ(visited, (std::vector<std::pair<int64_t, int64_t>>{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}));
}

// The edge at 100 belongs to the sector, so a ship must stop on it without slipping into the next
// one. Courses beyond it, such as 150 or -250, are held to the edge first and then end in the same
// way.
TEST_F(autopilot, ACourseToASectorsEdgeEndsOnItInThatSector) {
  struct row {
    std::array<float, 3> from;
    std::array<int32_t, 3> to, held;  // the course set, and where it is held in the sector
  };
  // clang-format off
  const row rows[] = {
      {{40, 0, 0}, {100, 0, 0}, {100, 0, 0}},       {{-40, 0, 0}, {-100, 0, 0}, {-100, 0, 0}},
      {{0, 40, 0}, {0, 100, 0}, {0, 100, 0}},       {{0, -40, 0}, {0, -100, 0}, {0, -100, 0}},
      {{0, 0, 40}, {0, 0, 100}, {0, 0, 100}},       {{0, 0, -40}, {0, 0, -100}, {0, 0, -100}},
      {{40, 0, 0}, {150, 0, 0}, {100, 0, 0}},       {{30, 0, 0}, {30, -250, 0}, {30, -100, 0}},
      // x reached long before z: the heading that brought the ship there stays
      {{60, 0, -60}, {100, 0, 0}, {100, 0, 0}},     {{0, 80, 40}, {0, 100, 100}, {0, 100, 100}},
  };
  // clang-format on
  for (const row& r : rows) {
    for (int64_t speedstep : {0, 30, 40, 50, 60}) {  // the speed steps of the sample world's classes
      reset();
      int32_t i = flying(*this, "edgebound");
      ship& s = ships[i];
      s.x = r.from[0], s.y = r.from[1], s.z = r.from[2];
      s.destx = r.to[0], s.desty = r.to[1], s.destz = r.to[2];
      s.acctimer = speedstep;
      // Asks for far more speed than the approach allows, so the ship comes to rest on the edge
      // only if the autopilot slows it down in time.
      s.maxspeed = s.desiredspeed = 150;
      aboard(i, 50001);
      int announced = 0, crossed = 0;
      for (int n = 0; n < 3000 && announced == 0; ++n) {
        pass();
        // Counted after each pass, because a ship that left the sector and came back would still
        // pass the check of its final position.
        if (ships[i].secx != 0 || ships[i].secy != 0 || ships[i].secz != 0) ++crossed;
        announced = int(count(textsto(50001), "status Destination has been reached."));
      }
      const std::string what = std::to_string(r.to[0]) + "," + std::to_string(r.to[1]) + "," + std::to_string(r.to[2]) +
                               " step " + std::to_string(speedstep);
      EXPECT_EQ(announced, 1) << what;
      EXPECT_EQ(crossed, 0) << what;
      EXPECT_EQ(std::vector<float>({s.x, s.y, s.z}),
                std::vector<float>({float(r.held[0]), float(r.held[1]), float(r.held[2])}))
          << what;
      EXPECT_EQ(s.speed, 0) << what;
      // A ship resting exactly on the edge could still be carried over it by a later pass, so
      // position and sector are looked at again after the arrival.
      passes(20);
      EXPECT_EQ(std::vector<int64_t>({s.secx, s.secy, s.secz}), std::vector<int64_t>({0, 0, 0})) << what;
      EXPECT_EQ(s.x, float(r.held[0])) << what << ": at rest on the mark";
    }
  }
}

// The distance left sets the cap: 60 units away gives 20, 20 away gives 10, and 5 away gives 0 and
// puts the ship on the mark in the same pass.
TEST_F(autopilot, TheApproachCapsTheSpeedAt20InSpaceThen10Then0OnTheMark) {
  int32_t i = flying(*this, "approach");
  ships[i].desiredspeed = 60;
  ships[i].x = -60;
  ships[i].destx = 0;
  pass();
  EXPECT_EQ(ships[i].desiredspeed, 20);
  ships[i].x = -20;
  // Raised again so that the second cap is seen to work from 60 and not just from the 20 left by
  // the first.
  ships[i].desiredspeed = 60;
  pass();
  EXPECT_EQ(ships[i].desiredspeed, 10);
  ships[i].x = -5;
  pass();
  EXPECT_EQ(ships[i].desiredspeed, 0);
  EXPECT_EQ(ships[i].x, 0.0f);
}

TEST_F(autopilot, AManoeuvreKeepsItsSpeedUntilWithin20) {
  int32_t i = flying(*this, "lander");
  ships[i].curplanet = "veyra";
  // The codes of landing as these tests use them: 1 is landing on curplanet, 2 launching from it,
  // 3 docking with curship, 4 undocking from it, and 0 means no manoeuvre.
  ships[i].landing = 1;
  ships[i].desiredspeed = 45;
  ships[i].z = 50;
  ships[i].destz = 0;
  pass();
  // At 50 units a ship in space would be capped at 20 by now; a manoeuvre keeps its 45 until the
  // distance is down to 20, where the cap of 10 applies to it as well.
  EXPECT_EQ(ships[i].desiredspeed, 45);
  EXPECT_EQ(ships[i].zheading, -90);
  ships[i].z = 20;
  pass();
  EXPECT_EQ(ships[i].desiredspeed, 10);
}

TEST_F(autopilot, AManoeuvreFollowsTheShipsSectorAndFromTheFarCornerGoesDown) {
  int32_t i = addship("settling", 4, 5, 6);
  ships[i].autopilot = 1;
  ships[i].curplanet = "veyra";
  ships[i].landing = 1;
  ships[i].z = 50;
  ships[i].destx = ships[i].desty = ships[i].destz = 100;
  pass();
  // addship leaves the destination sector at 0,0,0. During a manoeuvre it is overwritten with the
  // ship's own sector, so the ship is steered inside that sector and not off towards another.
  EXPECT_EQ(ships[i].destsecx, 4);
  EXPECT_EQ(ships[i].destsecy, 5);
  EXPECT_EQ(ships[i].destsecz, 6);
  // A destination of 100 on all three axes is rewritten to 99,99,0. From z 50 the target then lies
  // below and the ship goes down at -90; left at 100 it would lie above.
  EXPECT_EQ(ships[i].destx, 99);
  EXPECT_EQ(ships[i].desty, 99);
  EXPECT_EQ(ships[i].destz, 0);
  EXPECT_EQ(ships[i].zheading, -90);
}

// At a distance of exactly 1 on z the ship is put on the destination's height and levelled to 0,
// even with x still far off. At 1.5 nothing is snapped and the ship is steered down.
TEST_F(autopilot, VerticalCaptureSnapsWithinOneUnit) {
  struct row {
    float z;
    float after;
    int32_t zheading;
  };
  for (const row& r : {row{31.0f, 30.0f, 0}, row{29.0f, 30.0f, 0}, row{31.5f, 31.5f, -90}}) {
    reset();
    int32_t i = flying(*this, "level");
    ships[i].x = 50;  // far from the destination on x
    ships[i].z = r.z;
    ships[i].destz = 30;
    // Differs from both expected results, 0 and -90, so a pass that left the vertical heading
    // alone would show.
    ships[i].zheading = 90;
    pass();
    EXPECT_EQ(ships[i].z, r.after) << r.z;
    EXPECT_EQ(ships[i].zheading, r.zheading) << r.z;
  }
}

TEST_F(autopilot, UndockingPutsTheShipBesideItsMothership) {
  int32_t mother = addship("mother", 2, 3, 4);
  ships[mother].x = 10;
  ships[mother].y = 20;
  ships[mother].z = 30;
  ships[mother].destx = 11;
  ships[mother].desty = 21;
  ships[mother].destz = 31;
  int32_t neighbour = addship("neighbour", 2, 3, 4);
  int32_t shuttle = flying(*this, "shuttle");
  ships[shuttle].curship = "mother";
  ships[shuttle].landing = 4;
  ships[shuttle].desiredspeed = 5;
  aboard(mother, 50001);
  aboard(neighbour, 50002);
  aboard(shuttle, 50003);
  // One pass is enough, since the shuttle is already at its own destination. The manoeuvre ends
  // there, and only then does the shuttle take over the mothership's position, destination and
  // sector.
  pass();
  const ship& s = ships[shuttle];
  EXPECT_EQ(std::vector<float>({s.x, s.y, s.z}), std::vector<float>({10, 20, 30}));
  EXPECT_EQ(std::vector<int32_t>({s.destx, s.desty, s.destz}), std::vector<int32_t>({11, 21, 31}));
  EXPECT_EQ(std::vector<int64_t>({s.secx, s.secy, s.secz}), std::vector<int64_t>({2, 3, 4}));
  EXPECT_EQ(std::vector<int32_t>({s.destsecx, s.destsecy, s.destsecz}), std::vector<int32_t>({2, 3, 4}));
  EXPECT_EQ(s.curship, "");
  EXPECT_EQ(s.landing, 0);
  EXPECT_EQ(s.desiredspeed, 0);
  const std::string glide = "status shuttle glides smoothly out of the landing bay of mother";
  // The whole list is compared, so the mothership hears the text exactly once although it is both
  // the host and a ship in the sector.
  EXPECT_EQ(textsto(50001), (std::vector<std::string>{glide}));
  EXPECT_EQ(textsto(50002), (std::vector<std::string>{glide}));
  auto crew = textsto(50003);
  EXPECT_EQ(count(crew, "status undocking sequence complete"), 1);
  EXPECT_EQ(count(crew, glide), 0);
}

TEST_F(autopilot, LaunchingPutsTheShipInOrbitAtTheNearestWholeNumbers) {
  planet& p = planets.append();
  p.name = "veyra";
  // Halves go to the even neighbour: 10.5 becomes 10 and 11.5 becomes 12, and for the sectors 1.5
  // and 2.5 both become 2. The others go to the nearest whole number, -3.4 to -3 and -0.6 to -1.
  p.x = 10.5f;
  p.y = 11.5f;
  p.z = -3.4f;
  p.secx = 1.5f;
  p.secy = 2.5f;
  p.secz = -0.6f;
  // Waits in the planet's rounded sector. It hears the launch because the text goes to the sector
  // the ship comes out in, not to 0,0,0 where the record stood before.
  int32_t watcher = addship("watcher", 2, 2, -1);
  int32_t i = flying(*this, "riser");
  ships[i].curplanet = "veyra";
  ships[i].landing = 2;
  aboard(watcher, 50001);
  aboard(i, 50002);
  pass();
  const ship& s = ships[i];
  EXPECT_EQ(std::vector<int32_t>({s.destx, s.desty, s.destz}), std::vector<int32_t>({10, 12, -3}));
  EXPECT_EQ(std::vector<float>({s.x, s.y, s.z}), std::vector<float>({10, 12, -3}));
  EXPECT_EQ(std::vector<int64_t>({s.secx, s.secy, s.secz}), std::vector<int64_t>({2, 2, -1}));
  EXPECT_EQ(s.curplanet, "");
  EXPECT_EQ(s.landing, 0);
  EXPECT_EQ(textsto(50001),
            (std::vector<std::string>{
                "status riser suddenly appears on the viewscreen as it exits from veyras atmosphere."}));
  EXPECT_EQ(count(textsto(50002), "status the ship is now in orbit"), 1);
}

TEST_F(autopilot, AManoeuvreEndsWhenTheShipIsWithinFiveUnitsOnEveryAxis) {
  planet veyra;
  veyra.name = "veyra";
  struct row {
    int64_t landing;
    const char* curplanet;
    const char* curship;
    const char* heard;  // the crew's text at the end; empty: the manoeuvre does not end
  };
  // Without its mothership or its planet an undocking or a launch ends where the ship is.
  for (const row& r : {row{3, "", "mother", "status docking sequence complete"},
                       row{1, "veyra", "", "status The ship has successfully landed on veyra"},
                       row{4, "", "nowhere", "status undocking sequence complete"},
                       row{2, "atlantis", "", "status the ship is now in orbit"}}) {
    reset();
    // Put back after every reset, as is the mothership, so that the rows naming "veyra" or
    // "mother" find their host while "nowhere" and "atlantis" match nothing.
    planets.append(veyra);
    addship("mother");
    int32_t i = flying(*this, "guest");
    ships[i].landing = r.landing;
    ships[i].curplanet = r.curplanet;
    ships[i].curship = r.curship;
    ships[i].speed = ships[i].desiredspeed = 10;
    ships[i].movetimer = 190;
    // 7 units is outside the reach of five, so the manoeuvre cannot end in the first pass and the
    // ship has to fly part of the way.
    ships[i].x = 7;
    ships[i].destx = 0;
    aboard(i, 50001);
    int endedat = 0;
    for (int n = 1; n <= 20 && endedat == 0; ++n) {
      pass();
      if (ships[i].landing == 0) endedat = n;
    }
    auto heard = textsto(50001);
    take();
    if (*r.heard == 0) {
      EXPECT_EQ(endedat, 0) << r.landing;
      EXPECT_EQ(ships[i].landing, r.landing);
      EXPECT_EQ(ships[i].curplanet, r.curplanet);
      EXPECT_EQ(ships[i].curship, r.curship);
      continue;
    }
    EXPECT_GT(endedat, 1) << r.landing;  // a few units to fly first
    EXPECT_EQ(count(heard, r.heard), 1) << r.landing;
    // Although the manoeuvre ends up to five units away, the ship is put exactly on its
    // destination. That holds for the undocking and the launch too, since without a host there is
    // no other position to take over.
    EXPECT_EQ(ships[i].x, 0.0f);
  }
}

TEST_F(autopilot, AnUndockingOrLaunchWithoutItsHostEndsInSpaceWhereTheShipIs) {
  struct row {
    int64_t landing;
    const char* curplanet;
    const char* curship;
    const char* heard;
  };
  for (const row& r : {row{4, "", "orion", "status undocking sequence complete"},
                       row{2, "atlantis", "", "status the ship is now in orbit"}}) {
    reset();
    int32_t watcher = addship("watcher", 5, 6, 7);
    int32_t i = flying(*this, "guest");
    ship& s = ships[i];
    s.secx = 5, s.secy = 6, s.secz = 7;
    s.landing = r.landing;
    s.curplanet = r.curplanet;
    s.curship = r.curship;
    s.x = 12, s.y = -3, s.z = 4;
    // Equal to the position, so the manoeuvre ends in the first pass and any change of position
    // afterwards could only come from the ending itself.
    s.destx = 12, s.desty = -3, s.destz = 4;
    aboard(watcher, 50001);
    aboard(i, 50002);
    pass();
    const ship& after = ships[i];
    EXPECT_EQ(after.landing, 0) << r.landing;
    EXPECT_EQ(after.curship, "") << r.landing;
    EXPECT_EQ(after.curplanet, "") << r.landing;
    EXPECT_EQ(std::vector<float>({after.x, after.y, after.z}), std::vector<float>({12, -3, 4})) << r.landing;
    EXPECT_EQ(std::vector<int64_t>({after.secx, after.secy, after.secz}), std::vector<int64_t>({5, 6, 7}));
    // The destination sector has to follow the ship. Left at 0,0,0, it would send the ship off
    // between sectors as soon as it is back in space, and the course set below would not be flown.
    EXPECT_EQ(std::vector<int32_t>({after.destsecx, after.destsecy, after.destsecz}), std::vector<int32_t>({5, 6, 7}));
    EXPECT_EQ(textsto(50001), std::vector<std::string>{}) << "no host to be seen leaving";
    EXPECT_EQ(count(textsto(50002), r.heard), 1) << r.landing;
    // In space now: the helm's course is flown again.
    ships[i].destx = 30;
    passes(3);
    // From x 12 to 30 the way is towards higher x, which is heading 90; it shows that the
    // autopilot steers normally once the manoeuvre is over.
    EXPECT_EQ(ships[i].heading, 90) << r.landing;
  }
}

TEST_F(autopilot, UndockThenDockThenLandEachEndByTheTick) {
  planet& p = planets.append();
  p.name = "veyra";
  int32_t mother = addship("mother");
  ships[mother].x = 40;
  int32_t i = flying(*this, "shuttle");
  aboard(i, 50001);
  // Starts one manoeuvre and runs passes until landing falls back to 0 or 400 passes are used up,
  // so a result of 0 means that it ended by itself. Position and destination carry over from one
  // call to the next.
  auto fly = [&](int64_t landing, const std::string& curplanet, const std::string& curship) {
    ships[i].landing = landing;
    ships[i].curplanet = curplanet;
    ships[i].curship = curship;
    ships[i].desiredspeed = 10;
    for (int n = 0; n < 400 && ships[i].landing != 0; ++n) pass();
    return ships[i].landing;
  };
  EXPECT_EQ(fly(4, "", "mother"), 0);
  // The shuttle started at x 0, so 40 can only have come from the mothership. The docking that
  // follows therefore has 30 units to fly to x 10, and the landing another 10 to x 0.
  EXPECT_EQ(ships[i].x, 40.0f);
  ships[i].destx = 10;
  EXPECT_EQ(fly(3, "", "mother"), 0);
  ships[i].curship.clear();
  ships[i].destx = 0;
  EXPECT_EQ(fly(1, "veyra", ""), 0);
  auto heard = textsto(50001);
  std::vector<std::string> ends;
  // Keeps just the texts that end a manoeuvre, so that other texts heard on the way do not matter
  // while the order and the single occurrence of each ending are still compared.
  for (auto& t : heard)
    if (t.find("sequence complete") != std::string::npos || t.find("landed") != std::string::npos) ends.push_back(t);
  EXPECT_EQ(ends, (std::vector<std::string>{"status undocking sequence complete", "status docking sequence complete",
                                            "status The ship has successfully landed on veyra"}));
}
