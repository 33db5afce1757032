// Ship systems through the real command chain over a small world: a freighter with one
// console for every system function, a damaged ship docked in it, asteroids around it, and
// the ships of the galactica salvage.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "chain.h"
#include "command.h"
#include "commandworld.h"
#include "draws.h"
#include "numbers.h"
#include "sender.h"
#include "tick.h"
#include "world.h"

// Ships and consoles are numbered from 1: the hauler is ship 1 and the sparrow ship 2, so a ship
// that a test adds gets 3 or more. The tests count on these numbers when they read ships[3] or set
// curship to 2.
class shipsystems : public commandworld {
 protected:
  // This is an index into players, not the port; the port is 54001.
  long pilot = 0;

  void SetUp() override {
    commandworld::SetUp();
    // The position is deliberately not whole: it rounds to 10, 20, 30, which is where the mining
    // tests put their asteroid. The sector is the one that rock() uses.
    ship& hauler = newship({.name = "hauler",
                            .hull = 200,
                            .maxhull = 200,
                            .sector = {3, 4, 5},
                            .at = {10.4f, 19.6f, 30},
                            .owners = {"pilot"}});
    hauler.maxshields = 50;
    // Without a bay the mining beam refuses to start, so the hauler gets one here and a test that
    // wants the refusal clears it.
    hauler.cargobays.append();
    newconsole(hauler, {.functions = {"easy combat", "damage control", "repair a vessel", "mining beam", "shields",
                                      "galactica salvage", "launch galactica mission", "obtain research data",
                                      "end galactica mission"}});
    // The pilot is the second owner, so a test of ownership that looked at the first name alone
    // would fail. With 40 of 100 hull and docked in the hauler, the ship can also be repaired.
    newship({.name = "sparrow", .hull = 40, .maxhull = 100, .dockedin = "hauler", .owners = {"someone", "pilot"}});
    pilot = actor(54001, {.name = "pilot", .area = "hauler", .x = 50, .y = 2, .z = 1, .console = 1});
    scriptdraws(false);
  }
  player& me() { return players[pilot]; }
  ship& hauler() { return ships[1]; }
  // What the pilot's command sent: replies to the pilot alone (a message to anybody else fails
  // the test; the tests that expect one take the messages with their clients).
  texts say(const std::string& text) {
    command cmd = commandfrom(me().id, text);
    runchain(cmd);
    texts got;
    for (const sentmessage& m : take()) {
      // A stray message marks the test as failed but does not stop the loop, so its text is also
      // in the list and the caller's comparison shows it in its place.
      EXPECT_EQ(m.port, 54001) << "\"" << m.text << "\" after \"" << text << "\" went to another client";
      got.push_back(m.text);
    }
    return got;
  }
  // The pilot stays at the open console; it just offers nothing any more. That tests whether an
  // answer checks the function on offer and not merely that a console is open.
  void withoutconsole() { hauler().consoles[1].functions.clear(); }
  // The result is the record in the list itself, so a caller can spoil one field afterwards, as
  // the mining test does with secz.
  static asteroid& rock(int64_t x, int64_t y, int64_t z, const std::string& name = "rock") {
    asteroid& a = asteroids.append();
    a.name = name;
    a.x = x, a.y = y, a.z = z;
    a.secx = 3, a.secy = 4, a.secz = 5;
    return a;
  }
};

// ---------------------------------------------------------------- missions

TEST_F(shipsystems, AnEasyMissionGoesToAnOwnedWholeShipOnce) {
  // Copies of the sparrow keep its owners and its dock, so each copy differs from a ship that
  // qualifies in the one field changed after it.
  ship& wreck = ships.append(ships[2]);
  wreck.name = "wreck";
  wreck.hull = 0;
  ship& foreign = ships.append(ships[2]);
  foreign.name = "foreign";
  foreign.owners.clear();
  // The hauler is offered too, although the pilot is standing in it: the menu asks about owner and
  // hull, not about where the ship is. The order is that of the ship list.
  EXPECT_EQ(say("consoleuse easy combat"),
            (texts{"clearmenu", "addmenuitem hauler", "addmenuitem sparrow",
                   "status Select a ship to assign this mission too.", "multimenu easy"}));
  // A scripted draw holds the lowest value, the highest value and the result to give. The three
  // draws are the x, y and z of the target sector, as the reply shows: 1000, 5000, 9000.
  draws.script({{1000, 9000, 1000}, {1000, 9000, 5000}, {1000, 9000, 9000}});
  EXPECT_EQ(say("easy sparrow"),
            texts{"status Mission assigned. Your target galactic coordinates are 1000, 5000, 9000. Good luck."});
  EXPECT_EQ(ships[2].mission, "easy");
  // With the script empty, the second request must be refused before any number is drawn.
  // Otherwise it would give the ship a new target while saying that it has one.
  draws.script({});
  EXPECT_EQ(say("easy sparrow"), texts{"status That vessel already has a mission assigned."});
  EXPECT_TRUE(draws.asked().empty());
  EXPECT_EQ(ships[2].destsecy, 5000);
  for (const char* refused : {"easy wreck", "easy foreign", "easy nothing"}) EXPECT_EQ(say(refused), texts{});
  EXPECT_EQ(ships[3].mission, "");
  EXPECT_EQ(ships[4].mission, "");
  withoutconsole();
  // The hauler was on the menu and has no mission yet, so nothing but the missing function can be
  // the reason for the silence.
  EXPECT_EQ(say("easy hauler"), texts{});
  EXPECT_EQ(hauler().mission, "");
}

// ---------------------------------------------------------------- repair

// clang-format off
TEST_F(shipsystems, DamageControlRepairsOnlyWhatItOffers) {
  struct system {
    const char* name;
    int32_t damage, x, maxx, y, z, repairing;
    bool offered;
  };
  // The fusion drive is damaged, in its place and idle. Every other row breaks one condition: no
  // damage, x 9 away from its place at 7, a z of 2, a y of 3, an empty name, or a repair already
  // running.
  const system cases[] = {
      {"fusion drive", 3, 7, 7, 2, 1, 0, true},    {"sensors", 0, 7, 7, 2, 1, 0, false},
      {"shield grid", 3, 9, 7, 2, 1, 0, false},     {"life support", 3, 7, 7, 2, 2, 0, false},
      {"targeting", 3, 7, 7, 3, 1, 0, false},       {"", 3, 7, 7, 2, 1, 0, false},
      {"maneuvering jets", 3, 7, 7, 2, 1, 1, false},
  };
  for (const system& c : cases) {
    shipsystem& sys = hauler().shipsystems.append();
    sys.systemname = c.name;
    sys.systemdamage = c.damage;
    sys.systemmaxdamage = 10;
    sys.systemx = c.x;
    sys.systemmaxx = c.maxx;
    sys.systemy = c.y;
    sys.systemz = c.z;
    sys.systemrepairing = c.repairing;
  }
  EXPECT_EQ(say("consoleuse damage control"), (texts{"clearmenu", "addmenuitem fusion drive",
                                                     "status Select a system to initiate auto repair on.",
                                                     "multimenu repsystem"}));
  // The loop starts at 2 to skip the fusion drive. The list counts from 1 and the array from 0, so
  // system i belongs to cases[i - 1]. The jets must keep their 1 and the others their 0.
  for (long i = 2; i <= hauler().shipsystems.size(); ++i) {
    const std::string name = hauler().shipsystems[i].systemname;
    EXPECT_EQ(say("repsystem " + name), texts{}) << name;
    EXPECT_EQ(hauler().shipsystems[i].systemrepairing, cases[i - 1].repairing) << name;
  }
  EXPECT_EQ(say("repsystem no such system"), texts{});
  withoutconsole();
  // The drive itself still qualifies, so this refusal comes from the console. The flag must stay
  // at 0, or the accepted request further down would be refused as a repair already running.
  EXPECT_EQ(say("repsystem fusion drive"), texts{});
  EXPECT_EQ(hauler().shipsystems[1].systemrepairing, 0);
  hauler().consoles[1].functions.append("damage control");
  EXPECT_EQ(say("repsystem fusion drive"), texts{"status Repairs on fusion drive are being initiated."});
  const shipsystem& drive = hauler().shipsystems[1];
  EXPECT_EQ(drive.systemrepairing, 1);
  EXPECT_EQ(drive.systemrepairtimer, 21000);
  // The start time is taken from the clock during the command, so it can at most equal the time
  // read now.
  EXPECT_LE(drive.systemrepairtimer2, now());
  // The first request set the flag, so a repeated one is dropped like the jets above and does not
  // start the timer again.
  EXPECT_EQ(say("repsystem fusion drive"), texts{});
}
// clang-format on

TEST_F(shipsystems, HullRepairStartsOnOwnedDamagedShipsDockedHere) {
  // Each copy is damaged, owned and docked in the hauler until one field is changed. This one has
  // its full hull of 100.
  ship& whole = ships.append(ships[2]);
  whole.name = "whole";
  whole.hull = 100;
  ship& elsewhere = ships.append(ships[2]);
  elsewhere.name = "elsewhere";
  elsewhere.curship = "other station";
  ship& foreign = ships.append(ships[2]);  // damaged and docked here, but another's
  foreign.name = "foreign";
  foreign.owners.clear();
  foreign.owners.append("someone");
  ship& ownerless = ships.append(ships[2]);
  ownerless.name = "ownerless";
  ownerless.owners.clear();
  // Somebody aboard the damaged ship is told about the repair in words of their own, separate from
  // the reply to the pilot.
  const long crew = onlineplayer(54002, "crew");
  players[crew].curship = 2;
  players[crew].area = "sparrow";
  EXPECT_EQ(say("consoleuse repair a vessel"),
            (texts{"clearmenu", "addmenuitem sparrow", "status Select starship to repair.", "multimenu repship"}));
  // The hauler fails as well: its hull is 200 of 200, and it is not docked in itself.
  for (const char* refused :
       {"repship whole", "repship elsewhere", "repship hauler", "repship foreign", "repship ownerless"})
    EXPECT_EQ(say(refused), texts{});
  draws.script({{21000, 31000, 27500}});
  // say() would fail the test over the message to 54002, so the command is run directly and the
  // messages are compared with their ports.
  command cmd = commandfrom(me().id, "repship sparrow");
  runchain(cmd);
  EXPECT_EQ(take(), (std::vector<sentmessage>{{54002, "status Repairs are being initiated."},
                                              {54001, "status Repairs are being initiated on sparrow"}}));
  EXPECT_EQ(ships[2].repairing, 1);
  EXPECT_EQ(ships[2].repairtimer, 27500);
  // The refused copies are ships 3 to 6; the sparrow, ship 2, is the one allowed to change.
  for (long i = 3; i <= ships.size(); ++i) EXPECT_EQ(ships[i].repairing, 0) << ships[i].name;
}

// ---------------------------------------------------------------- tractor

TEST_F(shipsystems, TheTractorReachesFifteenLeftAndSixteenRight) {
  // The system is out of its place, at 50 instead of 40, which makes it one the tractor can take.
  // It has the pilot's y and z, so x alone decides in the loop.
  shipsystem& loose = hauler().shipsystems.append();
  loose.systemname = "sensors";
  loose.systemx = 50;
  loose.systemmaxx = 40;
  loose.systemy = 2;
  loose.systemz = 1;
  struct reach {
    int64_t x;
    bool reached;
  };
  const char* none = "status Their isn't a system in tractoring range that needs repairing.";
  me().tmodule = 1;
  // With the system at 50 the reach runs from 50 - 15 = 35 to 50 + 16 = 66, both included, and 34
  // and 67 are just outside. The two sides are not equal.
  for (const reach c : {reach{35, true}, {66, true}, {34, false}, {67, false}, {50, true}}) {
    me().x = c.x;
    // Both fields are cleared in each pass, so that a 1 found afterwards was set by this request
    // and not left over from the last.
    me().tractoring = 0;
    me().tractorsystem = 0;
    EXPECT_EQ(say("begintractor"), c.reached ? texts{"tractor"} : texts{none}) << c.x;
    EXPECT_EQ(me().tractoring, c.reached ? 1 : 0) << c.x;
    EXPECT_EQ(me().tractorsystem, c.reached ? 1 : 0) << c.x;
  }
  // The last pass stood right at the system and left the beam running, so there is something to
  // stop.
  EXPECT_EQ(say("stoptractor"), texts{"tractorstop"});
  EXPECT_EQ(me().tractoring, 0);
  me().z = 2;
  EXPECT_EQ(say("begintractor"), texts{none});
  me().z = 1;
  // At 40 the system is back in its place. It is still within reach of the pilot at 50, so the
  // refusal comes from there being nothing to pull.
  loose.systemx = 40;
  EXPECT_EQ(say("begintractor"), texts{none});
  me().tmodule = 0;
  // No system is out of place now, and yet the answer is about the module: that test comes first.
  EXPECT_EQ(say("begintractor"), texts{"status You don't have a tractor beam module."});
}

// ---------------------------------------------------------------- mining

TEST_F(shipsystems, TheMiningBeamFindsTheAsteroidAtTheRoundedPosition) {
  // Three near misses: one without a name, one in the right place of another sector, and one a
  // single step away in x.
  rock(10, 20, 30, "");
  rock(10, 20, 30).secz = 6;
  rock(11, 20, 30);
  EXPECT_EQ(say("consoleuse mining beam"),
            texts{"status You arn't orbitting a valid asteroid to commence this procedure on."});
  // This is the fourth asteroid, and the ship must remember that number in newasteroid. It rounds
  // 10.4 to 10 and 19.6 to 20 to find it.
  rock(10, 20, 30);
  draws.script({{0, 45, 17}});
  EXPECT_EQ(say("consoleuse mining beam"),
            (texts{"status Type the angle for the mining beam to begin drilling at.", "edit miningangle"}));
  EXPECT_EQ(hauler().newasteroid, 4);
  EXPECT_EQ(hauler().targetminingangle, 17);
  // The asteroid is still in place, so the refusal can come from the missing bays alone.
  hauler().cargobays.clear();
  EXPECT_EQ(say("consoleuse mining beam"),
            texts{"status This vessel doesn't appear to have any functioning cargo bays."});
}

TEST_F(shipsystems, TheMiningAngleIsTakenOnceBetweenNoughtAndFortyFive) {
  rock(10, 20, 30);
  EXPECT_EQ(say("miningangle 10"), texts{});  // the beam was not started
  EXPECT_EQ(hauler().mining, 0);
  const char* invalid = "status That is an invalid beam angle. Valid angles are from 0 to 45.";
  struct anglecase {
    const char* angle;
    bool accepted;
  };
  // Both ends of the range are accepted, and -1 and 46 are the first whole angles outside it.
  for (const anglecase c : {anglecase{"-1", false}, {"46", false}, {"0", true}, {"45", true}}) {
    hauler().mining = 0;
    // 99 is no valid angle, so finding it afterwards shows that a refused angle was not stored.
    hauler().miningangle = 99;
    say("consoleuse mining beam");
    EXPECT_EQ(say(std::string("miningangle ") + c.angle),
              c.accepted ? texts{"status The ship shudders as the mining beam activates."} : texts{invalid})
        << c.angle;
    EXPECT_EQ(hauler().mining, c.accepted ? 1 : 0) << c.angle;
    EXPECT_EQ(hauler().miningangle, c.accepted ? readinteger(c.angle) : 99) << c.angle;
  }
  // The last accepted row left the beam running at 45. A second angle must not steer it, and the
  // pilot is not told anything.
  EXPECT_EQ(say("miningangle 20"), texts{});  // already mining
  EXPECT_EQ(hauler().miningangle, 45);
  // Mining is switched off so that the cases below fail for their own reason. Each one then puts
  // right what the case before had spoiled.
  hauler().mining = 0;
  asteroids[1].name.clear();
  EXPECT_EQ(say("miningangle 20"), texts{});  // the asteroid broke up
  hauler().newasteroid = 0;
  asteroids[1].name = "rock";
  EXPECT_EQ(say("miningangle 20"), texts{});  // the run is over
  hauler().newasteroid = 1;
  // The asteroid is at x 10, so the position is compared again when the angle is given, not just
  // when the beam is started.
  hauler().x = 30;
  EXPECT_EQ(say("miningangle 20"), texts{});  // moved away
  EXPECT_EQ(hauler().mining, 0);
}

TEST_F(shipsystems, AFinishedRunNeedsTheMiningBeamAgain) {
  asteroid& ore = rock(10, 20, 30);
  ore.iron = ore.copper = ore.titanium = ore.rair = 40;
  hauler().miningtimer = 600;
  draws.script({{0, 45, 30}});
  say("consoleuse mining beam");
  EXPECT_EQ(say("miningangle 10"), texts{"status The ship shudders as the mining beam activates."});
  tickcontext tick;
  // The timer is 600, and this clock is 601 past its start, so the run is due in this single tick
  // without any waiting.
  tick.clock = hauler().miningtimer2 + 601;
  // Drawing the lowest value each time makes the yield the same on every run.
  tick.draw = [](int64_t low, int64_t) { return low; };
  shiphandle(tick);
  EXPECT_EQ(taketexts(), (texts{"status You've mined 0 iron, 0 copper, 0 titanium, and 0 rair metal.",
                                "status Your cargo hold is full."}));
  EXPECT_EQ(hauler().mining, 0);
  // The ship has not moved and the asteroid is still there; what is missing is a new start of the
  // beam. An angle alone must not set off a second run.
  EXPECT_EQ(say("miningangle 10"), texts{});
  EXPECT_EQ(hauler().mining, 0);
  draws.script({{0, 45, 30}});
  say("consoleuse mining beam");
  EXPECT_EQ(say("miningangle 10"), texts{"status The ship shudders as the mining beam activates."});
}

// ---------------------------------------------------------------- shields

TEST_F(shipsystems, TheShieldMenuNeedsShielding) {
  EXPECT_EQ(say("consoleuse shields"),
            (texts{"clearmenu", "addmenuitem activate shields", "addmenuitem deactivate shields",
                   "addmenuitem shield status", "addmenuitem recharge shields", "multimenu shields"}));
  // Zero shielding is answered with a message in place of the menu, so clearmenu is not sent
  // either.
  hauler().maxshields = 0;
  EXPECT_EQ(say("consoleuse shields"), texts{"status This vessel doesn't have any shielding capability."});
}

// ---------------------------------------------------------------- the salvage

TEST_F(shipsystems, TheSalvageStartsWithANewOrionDockedAtTheStation) {
  newship({.name = "inderion station", .sector = {-2}});
  // This makes sure that no ships folder is there. The call removes an empty folder and does
  // nothing when there is none.
  std::filesystem::remove("ships");
  const char* led =
      "status This mission is currently being led by another player. If you wish to join their group and if the "
      "orion is currently docked, simpply board and you'll join.";
  EXPECT_EQ(say("consoleuse galactica salvage"), texts{"status The orion is not ready to launch at this time."});
  EXPECT_EQ(ships.size(), 3);
  put("orion", "hull 70\r\nmaxhull 70\r\n");
  EXPECT_EQ(say("consoleuse galactica salvage"), texts{"status The orion is not ready to launch at this time."});
  EXPECT_EQ(ships.size(), 3);  // no ships folder to copy into
  // The station's file brings the folder into being, which takes away the second obstacle. The
  // third is a ship of the same name.
  put("ships/inderion station.ship", "hull 100\r\n");
  ship& wreck = ships.append();
  wreck.name = "orion";  // lost, and its destruction not yet carried out
  EXPECT_EQ(say("consoleuse galactica salvage"), texts{"status The orion is not ready to launch at this time."});
  EXPECT_EQ(ships.size(), 4);
  // Once the old ship is marked destroyed it no longer blocks a new one, even though it is still
  // in the list.
  wreck.destroyed = 1;
  draws.script({{0, 49, 33}});
  EXPECT_EQ(say("consoleuse galactica salvage").size(), 1u);
  // The record is read right after this, so the test has to stop here if no ship was added.
  ASSERT_EQ(ships.size(), 5);
  const ship& orion = ships[5];
  EXPECT_EQ(orion.name, "orion");
  EXPECT_EQ(orion.hull, 70);
  EXPECT_EQ(orion.curship, "inderion station");
  // The berth is the drawn 33, and the sector -2 is the station's. Neither is in the file that the
  // ship was made from.
  EXPECT_EQ(orion.x, 33);
  EXPECT_EQ(orion.secx, -2);
  ASSERT_EQ(orion.owners.size(), 1);
  EXPECT_EQ(orion.owners[1], "pilot");
  EXPECT_EQ(get("ships/orion.ship"), "hull 70\r\nmaxhull 70\r\n");
  EXPECT_EQ(me().mission, "galactica salvage");
  EXPECT_EQ(me().curobjective, 0);
  // The mission now has a leader, so another request explains how to join and adds no further
  // ship.
  EXPECT_EQ(say("consoleuse galactica salvage"), texts{led});
  EXPECT_EQ(ships.size(), 5);
}

TEST_F(shipsystems, TheSalvageStepsMoveTheCrewAndTheShips) {
  ship& research = newship({.name = "phoenix galactica"});
  // The reference is read again after another ship is added, so it counts on the list leaving its
  // records in place when it grows.
  shipsystem& core = research.shipsystems.append();
  core.systemmaxdamage = 8;
  core.systemmaxx = 12;
  core.systemx = 12;
  newship({.name = "orion", .hull = 50});
  const long crew = onlineplayer(54002, "crew");
  // The crew member is found by area: no ship number is set here, and the mission still reaches
  // them.
  players[crew].area = "orion";
  hauler().maxspeed = 9;
  draws.script({{5, 10, 7}});  // the research ship's one system displaced
  say("consoleuse launch galactica mission");
  EXPECT_EQ(players[crew].mission, "galactica salvage");
  EXPECT_EQ(players[crew].curobjective, 1);
  EXPECT_EQ(core.systemdamage, 8);
  // The system started in its place at 12 and is moved by the drawn 7, which gives 19. Its damage
  // goes straight to the maximum of 8.
  EXPECT_EQ(core.systemx, 19);
  EXPECT_EQ(hauler().landing, 4);
  EXPECT_EQ(hauler().autopilot, 1);
  EXPECT_EQ(hauler().desiredspeed, 9);
  // The launching ship now flies on its own at full speed, 9, with nobody owning it and no console
  // left to steer it from.
  EXPECT_TRUE(hauler().consoles.empty());
  EXPECT_TRUE(hauler().owners.empty());

  // The launch removed the console that the pilot needs for the next two steps, so the test puts a
  // new one in and opens it again.
  hauler().consoles.append().functions.append("obtain research data");
  hauler().consoles[1].functions.append("end galactica mission");
  me().console = 1;  // the pilot opens the new console
  me().consoleship = 1;
  say("consoleuse obtain research data");
  // The orion is ship 4. It receives the console that ends the mission, while the enemies are
  // placed in the hauler, where the data was taken.
  ASSERT_EQ(ships[4].consoles.size(), 1);
  EXPECT_EQ(ships[4].consoles[1].x, 10);
  EXPECT_EQ(ships[4].consoles[1].functions[1], "end galactica mission");
  ASSERT_EQ(hauler().spawnpoints.size(), 1);
  EXPECT_EQ(hauler().spawnpoints[1].x, 118);
  EXPECT_EQ(hauler().spawnpoints[1].numenemies, 5);
  EXPECT_EQ(hauler().spawnpoints[1].movetimer, 230);

  // The launch left this at 4, so it is cleared to show that the last step sets it again.
  hauler().landing = 0;
  say("consoleuse end galactica mission");
  EXPECT_EQ(players[crew].curobjective, 10);
  EXPECT_EQ(hauler().landing, 4);
  EXPECT_TRUE(hauler().consoles.empty());
}

TEST_F(shipsystems, NobodyStaysAtAConsoleTheMissionTookAway) {
  const long mate = onlineplayer(54003, "mate");
  players[mate].area = "hauler";
  players[mate].curship = 1;
  // The mate has the same console open as the pilot but gives no command, so the clean-up has to
  // reach everybody at it and not just the player who launched.
  players[mate].console = 1;
  players[mate].consoleship = 1;
  draws.script({{5, 10, 7}});                            // the research ship's one system displaced
  sendas(pilot, "consoleuse launch galactica mission");  // its replies are not what this is about
  // If the console were still there, the checks below would say nothing about people left at one
  // that is gone.
  ASSERT_TRUE(hauler().consoles.empty());
  for (long who : {pilot, mate}) {
    // A number kept here would point to a console that no longer exists, so both fields must
    // return to 0, which stands for none open.
    EXPECT_EQ(players[who].console, 0) << players[who].name;
    EXPECT_EQ(players[who].consoleship, 0) << players[who].name;
  }
}
