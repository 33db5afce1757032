// Fusion travel: one sector per move interval on every axis at once, the end at the target
// or where the range runs out (heard twice then), and no progress at rest.
#include <gtest/gtest.h>

#include <algorithm>

#include "motionworld.h"
#include "world.h"

using fusion = motionworld;

namespace {
const std::string defused = "status defusion from fusion space complete.";
std::string flash(const std::string& name) {
  return "status " + name + " suddenly flashes onto the viewscreen as it defusions from fusion space.";
}

// Puts a ship in mid-jump at speed 100 with a move timer of 100, so that pass(101) is one
// interval. The fusion target and the destination sector start out equal; a test that needs to
// tell them apart changes one afterwards.
int32_t jumping(motionworld& w, int32_t tx, int32_t ty, int32_t tz, int32_t range) {
  int32_t i = w.addship("jumper");
  ship& s = ships[i];
  s.speed = s.desiredspeed = 100;
  s.movetimer = 100;
  s.infusion = 1;
  s.fusiontravel = 1;
  s.fusionrange = range;
  s.fusionx = s.destsecx = tx;
  s.fusiony = s.destsecy = ty;
  s.fusionz = s.destsecz = tz;
  return i;
}

// Works on its own copy and keeps the texts that begin with "status", in their order.
std::vector<std::string> statuses(std::vector<std::string> texts) {
  std::erase_if(texts, [](const std::string& t) { return t.rfind("status", 0) != 0; });
  return texts;
}
}  // namespace

TEST_F(fusion, EachIntervalStepsEveryAxisOneSectorTowardsTheTarget) {
  struct row {
    int32_t tx, ty, tz;
    std::vector<std::vector<int64_t>> sectors;  // after each interval
  };
  // An axis that has arrived waits for the others: towards (2, -3, 1), z is done after one
  // interval, x after two and y after three. The repeated last entry shows that the ship then
  // stays put.
  const row rows[] = {
      {0, 3, 0, {{0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {0, 3, 0}}},
      {2, -3, 1, {{1, -1, 1}, {2, -2, 1}, {2, -3, 1}, {2, -3, 1}}},
  };
  for (const row& r : rows) {
    reset();
    int32_t i = jumping(*this, r.tx, r.ty, r.tz, 50);
    aboard(i, 50001);
    for (size_t n = 0; n < r.sectors.size(); ++n) {
      pass(101);
      const ship& s = ships[i];
      EXPECT_EQ(std::vector<int64_t>({s.secx, s.secy, s.secz}), r.sectors[n])
          << r.tx << "," << r.ty << "," << r.tz << " interval " << n + 1;
    }
    EXPECT_EQ(ships[i].infusion, 0);
    EXPECT_EQ(statuses(textsto(50001)), (std::vector<std::string>{defused}));
  }
}

TEST_F(fusion, AtRestInFusionSpaceNothingMovesAndNoRangeIsUsed) {
  int32_t i = jumping(*this, 0, 3, 0, 50);
  ships[i].speed = ships[i].desiredspeed = 0;
  passes(10, 101);
  EXPECT_EQ(ships[i].secy, 0);
  // The travel count is still the 1 it started with after ten intervals, so waiting does not eat
  // into the range.
  EXPECT_EQ(ships[i].fusiontravel, 1);
  EXPECT_EQ(ships[i].infusion, 1);
}

TEST_F(fusion, ARangeRunOutEndsTheJumpWhereTheShipIsWithTheDefusionHeardTwice) {
  int32_t i = jumping(*this, 0, 9, 0, 3);
  // The watcher sits in sector (0, 1, 0), where the range of 3 runs out, so it hears both flashes.
  // The target of 9 is never reached.
  int32_t watcher = addship("watcher", 0, 1, 0);
  aboard(i, 50001);
  aboard(watcher, 50002);
  pass(101);  // travel 2: on to sector 1
  pass(101);  // travel 3: the range is used up, the jump ends in sector 1
  const ship& s = ships[i];
  EXPECT_EQ(std::vector<int64_t>({s.secx, s.secy, s.secz}), std::vector<int64_t>({0, 1, 0}));
  // The target is pulled back to the sector where the jump ended, so the further pass below does
  // not carry the ship on towards 9.
  EXPECT_EQ(std::vector<int32_t>({s.fusionx, s.fusiony, s.fusionz}), std::vector<int32_t>({0, 1, 0}));
  EXPECT_EQ(s.infusion, 0);
  EXPECT_EQ(s.y, 1.0f);  // the unit move of that same interval
  EXPECT_EQ(statuses(textsto(50001)), (std::vector<std::string>{defused, defused}));
  EXPECT_EQ(statuses(textsto(50002)), (std::vector<std::string>{flash("jumper"), flash("jumper")}));
  pass(101);
  EXPECT_EQ(ships[i].secy, 1);
}

TEST_F(fusion, ATargetSetToTheCurrentSectorEndsTheJumpAtTheNextInterval) {
  int32_t i = jumping(*this, 0, 9, 0, 50);
  aboard(i, 50001);
  pass(101);
  // The ship has already made one step, to secy 1. Making that its target ends the jump with a
  // single defusion text, unlike a range that runs out.
  ships[i].fusionx = int32_t(ships[i].secx);
  ships[i].fusiony = int32_t(ships[i].secy);
  ships[i].fusionz = int32_t(ships[i].secz);
  pass(101);
  EXPECT_EQ(ships[i].infusion, 0);
  EXPECT_EQ(ships[i].secy, 1);
  EXPECT_EQ(statuses(textsto(50001)), (std::vector<std::string>{defused}));
}

TEST_F(fusion, ReachingTheDestinationSectorEndsTheJumpThere) {
  int32_t i = jumping(*this, 0, 9, 0, 50);
  // The destination sector is now nearer than the fusion target of 9. The jump must stop at 2 and
  // the target must follow it there.
  ships[i].destsecy = 2;
  passes(2, 101);
  EXPECT_EQ(ships[i].secy, 2);
  EXPECT_EQ(ships[i].fusiony, 2);
  EXPECT_EQ(ships[i].infusion, 0);
}

TEST_F(fusion, TheStarSystemOfTheArrivalSectorIsEnteredInTheSamePass) {
  starsystem& there = systems.append();
  there.name = "kessara";
  there.y = 1;
  int32_t i = jumping(*this, 0, 1, 0, 50);
  aboard(i, 50001);
  pass(101);
  // Both texts come from one pass, the defusion first and the star system after it.
  EXPECT_EQ(statuses(textsto(50001)), (std::vector<std::string>{defused, "status Entering kessara system."}));
}
