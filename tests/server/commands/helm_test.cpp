// The helm's commands through the real command chain: the reports word for word, the course,
// speed and heading answers with their refusals, the autopilot destination, the sensor scan's
// reports, the target lock and the lift deck.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "flightworld.h"
#include "world.h"

namespace {
using helm = flightworld;
}

// ---------------------------------------------------------------- reports

TEST_F(helm, EveryReportReadsTheShipWordForWord) {
  // One row is a change to a fresh world, the command sent in it and the full list of messages
  // expected back, in order.
  struct report {
    const char* name;
    std::function<void()> change;
    const char* command;
    texts sent;
  };
  // The changes reach the world through `this`, and me() and kestrel() look their records up when
  // called. A row written before the world is rebuilt therefore still changes the new one.
  const report cases[] = {
      {"hull", [] {}, "hullstatus", {"status Damage report for kestrel: Current hull strength, 50 out of a max of 80"}},
      {"credits", [this] { me().credits = 5000; }, "checkcredits", {"status You have 5000 credits."}},
      {"credits with a fraction", [this] { me().credits = 12.5f; }, "checkcredits", {"status You have 12.5 credits."}},
      {"speed",
       [this] {
         kestrel().speed = 40;
         kestrel().desiredspeed = 60;
       },
       "speedstatus",
       {"status Current speed, 40: Max speed, 300: desired speed, 60"}},
      {"speed in fusion space",
       [this] {
         // The speed line reads the same way in fusion space. The flag infusion adds a second
         // message after it, so this row expects two.
         kestrel().speed = 120;
         kestrel().desiredspeed = 120;
         kestrel().infusion = 1;
       },
       "speedstatus",
       {"status Current speed, 120: Max speed, 300: desired speed, 120",
        "status This ship is currently traveling in fusion space."}},
      {"location in deep space",
       [this] {
         // 12.5 has an exact binary form and prints short. 0.1f has none: the float nearest to it
         // is about 0.10000000149, which ten significant digits show as 0.1000000015. Whole
         // numbers such as -3 print without a point.
         kestrel().x = 12.5f;
         kestrel().y = -3;
         kestrel().z = 0.1f;
         kestrel().destx = 4;
         kestrel().desty = 5;
         kestrel().destz = 6;
         kestrel().destsecx = 7;
         kestrel().destsecy = -8;
         kestrel().destsecz = 9;
       },
       "locationstatus",
       {"status Current location information for kestrel: Current coordinates, 12.5, -3, 0.1000000015: Current "
        "galactic coordinates, 101, 0, 0: currently set flight course, 4, 5, 6: currently set galactic course, 7, -8, "
        "9: current starsystem, This ship is currently in deep space, no starsystem information avaylable"}},
      {"location in a star system",
       [this] { kestrel().system = "sol"; },
       "locationstatus",
       {"status Current location information for kestrel: Current coordinates, 10, 20, 30: Current galactic "
        "coordinates, 101, 0, 0: currently set flight course, 0, 0, 0: currently set galactic course, 0, 0, 0: "
        "current starsystem, This vessel is currently located in the sol system."}},
      {"about without cargo",
       [] {},
       "aboutstatus",
       {"status About information for fighter class starship, kestrel: A small fast ship.",
        "status Cargo status: This ship doesn't have cargo bound for any destination."}},
      {"about with cargo",
       [this] { kestrel().dest = "Alpha"; },
       "aboutstatus",
       {"status About information for fighter class starship, kestrel: A small fast ship.",
        "status Cargo status: This ship has cargo bound for Alpha"}},
  };
  for (const report& r : cases) {
    SCOPED_TRACE(r.name);
    // The framework has already run SetUp once, so each row takes that world down before it builds
    // its own. Without this, the 5000 credits or the fusion flag of one row would still stand in
    // the next.
    TearDown();
    SetUp();
    r.change();
    // say() gives what went to everybody, so equality also shows that the crewman on the same deck
    // heard nothing of the report.
    EXPECT_EQ(say(r.command), r.sent);
  }
}

// The pilot keeps the open console and the place at the helm; curship alone is cleared. The
// silence therefore hangs on being aboard, not on the console.
TEST_F(helm, APlayerAboardNoShipHearsNoReport) {
  me().curship = 0;  // no status console: the status menu's answers count for nothing
  for (const char* request : {"hullstatus", "speedstatus", "locationstatus", "aboutstatus"})
    EXPECT_EQ(say(request), texts{}) << request;
}

// A planet counts when its type is "planet" and its sector is the system's. Of the three at 5, -3,
// 12 one is a moon, and the fourth planet lies elsewhere, so the chart says 2.
TEST_F(helm, TheStarChartCountsThePlanetsOfTheSystemsSector) {
  starsystem& sys = systems.append();
  sys.name = "vega";
  sys.x = 5;
  sys.y = -3;
  sys.z = 12;
  for (const char* type : {"planet", "moon", "planet"}) {
    planet& pl = planets.append();
    pl.type = type;
    pl.secx = 5;
    pl.secy = -3;
    pl.secz = 12;
  }
  planet& elsewhere = planets.append();
  elsewhere.type = "planet";
  elsewhere.secx = 6;
  // The cue comes twice, once for the pilot and once for the crewman on the same deck, and both
  // copies come before the report.
  EXPECT_EQ(say("systemscan vega"),
            (texts{cue(), cue(),
                   "status Star chart report for vega: Galactic coordinates, 5,-3, 12: Number of planets, 2"}));
  // A system nobody knows still gives the cues, because the console was used; just the report is
  // left out.
  EXPECT_EQ(say("systemscan altair"), (texts{cue(), cue()}));
}

// ---------------------------------------------------------------- speed and heading

TEST_F(helm, SetspeedAcceptsUpToTheMaximumOnlyInOpenSpace) {
  // The field desired is what desiredspeed must hold afterwards: the new speed when it was
  // accepted, or the 7 set before the command when it was not.
  struct speedcase {
    const char* name;
    std::function<void()> change;
    const char* argument;
    texts sent;
    int32_t desired;
  };
  const std::string refusal =
      "status Unable to set speed to that. The max velocity of this ship is 300 galactic miles per hour.";
  // The maximum itself is allowed: 300 passes and 301 does not. A word reads as 0, which is within
  // the range, so "fast" is accepted and orders a stop.
  const speedcase cases[] = {
      {"the maximum", [] {}, "300", {cue(), cue()}, 300},
      {"a little", [] {}, "5", {cue(), cue()}, 5},
      {"above the maximum", [] {}, "301", {refusal}, 7},
      {"below zero", [] {}, "-1", {refusal}, 7},
      {"a word", [] {}, "fast", {cue(), cue()}, 0},
      {"docked", [this] { kestrel().curship = "inderion station"; }, "20", {"status You can't move while docked."}, 7},
      {"landed",
       [this] { kestrel().curplanet = "terra"; },
       "20",
       {"status You may not adjust speed while on the ground."},
       7},
      {"landed and docked",
       [this] {
         // The two tests do not shut each other out: a ship that is both landed and docked gets
         // both refusals, the one about the ground first.
         kestrel().curplanet = "terra";
         kestrel().curship = "inderion station";
       },
       "20",
       {"status You may not adjust speed while on the ground.", "status You can't move while docked."},
       7},
      {"in the middle of docking",
       [this] {
         // The ship is docked here too, yet with landing at 3 the docked refusal is not sent. The
         // command is dropped without a word and the speed stays.
         kestrel().curship = "inderion station";
         kestrel().landing = 3;
       },
       "20",
       {},
       7},
      {"the helm no longer offers it", [this] { withdraw("change engine speed"); }, "20", {}, 7},
  };
  for (const speedcase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // None of the accepted rows asks for 7, so a 7 found afterwards means that the command wrote
    // nothing.
    kestrel().desiredspeed = 7;
    c.change();
    EXPECT_EQ(say(std::string("setspeed ") + c.argument), c.sent);
    EXPECT_EQ(kestrel().desiredspeed, c.desired);
  }
}

TEST_F(helm, ASpeedBelowAHundredEndsFusionTravelInThisSector) {
  // The world is not rebuilt between the two speeds, so every field the test reads is set again in
  // each pass. 100 is the first speed that keeps the fusion course.
  for (int32_t speed : {50, 100}) {
    SCOPED_TRACE(speed);
    kestrel().infusion = 1;
    kestrel().secx = 103;
    kestrel().secy = 4;
    kestrel().secz = -5;
    kestrel().fusionx = 110;
    kestrel().fusiony = 10;
    kestrel().fusionz = 10;
    say("setspeed " + std::to_string(speed));
    const bool ends = speed < 100;
    // At 50 the fusion target becomes the ship's own sector, 103, 4, -5, so there is nowhere left
    // to travel. At 100 it stays at 110, 10, 10.
    EXPECT_EQ(kestrel().fusionx, ends ? 103 : 110);
    EXPECT_EQ(kestrel().fusiony, ends ? 4 : 10);
    EXPECT_EQ(kestrel().fusionz, ends ? -5 : 10);
  }
}

TEST_F(helm, OnlyTheFourCompassHeadingsAreAccepted) {
  struct headingcase {
    const char* argument;
    bool accepted;
    int32_t heading;
  };
  // The number must match as written: 360 is refused although it points the same way as 0, and -90
  // although it equals 270. A word reads as 0 and so passes as heading 0.
  const headingcase cases[] = {{"0", true, 0},     {"90", true, 90},    {"180", true, 180},  {"270", true, 270},
                               {"45", false, 180}, {"360", false, 180}, {"-90", false, 180}, {"north", true, 0}};
  for (const headingcase& c : cases) {
    SCOPED_TRACE(c.argument);
    // Starting from 180 shows a refused heading as no change. In the row that asks for 180 the
    // field cannot tell the difference, and the reply alone proves that it was accepted.
    kestrel().heading = 180;
    const texts sent = say(std::string("heading ") + c.argument);
    // Here the reply comes before the two cues, while the star chart and the scan send their cues
    // first. The comparison holds the command to that order.
    EXPECT_EQ(sent,
              c.accepted ? (texts{"status Heading change accepted.", cue(), cue()}) : texts{"status Invalid heading."});
    EXPECT_EQ(kestrel().heading, c.heading);
  }
  kestrel().heading = 180;
  withdraw("change ship heading");
  EXPECT_EQ(say("heading 90"), texts{});
  EXPECT_EQ(kestrel().heading, 180);
}

// ---------------------------------------------------------------- courses

TEST_F(helm, AFlightCourseSetsTheDestinationInOpenSpaceOnly) {
  // These two are markers. The sector course must come through a flight course untouched, and the
  // arrival flag must be cleared, or the ship would count as already announced for the new
  // destination.
  kestrel().destsecx = 9;
  kestrel().notified = 1;
  EXPECT_EQ(say("setdest dest10,20,30"), (texts{"status Flight coordinates programmed.", cue(), cue()}));
  EXPECT_EQ(kestrel().destx, 10);
  EXPECT_EQ(kestrel().desty, 20);
  EXPECT_EQ(kestrel().destz, 30);
  EXPECT_EQ(kestrel().destsecx, 9);
  EXPECT_EQ(kestrel().notified, 0);

  say("setdest dest1,2,3,4");  // the greedy first group takes the extra comma
  // The text splits into "1,2", "3" and "4". Reading the first as a number stops at its comma and
  // gives 1, so the 2 is lost and y and z become 3 and 4.
  EXPECT_EQ(kestrel().destx, 1);
  EXPECT_EQ(kestrel().desty, 3);
  EXPECT_EQ(kestrel().destz, 4);

  // Without the word dest before the numbers the answer does not match at all: no refusal is sent
  // and the course of the step before stays.
  EXPECT_EQ(say("setdest 5,6,7"), texts{});
  EXPECT_EQ(kestrel().destx, 1);

  kestrel().curship = "inderion station";
  EXPECT_EQ(say("setdest dest10,20,30"), texts{"status You can't alter course at this time."});
  EXPECT_EQ(kestrel().destx, 1);
}

TEST_F(helm, AGalacticCourseSetsTheSectorAndZeroesTheDestination) {
  // A flight destination belongs to the sector it was set in, so the 40 must be gone once the ship
  // is given a new sector to go to.
  kestrel().destx = 40;
  kestrel().notified = 1;
  EXPECT_EQ(say("setgal dest1,2,3"), (texts{"status galactic coordinates programmed", cue(), cue()}));
  EXPECT_EQ(kestrel().destsecx, 1);
  EXPECT_EQ(kestrel().destsecy, 2);
  EXPECT_EQ(kestrel().destsecz, 3);
  EXPECT_EQ(kestrel().destx, 0);
  EXPECT_EQ(kestrel().notified, 0);

  // A landed ship is refused here and a docked one in the flight course test, both with the same
  // words. The first sector course is kept.
  kestrel().curplanet = "terra";
  EXPECT_EQ(say("setgal dest4,5,6"), texts{"status You can't alter course at this time."});
  EXPECT_EQ(kestrel().destsecx, 1);
}

TEST_F(helm, CoursesCountOnlyWhileTheHelmOffersThePrompt) {
  withdraw("input autopilot flight course");
  withdraw("input autopilot galactic course");
  EXPECT_EQ(say("setdest dest10,20,30"), texts{});
  EXPECT_EQ(say("setgal dest1,2,3"), texts{});
  EXPECT_EQ(kestrel().destx, 0);
  EXPECT_EQ(kestrel().destsecx, 0);

  // The rebuild also gives back the two prompts withdrawn above, so the silence that follows comes
  // from consoleship alone.
  TearDown();  // a fresh world: the helm open on another ship than the one the pilot is in
  SetUp();
  me().consoleship = 2;
  EXPECT_EQ(say("setdest dest10,20,30"), texts{});
}

TEST_F(helm, AutodestAimsAtTheLastObjectOfThatNameInTheSector) {
  // The fighter is at 10, 20, 30, so this ship is at 12.5, 18.5, 30.4. Rounded with halves going
  // to the even number, that makes the course 12, 18, 30.
  ship& other = neighbour("vireo", 2.5f, -1.5f, 0.4f);
  (void)other;
  // This one has the same name and stands later in the list, so it would win if the sector were
  // not compared.
  ship& far = ships.append();
  far.name = "vireo";
  far.secx = 5;
  kestrel().notified = 1;
  EXPECT_EQ(say("autodest vireo"),
            (texts{cue(), cue(), "status Flight course programmed.", "status Flight course programmed."}));
  EXPECT_EQ(kestrel().destx, 12);  // 12.5 to the even neighbour
  EXPECT_EQ(kestrel().desty, 18);  // 18.5 likewise
  EXPECT_EQ(kestrel().destz, 30);
  EXPECT_EQ(kestrel().destsecx, 101);
  EXPECT_EQ(kestrel().notified, 0);

  // Planet and asteroid share a name and a sector. The planet's x would round to 4, so the 9 below
  // can come from the asteroid alone.
  planet& pl = planets.append();
  pl.name = "terra";
  pl.secx = 101;
  pl.x = 3.6f;
  pl.y = -4;
  pl.z = 7;
  asteroid& rock = asteroids.append();
  rock.name = "terra";
  rock.secx = 101;
  rock.x = 9;
  rock.y = 8;
  rock.z = 7;
  say("autodest terra");
  EXPECT_EQ(kestrel().destx, 9);  // the asteroid comes after the planet and stands

  // A gate is found by the word warpgate and not by a name. Its own position and its exit differ,
  // 50 against 3, so a course taken from the wrong fields would show.
  warpgate& gate = warpgates.append();
  gate.secx = 101;
  gate.x = 50;
  gate.y = 60;
  gate.z = 70;
  gate.destx = 3;
  // There is a single gate in this world and still two messages, so their number does not follow
  // the number of objects found.
  EXPECT_EQ(say("autodest warpgate"),
            (texts{cue(), cue(), "status Flight course programmed.", "status Flight course programmed."}));
  EXPECT_EQ(kestrel().destx, 50);
  EXPECT_EQ(kestrel().destsecx, 101);
}

TEST_F(helm, AutodestToNothingStillClearsTheArrivalFlag) {
  // The flag is cleared as soon as the command passes its console test, before anything is found.
  // A missing target therefore leaves the old course of 33 with the flag at 0.
  kestrel().notified = 1;
  kestrel().destx = 33;
  EXPECT_EQ(say("autodest warpgate"), (texts{cue(), cue()}));
  EXPECT_EQ(kestrel().notified, 0);
  EXPECT_EQ(kestrel().destx, 33);

  withdraw("select autopilot destination");
  kestrel().notified = 1;
  EXPECT_EQ(say("autodest warpgate"), texts{});
  EXPECT_EQ(kestrel().notified, 1);
}

// ---------------------------------------------------------------- scan

TEST_F(helm, TheScanSendsEachReportOfTheObjectsFound) {
  ship& other = neighbour("vireo", 2.5f, 0, 0);
  other.speed = 15;
  other.heading = 90;
  other.secx = 7;  // any sector
  // The asteroid shares the ship's name, so one scan sends two reports, the ship's first. Its four
  // metals hold 1 to 4 so that a swapped pair would show in the text.
  asteroid& rock = asteroids.append();
  rock.name = "vireo";
  rock.iron = 1;
  rock.rair = 2;
  rock.copper = 3;
  rock.titanium = 4;
  rock.x = 5;
  rock.y = 6;
  rock.z = 7;
  planet& pl = planets.append();
  pl.name = "terra";
  pl.x = 1.5f;
  pl.atmosphere = "thin";
  pl.class_ = "k";
  pl.type = "moon";
  EXPECT_EQ(say("scan vireo"),
            (texts{cue(), cue(),
                   "status Scan report for freighter vireo: Flight coordinates, 12.5, 20, 30: Object speed, 15: Object "
                   "heading, 90: This ship has a hull strength of 20, out of a max hull strength of 40",
                   "status Detailed scan of vireo: iron, 1: rair metal, 2: copper, 3: titanium, 4: flight coordinates, "
                   "5, 6, 7"}));
  EXPECT_EQ(say("scan terra"),
            (texts{cue(), cue(),
                   "status Survey report for terra: Flight coordinates, 1.5, 0, 0: Atmosphere, thin: Class, k: object "
                   "has been classified as a moon"}));
  other.curplanet = "terra";
  // Index 2 is the place after the two cues, where the ship's report stood before. A landed ship
  // is still found by name, but is answered with this line instead.
  EXPECT_EQ(say("scan vireo")[2], "status That ship doesn't appear to be here.");
  EXPECT_EQ(say("scan nothing"), (texts{cue(), cue()}));
}

TEST_F(helm, TheScanOfAWarpgateReadsTheGateOfThisSector) {
  // The gate of the other sector is added last, so taking the last gate without comparing sectors
  // would report a z of 5. The 101 expected below is the right gate's z.
  for (float sector : {101.0f, 5.0f}) {
    warpgate& gate = warpgates.append();
    gate.secx = sector;
    gate.x = 1;
    gate.y = 2;
    gate.z = int64_t(sector);
    gate.destx = 8;
    gate.desty = -9;
    gate.destz = 10;
  }
  EXPECT_EQ(say("scan warpgate"),
            (texts{cue(), cue(),
                   "status status for warpgate: Current flight coordinates, 1, 2, 101: Destination galactic "
                   "coordinates, 8, -9, 10"}));
}

// ---------------------------------------------------------------- target

TEST_F(helm, ATargetLocksOnlyAShipTheTargetListWouldOffer) {
  struct targetcase {
    const char* name;
    std::function<void(ship&)> change;
    bool locks;
  };
  // The range is 10 and its edge counts: 10 along x still locks, 10.5 along z does not. Each
  // refused row spoils one condition and leaves the others as in the first row.
  const targetcase cases[] = {
      {"in range", [](ship&) {}, true},
      {"at the edge of the range", [](ship& t) { t.x = ships[1].x + 10; }, true},
      {"beyond the range", [](ship& t) { t.z = ships[1].z - 10.5f; }, false},
      {"in another sector", [](ship& t) { t.secy = 1; }, false},
      {"wrecked", [](ship& t) { t.hull = 0; }, false},
      {"docked", [](ship& t) { t.curship = "inderion station"; }, false},
      {"in the newbie zone",
       [](ship& t) {
         // Both ships move, so they still share a sector, and the refusal comes from the zone and
         // not from the distance between sectors.
         ships[1].secx = 100;
         t.secx = 100;
       },
       false},
      {"the helm no longer offers it", [this](ship&) { withdraw("select target"); }, false},
  };
  for (const targetcase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // The fighter is ship 1, so this neighbour becomes ship 2. That is the number the crew below
    // carry and the one the console must store as its target.
    neighbour("vireo", 3, 0, 0);
    onlooker(54103, "vireo", 2);  // of its crew, in its area
    onlooker(54104, "vireo", 0);  // in its area, not of its crew
    onlooker(54105, "", 2);       // of its crew, elsewhere
    c.change(ships[2]);
    // The command is run by hand and not through say(), because the port of each message matters
    // here.
    command cmd = commandfrom(me().id, "target vireo");
    runchain(cmd);
    const std::vector<sentmessage> sent = take();
    if (c.locks) {
      // The warning text goes by crew, to 54103 and 54105; the targetlock cue goes by area, to
      // 54103 and 54104. The pilot is told last.
      EXPECT_EQ(sent, (std::vector<sentmessage>{{54103, "status Warning! Target lock from kestrel"},
                                                {54105, "status Warning! Target lock from kestrel"},
                                                {54103, "targetlock"},
                                                {54104, "targetlock"},
                                                {54101, "status Target locked in."}}));
      EXPECT_EQ(kestrel().consoles[1].target, 2);
    } else {
      EXPECT_EQ(sent, std::vector<sentmessage>{});
      EXPECT_EQ(kestrel().consoles[1].target, 0);
    }
  }
}

// ---------------------------------------------------------------- lift and place

TEST_F(helm, ADeckNamedStartsTheLiftRide) {
  // The two clock readings enclose the command, so the start time of the ride can be checked
  // without knowing it exactly.
  const int64_t before = now();
  EXPECT_EQ(say("deck upper deck"), texts{"status Now heading towards upper deck"});
  EXPECT_EQ(me().lift, 1);
  // The ride aims at the z of the deck named, and the upper deck was built with z 4.
  EXPECT_EQ(me().maxz, 4);
  EXPECT_EQ(me().lifttimer, 200);
  EXPECT_GE(me().lifttimer2, before);
  EXPECT_LE(me().lifttimer2, now());

  me().lift = 0;
  // The fighter has a deck without a name, which an empty request would match if names were
  // compared and nothing more. Both requests must leave the lift at rest.
  EXPECT_EQ(say("deck cellar"), texts{});
  EXPECT_EQ(say("deck "), texts{});
  EXPECT_EQ(me().lift, 0);
  withdraw("deck selecter");
  EXPECT_EQ(say("deck lower deck"), texts{});
  EXPECT_EQ(me().lift, 0);
}

TEST_F(helm, PlaceMovesThePlayerSilently) {
  EXPECT_EQ(say("place4,-5,6"), texts{});
  EXPECT_EQ(me().x, 4);
  EXPECT_EQ(me().y, -5);
  EXPECT_EQ(me().z, 6);
  // This text begins with the command word but holds no coordinates, so the place from the step
  // before must stand.
  say("placeendconsole");
  EXPECT_EQ(me().x, 4);
}

TEST_F(helm, AnswersFromAPlayerAboardNoShipChangeNothing) {
  me().curship = 0;
  // Several of these are accepted in the tests above when the pilot is aboard, such as heading 90
  // and setspeed 5, so what stops them here is curship.
  for (const char* answer : {"setdest dest1,2,3", "setgal dest1,2,3", "setspeed 5", "heading 90", "autodest kestrel",
                             "deck upper deck", "target kestrel"})
    EXPECT_EQ(say(answer), texts{}) << answer;
  EXPECT_EQ(kestrel().destx, 0);
  EXPECT_EQ(kestrel().destsecx, 0);
  EXPECT_EQ(me().lift, 0);
}
