// Administration through the real command chain: banning with the address in its list form,
// the policy texts, the reload requests, publishing, destroying and teleporting. The staff gate
// is the chain's.
#include <gtest/gtest.h>
#include <arpa/inet.h>

#include <string>
#include <vector>

#include "admin.h"
#include "chain.h"
#include "command.h"
#include "commandworld.h"
#include "files.h"
#include "lines.h"
#include "protocol.h"
#include "world.h"

using texts = std::vector<std::string>;

// Tests send a line of text as the boss through say, then compare the messages sent, the world's
// lists and the files on disk. The lists count from 1, so the station is ships[1] and the kestrel
// ships[2]. Players are kept as indexes and looked up again on each use.
class admin : public commandworld {
 protected:
  long boss = 0;
  long ann = 0;

  void SetUp() override {
    commandworld::SetUp();
    bootallrequest = 0;
    boss = onlineplayer(54001, "boss");
    // Only the boss carries this item; ann is left without it and serves as the target of the
    // commands.
    players[boss].inventory.append().name = "administration staff";
    players[boss].area = "inderion station";
    ann = onlineplayer(54002, "ann");
    ann_().area = "inderion station";
    newship({.name = "inderion station"});
    newship({.name = "kestrel", .hull = 50});
    planets.append().name = "moddorit";
    // The files are separate from the lists filled above. Publishing copies the file, so its text
    // is what the tests look for in the web folder.
    put("ships/inderion station.ship", "name inderion station\r\n");
    put("ships/kestrel.ship", "name kestrel\r\n");
    put("planets/moddorit.ship", "name moddorit\r\n");
    put("players/.keep", "");
    put("web/.keep", "");
    // Published copies land in the folder named by dir, here web inside the test's own files.
    dir = "web";
    // Drops whatever the setup sent, so each test's first take sees its own messages alone.
    take();
  }
  void TearDown() override {
    // Cleared again so that a request made by one test isn't still standing for whatever runs
    // next.
    bootallrequest = 0;
    commandworld::TearDown();
  }

  player& ann_() { return players[ann]; }
  static void sayfrom(long who, const std::string& text) {
    command cmd = commandfrom(players[who].id, text);
    runchain(cmd);
  }
  void say(const std::string& text) { sayfrom(boss, text); }
};

// ---------------------------------------------------------------- requests to the supervisor

TEST_F(admin, TheRequestsSetTheirFlagsAndReplyNothing) {
  say("bootall");
  EXPECT_EQ(bootallrequest, 1);
  say("initwarp");
  EXPECT_EQ(initwarpgates, 1);
  say("initships");
  EXPECT_EQ(initships, 1);
  say("initplanets");
  EXPECT_EQ(initplanets, 1);
  say("initsystems");
  EXPECT_EQ(initsystems, 1);
  EXPECT_EQ(taketexts(), texts{});
}

// ---------------------------------------------------------------- bans

TEST_F(admin, TheBanListOffersEveryOnlinePlayer) {
  // An id of 0 marks a player as offline. The record stays in the list, so the menu has to skip
  // it.
  players[onlineplayer(54003, "cal")].id = 0;  // offline
  say("bans");
  EXPECT_EQ(taketexts(),
            (texts{"addmenuitem boss", "addmenuitem ann", "status Select a player to ban.", "multimenu ban"}));
}

TEST_F(admin, ABanWritesTheAddressAsALittleEndianSignedNumber) {
  struct address {
    const char* ip;
    const char* form;
  };
  const address cases[] = {
      {"127.0.0.1", "16777343"},
      {"10.1.2.128", "-2147352310"},
      {"192.168.1.200", "-939415360"},
      {"255.255.255.255", "-1"},
  };
  // Earlier victims stay in the list under the same name with id 0. From the second round on, the
  // ban must therefore pass over them and reach the one online.
  for (const address& a : cases) {
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(6000);
    ASSERT_EQ(inet_pton(AF_INET, a.ip, &where.sin_addr), 1);
    player& victim = players.append();
    victim.name = "victim";
    victim.area = "kestrel";
    victim.id = clientfor(where);
    long index = players.size();
    ::remove("bandips.lst");
    ::remove("players/victim");
    bans.clear();
    take();
    say("ban victim");
    // The victim's port gets the sole message; the boss gets no confirmation.
    EXPECT_EQ(take(), (std::vector<sentmessage>{{6000, "disconnected"}})) << a.ip;
    EXPECT_EQ(get("bandips.lst"), std::string("\r\n") + a.form + "\r\n") << a.ip;
    ASSERT_EQ(bans.size(), 1) << a.ip;
    EXPECT_EQ(bans[1], a.form) << a.ip;
    EXPECT_EQ(players[index].id, 0) << a.ip;
    EXPECT_NE(get("players/victim").find("kestrel"), std::string::npos) << "saved first: " << a.ip;
  }
}

TEST_F(admin, ABanOfANameNotOnlineDoesNothing) {
  ann_().id = 0;
  say("ban ann");
  say("ban nobody");
  EXPECT_EQ(taketexts(), texts{});
  EXPECT_FALSE(fileexists("bandips.lst"));
  EXPECT_EQ(bans.size(), 0);
}

// ---------------------------------------------------------------- policies

TEST_F(admin, PoliciesAreListedAndReadLineByLine) {
  say("policys");
  EXPECT_EQ(taketexts(), (texts{"status Select a policy to read.", "multimenu policyread"})) << "no folder";
  // The text mixes line endings and holds a blank line. Both endings are stripped, the blank line
  // is sent as an empty status, and the final line break adds no further message.
  put("policys/conduct.policy", "Be kind.\r\n\r\nNo griefing.\n");
  put("policys/notes.txt", "not a policy");
  say("policys");
  EXPECT_EQ(taketexts(), (texts{"addmenuitem conduct", "status Select a policy to read.", "multimenu policyread"}));
  say("policyread conduct");
  EXPECT_EQ(taketexts(), (texts{"status Be kind.", "status ", "status No griefing."}));
  // This lies one folder above the policies, so "../secret" would find a real file if the name
  // were used as a path unchecked.
  put("secret.policy", "hidden\r\n");
  for (const char* name : {"policyread ../secret", "policyread policys/conduct", "policyread missing", "policyread "}) {
    say(name);
    EXPECT_EQ(taketexts(), texts{}) << name;
  }
}

// ---------------------------------------------------------------- publishing and destroying

TEST_F(admin, CopyfilePublishesTheSendersAreaFromItsFolder) {
  say("copyfile");
  EXPECT_EQ(get("web/inderion station.ship"), "name inderion station\r\n");
  // A planet's file comes from the planets folder, a ship's from ships, yet both are published
  // under the same .ship ending.
  players[boss].area = "moddorit";
  say("copyfile");
  EXPECT_EQ(get("web/moddorit.ship"), "name moddorit\r\n");
  players[boss].area = "nowhere";
  say("copyfile");
  EXPECT_FALSE(fileexists("web/nowhere.ship"));
  EXPECT_EQ(taketexts(), texts{});
}

TEST_F(admin, DestroyZeroesTheHullOfEveryShipOfThatName) {
  // The copy becomes ships[3] with a hull of its own, which shows that the command doesn't stop at
  // the first match.
  ship& twin = ships.append(ships[2]);
  twin.hull = 30;
  say("destroy kestrel");
  EXPECT_EQ(ships[1].hull, 100);
  EXPECT_EQ(ships[2].hull, 0);
  EXPECT_EQ(ships[3].hull, 0);
  say("destroy nothing");
  EXPECT_EQ(ships[1].hull, 100);
  EXPECT_EQ(taketexts(), texts{});
}

// ---------------------------------------------------------------- teleport

TEST_F(admin, TeleportMovesPublishesAndLeavesTheWorkplace) {
  ann_().x = 7;
  ann_().y = 8;
  ann_().z = 2;
  ann_().console = 1;
  ann_().consoleship = 1;
  ann_().lift = 1;
  ann_().tractoring = 1;
  ann_().tractorsystem = 1;
  say("teleportann,kestrel");
  // The name follows the command word without a space, and a comma separates it from the area. The
  // moved player gets the coordinates before the new area; the boss is told last.
  EXPECT_EQ(take(), (std::vector<sentmessage>{{54002, "coords0,0,0"},
                                              {54002, "getship kestrel"},
                                              {54001, "status ann moved successfully."}}));
  EXPECT_EQ(ann_().area, "kestrel");
  EXPECT_EQ(ann_().x + ann_().y + ann_().z, 0);
  EXPECT_EQ(ann_().console, 0);
  EXPECT_EQ(ann_().consoleship, 0);
  EXPECT_EQ(ann_().lift, 0);
  EXPECT_EQ(ann_().tractoring, 0);
  EXPECT_EQ(get("web/kestrel.ship"), "name kestrel\r\n");
  say("teleportann,moddorit");
  EXPECT_EQ(get("web/moddorit.ship"), "name moddorit\r\n");
  EXPECT_EQ(ann_().area, "moddorit");
}

TEST_F(admin, TeleportToAnAreaThatIsNotThereDoesNothing) {
  ann_().x = 7;
  put("ships/ghost.ship", "name ghost\r\n");  // a file without a ship of that name
  ships.append().name = "wreck";              // a ship without a file
  // Moving takes both a ship or planet of that name and its file, so ghost and wreck each fail on
  // one half. The rest have an empty area, a path in place of a name, or no comma at all.
  for (const char* text : {"teleportann,nowhere", "teleportann,ghost", "teleportann,wreck", "teleportann,",
                           "teleportann,../ships/kestrel", "teleportann"}) {
    say(text);
    EXPECT_EQ(taketexts(), texts{}) << text;
    EXPECT_EQ(ann_().area, "inderion station") << text;
    EXPECT_EQ(ann_().x, 7) << text;
  }
}

// Splitting "odd,name,kestrel" at the first comma would look for a player "odd" and an area
// "name,kestrel". The last comma gives "odd,name" and "kestrel", so a player's name may hold
// commas but an area's can't.
TEST_F(admin, TeleportSplitsAtTheLastComma) {
  player& odd = players[onlineplayer(54004, "odd,name")];
  odd.area = "inderion station";
  say("teleportodd,name,kestrel");
  EXPECT_EQ(players[players.size()].area, "kestrel");
  EXPECT_EQ(ann_().area, "inderion station");
  EXPECT_EQ(taketexts(), (texts{"coords0,0,0", "getship kestrel", "status odd,name moved successfully."}));
}
