// Boarding and leaving ships, consoles, docking and cargo, through the real command chain over
// a small world: a station with a docked fighter and a second station to carry cargo to.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "chain.h"
#include "command.h"
#include "draws.h"
#include "files.h"
#include "commandworld.h"
#include "world.h"

// The ships are numbered in the order SetUp makes them: 1 the station, 2 the kestrel, 3 the
// outpost. Tests and helpers use these numbers directly, so a new ship must be added after them.
// The pilot starts at x 10 in the station, the very spot where the kestrel lies docked.
class boarding : public commandworld {
 protected:
  long pilot = 0;

  void SetUp() override {
    commandworld::SetUp();
    ship& station =
        newship({.name = "inderion station", .class_ = "space station", .size = 1000, .docks = {{.maxx = 49}}});
    newconsole(station, {.x = 5, .functions = {"unload cargo from vessel", "load cargo abord vessel"}});
    ship& fighter = newship({.name = "kestrel",
                             .hull = 50,
                             .size = 15,
                             .dockedin = "inderion station",
                             .at = {10},
                             .cargobays = {{.minx = 1, .maxx = 4, .z = 1}}});
    // Undocking and docking both set the desired speed to this maximum, hence the 9 in their
    // tests.
    fighter.maxspeed = 9;
    // Loading fills two crates, and the scripted draws in the loading test count on that number.
    fighter.maxcargospace = 2;
    // Two airlocks at different x let a test tell which one was chosen: the first leads to x 2,
    // the second to x 3.
    fighter.airlocks.append().x = 2;
    fighter.airlocks.append().x = 3;
    // The empty middle slot is deliberate input: the function menu must leave it out, while
    // docking keeps its place as functions[3].
    newconsole(fighter, {.x = 22, .functions = {"undock from current spacecraft", "", "dock to another spacecraft"}});
    newship({.name = "kessara outpost", .class_ = "space station", .size = 800, .sector = {4, 5, 6}});
    pilot = actor(54001, {.name = "pilot", .area = "inderion station", .x = 10});
    // With draws scripted, the docking and cargo tests can name the numbers that would otherwise
    // be random.
    scriptdraws(true);
  }
  player& me() { return players[pilot]; }
  // The player sends `text`; gives what the server sent back to everybody, in order.
  texts say(const std::string& text) { return sendas(pilot, text); }
  // The pilot aboard the fighter, at `x` on its deck 0.
  void aboard(int64_t x) {
    // The area's name and the ship's number are set separately. A test that renames ships[2] has
    // to set the area again after calling this.
    me().area = "kestrel";
    me().curship = 2;
    me().x = x;
  }
  // The pilot at the fighter's helm with its console open.
  void athelm() {
    aboard(22);
    // The menu this sends is taken by say and dropped here, so it doesn't turn up in a test's next
    // expectation.
    say("action");
  }
};

// ---------------------------------------------------------------- boarding

TEST_F(boarding, TheBoardingOfferDependsOnTheShipsAtTheSpot) {
  struct offer {
    const char* name;
    // A plain function pointer can't capture anything, so each change reaches the world through
    // ships itself.
    void (*change)();
    texts sent;
  };
  // A ship is offered if it has hull left and lies at the player's exact spot, docked in or landed
  // on something with the area's name. One match goes straight to its airlocks, with their number;
  // several give a list to choose from first.
  const offer cases[] = {
      {"one ship", [] {}, {"airlockmenu 2"}},
      {"two ships",
       [] {
         // The copy keeps the kestrel's host and position, so both lie at the pilot's spot and
         // differ in name alone.
         ship& second = ships.append(ships[2]);
         second.name = "sparrow";
       },
       {"clearmenu", "addmenuitem kestrel", "addmenuitem sparrow", "status Select vessel to board.",
        "multimenu boardothership"}},
      {"hull 0", [] { ships[2].hull = 0; }, {}},
      {"landed on a planet of the area's name",
       [] {
         ships[2].curship.clear();
         ships[2].curplanet = "inderion station";
       },
       {"airlockmenu 2"}},
      {"docked elsewhere", [] { ships[2].curship = "kessara outpost"; }, {}},
      {"beside the spot", [] { ships[2].x = 11; }, {}},
  };
  for (const offer& c : cases) {
    // Rebuilding the world undoes the previous case, added ships included. The calls stay
    // balanced, because the framework's own SetUp came before the loop and its TearDown follows
    // it.
    TearDown();
    SetUp();
    c.change();
    EXPECT_EQ(say("action"), c.sent) << c.name;
  }
}

TEST_F(boarding, BoardingPutsThePlayerAtTheChosenAirlock) {
  dir = "web";
  put("ships/kestrel.ship", "hull 50\r\n");
  makefolder("web");
  EXPECT_EQ(say("action"), texts{"airlockmenu 2"});
  // A console left open on the station must not stay with a player who has gone aboard another
  // ship.
  me().console = 1;
  me().consoleship = 1;
  EXPECT_EQ(say("board 2"), (texts{"getship kestrel", "coords3,0,0"}));
  EXPECT_EQ(me().area, "kestrel");
  EXPECT_EQ(me().curship, 0);
  EXPECT_EQ(me().console, 0);
  EXPECT_EQ(get("web/kestrel.ship"), "hull 50\r\n");  // published before "getship"
}

TEST_F(boarding, BoardIsIgnoredOutOfRangeOrAwayFromTheShip) {
  struct refusal {
    const char* name;
    void (*change)(player&);
    const char* text;
  };
  // Valid numbers run from 1 to the two airlocks. The ship's place and hull are checked again when
  // the answer arrives, since it may have moved or been lost after the menu was sent.
  const refusal cases[] = {
      {"airlock 0", [](player&) {}, "board 0"},
      {"above the airlocks", [](player&) {}, "board 3"},
      {"not a number", [](player&) {}, "board x"},
      {"the ship left the spot", [](player&) { ships[2].x = 30; }, "board 1"},
      {"the ship was lost", [](player&) { ships[2].hull = 0; }, "board 1"},
      {"no ship chosen", [](player& p) { p.boardship.clear(); }, "board 1"},
  };
  for (const refusal& c : cases) {
    // Sets the choice that the offer would have stored. It comes before the change, so that the
    // "no ship chosen" case can clear it again.
    me().boardship = "kestrel";
    c.change(me());
    EXPECT_TRUE(say(c.text).empty()) << c.name;
    EXPECT_EQ(me().area, "inderion station") << c.name;
    // Position and hull are the only ship fields the cases touch, so putting these back is enough
    // without a new world.
    ships[2].x = 10;
    ships[2].hull = 50;
  }
}

TEST_F(boarding, ChoosingFromTheBoardingListOffersOnlyAShipOnIt) {
  EXPECT_EQ(say("boardothership kestrel"), texts{"airlockmenu 2"});
  EXPECT_EQ(me().boardship, "kestrel");
  // The outpost exists but doesn't lie at the pilot's spot. The refusal also leaves the earlier
  // choice in place.
  EXPECT_TRUE(say("boardothership kessara outpost").empty());
  EXPECT_EQ(me().boardship, "kestrel");
}

// ---------------------------------------------------------------- leaving

TEST_F(boarding, LeavingThroughAnAirlockGoesWhereTheShipLies) {
  struct leaving {
    const char* name;
    void (*change)(ship&);
    texts sent;
    const char* area;
  };
  // A docked ship lets its players out into the host at the ship's own position, a landed one onto
  // the planet. If both are set, the host wins. A ship still docking counts as being in space
  // although its host is already recorded.
  const leaving cases[] = {
      {"docked", [](ship&) {}, {"getship inderion station", "coords10,0,0"}, "inderion station"},
      {"landed",
       [](ship& s) {
         s.curship.clear();
         s.curplanet = "veyra";
         // Halves are rounded to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4, which gives
         // "coords2,4,0".
         s.x = 2.5f;
         s.y = 3.5f;
       },
       {"getship veyra", "coords2,4,0"},
       "veyra"},
      {"docked and landed",
       [](ship& s) { s.curplanet = "veyra"; },
       {"getship inderion station", "coords10,0,0"},
       "inderion station"},
      {"in space", [](ship& s) { s.curship.clear(); }, {"status You can't leave into space yet."}, "kestrel"},
      {"docking", [](ship& s) { s.landing = 3; }, {"status You can't leave into space yet."}, "kestrel"},
  };
  for (const leaving& c : cases) {
    TearDown();
    SetUp();
    aboard(2);
    c.change(ships[2]);
    EXPECT_EQ(say("action"), c.sent) << c.name;
    EXPECT_EQ(me().area, c.area) << c.name;
  }
}

TEST_F(boarding, LeavingTheOrionEndsTheSalvageOnlyWhenEveryCrewIsDone) {
  ships[2].name = "orion";
  long crew = onlineplayer(54002, "crew");
  players[crew].mission = "galactica salvage";
  // The salvage counts as done for a player at objective 13, so one online player at 12 is enough
  // to hold back the reward and the loss of the ship.
  players[crew].curobjective = 13;
  const long behind = onlineplayer(54003, "behind");  // still below the last objective
  players[behind].mission = "galactica salvage";
  players[behind].curobjective = 12;
  player& gone = players.append();  // an offline leftover below it counts for nothing
  gone.name = "gone";
  gone.mission = "galactica salvage";
  gone.curobjective = 5;
  aboard(2);
  // aboard has just written "kestrel", but the ship is now called orion, so the area has to be
  // corrected after it.
  me().area = "orion";
  say("action");
  EXPECT_EQ(ships[2].hull, 50);
  EXPECT_EQ(players[crew].mission, "galactica salvage");
  players[behind].curobjective = 13;
  // The first attempt put the pilot out into the station, so the pilot must be brought back to the
  // airlock to leave a second time.
  aboard(2);
  me().area = "orion";
  // Starting from 5 shows that the reward is added to the credits instead of replacing them: 5 +
  // 400000 = 400005.
  players[crew].credits = 5;
  EXPECT_EQ(take(), (std::vector<sentmessage>{}));
  say("action");
  EXPECT_EQ(ships[2].hull, 0);
  EXPECT_EQ(players[crew].credits, 400005);
  EXPECT_EQ(players[crew].mission, "");
}

TEST_F(boarding, TheOrionStaysWhileSomebodyOfTheGroupIsStillAboard) {
  ships[2].name = "orion";
  const long mate = onlineplayer(54002, "mate");
  // Both players are done and both are aboard, so the reward falls due at the first departure
  // while the ship has to wait for the second.
  for (long k : {pilot, mate}) {
    players[k].mission = "galactica salvage";
    players[k].curobjective = 13;
    players[k].area = "orion";
    players[k].curship = 2;
  }
  // Away from the airlocks at x 2 and 3, so the mate stays aboard while the pilot leaves.
  players[mate].x = 20;
  aboard(2);
  me().area = "orion";
  say("action");
  EXPECT_EQ(me().area, "inderion station");
  EXPECT_EQ(ships[2].hull, 50) << "the mate is still aboard";
  EXPECT_EQ(players[mate].credits, 400000);
  EXPECT_EQ(players[mate].mission, "");

  players[mate].x = 2;
  // say speaks for the pilot alone, so the mate's command is built and run by hand. The mate's
  // mission is already cleared by now, so giving up the ship can't depend on the last one out
  // still having it.
  command cmd = commandfrom(players[mate].id, "action");
  runchain(cmd);
  taketexts();
  EXPECT_EQ(players[mate].area, "inderion station");
  EXPECT_EQ(ships[2].hull, 0) << "the last one out gives the orion up";
  EXPECT_EQ(players[mate].credits, 400000) << "the reward is paid once";
  EXPECT_EQ(me().credits, 400000);
}

// ---------------------------------------------------------------- consoles

TEST_F(boarding, AConsoleOpensForTheSkilledOwnerWithAWorkingSystem) {
  struct gate {
    const char* name;
    void (*change)(player&);
    texts sent;
  };
  const texts functions{"addfunction undock from current spacecraft", "addfunction dock to another spacecraft",
                        "functionmenu"};
  // The console checks names, not counts: a skill asked twice is met by holding it once, and blank
  // names ask for nothing. An empty owner list lets anybody in; once it has entries, the player
  // must be among them.
  const gate cases[] = {
      {"no skills asked", [](player&) {}, functions},
      {"a skill asked twice, held once",
       [](player& p) {
         ships[2].consoles[1].skills.append().name = "piloting";
         ships[2].consoles[1].skills.append().name = "piloting";
         p.skills.append().name = "piloting";
       },
       functions},
      {"blank skills asked, as a builder's empty skill line made them",
       [](player&) {
         for (const char* blank : {"", " ", "  "}) ships[2].consoles[1].skills.append().name = blank;
       },
       functions},
      {"one of two skills held twice",
       [](player& p) {
         // Two skills are asked and two are held, but tactical is missing. Comparing the number of
         // matches with the number asked would let this pilot through.
         ships[2].consoles[1].skills.append().name = "piloting";
         ships[2].consoles[1].skills.append().name = "tactical";
         p.skills.append().name = "piloting";
         p.skills.append().name = "piloting";
       },
       {"status Error. You do not have the required skills to operate this console."}},
      {"not an owner",
       [](player&) { ships[2].owners.append("someone"); },
       {"status You do not have authorized access to this vessel. Access denyed."}},
      {"an owner", [](player&) { ships[2].owners.append("pilot"); }, functions},
      {"linked system damaged",
       [](player&) {
         ships[2].consoles[1].consolesystem = "fusion drive";
         shipsystem& drive = ships[2].shipsystems.append();
         drive.systemname = "fusion drive";
         // Damage equal to the maximum, 5 of 5, is what makes the linked system count as damaged
         // here.
         drive.systemdamage = 5;
         drive.systemmaxdamage = 5;
       },
       {"status The system that this console links to appears to be damaged. Unable to continue."}},
  };
  for (const gate& c : cases) {
    TearDown();
    SetUp();
    aboard(22);
    c.change(me());
    EXPECT_EQ(say("action"), c.sent) << c.name;
  }
  TearDown();
  SetUp();
  // Opening the console records its number within the ship and the ship's own number; later
  // consoleuse commands rely on both.
  athelm();
  EXPECT_EQ(me().console, 1);
  EXPECT_EQ(me().consoleship, 2);
}

// ---------------------------------------------------------------- undocking

TEST_F(boarding, UndockingRefusesInTheOrderOfItsBlockers) {
  struct blocked {
    const char* name;
    void (*change)(ship&);
    const char* reply;
  };
  // With both parts out, the one listed last is the one reported, so the two orders of the same
  // list give different replies.
  const blocked cases[] = {
      {"drive listed last",
       [](ship& s) {
         s.components.append("maneuvering jets");
         s.components.append("fusion drive");
       },
       "status The ships fusion drive is damaged. Unable to undock."},
      {"jets listed last",
       [](ship& s) {
         s.components.append("fusion drive");
         s.components.append("maneuvering jets");
       },
       "status Ships maneuvering jets are out of commission. Unable to undock at this time."},
      {"not docked", [](ship& s) { s.curship.clear(); },
       "status This ship is unable to undock in its current environment."},
      {"already moving", [](ship& s) { s.landing = 4; },
       "status This ship is unable to undock in its current environment."},
  };
  for (const blocked& c : cases) {
    TearDown();
    SetUp();
    athelm();
    // The change comes after the helm is opened, so the refusal belongs to undocking and not to
    // the opening of the console.
    c.change(ships[2]);
    EXPECT_EQ(say("consoleuse undock from current spacecraft"), texts{c.reply}) << c.name;
    EXPECT_EQ(ships[2].autopilot, 0) << c.name;
  }
}

TEST_F(boarding, UndockingSetsCourseOutOfTheBay) {
  athelm();
  // The course leads 20 further along z: 2.5 + 20 = 22.5, an exact half, so the result also shows
  // which way it is rounded.
  ships[2].z = 2.5f;
  // The destination sector is the ship's own, so a value set here must reappear in destsecx.
  ships[2].secx = 7;
  EXPECT_EQ(say("consoleuse undock from current spacecraft"), texts{"status initiating undocking sequence"});
  const ship& s = ships[2];
  EXPECT_EQ(s.landing, 4);
  EXPECT_EQ(s.autopilot, 1);
  EXPECT_EQ(s.desiredspeed, 9);
  EXPECT_EQ(s.destz, 22);  // 22.5 to the even neighbour
  EXPECT_EQ(s.destsecx, 7);
  // Another ship's console does not run it.
  me().consoleship = 1;
  // A ship already under way would answer with a status text. With landing back at 0, the silence
  // can come from the wrong console alone.
  ships[2].landing = 0;
  EXPECT_TRUE(say("consoleuse undock from current spacecraft").empty());
}

// ---------------------------------------------------------------- docking

class docking : public boarding {
 protected:
  // The fighter in space at (30, 40, 5) of sector (1, 1, 1), the pilot at its helm.
  void SetUp() override {
    boarding::SetUp();
    ship& s = ships[2];
    s.curship.clear();
    s.x = 30;
    s.y = 40;
    s.z = 5;
    s.secx = s.secy = s.secz = 1;
    // Comes last because boarding::SetUp leaves the pilot in the station; the helm can be opened
    // in space as well as in dock.
    athelm();
  }
  // Gives a ship at the fighter's exact place and sector with hull and one bay, so it qualifies if
  // its size is above the fighter's 15. The cases then spoil one condition at a time.
  static ship& host(const std::string& name, int32_t size) {
    return newship({.name = name, .hull = 10, .size = size, .sector = {1, 1, 1}, .at = {30, 40, 5}, .docks = {dock{}}});
  }
};

// clang-format off
TEST_F(docking, OnlyALargerWholeShipWithABayAtTheSameSpotIsAHost) {
  struct hosting {
    const char* name;
    void (*add)();
    texts sent;
  };
  const hosting cases[] = {
      {"none", [] {}, {"status You are not orbitting next to a valid spacecraft that you can dock abord."}},
      {"one larger", [] { host("carrier", 100).docks.append(); }, {"dockmenu 2"}},
      {"same size", [] { host("twin", 15); },
       {"status You are not orbitting next to a valid spacecraft that you can dock abord."}},
      {"larger without a bay", [] { host("barge", 100).docks.clear(); },
       {"status You are not orbitting next to a valid spacecraft that you can dock abord."}},
      {"larger but lost", [] { host("wreck", 100).hull = 0; },
       {"status You are not orbitting next to a valid spacecraft that you can dock abord."}},
      {"larger in another sector", [] { host("far", 100).secz = 2; },
       {"status You are not orbitting next to a valid spacecraft that you can dock abord."}},
      {"two larger", [] {
         host("carrier", 100);
         // A size of 16 is the smallest that still counts as larger than 15; the twin at 15 is
         // refused.
         host("tender", 16);
       }, {"adddockship carrier", "adddockship tender", "dockshipmenu"}},
  };
  for (const hosting& c : cases) {
    TearDown();
    SetUp();
    c.add();
    EXPECT_EQ(say("consoleuse dock to another spacecraft"), c.sent) << c.name;
  }
}
// clang-format on

TEST_F(docking, DockingRefusesWhenItCannotStart) {
  host("carrier", 100);
  struct blocked {
    const char* name;
    void (*change)(ship&);
    const char* reply;
  };
  const blocked cases[] = {
      {"jets", [](ship& s) { s.components.append("maneuvering jets"); },
       "status The ships maneuvering jets are offline. Unable to dock."},
      {"drive", [](ship& s) { s.components.append("fusion drive"); },
       "status The ships fusion drive is offline. Unable to dock."},
      {"landing", [](ship& s) { s.landing = 1; }, "status Unable to dock at this time."},
      {"in port", [](ship& s) { s.curplanet = "veyra"; }, "status Unable to dock at this time."},
  };
  for (const blocked& c : cases) {
    // Only the fighter is altered, so restoring this copy is enough and the carrier remains for
    // the next case.
    ship saved = ships[2];
    c.change(ships[2]);
    EXPECT_EQ(say("consoleuse dock to another spacecraft"), texts{c.reply}) << c.name;
    // The same conditions are checked again when a host is named, but here the refusal is silent.
    EXPECT_TRUE(say("dockat carrier").empty()) << c.name;
    ships[2] = saved;
  }
}

TEST_F(docking, DockingIntoAChosenBayStartsTheManoeuvre) {
  host("carrier", 100);
  // The carrier is ships[4] and the tender ships[5]. With the bay added below, the tender has two,
  // so valid choices are 1 and 2.
  ship& tender = host("tender", 200);
  dock& bay = tender.docks.append();
  // x runs from 8 down to 2 and must be put in order before a spot is drawn. The draw is then
  // expected between 2 and 8.
  bay.x = 8;
  bay.maxx = 2;  // bounds in either order
  bay.y = 1;
  bay.maxy = 6;
  bay.z = 3;
  say("consoleuse dock to another spacecraft");
  EXPECT_EQ(say("dockat nothing"), texts{});
  EXPECT_EQ(say("dockat tender"), texts{"dockmenu 2"});
  EXPECT_TRUE(say("dockship 0").empty());
  EXPECT_TRUE(say("dockship 3").empty());
  // A watcher aboard the carrier, in space in the same sector, hears the ship glide in.
  long watcher = onlineplayer(54002, "watcher");
  // The watcher is in the carrier, not the tender: the notice reaches people in other ships nearby
  // as well as in the host.
  players[watcher].curship = 4;
  // Each entry holds the lower bound, the upper bound and the number to give. The spot becomes x 2
  // and y 6, while z 3 is taken from the bay without a draw.
  draws.script({{2, 8, 2}, {1, 6, 6}});  // the spot in the carrier's landing bay
  EXPECT_EQ(take().size(), 0u);
  // Run by hand instead of through say, since take also shows which port each message went to.
  command cmd = commandfrom(me().id, "dockship 2");
  runchain(cmd);
  EXPECT_EQ(take(), (std::vector<sentmessage>{{54002, "status kestrel glides forward into the landing bay of tender"},
                                              {54001, "status initiating docking sequence."}}));
  const ship& s = ships[2];
  EXPECT_EQ(s.destx, 2);
  EXPECT_EQ(s.desty, 6);
  EXPECT_EQ(s.destz, 3);
  // The host is recorded as soon as the manoeuvre starts; landing at 3 is what tells a ship still
  // gliding in from one that has docked.
  EXPECT_EQ(s.curship, "tender");
  EXPECT_EQ(s.landing, 3);
  EXPECT_EQ(s.autopilot, 1);
  EXPECT_EQ(s.desiredspeed, 9);
}

TEST_F(docking, TheDockingAnswersNeedTheConsoleThatOffersDocking) {
  host("carrier", 100);
  // The host is chosen by hand, so the missing function is the one thing left that can stop the
  // two answers.
  me().dockship = "carrier";
  ships[2].consoles[1].functions[3].clear();  // docking no longer offered
  EXPECT_TRUE(say("dockat carrier").empty());
  EXPECT_TRUE(say("dockship 1").empty());
  EXPECT_EQ(ships[2].landing, 0);
}

// ---------------------------------------------------------------- cargo

class cargoloading : public boarding {
 protected:
  void SetUp() override {
    boarding::SetUp();
    // The station's console at x 5 offers both cargo functions. The cargo commands in these tests
    // are sent with it open.
    me().x = 5;  // at the station's cargo console
    say("action");
    taketexts();
  }
};

TEST_F(cargoloading, TheListsOfferTheDockedShipsThatQualify) {
  // The copies are numbered 4 to 7: empty, loaded, sold and theirs. All keep the kestrel's place
  // in the station, so each is left out for its own reason: no bays, no hull or a different owner.
  ship& empty = ships.append(ships[2]);
  empty.name = "empty";
  empty.cargobays.clear();
  ship& loaded = ships.append(ships[2]);
  loaded.name = "loaded";
  loaded.cargo.append().amount = 3;
  ship& sold = ships.append(loaded);
  sold.name = "sold";
  sold.hull = 0;
  ship& theirs = ships.append(loaded);
  theirs.name = "theirs";
  theirs.owners.append("someone");
  EXPECT_EQ(say("consoleuse unload cargo from vessel"),
            (texts{"addmenuitem loaded", "status Select vessel to unload cargo from.", "multimenu unloadship"}));
  // A ship that already has cargo is still listed here; it is refused later, when it is chosen for
  // loading.
  EXPECT_EQ(say("consoleuse load cargo abord vessel"),
            (texts{"addmenuitem kestrel", "addmenuitem loaded", "status Select a vessel to load cargo abord.",
                   "multimenu loadship"}));
  // The answers are checked against the same rules as the lists, so a name typed without having
  // been offered has no effect.
  EXPECT_TRUE(say("unloadship sold").empty());
  EXPECT_TRUE(say("unloadship theirs").empty());
  EXPECT_TRUE(say("loadship empty").empty());
  EXPECT_EQ(ships[7].cargo.size(), 1);
}

TEST_F(cargoloading, LoadingBindsTheCargoForAStationDrawnAtRandom) {
  // The falcon is an outpost in all but name, and the scripted range of 1 to 2 holds only if it is
  // left out of the candidates.
  ship& falcon = ships.append(ships[3]);
  falcon.name = "falcon station";
  ship& other = ships.append(ships[3]);
  other.name = "kessara outpost";  // the last of the name gives the sector
  // The draw picks the first outpost, in sector 4, 5, 6, yet the reply names 9, 5, 6, because the
  // sector is looked up again by name.
  other.secx = 9;
  // The station (kessara outpost twice; no falcon), then amount, bay, x, y for each crate.
  draws.script(
      {{1, 2, 1}, {10, 100, 55}, {1, 1, 1}, {1, 4, 3}, {0, 0, 0}, {10, 100, 70}, {1, 1, 1}, {1, 4, 2}, {0, 0, 0}});
  EXPECT_EQ(say("loadship kestrel"), texts{"status Your cargo has been loaded and its bound for kessara outpost, "
                                           "located at galactic coordinates 9, 5, 6"});
  const ship& s = ships[2];
  EXPECT_EQ(s.dest, "kessara outpost");
  ASSERT_EQ(s.cargo.size(), 2);
  EXPECT_EQ(s.cargo[1].amount, 55);
  EXPECT_EQ(s.cargo[1].x, 3);
  // z is the bay's own deck, whereas x 3 was drawn from the bay's range of 1 to 4.
  EXPECT_EQ(s.cargo[1].z, 1);
  EXPECT_EQ(s.cargo[2].amount, 70);
  EXPECT_EQ(s.cargo[2].name, "a cargo crate");
  EXPECT_EQ(say("loadship kestrel"),
            texts{"status That vessel already has cargo abord. Please choose another ship to continue."});
}

TEST_F(cargoloading, LoadingWithNoStationToCarryToChangesNothing) {
  // Without the outpost, the station the pilot stands in is the one left, and it doesn't count as
  // a destination for its own cargo.
  ships[3].hull = 0;
  EXPECT_EQ(say("loadship kestrel"), texts{"status There is no station to carry cargo to."});
  EXPECT_EQ(ships[2].dest, "");
  EXPECT_TRUE(ships[2].cargo.empty());
}

TEST_F(cargoloading, UnloadingPaysAtTheDestinationOnly) {
  ship& s = ships[2];
  s.cargo.append({0, 0, 0, "a cargo crate", 50});
  s.dest = "kessara outpost";
  me().credits = 10;
  EXPECT_EQ(say("unloadship kestrel"), texts{"status This vessel has cargo bound for a different destination."});
  EXPECT_EQ(s.cargo.size(), 1);
  s.dest = "inderion station";
  EXPECT_EQ(say("unloadship kestrel"), texts{"status You receive 80 credits for your delivered cargo."});
  // 10 + 80 = 90, so the refused attempt before it paid nothing.
  EXPECT_EQ(me().credits, 90);
  EXPECT_EQ(s.dest, "");
  // The pay of 5020 is for this cargo alone. Had the delivered crate stayed aboard, its 80 would
  // have been paid a second time.
  s.cargo.append({0, 0, 0, "titanium", 20});  // no destination: paid where it lands
  EXPECT_EQ(say("unloadship kestrel"), texts{"status You receive 5020 credits for your delivered cargo."});
}

TEST_F(cargoloading, APlayerInNoShipGetsNothing) {
  // The cargo console is still open from the setup, but with no current ship all three commands
  // are ignored without a reply.
  me().curship = 0;
  ships[2].cargo.append({0, 0, 0, "a cargo crate", 50});
  EXPECT_TRUE(say("unloadship kestrel").empty());
  EXPECT_TRUE(say("loadship kestrel").empty());
  EXPECT_TRUE(say("consoleuse load cargo abord vessel").empty());
}
