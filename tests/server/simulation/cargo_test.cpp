// Cargo crates: placing one in a bay, and selling a ship's whole cargo on delivery.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "cargo.h"
#include "simworld.h"
#include "world.h"

class cargohold : public simworld {
 protected:
  std::vector<std::pair<int64_t, int64_t>> asked;  // the bounds of every draw, in order
  // A draw that records its bounds and gives the upper or the lower end.
  drawfn ends(bool upper) {
    return [this, upper](int64_t low, int64_t high) {
      asked.push_back({low, high});
      return upper ? high : low;
    };
  }
  void SetUp() override {
    simworld::SetUp();
    ship& freighter = ships.append();
    freighter.name = "kestrel";
    freighter.hull = 10;
  }
  static cargobay& addbay(int64_t minx, int64_t maxx, int64_t miny, int64_t maxy, int64_t z) {
    cargobay& bay = ships[1].cargobays.append();
    bay.minx = minx;
    bay.maxx = maxx;
    bay.miny = miny;
    bay.maxy = maxy;
    bay.z = z;
    return bay;
  }
};

TEST_F(cargohold, ACrateLandsInADrawnBayWithinItsBoundsInEitherOrder) {
  addbay(0, 1, 0, 1, 0);
  addbay(10, 2, 8, 3, 4);  // bounds given high first
  for (bool upper : {false, true}) {
    asked.clear();
    EXPECT_EQ(addcargo(1, 55, "a cargo crate", ends(upper)), upper ? 2 : 1);
  }
  // The last call drew bay 2, then x and y within its bounds, the smaller end first.
  EXPECT_EQ(asked, (std::vector<std::pair<int64_t, int64_t>>{{1, 2}, {2, 10}, {3, 8}}));
  ASSERT_EQ(ships[1].cargo.size(), 2);
  const cargo& crate = ships[1].cargo[2];
  EXPECT_EQ(crate.x, 10);
  EXPECT_EQ(crate.y, 8);
  EXPECT_EQ(crate.z, 4);
  EXPECT_EQ(crate.amount, 55);
  EXPECT_EQ(crate.name, "a cargo crate");
}

TEST_F(cargohold, NothingIsPlacedWithoutAPositiveAmountAShipOrABay) {
  struct refusal {
    const char* name;
    int32_t ship;
    int32_t amount;
    bool bay;
  };
  const refusal cases[] = {
      {"amount 0", 1, 0, true},      {"amount below 0", 1, -4, true}, {"no cargo bay", 1, 20, false},
      {"no such ship", 2, 20, true}, {"ship 0", 0, 20, true},
  };
  for (const refusal& c : cases) {
    ships[1].cargobays.clear();
    if (c.bay) addbay(0, 3, 0, 3, 0);
    asked.clear();
    EXPECT_EQ(addcargo(c.ship, c.amount, "titanium", ends(false)), 0) << c.name;
    EXPECT_TRUE(asked.empty()) << c.name;
    EXPECT_TRUE(ships[1].cargo.empty()) << c.name;
  }
}

TEST_F(cargohold, DeliveryPaysEachCratesPricePlusItsAmountAndClearsTheDestination) {
  struct crate {
    const char* name;
    int32_t amount;
  };
  const crate load[] = {{"a cargo crate", 50}, {"titanium", 20},       {"a peace of iron", 1},
                        {"rair metal", 2},     {"chunk of copper", 3}, {"moon dust", 7}};
  for (const crate& c : load) {
    cargo& added = ships[1].cargo.append();
    added.name = c.name;
    added.amount = c.amount;
  }
  ships[1].dest = "kessara outpost";
  long trader = onlineplayer(55001, "ann lee");
  players[trader].credits = 100;
  EXPECT_EQ(unloadcargo(1, int32_t(trader)), 80 + 5020 + 3001 + 12002 + 16003 + 7);
  EXPECT_EQ(players[trader].credits, 100 + 36113);
  EXPECT_TRUE(ships[1].cargo.empty());
  EXPECT_EQ(ships[1].dest, "");
  // An empty hold pays nothing and still clears the destination.
  ships[1].dest = "kessara outpost";
  EXPECT_EQ(unloadcargo(1, int32_t(trader)), 0);
  EXPECT_EQ(ships[1].dest, "");
  EXPECT_EQ(unloadcargo(1, 9), 0);
}
