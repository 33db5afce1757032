// Entering the game with "setname": where a character is placed when the area it left the
// game in is there, and when it is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commandworld.h"
#include "files.h"
#include "lines.h"
#include "world.h"

class characters : public commandworld {
 protected:
  long ann = 0;

  void SetUp() override {
    commandworld::SetUp();
    put("accounts/ann.account", "password x\r\nplayer ann lee\r\n");
    put("web/.keep", "");
    dir = "web";
    ann = boundaccount(54001, "ann");
    accounts[ann].players.append("ann lee");
  }
  void TearDown() override {
    dir.clear();
    commandworld::TearDown();
  }
  texts enter() {
    command cmd = commandfrom(accounts[ann].id, "setname ann lee");
    runchain(cmd);
    return taketexts();
  }
  static const player& entered() { return players.last(); }
};

TEST_F(characters, ACharacterWhoseAreaIsGoneStartsWhereNewCharactersStart) {
  struct areacase {
    const char* what;
    void (*make)();
    bool moved;
  };
  const areacase cases[] = {
      {"a ship record", [] { ships.append().name = "orion"; }, false},
      {"a planet record", [] { planets.append().name = "orion"; }, false},
      {"a ship file alone", [] { put("ships/orion.ship", "hull 1\r\n"); }, false},
      {"a planet file alone", [] { put("planets/orion.ship", "class m\r\n"); }, false},
      {"nothing of that name", [] {}, true},
      {"a destroyed ship", [] { ships.append().destroyed = 1; }, true},
  };
  const std::string moved =
      "status The place where you left the game is gone. You have been brought to inderion station.";
  for (const areacase& c : cases) {
    TearDown();
    SetUp();
    put("players/ann lee", "finished 1\r\narea orion\r\nx 40\r\ny 2\r\nz 1\r\ncredits 77\r\n");
    c.make();
    const texts got = enter();
    EXPECT_EQ(got, c.moved ? (texts{moved, "playerload ann lee"}) : texts{"playerload ann lee"}) << c.what;
    EXPECT_EQ(entered().area, c.moved ? "inderion station" : "orion") << c.what;
    EXPECT_EQ(entered().x, c.moved ? 0 : 40) << c.what;
    EXPECT_EQ(entered().z, c.moved ? 0 : 1) << c.what;
    EXPECT_EQ(entered().credits, 77) << c.what;
    const std::string stored = get("players/ann lee");
    EXPECT_EQ(stored.find("area inderion station") != std::string::npos, c.moved) << c.what;
    // The copy the client downloads places it too.
    EXPECT_EQ(get("web/ann lee"), stored) << c.what;
  }
}
