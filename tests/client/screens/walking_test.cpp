// Walking on the fixture map: steps against ladders, doors and walls, doors opening, the tram
// ride and room entry.
#include <gtest/gtest.h>

#include <algorithm>

#include "clientstate.h"
#include "fixturemap.h"
#include "screenrig.h"
#include "walking.h"

namespace {

bool startswith(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }

// Looks for a play of the bump sound among all the calls recorded since the rig was made. The
// rig's forget clears only speech and sent messages, so an earlier bump would still count; a test
// that expects none needs a fresh rig.
bool bumped(screenrig& r) {
  for (const auto& call : r.fsl().calls)
    if (call == "play " + std::to_string(r.c.bumpsound)) return true;
  return false;
}

// One step from (x, y) in a direction, with the place, bump, message and speech expected
// afterwards. "through the open door" starts at 2,0 and ends at 3,0 without a bump, and its
// message starts "walk3,0,1," with the new x, y and deck.
struct stepcase {
  const char* name;
  int64_t x, y;  // on deck 1
  bool dooropen;
  std::string direction;
  int64_t tox, toy;
  bool bump;
  std::string walk;  // the start of the "walk" message, empty when none is sent
  std::vector<std::string> said;
};

// The rows rely on the fixture map: a ladder at x 0 from y 0 to 5, a door at x 3 and a wall at x
// 6. A refused sideways step bumps, while a refused step up or down makes no sound and sends
// nothing. The ladder can be left sideways only at its top, so 0,4 is refused and 0,5 leads to
// 1,5.
const std::vector<stepcase>& stepcases() {
  static const std::vector<stepcase> cases = {
      {"into a closed door", 2, 0, false, "right", 2, 0, true, "", {}},
      {"through the open door", 2, 0, true, "right", 3, 0, false, "walk3,0,1,", {}},
      {"into a wall", 5, 0, true, "right", 5, 0, true, "", {}},
      {"left from beyond the wall into it", 7, 0, true, "left", 7, 0, true, "", {}},
      {"up where there is no ladder: nothing at all", 2, 0, false, "up", 2, 0, false, "", {}},
      {"down where there is no ladder", 2, 0, false, "down", 2, 0, false, "", {}},
      {"onto the foot of a ladder", 1, 0, false, "left", 0, 0, false, "walk0,0,1,", {"their is a ladder here"}},
      {"climbing", 0, 0, false, "up", 0, 1, false, "walk0,1,1,", {}},
      {"no further than the top", 0, 5, false, "up", 0, 5, false, "", {}},
      {"down from the top", 0, 5, false, "down", 0, 4, false, "walk0,4,1,", {}},
      {"no lower than the bottom", 0, 0, false, "down", 0, 0, false, "", {}},
      {"off the ladder sideways below the top is refused", 0, 4, false, "right", 0, 4, true, "", {}},
      {"off the ladder sideways at the top", 0, 5, false, "right", 1, 5, false, "walk1,5,1,", {}},
      {"onto a ladder from the side at its top",
       1,
       5,
       false,
       "left",
       0,
       5,
       false,
       "walk0,5,1,",
       {"their is a ladder here"}},
  };
  return cases;
}

}  // namespace

TEST(Walking, Steps) {
  for (const stepcase& k : stepcases()) {
    SCOPED_TRACE(k.name);
    screenrig r;
    loadfixture(r);
    r.c.posx = k.x;
    r.c.posy = k.y;
    r.c.doors[1].open = k.dooropen ? 1 : 0;
    // The floor type ends the walk message. This test never calls enterroom, so it is set by hand.
    r.c.floortype = "metal";
    // Drops what loading the fixture may have said or sent, so that the checks below see only the
    // step.
    r.forget();
    walkstep(r.c, k.direction);
    EXPECT_EQ(r.c.posx, k.tox);
    EXPECT_EQ(r.c.posy, k.toy);
    EXPECT_EQ(r.c.posz, 1);
    EXPECT_EQ(bumped(r), k.bump);
    if (k.walk.empty()) {
      EXPECT_TRUE(r.sent().empty()) << joined(r.sent());
    } else {
      ASSERT_EQ(r.sent().size(), 1u);
      EXPECT_TRUE(startswith(r.sent()[0], k.walk)) << r.sent()[0];
      // The footstep's number is one of the loaded set, then the floor type.
      std::string tail = r.sent()[0].substr(k.walk.size());
      // Either of the two loaded footsteps may be picked, so both numbers pass.
      EXPECT_TRUE(tail == "1,metal" || tail == "2,metal") << tail;
    }
    EXPECT_EQ(joined(r.said()), joined(k.said));
  }
}

// With no footsteps loaded the step is still taken and sent, with 0 in the place of the footstep's
// number.
TEST(Walking, SilentStepWithoutFootsteps) {
  screenrig r;
  loadfixture(r);
  r.c.stepsounds.clear();
  r.c.doors[1].open = 1;
  walkstep(r.c, "right");
  ASSERT_EQ(r.sent().size(), 1u);
  EXPECT_EQ(r.sent()[0], "walk3,0,1,0,");
}

TEST(Walking, DoorsOpenAndCloseWithTheirSounds) {
  screenrig r;
  loadfixture(r);
  opendoor(r.c, 1);
  EXPECT_EQ(r.c.doors[1].open, 1);
  const fakefreesl::sound* s = r.fsl().find(r.c.effectsound);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->path, "sounds/dooropen.ogg");
  EXPECT_TRUE(s->playing);
  EXPECT_EQ(s->x, 3);
  EXPECT_EQ(s->z, 1);
  // Both door sounds share the one effectsound handle, so the first is kept here to check that
  // closing the door frees it before the next takes its place.
  soundhandle first = r.c.effectsound;
  closedoor(r.c, 1);
  EXPECT_EQ(r.c.doors[1].open, 0);
  EXPECT_TRUE(r.fsl().find(first)->freed);
  EXPECT_EQ(r.fsl().find(r.c.effectsound)->path, "sounds/doorclose.ogg");
  // Doors that are not there are passed over.
  soundhandle last = r.c.effectsound;
  // The map has one door, numbered 1, so 0, 2 and -1 lie on both sides of the valid range. An
  // unchanged handle shows that no sound was loaded for them.
  opendoor(r.c, 0);
  opendoor(r.c, 2);
  closedoor(r.c, -1);
  EXPECT_EQ(r.c.effectsound, last);
}

// Walking into a closed door neither opens it nor sends anything; the door opens only when the
// server's message is read, which happens in the turn run here. After that the same step from x 2
// reaches x 3.
TEST(Walking, ClosedDoorBumpsUntilTheServerOpensIt) {
  screenrig r;
  loadfixture(r);
  walkstep(r.c, "right");
  EXPECT_EQ(r.c.posx, 2);
  EXPECT_TRUE(r.sent().empty());
  r.net().deliver("dooropen 1");
  turns(r, 1);
  EXPECT_EQ(r.c.doors[1].open, 1);
  r.forget();
  walkstep(r.c, "right");
  EXPECT_EQ(r.c.posx, 3);
  ASSERT_EQ(r.sent().size(), 1u);
  EXPECT_TRUE(startswith(r.sent()[0], "walk3,0,1,"));
}

TEST(Walking, EnteringARoom) {
  screenrig r;
  loadfixture(r);
  // Set before the room is entered, because the loop takes its volume when it starts.
  r.c.ambiencevolume = 40;
  enterroom(r.c, 1);
  EXPECT_EQ(r.c.currentroom, 1);
  EXPECT_EQ(r.c.floortype, "metal");
  ASSERT_EQ(r.c.stepsounds.size(), 2);
  std::vector<std::string> steps;
  for (soundhandle h : r.c.stepsounds) steps.push_back(r.fsl().find(h)->path);
  std::sort(steps.begin(), steps.end());
  EXPECT_EQ(joined(steps), "sounds/metal/step1.ogg | sounds/metal/step2.ogg");
  EXPECT_TRUE(r.fsl().find(r.c.stepsound)->playing);  // the entry footstep
  ASSERT_EQ(r.c.roomambience, slotroomambience);
  const fakeplainsounds::slot* loop = r.slots().find(slotroomambience);
  ASSERT_TRUE(loop);
  EXPECT_EQ(loop->path, "sounds/hum.ogg");
  EXPECT_TRUE(loop->stream);
  EXPECT_TRUE(loop->looping);
  EXPECT_EQ(loop->volume, 40);  // the loop starts at the chosen volume
  EXPECT_EQ(r.fsl().environmentsloaded.back(), "env_scripts/hall.sndshader");
}

// The second room is given the first one's floor, so entering it must keep the same footstep
// handles and must not play one. The ambience does not depend on the floor and still changes to
// the second room's loop.
TEST(Walking, SameFloorKeepsTheFootsteps) {
  screenrig r;
  loadfixture(r);
  r.c.rooms[2].type = "metal";
  enterroom(r.c, 1);
  soundhandle first = r.c.stepsounds[1];
  size_t loads = r.fsl().environmentsloaded.size();
  int plays = r.fsl().find(first)->plays;
  enterroom(r.c, 2);
  EXPECT_EQ(r.c.stepsounds[1], first);
  EXPECT_EQ(r.fsl().find(first)->plays, plays);         // no entry footstep
  EXPECT_EQ(r.fsl().environmentsloaded.size(), loads);  // an empty environment keeps the hall's
  EXPECT_EQ(r.slots().find(slotroomambience)->path, "sounds/wind.ogg");
}

TEST(Walking, RoomWithoutItsLoopHasNone) {
  screenrig r;
  loadfixture(r);
  r.slots().missing.insert("sounds/wind.ogg");
  // Entering the first room starts a loop, so noslot afterwards shows that the old slot number is
  // not kept when the next loop cannot be loaded.
  enterroom(r.c, 1);
  enterroom(r.c, 2);
  EXPECT_EQ(r.c.roomambience, noslot);
}

// The ride runs to its end inside the one call: from x 4 to 9 it sends five places, 5 to 9,
// leaving out the starting point. At the end the room's loop and the tram's own loop are both
// silent and the environment is the plain one.
TEST(Walking, TramRide) {
  screenrig r;
  loadfixture(r);
  r.c.posx = 4;
  enterroom(r.c, 1);
  r.forget();
  ridetram(r.c, 9, 0, 1);
  EXPECT_EQ(joined(r.sent()), "place5,0,1 | place6,0,1 | place7,0,1 | place8,0,1 | place9,0,1");
  EXPECT_EQ(r.c.posx, 9);
  EXPECT_EQ(r.c.targetz, 1);
  EXPECT_EQ(r.c.cargolifts[1].active, 1);
  EXPECT_EQ(r.fsl().environmentsloaded.back(), "env_scripts/plain.sndshader");
  EXPECT_FALSE(r.slots().find(slotroomambience)->playing);
  EXPECT_FALSE(r.slots().find(slottram)->playing);
  EXPECT_EQ(r.fsl().find(r.c.effectsound)->path, "sounds/dooropen8fx.ogg");
}

TEST(Walking, TramStepsEvery200Ms) {
  screenrig r;
  loadfixture(r);
  r.c.posx = 4;
  std::vector<int64_t> times;
  // The fake connection calls this on each message sent, so the times are those of the fake clock
  // at the moment each place goes out.
  r.net().peer = [&](fakenet&, const std::string& sent) {
    if (sent.rfind("place", 0) == 0) times.push_back(r.clock().now());
  };
  ridetram(r.c, 9, 0, 1);
  ASSERT_EQ(times.size(), 5u);
  // Five places give four gaps. Each must be more than 200 ms and at most 210, so 201 passes and
  // exactly 200 does not.
  for (size_t i = 1; i < times.size(); ++i) {
    EXPECT_GT(times[i] - times[i - 1], 200);
    EXPECT_LE(times[i] - times[i - 1], 210);
  }
}

// A release of enemies or a map reload during the ride changes lists the ride never holds.
TEST(Walking, TramRideSurvivesAMapReload) {
  screenrig r;
  loadfixture(r);
  r.c.posx = 4;
  // Both messages wait in the connection and are read while the ride is under way: the first adds
  // an enemy, the second loads a map that does not exist and so empties the lists. The ride must
  // still reach x 9, which it was given as an argument.
  r.net().deliver("espawn4,0,1,3,100");
  r.net().deliver("getship gone");
  ridetram(r.c, 9, 0, 1);
  EXPECT_EQ(r.c.posx, 9);
  EXPECT_TRUE(r.c.cargolifts.empty());
  EXPECT_TRUE(r.c.enemies.empty());
}
