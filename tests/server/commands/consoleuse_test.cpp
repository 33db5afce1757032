// The gate of "consoleuse": a function runs only when the console the player stands at would
// offer it now.
#include <gtest/gtest.h>

#include "consoleuse.h"
#include "commandworld.h"
#include "worldqueries.h"
#include "world.h"

// Checks when consoleoffers() lets a player run a console function, and how systemworking() judges
// a ship's system. SetUp builds a ship, console and pilot that meet every condition, so a test can
// break one of them and see the answer change.
class consolegate : public commandworld {
 protected:
  long pilot = 0;
  void SetUp() override {
    commandworld::SetUp();
    ship& s = newship({.name = "orion"});
    // The list holds an empty entry on purpose: the empty name must be refused even though it is
    // listed.
    newconsole(s, {.functions = {"ship status", "", "select autopilot destination"},
                   .skills = {"piloting"},
                   .system = "fusion drive"})
        .name = "helm";
    shipsystem& drive = s.shipsystems.append();
    drive.systemname = "fusion drive";
    drive.systemmaxdamage = 10;
    pilot = actor(54001, {.name = "pilot", .area = "orion", .console = 1});
    players[pilot].skills.append().name = "piloting";
  }
};

TEST_F(consolegate, offeredfunctionpasses) {
  EXPECT_TRUE(consoleoffers(pilot, "ship status"));
  EXPECT_TRUE(consoleoffers(pilot, "select autopilot destination"));
}

TEST_F(consolegate, refusals) {
  struct refusal {
    const char* name;
    void (*change)(long pilot);
    const char* function;
  };
  const refusal cases[] = {
      {"not listed", [](long) {}, "fusion jump"},
      {"empty name", [](long) {}, ""},
      {"console out of range", [](long p) { players[p].console = 2; }, "ship status"},
      {"no console", [](long p) { players[p].console = 0; }, "ship status"},
      {"ship out of range", [](long p) { players[p].curship = 5; }, "ship status"},
      {"console opened on another ship", [](long p) { players[p].consoleship = 2; }, "ship status"},
      {"no ship",
       [](long p) {
         // Both are zeroed so that they still agree; otherwise the refusal could come from the
         // mismatch tried in the case before.
         players[p].curship = 0;
         players[p].consoleship = 0;
       },
       "ship status"},
      {"not an owner", [](long) { ships[1].owners.append("someone else"); }, "ship status"},
      {"system broken", [](long) { ships[1].shipsystems[1].systemdamage = 10; }, "ship status"},
      {"skill missing", [](long p) { players[p].skills[1].name = "cooking"; }, "ship status"},
  };
  for (const auto& c : cases) {
    SetUp();
    c.change(pilot);
    EXPECT_FALSE(consoleoffers(pilot, c.function)) << c.name;
    TearDown();
  }
  // The last pass tore its world down, so one is built again for the framework's own TearDown.
  SetUp();
}

TEST_F(consolegate, ownersandsystemlesshelmsadmit) {
  // With no owners the ship admits anyone, as the first test shows; once it has some, the player's
  // name must be among them.
  ships[1].owners.append("pilot");
  EXPECT_TRUE(consoleoffers(pilot, "ship status"));
  ships[1].shipsystems.clear();  // a ship without systems has every system working
  EXPECT_EQ(systemworking(1, "fusion drive"), 1);
  EXPECT_TRUE(consoleoffers(pilot, "ship status"));
}

TEST(systemworking, firstworkingsystemofthename) {
  // There is no fixture here, so the world is reset by hand and the new ship gets index 1.
  initworld();
  ship& s = ships.append();
  auto add = [&s](const char* name, int32_t damage, int32_t maxdamage) {
    shipsystem& sys = s.shipsystems.append();
    sys.systemname = name;
    sys.systemdamage = damage;
    sys.systemmaxdamage = maxdamage;
  };
  // Damage equal to the maximum counts as broken.
  add("fusion drive", 5, 5);
  add("sensor array", 0, 5);
  EXPECT_EQ(systemworking(1, "fusion drive"), 0);
  EXPECT_EQ(systemworking(1, "sensor array"), 1);
  // A name missing from a ship that has other systems gives 0, unlike a ship with no systems at
  // all.
  EXPECT_EQ(systemworking(1, "computer core"), 0);
  // The broken drive listed first must not hide this working one of the same name.
  add("fusion drive", 1, 5);
  EXPECT_EQ(systemworking(1, "fusion drive"), 1);
  // There is one ship, so index 2 is out of range and gives 0.
  EXPECT_EQ(systemworking(2, "fusion drive"), 0);
}
