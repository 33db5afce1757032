// The per-player tick over a small world: limits, the tractor beam, spawn points, dying, idle
// logout, the cargo lift and the binding of the ship and planet indexes to the area.
#include <gtest/gtest.h>

#include <cmath>

#include "simworld.h"
#include "tick.h"
#include "world.h"

using texts = std::vector<std::string>;

// Runs playertick at chosen clock times and checks the texts, records and files it leaves behind.
// The fixture puts one online player aboard a ship at index 1, with area and curship already in
// agreement, so the binding of indexes changes nothing unless a test disturbs it. Timers follow
// one pattern: a step happens when more than its interval has passed since the stored time, and
// that time then moves to the current clock. One call handles the whole player table, so a second
// player added by a test gets a turn in the same pass.
class playerturn : public simworld {
 protected:
  long walker = 0;
  void SetUp() override {
    simworld::SetUp();
    ship& station = ships.append();
    station.name = "inderion station";
    station.hull = 100;
    walker = onlineplayer(55001, "ann lee");
    players[walker].area = "inderion station";
    players[walker].curship = 1;
  }
  // Looks the record up by its index at each call, so no reference has to be held while a test
  // adds more players.
  player& me() { return players[walker]; }
};

// With an interval of 200 and a stored time of 0, clock 200 is too early and 201 steps. The stored
// time becomes 201, so the next steps come at 402 and 603. On arrival the status goes out before
// the last coordinates, and the lift switches itself off, which keeps 804 silent.
TEST_F(playerturn, TheLiftStepsEveryTwoHundredMillisecondsAndArrivesOnce) {
  me().x = 4;
  me().y = 7;
  me().z = 0;
  me().maxz = 3;
  me().lift = 1;
  me().lifttimer = 200;
  me().lifttimer2 = 0;
  struct step {
    int64_t clock;
    texts sent;
  };
  const step steps[] = {
      {200, {}}, {201, {"coords4,7,1"}},
      {401, {}}, {402, {"coords4,7,2"}},
      {602, {}}, {603, {"status The lift has arrived at its destination.", "coords4,7,3"}},
      {804, {}},
  };
  for (const step& s : steps) {
    playertick(at(s.clock));
    EXPECT_EQ(taketexts(), s.sent) << "at " << s.clock;
  }
  EXPECT_EQ(me().lift, 0);
  EXPECT_EQ(me().z, 3);
}

// The field maxz holds the lift's destination rather than an upper limit: from deck 2 with maxz 0
// the lift goes 2, 1, 0.
TEST_F(playerturn, ALiftGoingDownStepsDown) {
  me().z = 2;
  me().maxz = 0;
  me().lift = 1;
  me().lifttimer = 200;
  playertick(at(201));
  playertick(at(402));
  EXPECT_EQ(taketexts(), (texts{"coords0,0,1", "status The lift has arrived at its destination.", "coords0,0,0"}));
}

TEST_F(playerturn, ASpawnPointFiresOnceToThePlayerThenTheOthersInTheArea) {
  // The point and the player share the same x, y and z, which is what sets it off. The crewmate
  // added below is left at the default position and still hears it, because the others are chosen
  // by area.
  spawnpoint& point = ships[1].spawnpoints.append();
  point.x = 3;
  point.y = 5;
  point.z = 1;
  point.numenemies = 4;
  point.movetimer = 450;
  me().x = 3;
  me().y = 5;
  me().z = 1;
  long elsewhere = onlineplayer(55002, "bo elsewhere");
  players[elsewhere].area = "kessara outpost";
  long offline = onlineplayer(55003, "cy offline");
  players[offline].area = "inderion station";
  // Still in the right area but offline, so this record must be passed over.
  players[offline].id = 0;
  long crewmate = onlineplayer(55004, "di crew");
  players[crewmate].area = "inderion station";
  players[crewmate].curship = 1;
  playertick(at(1000));
  EXPECT_EQ(take(), (std::vector<caught>{{55001, "espawn3,5,1,4,450"}, {55004, "espawn3,5,1,4,450"}}));
  // The mark on the point, not anything about the player, stops it from firing again while the
  // player stays there.
  EXPECT_EQ(ships[1].spawnpoints[1].spawned, 1);
  playertick(at(2000));
  EXPECT_TRUE(take().empty());
}

TEST_F(playerturn, PlanetSpawnPointsFireForThePlayersPlanet) {
  planet& veyra = planets.append();
  // The point keeps its default position 0, 0, 0, which is also where the player stands. With
  // curship 0 and curplanet 1 the points are taken from the planet.
  veyra.name = "veyra";
  spawnpoint& point = veyra.spawnpoints.append();
  point.numenemies = 2;
  point.movetimer = 300;
  me().area = "veyra";
  me().curship = 0;
  me().curplanet = 1;
  playertick(at(1000));
  EXPECT_EQ(taketexts(), texts{"espawn0,0,0,2,300"});
}

TEST_F(playerturn, TheAndromedaOpensASpawnPointUnderThePlayerOnAWinningDraw) {
  // Ship name and area change together. If they differed, the binding would drop the player's ship
  // index.
  ships[1].name = "phoenix andromeda";
  me().area = "phoenix andromeda";
  me().x = 2;
  me().y = 9;
  me().z = 1;
  script({{0, 100000, 11}});  // above 10: nothing opens
  playertick(at(1000));
  EXPECT_TRUE(ships[1].spawnpoints.empty());
  // A draw of 10 out of 0 to 100000 still wins. The next two draws give 3 enemies and a step time
  // of 600.
  script({{0, 100000, 10}, {1, 5, 3}, {300, 600, 600}});  // the chance, enemies, step time
  playertick(at(2000));
  ASSERT_EQ(ships[1].spawnpoints.size(), 1);
  // The new point lies under the player, so it fires in the same pass that opens it and is already
  // marked as spawned.
  EXPECT_EQ(taketexts(), texts{"espawn2,9,1,3,600"});
  EXPECT_EQ(ships[1].spawnpoints[1].spawned, 1);
  me().z = 0;  // on its lowest deck there is no draw at all
  playertick(at(3000));
  EXPECT_EQ(drawsleft(), 0u);
}

TEST_F(playerturn, IdleLogoutComesJustAfterTheLimit) {
  // The file has to list the character, because the logout saves a character that some account
  // file still names.
  put("accounts/ann.account", "password x\r\nplayer ann lee\r\n");
  accounts.append().name = "ann";
  me().idaltimer2 = 0;
  me().credits = 77;
  // Exactly 1900000 ms of idling is still allowed; one more millisecond ends the session.
  playertick(at(1900000));
  EXPECT_TRUE(take().empty());
  EXPECT_NE(me().id, 0);
  playertick(at(1900001));
  EXPECT_EQ(taketexts(), texts{"disconnected"});
  EXPECT_EQ(me().id, 0);
  // The credits set after sign-in are in the file, so the record was saved as it stood at logout.
  EXPECT_NE(get("players/ann lee").find("credits 77"), std::string::npos);
}

TEST_F(playerturn, IdleLogoutSavesNoCharacterThatNoAccountListsNow) {
  put("accounts/ann.account", "password x\r\n");  // deleted by another sign-in meanwhile
  accounts.append().name = "ann";
  // The copy in memory and the file disagree on purpose. The file decides, so the player is logged
  // out without a save, which would bring the deleted character back.
  accounts[1].players.append("ann lee");  // this sign-in's old copy still lists it
  playertick(at(1900001));
  EXPECT_EQ(me().id, 0);
  EXPECT_FALSE(exists("players/ann lee"));
}

TEST_F(playerturn, DeathTakesTheCharacterOffItsAccountsAndDeletesItsFiles) {
  // With a web directory set, a published copy exists beside the player file, and death has to
  // remove both.
  dir = "web";
  put("web/ann lee", "published");
  put("players/ann lee", "name ann lee\r\n");
  // Another sign-in added a character after this record was read: the file as it is now is
  // what is edited.
  put("accounts/ann.account", "\r\npassword hash\r\nplayer ann lee\r\nplayer ann two\r\n");
  put("accounts/other.account", "password y\r\nplayer bo other\r\n");
  account& a = accounts.append();
  a.name = "ann";
  a.players.append("ann lee");
  accounts.append().name = "other";
  // Two ships share a name but list their owners in opposite order. The first, with the dead
  // player in front, ends with no owners at all; the second, where she comes second, keeps both.
  ship& orion = ships.append();
  orion.name = "orion";
  orion.hull = 10;
  orion.owners.append("ann lee");
  orion.owners.append("bo other");
  ship& otherorion = ships.append();
  otherorion.name = "orion";
  otherorion.hull = 10;
  otherorion.owners.append("bo other");
  otherorion.owners.append("ann lee");
  me().health = 0;
  // The lift is due at this clock and the skill has no percent. A living player's turn would move
  // the deck and set the skill to 20, so both show whether the turn stops at the death.
  me().lift = 1;
  me().lifttimer = 0;
  me().maxz = 2;
  me().skills.append().name = "piloting";
  me().console = 2;
  me().consoleship = 1;
  playertick(at(5000));
  EXPECT_EQ(taketexts(), (texts{"status You have died. Returning to main menu.", "disconnected"}));
  EXPECT_EQ(me().id, 0);
  EXPECT_EQ(me().console, 0);
  // One line is taken out and the rest stays as it was, including the empty first line and the
  // character that the copy in memory does not know.
  EXPECT_EQ(get("accounts/ann.account"), "\r\npassword hash\r\nplayer ann two\r\n");
  EXPECT_EQ(get("accounts/other.account"), "password y\r\nplayer bo other\r\n");
  // The slot in memory is blanked instead of removed, so the positions of other names in the list
  // do not shift.
  EXPECT_EQ(accounts[1].players[1], "");
  EXPECT_FALSE(exists("players/ann lee"));
  EXPECT_FALSE(exists("web/ann lee"));
  EXPECT_TRUE(ships[2].owners.empty());
  EXPECT_EQ(ships[3].owners.size(), 2);
  // The rest of a dead player's turn does not run.
  EXPECT_EQ(me().z, 0);
  EXPECT_EQ(me().skills[1].percent, 0);
}

// The clock is far beyond the idle limit, one player has no health and the other rides a lift, so
// without the pause this pass would do all three things.
TEST_F(playerturn, NothingMovesDiesOrLogsOutDuringThePause) {
  me().health = 0;
  long rider = onlineplayer(55002, "bo rider");
  players[rider].lift = 1;
  players[rider].maxz = 1;
  players[rider].idaltimer2 = 0;
  pausesystem = 1;
  playertick(at(99000000));
  EXPECT_TRUE(take().empty());
  EXPECT_NE(me().id, 0);
  EXPECT_EQ(players[rider].z, 0);
  pausesystem = 0;
}

// Each case changes a fresh player, runs one tick and tests the result. The lambdas capture
// nothing, which lets them convert to the plain function pointers of the struct.
TEST_F(playerturn, NumbersAreKeptWithinTheirLimits) {
  struct limitcase {
    const char* name;
    void (*set)(player&);
    bool (*holds)(const player&);
  };
  const limitcase cases[] = {
      {"components above", [](player& p) { p.components = 12; }, [](const player& p) { return p.components == 10; }},
      {"components below", [](player& p) { p.components = -3; }, [](const player& p) { return p.components == 0; }},
      {"new plasma rifle",
       [](player& p) {
         // Both limits are left at 0. For this weapon the tick fills them in as 20 and 20, so
         // damage 10 and range 5 survive.
         weapon& w = p.weapons.append();
         w.name = "plasma rifle";
         w.damage = 10;
         w.range = 5;
       },
       [](const player& p) {
         const weapon& w = p.weapons[1];
         return w.damage == 10 && w.range == 5 && w.weaponmaxdamage == 20 && w.weaponmaxrange == 20;
       }},
      {"weapon over its limit",
       [](player& p) {
         // Limits that are already set are kept: damage 30 is cut to 25, while range 9 is below
         // its limit and stays.
         weapon& w = p.weapons.append();
         w.name = "plasma rifle";
         w.damage = 30;
         w.weaponmaxdamage = 25;
         w.range = 9;
         w.weaponmaxrange = 25;
       },
       [](const player& p) { return p.weapons[1].damage == 25 && p.weapons[1].range == 9; }},
      {"other weapon without limits",
       [](player& p) {
         // This weapon gets no default limits, so its limits of 0 bring damage 8 and range 3 down
         // to 0.
         weapon& w = p.weapons.append();
         w.name = "stun gun";
         w.damage = 8;
         w.range = 3;
       },
       [](const player& p) { return p.weapons[1].damage == 0 && p.weapons[1].range == 0; }},
      {"health above", [](player& p) { p.health = 900; }, [](const player& p) { return p.health == 500; }},
      {"credits below", [](player& p) { p.credits = -5; }, [](const player& p) { return p.credits == 0; }},
      {"credits not a number", [](player& p) { p.credits = std::nanf(""); },
       [](const player& p) { return p.credits == 0; }},
      {"skill without percent",
       [](player& p) {
         // A missing percent becomes 20, while the second skill's 45 is left alone.
         p.skills.append().name = "piloting";
         p.skills.append({45, "mining", ""});
       },
       [](const player& p) { return p.skills[1].percent == 20 && p.skills[2].percent == 45; }},
      {"empty rank", [](player& p) { p.rank.clear(); }, [](const player& p) { return p.rank == "civilion"; }},
      {"rank kept", [](player& p) { p.rank = "captain"; }, [](const player& p) { return p.rank == "captain"; }},
  };
  int port = 56000;
  for (const limitcase& c : cases) {
    // A new port and record per case keep the changes of one case out of the next.
    long tested = onlineplayer(port++, c.name);
    c.set(players[tested]);
    playertick(at(1000));
    EXPECT_TRUE(c.holds(players[tested])) << c.name;
  }
}

// The system moves from x 7 towards its seat at 5, one unit for each interval of more than 400 ms:
// 6 at clock 401 and 5 at 802. Reaching the seat is reported but does not switch the beam off.
TEST_F(playerturn, TheTractorBeamPullsItsSystemOneStepAtATimeToItsSeat) {
  shipsystem& sensor = ships[1].shipsystems.append();
  sensor.systemx = 7;
  sensor.systemmaxx = 5;
  me().x = 5;
  me().tractoring = 1;
  me().tractorsystem = 1;
  me().tractortimer = 400;
  me().tractortimer2 = 0;
  playertick(at(400));
  EXPECT_EQ(ships[1].shipsystems[1].systemx, 7);
  playertick(at(401));
  EXPECT_EQ(ships[1].shipsystems[1].systemx, 6);
  EXPECT_TRUE(take().empty());
  playertick(at(802));
  EXPECT_EQ(ships[1].shipsystems[1].systemx, 5);
  EXPECT_EQ(taketexts(), texts{"tractorcomplete"});
  playertick(at(1203));  // still at its seat: told again
  EXPECT_EQ(taketexts(), texts{"tractorcomplete"});
  me().tractorsystem = 2;  // no such system
  playertick(at(5000));
  EXPECT_TRUE(take().empty());
  // An index past the last system leaves the timer where it was, at the last real step of 1203.
  EXPECT_EQ(me().tractortimer2, 1203);
}

// A runner with objective 2 or more who is back at the station ends the mission for the others
// too, wherever they are, except for those still aboard the Orion. Somebody aboard also keeps the
// ship's hull.
TEST_F(playerturn, TheSalvageMissionEndsAtHomeAndTheOrionIsLostWithNobodyAboard) {
  ship& orion = ships.append();
  orion.name = "orion";
  orion.hull = 50;
  me().mission = "galactica salvage";
  me().curobjective = 2;
  long away = onlineplayer(55002, "bo away");
  players[away].mission = "galactica salvage";
  players[away].curobjective = 5;
  players[away].area = "kessara outpost";
  long aboard = onlineplayer(55003, "cy aboard");
  players[aboard].mission = "galactica salvage";
  players[aboard].area = "orion";
  playertick(at(1000));
  EXPECT_EQ(me().mission, "");
  EXPECT_EQ(me().curobjective, 0);
  EXPECT_EQ(players[away].mission, "");
  EXPECT_EQ(players[aboard].mission, "galactica salvage");
  EXPECT_EQ(ships[2].hull, 50);
  players[aboard].area = "inderion station";
  // At objective 1 this player cannot end the mission alone, so the result below comes from the
  // other player, who returns with objective 3. With nobody left aboard, the Orion's hull goes to
  // 0.
  players[aboard].curobjective = 1;  // below 2: this one does not end it by coming home
  me().mission = "galactica salvage";
  me().curobjective = 3;
  playertick(at(2000));
  EXPECT_EQ(players[aboard].mission, "");
  EXPECT_EQ(ships[2].hull, 0);
}

TEST_F(playerturn, IndexesFollowTheAreaAfterBoarding) {
  ship& shuttle = ships.append();
  shuttle.name = "kestrel";
  ship& again = ships.append();
  // Indexes 2 and 3 both match the area, and 3 is the expected result.
  again.name = "kestrel";  // the last of a name is the one bound
  planet& veyra = planets.append();
  veyra.name = "veyra";
  // Boarding sets the new area and clears both indexes.
  me().area = "kestrel";
  me().curship = 0;
  me().curplanet = 0;
  playertick(at(1000));
  EXPECT_EQ(me().curship, 3);
  EXPECT_EQ(me().curplanet, 0);
  // A teleport to a planet leaves a stale ship index: it is dropped with the console, and
  // bound to the planet on the next pass.
  me().console = 1;
  me().consoleship = 3;
  me().area = "veyra";
  playertick(at(2000));
  EXPECT_EQ(me().curship, 0);
  EXPECT_EQ(me().console, 0);
  EXPECT_EQ(me().consoleship, 0);
  playertick(at(3000));
  EXPECT_EQ(me().curplanet, 1);
  // While a ships reload is pending a ship index is left alone; an index beyond the table too.
  me().area = "kestrel";
  me().curplanet = 0;
  me().curship = 3;
  me().area = "elsewhere";
  initships = 1;
  playertick(at(4000));
  // The index points at a ship whose name does not match the area. Outside a reload it would be
  // dropped, as the stale one was above.
  EXPECT_EQ(me().curship, 3);
  initships = 0;
  me().curship = 9;
  playertick(at(5000));
  EXPECT_EQ(me().curship, 9);
}

// An unnamed ship and an empty area compare equal as texts, so the binding has to leave out empty
// areas itself.
TEST_F(playerturn, AnEmptyAreaBindsNothing) {
  ships.append();  // a ship without a name
  me().area.clear();
  me().curship = 0;
  playertick(at(1000));
  EXPECT_EQ(me().curship, 0);
}

// Clearing a stale index works on offline records too, but the default rank and the binding to a
// matching ship are kept for online players.
TEST_F(playerturn, OfflineRecordsAreNotBoundButLoseStaleIndexes) {
  me().id = 0;
  me().area = "nowhere";
  me().rank.clear();
  playertick(at(1000));
  EXPECT_EQ(me().curship, 0);
  EXPECT_EQ(me().rank, "");
  me().area = "inderion station";
  playertick(at(2000));
  EXPECT_EQ(me().curship, 0);
}
