// Spoken texts to the whole server, to one ship's crew and to the other ships of a sector.
#include <gtest/gtest.h>

#include "messaging.h"
#include "runtimeworld.h"
#include "world.h"

using messaging = runtimeworld;

namespace {
// Empty curplanet and curship, the defaults, put the ship in open space. The index of a new ship
// is the table's size, as tables count from 1.
long shipat(int64_t x, int64_t y, int64_t z, const std::string& curplanet = "", const std::string& curship = "") {
  ship& s = ships.append();
  s.secx = x;
  s.secy = y;
  s.secz = z;
  s.curplanet = curplanet;
  s.curship = curship;
  return ships.size();
}
}  // namespace

TEST_F(messaging, sendtoallreachesonlineplayersonly) {
  onlineplayer(51001);
  long gone = onlineplayer(51002);
  // Id 0 takes the player offline while its record stays in the table.
  players[gone].id = 0;
  onlineplayer(51003);
  sendtoall("");
  EXPECT_EQ(take(), (std::vector<sentmessage>{{51001, "status "}, {51003, "status "}}));
}

TEST_F(messaging, tellshipreachesthecrewaboard) {
  long one = shipat(0, 0, 0), two = shipat(0, 0, 0);
  long a = onlineplayer(51001), b = onlineplayer(51002), c = onlineplayer(51003);
  players[a].curship = int32_t(one);
  players[b].curship = int32_t(two);
  players[c].curship = int32_t(one);
  players[c].id = 0;  // an offline leftover aboard
  tellship(int32_t(one), "Hull breach.");
  EXPECT_EQ(take(), (std::vector<sentmessage>{{51001, "status Hull breach."}}));
  // The new ship has no crew, so the text goes nowhere.
  tellship(int32_t(shipat(1, 1, 1)), "nobody");
  EXPECT_TRUE(take().empty());
}

TEST_F(messaging, tellsystemreachestheothershipsinopenspaceofthesector) {
  long from = shipat(3, 4, 5);
  long near = shipat(3, 4, 5);
  long landed = shipat(3, 4, 5, "terra");
  long docked = shipat(3, 4, 5, "", "station");
  long far = shipat(3, 4, 6);
  int port = 52000;
  // Crews get ports 52001 to 52005 in list order, so 52002 is the one aboard near. The sender's
  // own ship, the landed, the docked and the one a sector away (z 6) get nothing.
  for (long s : {from, near, landed, docked, far}) players[onlineplayer(++port)].curship = int32_t(s);
  tellsystem(int32_t(from), "Contact.");
  EXPECT_EQ(take(), (std::vector<sentmessage>{{52002, "status Contact."}}));
  tellsystem(int32_t(far), "Alone.");
  EXPECT_TRUE(take().empty());
}
