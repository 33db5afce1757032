// The audiences that ship motion gathers once a pass reach exactly whom tellship and
// tellsystem reach, in the same order, while ships change sector, dock, launch and are added
// during the pass, whenever in the pass the first message to a sector comes.
#include <gtest/gtest.h>

#include <random>

#include "messaging.h"
#include "motionworld.h"
#include "shipmotion.h"
#include "world.h"

using audience = motionworld;

namespace {
void scatter(ship& s, std::mt19937& random) {
  s.secx = int64_t(random() % 3);
  s.secy = int64_t(random() % 2);
  s.secz = 0;
  s.curplanet = random() % 5 == 0 ? "veyra" : "";
  s.curship = random() % 5 == 0 ? "mother" : "";
}
}  // namespace

TEST_F(audience, ReachesWhomTellshipAndTellsystemReachInTheirOrder) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    reset();
    std::mt19937 random(seed);
    const int count = 4 + int(random() % 12);
    for (int i = 1; i <= count; ++i) scatter(shipof(addship("ship" + std::to_string(i))), random);
    for (int p = 0; p < 30; ++p) {
      int32_t who = aboard(int32_t(1 + random() % (count + 2)), 50000 + p);  // some aboard no ship there is
      if (random() % 6 == 0) players[who].id = 0;
    }
    audiences heard;
    motionpass pass{tick, heard};
    heard.gather();
    const int32_t quiet = int32_t(random() % 4);  // ships done before the pass's first message to a sector
    for (int32_t i = 1; i <= ships.size(); ++i) {
      if (random() % 2 == 0) scatter(shipof(i), random);  // what a step may do to the ship itself
      if (i <= quiet) {
        pass.heard.settle(i);
        continue;
      }
      pass.heard.tellsystem(i, "mid");
      auto fast = take();
      tellsystem(i, "mid");
      EXPECT_EQ(fast, take()) << "seed " << seed << " ship " << i;
      pass.heard.settle(i);
      if (random() % 7 == 0) scatter(shipof(addship("new" + std::to_string(i))), random);  // a generated ship
      int32_t k = int32_t(1 + random() % ships.size());
      pass.heard.tellsystem(k, "after");
      pass.heard.tellship(k, "crew");
      fast = take();
      tellsystem(k, "after");
      tellship(k, "crew");
      EXPECT_EQ(fast, take()) << "seed " << seed << " ship " << k << " after ship " << i;
    }
  }
}
