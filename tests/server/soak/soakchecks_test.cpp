// The soak's checks find what they are there to find: a stale index, a message to nobody, a
// file that does not read back, a temporary file left behind.
#include <gtest/gtest.h>

#include <functional>

#include "playerfile.h"
#include "protocol.h"
#include "runtimeworld.h"
#include "shipload.h"
#include "shipsave.h"
#include "soakchecks.h"
#include "world.h"
#include "worldlists.h"

namespace {
class soakchecks : public runtimeworld {
 protected:
  long pilot = 0;
  void SetUp() override {
    runtimeworld::SetUp();
    put("ships/orion.ship", "hull 50\r\nconsole\r\nconsolename helm\r\nendconsole\r\n");
    loadships();
    pilot = onlineplayer(55001, "pilot");
    players[pilot].area = "orion";
    players[pilot].curship = 1;
  }
};

TEST_F(soakchecks, EveryStaleIndexIsFound) {
  EXPECT_TRUE(indexfaults().empty());
  const std::function<void()> stale[] = {
      [&] { players[pilot].curship = 2; },
      [&] { players[pilot].curplanet = 1; },
      [&] { players[pilot].curweapon = -1; },
      [&] {
        players[pilot].console = 2;
        players[pilot].consoleship = 1;
      },
      [&] { players[pilot].console = 1; },  // a console of no ship
      [&] { players[pilot].tractorsystem = 1; },
      [&] { players[pilot].id = 99; },
      [&] { ships[1].newasteroid = 1; },
      [&] { ships[1].consoles[1].target = 3; },
      [&] { players[pilot].area = "elsewhere"; },
      [&] {
        ships.append().name = "apollo";
        players[pilot].console = 1;
        players[pilot].consoleship = 2;
      },
  };
  for (size_t i = 0; i < std::size(stale); ++i) {
    const player kept = players[pilot];
    const table<ship> keptships = ships;
    stale[i]();
    EXPECT_FALSE(indexfaults().empty()) << "case " << i;
    players[pilot] = kept;
    ships = keptships;
  }
}

TEST_F(soakchecks, AMessageToNoClientIsFound) {
  outbox box{{addressof(55001), "status fine", 0}, {{}, {}, 5}};
  EXPECT_TRUE(messagefaults(box).empty());
  box.push_back({{}, "status to nobody", 0});
  box.push_back({addressof(55999), "status to a stranger", 0});
  EXPECT_EQ(messagefaults(box).size(), 2u);
}

TEST_F(soakchecks, AFileThatDoesNotReadBackIsFound) {
  asteroids.append().name = "rock";
  ASSERT_TRUE(save());
  ASSERT_TRUE(saveplayer(int32_t(pilot)));
  ASSERT_TRUE(saveasteroids());
  EXPECT_TRUE(savefaults().empty());

  ships[1].hull = 49;  // the world moved on after the save
  EXPECT_EQ(savefaults().size(), 1u);
  ships[1].hull = 50;
  put("players/pilot", "");
  EXPECT_EQ(savefaults().size(), 1u);
  ASSERT_TRUE(saveplayer(int32_t(pilot)));
  put("asteroids.lst", "");
  EXPECT_EQ(savefaults().size(), 2u);  // the rock is missing, and the count is short
  ASSERT_TRUE(saveasteroids());
  put("ships/.tmp-orion.ship-abcdef", "hull");
  EXPECT_EQ(savefaults().size(), 1u);
}
}  // namespace
