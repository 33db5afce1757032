// Entering the game with "setname": where a character is placed when the area it left the
// game in is there, and when it is gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "commandworld.h"
#include "files.h"
#include "lines.h"
#include "world.h"

// Sends "setname ann lee" through the command chain and checks the reply, the player record and
// the files left on disk. SetUp makes an account bound to a client and lists the character in it.
// A test writes players/ann lee first, then calls enter(), and reads the new record through
// entered().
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
    // Undoes the dir set in SetUp before the base fixture is torn down.
    dir.clear();
    commandworld::TearDown();
  }
  texts enter() {
    command cmd = commandfrom(accounts[ann].id, "setname ann lee");
    runchain(cmd);
    return taketexts();
  }
  // Holds good right after a successful enter(), which leaves the character last in players; after
  // a refusal the last record is some other one.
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
    // The framework has already run SetUp once, so a pass tears down first and the last world is
    // left for the framework's own TearDown.
    TearDown();
    SetUp();
    // The position is nonzero so that a move to 0 shows; the 77 credits must survive either way.
    put("players/ann lee", "finished 1\r\narea orion\r\nx 40\r\ny 2\r\nz 1\r\ncredits 77\r\n");
    c.make();
    const texts got = enter();
    EXPECT_EQ(got, c.moved ? (texts{moved, "playerload ann lee"}) : texts{"playerload ann lee"}) << c.what;
    EXPECT_EQ(entered().area, c.moved ? "inderion station" : "orion") << c.what;
    EXPECT_EQ(entered().x, c.moved ? 0 : 40) << c.what;
    EXPECT_EQ(entered().z, c.moved ? 0 : 1) << c.what;
    EXPECT_EQ(entered().credits, 77) << c.what;
    const std::string stored = get("players/ann lee");
    // The new area must reach the stored file as well as the record in memory.
    EXPECT_EQ(stored.find("area inderion station") != std::string::npos, c.moved) << c.what;
    // The copy the client downloads places it too.
    EXPECT_EQ(get("web/ann lee"), stored) << c.what;
  }
}

TEST_F(characters, ACharacterWhoseFileCannotBeReadIsNotEntered) {
  // A folder in the file's place: unreadable for root too.
  std::filesystem::create_directories("players/ann lee/kept");
  const long before = players.size();
  // The account must keep this id, because the second enter() sends from accounts[ann].id.
  const int32_t client = accounts[ann].id;
  testing::internal::CaptureStderr();
  EXPECT_EQ(enter(), (texts{"status The server could not load that character. Please try again later.", "playerlist"}));
  const std::string logged = testing::internal::GetCapturedStderr();
  EXPECT_NE(logged.find("cannot read players/ann lee: Is a directory"), std::string::npos) << logged;
  EXPECT_EQ(players.size(), before);
  EXPECT_TRUE(std::filesystem::is_directory("players/ann lee/kept"));
  EXPECT_FALSE(fileexists("web/ann lee"));
  EXPECT_EQ(accounts[ann].id, client) << "still at the character menu";
  // The folder has to go before a regular file can take its name.
  std::filesystem::remove_all("players/ann lee");
  put("players/ann lee", "finished 1\r\narea inderion station\r\ncredits 77\r\n");
  EXPECT_EQ(enter().back(), "playerload ann lee") << "once the file is mended";
  EXPECT_EQ(entered().credits, 77);
}
