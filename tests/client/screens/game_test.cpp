// The game loop on the fixture map: the walking pace, the lift, sound points, rooms, enemies
// and the close fight, and the key table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "clientstate.h"
#include "fixturemap.h"
#include "game.h"
#include "keycodes.h"
#include "screenrig.h"
#include "shipmodel.h"
#include "walking.h"

namespace {

constexpr int enter = key_enter;

// The times of the messages that start with `head`.
std::vector<int64_t>& timesof(screenrig& r, const std::string& head, std::vector<int64_t>& times) {
  // Stamps each matching message with the fake clock at the moment it is sent. The vector is
  // captured by reference, so it has to outlive the sending, and a second call replaces the first
  // recorder.
  r.net().peer = [&r, head, &times](fakenet&, const std::string& sent) {
    if (sent.rfind(head, 0) == 0) times.push_back(r.clock().now());
  };
  return times;
}

std::vector<std::string> sentstarting(screenrig& r, const std::string& head) {
  std::vector<std::string> out;
  // Searching backward from position 0 can match only at the very start, so this is a prefix test.
  for (const auto& s : r.sent())
    if (s.rfind(head, 0) == 0) out.push_back(s);
  return out;
}

// An enemy on the player's deck (z 1, y 0), `x` along it.
enemy& enemyondeck(screenrig& r, int64_t x, int64_t health, int64_t movetimer) {
  // Returned by reference, so a caller can go on setting fields of the listed enemy, as the dying
  // test does with movetimer2.
  enemy& e = r.c.enemies.append();
  e.x = x;
  e.z = 1;
  e.health = health;
  e.movetimer = movetimer;
  return e;
}

}  // namespace

TEST(Game, WalkingPace) {
  struct pacecase {
    const char* name;
    bool control;
    int64_t pace;
  };
  for (const pacecase& k : std::vector<pacecase>{{"walking", false, 400}, {"with Control", true, 300}}) {
    SCOPED_TRACE(k.name);
    screenrig r;
    loadfixture(r);
    // Starts beyond the closed door at 3 and the wall at 6, which would otherwise stop the walk to
    // the right.
    r.c.posx = 7;
    std::vector<int64_t> times;
    timesof(r, "walk", times);
    r.keys().press(key_right);
    if (k.control) r.keys().press(key_leftcontrol);
    // Four messages give three gaps to measure.
    turnsuntil(r, [&] { return times.size() >= 4; });
    ASSERT_GE(times.size(), 4u);
    for (size_t i = 1; i < times.size(); ++i) {
      // The gap must be longer than the pace, not equal to it, and may overshoot by up to 10. At
      // turns of 5 ms the first gap past 400 is 405, inside the allowed 401 to 410.
      EXPECT_GT(times[i] - times[i - 1], k.pace);
      EXPECT_LE(times[i] - times[i - 1], k.pace + 10);
    }
  }
}

TEST(Game, UpWithRightActsOnUpAlone) {
  screenrig r;
  loadfixture(r);
  r.c.posx = 0;
  r.keys().press(key_up);
  r.keys().press(key_right);
  turns(r, 1000);  // five seconds: past the top of the ladder
  std::vector<std::string> walks = sentstarting(r, "walk");
  // The ladder runs from y 0 to 5, so five steps reach its top and a sixth would leave it,
  // although both keys are still held.
  ASSERT_EQ(walks.size(), 5u);
  // Ten characters cover "walk0,1,1,", the position alone; whatever follows it in the message is
  // not compared. The x of 0 in each message shows that Right had no effect.
  for (size_t i = 0; i < walks.size(); ++i) EXPECT_EQ(walks[i].substr(0, 10), "walk0," + std::to_string(i + 1) + ",1,");
  EXPECT_EQ(r.c.posx, 0);
  EXPECT_EQ(r.c.posy, 5);
}

TEST(Game, LiftRide) {
  screenrig r;
  loadfixture(r);
  r.c.posx = 5;
  std::vector<int64_t> times;
  timesof(r, "place", times);
  r.script({{enter}}, false);
  r.keys().press(key_left);  // held through the ride: the arrows do nothing while the lift moves
  // Waits for the arrival on deck 3 and also for a step away from x 5, so the held arrow has taken
  // effect again before the checks.
  turnsuntil(r, [&] { return r.c.posz == 3 && r.c.targetz == 3 && r.c.posx != 5; });
  // The ride from deck 1 to cargoliftmaxz 3 reports each deck it reaches: 2, then 3.
  EXPECT_EQ(joined(sentstarting(r, "place")), "place5,0,2 | place5,0,3");
  ASSERT_EQ(times.size(), 2u);
  EXPECT_GT(times[1] - times[0], 500);
  EXPECT_EQ(sentstarting(r, "walk").size(), 1u);  // the first step after arriving
  EXPECT_TRUE(r.fsl().find(r.c.liftstopsound)->plays > 0);
  EXPECT_FALSE(r.fsl().find(r.c.liftsound)->playing);
}

TEST(Game, DeckChangeWithoutALiftMovesAtOnce) {
  screenrig r;
  loadfixture(r);
  // The player stands at x 2 and the lift is at x 5, so no lift can carry the change. posz has to
  // reach the new deck within two turns, and no place message goes back to the server.
  r.net().deliver("coords2,0,4");
  turns(r, 2);
  EXPECT_EQ(r.c.posz, 4);
  EXPECT_EQ(r.c.targetz, 4);
  EXPECT_TRUE(sentstarting(r, "place").empty());
}

// clang-format off
TEST(Game, SoundPointsPlayWithinTenUnits) {
  struct pointcase {
    const char* name;
    int64_t x, y, z;
    bool playing;
  };
  // The point is at 15, 0, 1 and the limit is inclusive: from x 5 the distance is 10 and it plays,
  // from x 4 it is 11 and it does not. The deck has to be the same, even straight above the point.
  std::vector<pointcase> cases = {
      {"10 units along x", 5, 0, 1, true},
      {"11 units along x", 4, 0, 1, false},
      {"10 units along y", 15, 10, 1, true},
      {"11 units along y", 15, 11, 1, false},
      {"on another deck", 15, 0, 2, false},
      {"on the point", 15, 0, 1, true},
  };
  for (const pointcase& k : cases) {
    SCOPED_TRACE(k.name);
    screenrig r;
    loadfixture(r);
    r.c.posx = k.x;
    r.c.posy = k.y;
    r.c.posz = r.c.targetz = k.z;
    gameturn(r.c);
    // The tables count from 1, so this is the map's single sound point.
    soundhandle h = r.c.soundpoints[1].handle;
    // The sound has to be loaded even when the player is out of range; distance decides only
    // whether it plays.
    ASSERT_NE(h, 0u);
    EXPECT_TRUE(r.fsl().find(h)->looping);
    EXPECT_EQ(r.fsl().find(h)->x, 15);
    EXPECT_EQ(r.fsl().fslSoundIsPlaying(h), k.playing);
  }
}
// clang-format on

TEST(Game, SoundPointStartsAndStopsAsThePlayerMoves) {
  screenrig r;
  loadfixture(r);
  r.c.posx = 4;
  gameturn(r.c);
  // The one handle is asked throughout, so the test sees the same sound start and stop rather than
  // a new one being loaded.
  soundhandle h = r.c.soundpoints[1].handle;
  EXPECT_FALSE(r.fsl().fslSoundIsPlaying(h));
  r.c.posx = 5;
  gameturn(r.c);
  EXPECT_TRUE(r.fsl().fslSoundIsPlaying(h));
  r.c.posx = 4;
  gameturn(r.c);
  EXPECT_FALSE(r.fsl().fslSoundIsPlaying(h));
}

TEST(Game, RoomsAreEnteredAndOverlapKeepsTheCurrentOne) {
  screenrig r;
  loadfixture(r);
  gameturn(r.c);
  EXPECT_EQ(r.c.currentroom, 1);
  // A third room over the hall: the hall stays current while the player is inside it.
  room& over = r.c.rooms.append();
  // Copied after the append, so the hall is looked up in the list as it now stands. The copy has
  // the hall's bounds, which makes both rooms match the player's position.
  over = r.c.rooms[1];
  over.type = "grating";
  // Counted before the turns, so entering a room again would show as one more environment loaded
  // even if currentroom ended up the same.
  int64_t loads = r.fsl().environmentsloaded.size();
  turns(r, 5);
  EXPECT_EQ(r.c.currentroom, 1);
  EXPECT_EQ(int64_t(r.fsl().environmentsloaded.size()), loads);
  // x 8 is outside the hall and its copy, both 0 to 5, and inside the far room, 7 to 12.
  r.c.posx = 8;
  gameturn(r.c);
  EXPECT_EQ(r.c.currentroom, 2);
}

TEST(Game, CloseFight) {
  screenrig r;
  loadfixture(r);
  // On the player's own spot, x 2, so the fight begins at once.
  enemyondeck(r, 2, 100, 50);
  std::vector<screenrig::step> presses(10, {enter});
  r.script(presses, false);
  gameturn(r.c);  // the fight runs inside this turn
  ASSERT_EQ(r.c.enemies.size(), 1);
  // 2 less 10 is -8, and the step back toward x 2 makes it -7.
  EXPECT_EQ(r.c.enemies[1].x, -7);  // thrown back ten, then one step toward the player
  EXPECT_EQ(r.c.fightcount, 10);
  ASSERT_FALSE(r.sent().empty());
  EXPECT_EQ(r.sent()[0], "phit 10");
  const fakefreesl::sound* attack = r.fsl().find(r.c.enemies[1].attacksound);
  EXPECT_FALSE(attack->playing);
  // The looping flag is still set after the fight, so the attack sound was stopped and did not
  // simply run out.
  EXPECT_TRUE(attack->looping);
  EXPECT_TRUE(r.fsl().fslSoundIsPlaying(r.c.enemies[1].idlesound));
}

TEST(Game, FightEndsWhenItsEnemyIsGone) {
  screenrig r;
  loadfixture(r);
  enemyondeck(r, 2, 100, 50);
  r.http().web["http://127.0.0.1/web/deck.ship"] = fixturemap;
  // The order matters: the reload drops the enemy being fought, and only then does the spawn fill
  // its place. A check of the list index alone would take the new enemy for the old one.
  r.net().deliver("getship deck");
  r.net().deliver("espawn2,0,1,1,50");  // another enemy in the same place of the list
  gameturn(r.c);
  EXPECT_LT(r.c.fightcount, 10);
  EXPECT_FALSE(r.c.rooms.empty());  // the reloaded map
}

TEST(Game, EnemyDiesAndItsSoundsAreReleased) {
  screenrig r;
  loadfixture(r);
  // x 30 is far from the player at 2 and the move timer is long, so neither a fight nor a step
  // mixes with the death that zero health brings.
  enemyondeck(r, 30, 0, 100000).movetimer2 = r.clock().now();
  gameturn(r.c);
  ASSERT_EQ(r.c.enemies[1].dead, 1);
  // Kept apart because the enemy's own field goes to 0 on release, and the fake still has to be
  // asked whether this handle was freed.
  soundhandle die = r.c.enemies[1].diesound;
  EXPECT_TRUE(r.fsl().fslSoundIsPlaying(die));
  turnsuntil(
      r, [&] { return r.c.enemies[1].diesound == 0; }, 1000);
  EXPECT_TRUE(r.fsl().find(die)->freed);
  EXPECT_EQ(r.c.enemies[1].idlesound, 0u);
}

TEST(Game, EnemyChasesAlongX) {
  screenrig r;
  loadfixture(r);
  enemyondeck(r, 8, 100, 100);
  // From 8 to 5 is three steps toward the player at 2. The turn limit ends the wait if the enemy
  // never gets there, and the checks below then fail.
  turnsuntil(r, [&] { return r.c.enemies[1].x == 5; });
  EXPECT_EQ(r.c.enemies[1].x, 5);
  EXPECT_EQ(r.c.enemies[1].y, 0);
}

// The key table: one key in, the messages and speech out.
TEST(Game, KeyTable) {
  struct keycase {
    const char* name;
    std::vector<screenrig::step> keys;
    std::vector<std::string> sent;
    std::vector<std::string> said;
    std::function<void(clientstate&)> setup = nullptr;
  };
  // Two entries in each log are the fewest that tell first, last, forward and back apart.
  auto logs = [](clientstate& c) {
    c.statuslog.append("s1");
    c.statuslog.append("s2");
    c.messagelog.append("m1");
    c.messagelog.append("m2");
  };
  // Each inner list holds the keys down together, so {52, key_leftshift} is one press with Shift
  // and {52}, {52} are two presses. In the status log case three presses forward say s1 and s2 and
  // then nothing at the end; three back say s1 and then nothing at the start. The player stands at
  // x 2, next to the door at 3, unless the setup moves him.
  std::vector<keycase> cases = {
      {"X", {{45}}, {"copyplayer"}, {}},
      {"weapons", {{2}, {3}, {4}, {5}}, {"weap 1", "weap 2", "weap 3", "weap 4"}, {}},
      {"A H O Y Z I P",
       {{30}, {35}, {24}, {21}, {44}, {23}, {25}},
       {"ammocheck", "healthcheck", "optionsmenu", "policys", "checkcredits", "inventory", "shippa"},
       {}},
      {"Tab", {{key_tab}}, {"who"}, {}},
      {"Tab with Alt", {{key_tab, 56}}, {}, {}},
      {"C", {{46}}, {}, {"Location: 2, 0, 1"}},
      {"L", {{38}}, {}, {"A small hall."}},
      {"L in a room without a description",
       {{38}},
       {},
       {"This room has no description."},
       [](clientstate& c) { c.posx = 8; }},
      {"status log forward and back", {{52}, {52}, {52}, {51}, {51}, {51}}, {}, {"s1", "s2", "s1"}, logs},
      {"status log last", {{52, key_leftshift}}, {}, {"s2"}, logs},
      {"message log", {{27}, {27}, {27}, {26}, {26}}, {}, {"m1", "m2", "m1"}, logs},
      {"message log last", {{27, key_leftshift}}, {}, {"m2"}, logs},
      {"empty logs say nothing", {{52}, {51}, {27}, {26}, {52, key_leftshift}}, {}, {}},
      {"Enter beside a closed door", {{enter}}, {"action", "dooropen 1"}, {}},
      {"Enter beside an open door",
       {{enter}},
       {"action", "doorclose 1"},
       {},
       [](clientstate& c) { c.doors[1].open = 1; }},
      {"Enter on a shipyard", {{enter}}, {"action", "shiplist"}, {}, [](clientstate& c) { c.posx = 10; }},
      {"D", {{32}}, {"viewmenu"}, {}},
  };
  for (const keycase& k : cases) {
    SCOPED_TRACE(k.name);
    screenrig r;
    loadfixture(r);
    if (k.setup) k.setup(r.c);
    // Drops what loading and setup left behind, so only the keys' results are compared.
    r.forget();
    r.script(k.keys);
    r.run([&] { rungame(r.c); });
    std::vector<std::string> sent;
    // Walk messages are left out, as the table is about the keys' own commands.
    for (const auto& s : r.sent())
      if (s.rfind("walk", 0) != 0) sent.push_back(s);
    EXPECT_EQ(joined(sent), joined(k.sent));
    EXPECT_EQ(joined(r.said()), joined(k.said));
  }
}

TEST(Game, DeckList) {
  screenrig r;
  loadfixture(r);
  // A leftover entry, to show that the list is emptied before it is built.
  r.c.viewlist.append("old");
  builddecklist(r.c);
  std::vector<std::string> items(r.c.viewlist.begin(), r.c.viewlist.end());
  // The entries go by kind and not by their order in the map text, where the ladder comes before
  // the shipyard. The lift's line names no deck.
  EXPECT_EQ(joined(items),
            "door located at 3, 0, 1 | shipyard located at 10, 0, 1 | a cargo lift is located at 5, 0 | "
            "tram station is located at 9, 0, 1 | ladder located at 0, 0, 1");
}

TEST(Game, AmbienceVolumeStaysWithinItsRange) {
  struct volumecase {
    const char* name;
    int64_t start;
    int key;
    int presses;
    int64_t end;
  };
  // Each press changes the volume by 10, so three from 100 give 70, and presses at either end
  // leave it at 100 or 0.
  std::vector<volumecase> cases = {
      {"= from 100", 100, 13, 10, 100},
      {"- from 0", 0, 12, 3, 0},
      {"- from 100 three times", 100, 12, 3, 70},
  };
  for (const volumecase& k : cases) {
    SCOPED_TRACE(k.name);
    screenrig r;
    loadfixture(r);
    r.c.ambiencevolume = k.start;
    r.script(std::vector<screenrig::step>(size_t(k.presses), {k.key}));
    r.run([&] { rungame(r.c); });
    EXPECT_EQ(r.c.ambiencevolume, k.end);
    // The playing slot has to follow the stored setting, not just the setting change.
    EXPECT_EQ(r.slots().find(slotroomambience)->volume, int(k.end));
  }
}

TEST(Game, AimingFiringAndTheTractor) {
  screenrig r;
  loadfixture(r);
  r.keys().press(key_leftshift);
  turns(r, 2);
  EXPECT_EQ(r.c.aiming, 1);
  r.keys().press(key_leftcontrol);
  turns(r, 10);
  std::vector<std::string> shots = sentstarting(r, "fireweapon");
  EXPECT_GE(shots.size(), 2u);
  // Let go before the messages are forgotten, so that no further shot can land among those checked
  // below.
  r.keys().release(key_leftcontrol);
  // Started by hand, as nothing else in this test does it; releasing Shift sends stoptractor only
  // while this slot plays.
  r.slots().play(slottractor, true);
  r.forget();
  r.keys().release(key_leftshift);
  turns(r, 3);
  EXPECT_EQ(r.c.aiming, 0);
  EXPECT_EQ(joined(r.sent()), "stoptractor");
}

TEST(Game, EntryStartsTheSilentEngine) {
  screenrig r;
  loadfixture(r);
  // Deliberately not the room at x 2, which is room 1, so the check at the end shows that the room
  // was worked out again.
  r.c.currentroom = 2;
  r.script({});
  r.run([&] { rungame(r.c); });
  const fakeplainsounds::slot* engine = r.slots().find(slotengine);
  ASSERT_TRUE(engine);
  // The loop runs at volume 0: the engine is already playing, but not heard.
  EXPECT_EQ(engine->volume, 0);
  EXPECT_EQ(engine->frequency, 44200);
  EXPECT_TRUE(engine->looping);
  EXPECT_EQ(r.c.currentroom, 1);  // entered afresh
}

// Enter on a tram station rides to the other one; a ride that ends in the room it began in
// leaves that room's loop stopped and the plain environment in force.
TEST(Game, TramRideWithinOneRoom) {
  screenrig r;
  loadfixture(r);
  r.c.trams[1].maxx = 1;  // both stations in the hall
  r.c.posx = 4;
  // One turn enters the hall first, so the ride begins with a current room.
  turns(r, 1);
  ASSERT_EQ(r.c.currentroom, 1);
  r.script({{enter}}, false);
  turnsuntil(r, [&] { return r.c.posx == 1; });
  // Further turns after the arrival, in which the room could be entered again; the checks below
  // show that it is not.
  turns(r, 5);
  // From 4 to 1 each unit on the way is reported: 3, 2, 1.
  EXPECT_EQ(joined(sentstarting(r, "place")), "place3,0,1 | place2,0,1 | place1,0,1");
  EXPECT_EQ(r.c.currentroom, 1);
  EXPECT_FALSE(r.slots().find(slotroomambience)->playing);
  EXPECT_EQ(r.fsl().environmentsloaded.back(), "env_scripts/plain.sndshader");
}

TEST(Game, ShiftReleasedWithoutTheTractorSendsNothing) {
  screenrig r;
  loadfixture(r);
  r.keys().press(key_rightshift);
  turns(r, 2);
  EXPECT_EQ(r.c.aiming, 1);
  r.keys().release(key_rightshift);
  turns(r, 2);
  EXPECT_EQ(r.c.aiming, 0);
  EXPECT_TRUE(r.sent().empty()) << joined(r.sent());
  int aimingplays = 0;
  // Adds 1 for a call that is exactly "play 21", so other slots' calls do not count.
  for (const auto& call : r.slots().calls) aimingplays += call == "play 21";
  EXPECT_EQ(aimingplays, 2);  // raised and lowered
}

// Until the player file and the map of the area have arrived, the player's place is not
// known: held walk keys and Enter send no step, place or door message (the server would keep
// it) and say why once, and the web server is asked again every few seconds. Once both are
// there the game goes on from the place the player file gives.
TEST(Game, MissingAreaFilesHoldThePlayerUntilTheyArrive) {
  struct missingcase {
    const char* name;
    bool playerfile;  // the player file arrived at entry (else the map did)
    const char* said;
  };
  const std::vector<missingcase> cases = {
      {"the map", true, "The map of deck has not been downloaded yet."},
      {"the player file", false, "The player file of Ann Lee has not been downloaded yet."},
  };
  const std::string playerurl = "http://127.0.0.1/web/Ann%20Lee", mapurl = "http://127.0.0.1/web/deck.ship";
  const std::string player = "x 7\r\ny 0\r\nz 1\r\narea deck\r\n";
  for (const missingcase& k : cases) {
    SCOPED_TRACE(k.name);
    screenrig r;
    loadfixture(r);
    r.c.playerfilename = "Ann Lee";
    if (k.playerfile) {
      r.makefile("downloads/Ann Lee", player);
    } else {
      r.http().web[mapurl] = fixturemap;
    }
    EXPECT_FALSE(r.run([&] { loadplayer(r.c); }));
    r.forget();
    r.keys().press(key_right);
    r.keys().tap(enter);
    turns(r, 2000);  // ten seconds
    auto moved = [&] {
      std::vector<std::string> out;
      for (const char* head : {"walk", "place", "door"})
        for (const std::string& s : sentstarting(r, head)) out.push_back(s);
      return out;
    };
    EXPECT_EQ(joined(moved()), "");
    EXPECT_EQ(joined(r.said()), k.said);
    const std::string missing = k.playerfile ? mapurl : playerurl;
    EXPECT_GE(std::count(r.http().requests.begin(), r.http().requests.end(), missing), 3);

    r.http().web[mapurl] = fixturemap;
    r.http().web[playerurl] = player;
    r.run([&] { turnsuntil(r, [&] { return !areafilesmissing(r.c); }); });
    turnsuntil(r, [&] { return !moved().empty(); });
    EXPECT_EQ(moved().empty() ? "" : moved()[0].substr(0, 10), "walk8,0,1,");
  }
}

// A web server that takes the connection and does not answer holds the area's file, never the
// game: while a try of it hangs the frames go on at their pace, keys act and the server's
// messages are handled; once it answers the game goes on. Leaving the game drops the try, and
// nothing of it is written.
TEST(Game, AHangingTryOfAnAreaFileLeavesTheGameAnswering) {
  const std::string mapurl = "http://127.0.0.1/web/deck.ship";
  screenrig r;
  loadfixture(r);
  r.c.playerfilename = "Ann Lee";
  r.makefile("downloads/Ann Lee", "x 7\r\ny 0\r\nz 1\r\narea deck\r\n");
  r.http().hanging.insert(mapurl);
  EXPECT_FALSE(r.run([&] { loadplayer(r.c); }));
  r.forget();

  int64_t longest = 0;
  int asked = 0;
  for (int i = 0; i < 4000; ++i) {  // twenty seconds: a try begins after three
    if (i % 100 == 0) {
      r.keys().tap(key_tab);
      r.net().deliver("chat ping");
      ++asked;
    }
    const int64_t before = r.clock().now();
    turns(r, 1);
    longest = std::max(longest, r.clock().now() - before);
  }
  EXPECT_LE(longest, 50);
  EXPECT_EQ(sentstarting(r, "who").size(), size_t(asked));
  const std::vector<std::string> said = r.said();
  EXPECT_EQ(std::count(said.begin(), said.end(), "ping"), asked) << joined(said);
  EXPECT_TRUE(areafilesmissing(r.c));
  EXPECT_EQ(std::count(r.http().requests.begin(), r.http().requests.end(), mapurl), 2);  // entry, and the try

  r.http().hanging.clear();
  r.http().web[mapurl] = fixturemap;
  EXPECT_TRUE(turnsuntil(
      r, [&] { return !areafilesmissing(r.c); }, 10));
  EXPECT_FALSE(r.c.walls.empty());

  // The map of the next area hangs, and the server ends the game before it comes.
  r.http().hanging.insert(mapurl);
  std::remove(r.http().pathof("deck.ship").c_str());
  r.c.mapmissing = true;
  r.c.filestryat = 0;
  turns(r, 2);
  r.net().deliver("disconnected");
  EXPECT_FALSE(r.run([&] { rungame(r.c); }));
  EXPECT_EQ(r.entered, "title");
  EXPECT_EQ(r.http().abandoned, 1);
  r.http().hanging.clear();
  EXPECT_EQ(r.http().check(), fetchstate::idle);
  EXPECT_FALSE(std::filesystem::exists(r.http().pathof("deck.ship")));
}
