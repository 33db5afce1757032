// The ship's life over a small world with a manual clock and scripted draws: the fusion drive,
// the planet fall, mining, clean-up, destruction, sector generation, enemy locks, damage,
// kills and their rewards, and the repair of ship systems.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "protocol.h"
#include "sectors.h"
#include "shipcombat.h"
#include "simworld.h"
#include "tick.h"
#include "world.h"

using texts = std::vector<std::string>;

namespace {

// The draws that place mined crates at (x, y) in the one bay (0 to 4 by 0 to 4) of a test ship.
std::vector<drawn> crates(std::vector<std::pair<int64_t, int64_t>> spots) {
  std::vector<drawn> out;
  // Each crate takes three draws: the bay, then x, then y. The spot (1, 2) becomes {1, 1, 1}, {0,
  // 4, 1}, {0, 4, 2}. The bounds must match the bay that addship builds.
  for (auto [x, y] : spots) out.insert(out.end(), {{1, 1, 1}, {0, 4, x}, {0, 4, y}});
  return out;
}

// The position fields keep their defaults, so a test that cares about a system's place or seat
// sets them itself.
shipsystem systemnamed(const std::string& name, int32_t damage, int32_t maxdamage) {
  shipsystem s;
  s.systemname = name;
  s.systemdamage = damage;
  s.systemmaxdamage = maxdamage;
  return s;
}

}  // namespace

// Runs the passes that move a ship through its life: shiphandle for drive, fall, mining, limits
// and destruction, gensector for new sectors, npcrun and consolerun for combat, and repairrun for
// systems. They work together through the ship records: npcrun sets a console's target and firing
// time, consolerun shoots, and a hull of 0 is carried out later by shiphandle. The scripted draws
// hold bounds and result, so a test fixes the order and range of the random choices as well as
// their outcome. The later fixtures for generation, combat and kills build on this one and add
// their own ships.
class shiplife : public simworld {
 protected:
  // A ship in open space at (5, 6, 7) of sector (200, 0, 0) with a working fusion drive.
  int32_t addship(const std::string& name) {
    ship& s = ships.append();
    s.name = name;
    s.hull = 1000;
    s.maxhull = 1000;
    s.secx = 200;
    s.x = 5;
    s.y = 6;
    s.z = 7;
    // A ship that is not above a planet in trouble needs a running drive and a mining interval
    // already set, so that shiphandle leaves it alone.
    s.fusionrunning = 1;
    s.miningtimer = 600;
    s.maxcargospace = 10;
    // The drive comes first, so tests reach it as shipsystems[1]. The one bay below has z 1, the
    // deck on which mined crates appear.
    s.shipsystems.append(systemnamed("fusion drive", 0, 100));
    s.cargobays.append(cargobay{0, 4, 0, 4, 1});
    return int32_t(ships.size());
  }
  // Both the index and the area are set, because some texts go to the crew bound to a ship and
  // others to whoever is in its area.
  long crew(int port, const std::string& name, int32_t shipindex) {
    long p = onlineplayer(port, name);
    players[p].curship = shipindex;
    players[p].area = ships[shipindex].name;
    return p;
  }
  int32_t addplanet(const std::string& name, float x, float y, float z, float secx) {
    planet& p = planets.append();
    p.name = name;
    p.x = x;
    p.y = y;
    p.z = z;
    p.secx = secx;
    return int32_t(planets.size());
  }
};

// ---------------------------------------------------------------- the drive and the fall

TEST_F(shiplife, ADamagedDriveStopsAndAShipWithoutSystemsAlwaysRuns) {
  int32_t hurt = addship("kestrel");
  // Damage equal to the maximum of 100 counts as knocked out. The warning goes out when the
  // running drive is stopped, so the second pass, with the drive already off, says nothing.
  ships[hurt].shipsystems[1].systemdamage = 100;
  int32_t bare = addship("skiff");
  // Without any systems there is no drive to be damaged, and the pass switches fusionrunning back
  // on.
  ships[bare].shipsystems.clear();
  ships[bare].fusionrunning = 0;
  crew(56001, "ann lee", hurt);
  shiphandle(at(10));
  EXPECT_EQ(taketexts(), texts{"status Warning. Fusion drive has been damaged. Unable to continue operation."});
  EXPECT_EQ(ships[hurt].fusionrunning, 0);
  EXPECT_EQ(ships[bare].fusionrunning, 1);
  shiphandle(at(20));
  EXPECT_EQ(taketexts(), texts{});
}

// The ignition starts at 2000 and takes 6000 ms, so it ends at 8001. The same pass reports the
// restart first and the aborted fall second, which means that the ignition is handled before the
// fall looks at the drive.
TEST_F(shiplife, IgnitionDuringTheCountdownRestartsThenAbortsInOnePass) {
  int32_t s = addship("kestrel");
  addplanet("vera", 5, 6, 7, 200);
  crew(56001, "ann lee", s);
  ships[s].fusionrunning = 0;
  struct step {
    int64_t clock;
    texts heard;
  };
  const std::string warning =
      "status Warning! This vessel is falling towards the surface of vera. Please restart the fusion drive. You have "
      "one minute left until planet fall.";
  shiphandle(at(1000));
  EXPECT_EQ(taketexts(), texts{warning});
  EXPECT_EQ(ships[s].fallwarning, 1);
  ships[s].igniting = 1;
  ships[s].ignitiontimer = 6000;
  ships[s].ignitiontimer2 = 2000;
  const step steps[] = {
      {8000, {}},
      {8001, {"status Fusion drive restart successful.", "status Planet fall aborted."}},
      {9000, {}},
  };
  for (const step& st : steps) {
    shiphandle(at(st.clock));
    EXPECT_EQ(taketexts(), st.heard) << "at " << st.clock;
  }
  EXPECT_EQ(ships[s].fallwarning, 0);
  EXPECT_EQ(ships[s].fusionrunning, 1);
  EXPECT_EQ(ships[s].falling, 0);
}

TEST_F(shiplife, TheCountdownStartsOnlyForAShipInOpenSpaceAboveAPlanet) {
  struct row {
    const char* what;
    std::string curship, curplanet;
    int64_t landing;
    float planetx;
    int32_t fallwarning;
  };
  // The first row is the one that falls. The others change one thing each: a dock, a planet landed
  // on, a landing under way, or half a unit in x, which shows that the position must match
  // exactly.
  const row rows[] = {
      {"in space above the planet", "", "", 0, 5, 1},
      {"docked", "carrier", "", 0, 5, 0},
      {"landed", "", "vera", 0, 5, 0},
      {"landing", "", "", 1, 5, 0},
      {"beside the planet", "", "", 0, 5.5f, 0},
  };
  for (const row& r : rows) {
    // Starts each row with an empty world, so the ship and the planet of the row before do not
    // take part.
    initworld();
    int32_t s = addship("kestrel");
    ships[s].fusionrunning = 0;
    ships[s].curship = r.curship;
    ships[s].curplanet = r.curplanet;
    ships[s].landing = r.landing;
    addplanet("vera", r.planetx, 6, 7, 200);
    shiphandle(at(100));
    EXPECT_EQ(ships[s].fallwarning, r.fallwarning) << r.what;
  }
}

TEST_F(shiplife, AShipThatDriftedOffThePlanetIsSparedTheFall) {
  int32_t s = addship("kestrel");
  addplanet("vera", 5, 6, 7, 200);
  ships[s].fusionrunning = 0;
  crew(56001, "ann lee", s);
  shiphandle(at(0));
  // Throws away the first warning so that the check below sees just the end of the countdown.
  take();
  // The planet is looked for again when the countdown runs out. At x 9 nothing is below the ship,
  // so it is let off although its drive is still dead.
  ships[s].x = 9;
  shiphandle(at(61001));
  EXPECT_EQ(taketexts(), texts{"status Planet fall aborted."});
  EXPECT_EQ(ships[s].falling, 0);
  EXPECT_EQ(ships[s].curplanet, "");
  EXPECT_EQ(ships[s].fallwarning, 0);
}

TEST_F(shiplife, TheFallKillsTheCrewWithTheirFilesAndAccounts) {
  int32_t s = addship("kestrel");
  int32_t near = addship("watcher");
  // Same position but sector 201, and first in the table: a search that ignored the sector would
  // name this planet.
  addplanet("other", 5, 6, 7, 201);
  addplanet("vera", 5, 6, 7, 200);
  ships[s].fusionrunning = 0;
  long ann = crew(56001, "ann lee", s);
  long bo = crew(56002, "bo watch", near);
  put("ships/kestrel.ship", "hull 1000\r\n");
  put("players/ann lee", "x\r\n");
  put("accounts/ann.account", "password x\r\nplayer ann lee\r\nplayer ann two\r\n");
  accounts.append().name = "ann";
  shiphandle(at(0));
  take();
  // The countdown began at 0 and ends after more than 61000 ms, so this pass is still silent and
  // the next one at 61001 acts.
  shiphandle(at(61000));
  EXPECT_EQ(taketexts(), texts{});
  shiphandle(at(61001));
  EXPECT_EQ(take(),
            (std::vector<caught>{
                {56002, "status kestrel suddenly vanishes in a brite flash as it falls into the atmosphere of vera"},
                {56001, "status Warning! Planet fall now unpreventable. Prepare for impact."},
            }));
  // From here the ship belongs to the planet: it is placed at height 100 with 0 as its
  // destination. The ship nearby has already seen it vanish.
  EXPECT_EQ(ships[s].falling, 1);
  EXPECT_EQ(ships[s].curplanet, "vera");
  EXPECT_EQ(ships[s].z, 100.0f);
  EXPECT_EQ(ships[s].destz, 0);
  // The descent ends with the hull at 0; the next pass destroys the ship, landed on the planet.
  ships[s].hull = 0;
  shiphandle(at(70000));
  EXPECT_EQ(take(), (std::vector<caught>{{56001, "status You have died."}, {56001, "disconnected"}}));
  EXPECT_EQ(players[ann].id, 0);
  EXPECT_NE(players[bo].id, 0);
  EXPECT_FALSE(exists("players/ann lee"));
  EXPECT_FALSE(exists("ships/kestrel.ship"));
  // The account survives with its other character; just the dead one's line is gone.
  EXPECT_EQ(get("accounts/ann.account"), "password x\r\nplayer ann two\r\n");
  EXPECT_EQ(ships[s].destroyed, 1);
  EXPECT_EQ(ships[s].name, "");
}

// ---------------------------------------------------------------- mining

TEST_F(shiplife, MiningLoadsTheYieldIntoFreeCargoSpaceOnly) {
  struct row {
    const char* what;
    int32_t chosen;
    long crates;
    int32_t copper;
    std::vector<drawn> draws;  // bay and spot of each crate loaded
    texts heard;
    long cratesafter;
    int32_t copperleft, ironleft;
  };
  // clang-format off
  const row rows[] = {
      {"hidden 30, chosen 12",
       12,
       0,
       50,
       crates({{1, 2}, {3, 3}, {0, 4}, {2, 2}}),
       {"status You've mined 18 iron, 18 copper, 18 titanium, and 18 rair metal."},
       4,
       32,
       32},
      {"an asteroid with 5 copper", 12, 0, 5, crates({{1, 2}, {3, 3}, {0, 4}, {2, 2}}),
       {"status You've mined 18 iron, 5 copper, 18 titanium, and 18 rair metal."}, 4, 0, 32},
      {"chosen 30", 30, 0, 50, {}, {"status You've mined 0 iron, 0 copper, 0 titanium, and 0 rair metal."}, 0, 50, 50},
      {"room for two crates", 12, 8, 50, crates({{1, 2}, {3, 3}}),
       {"status You've mined 18 iron, 0 copper, 18 titanium, and 0 rair metal.", "status Your cargo hold is full."}, 10,
       50, 32},
      {"a full hold", 12, 10, 50, {},
       {"status You've mined 0 iron, 0 copper, 0 titanium, and 0 rair metal.", "status Your cargo hold is full."}, 10, 50,
       50},
  };
  // clang-format on
  for (const row& r : rows) {
    initworld();
    // The tables restart for each row and the same port is used again, so the old connection and
    // any texts still waiting are dropped as well.
    clients.clear();
    take();
    int32_t s = addship("kestrel");
    crew(56001, "ann lee", s);
    asteroid& rock = asteroids.append();
    rock.name = "asteroid1";
    rock.iron = 50;
    rock.titanium = 50;
    rock.rair = 50;
    rock.copper = r.copper;
    for (long c = 0; c < r.crates; ++c) ships[s].cargo.append().name = "a cargo crate";
    ships[s].newasteroid = 1;
    ships[s].targetminingangle = 30;
    ships[s].miningangle = r.chosen;
    ships[s].mining = 1;
    ships[s].miningtimer2 = 1000;
    script(r.draws);
    // The mining began at 1000 with an interval of 600, so 1600 is still too early and 1601
    // delivers.
    shiphandle(at(1600));
    EXPECT_EQ(taketexts(), texts{}) << r.what;
    shiphandle(at(1601));
    EXPECT_EQ(taketexts(), r.heard) << r.what;
    // A crate that is not loaded must not draw a bay or a spot, so the script has to come out
    // even.
    EXPECT_EQ(drawsleft(), 0u) << r.what;
    EXPECT_EQ(ships[s].mining, 0) << r.what;
    EXPECT_EQ(ships[s].cargo.size(), r.cratesafter) << r.what;
    EXPECT_EQ(asteroids[1].copper, r.copperleft) << r.what;
    EXPECT_EQ(asteroids[1].iron, r.ironleft) << r.what;
  }
}

TEST_F(shiplife, AnUnsetMiningIntervalBecomesSixHundred) {
  struct row {
    int32_t before, after;
  };
  // An interval of 0 is taken as not set and becomes 600, while 250 is kept.
  for (const row r : {row{0, 600}, row{250, 250}}) {
    initworld();
    int32_t s = addship("kestrel");
    ships[s].miningtimer = r.before;
    shiphandle(at(10));
    EXPECT_EQ(ships[s].miningtimer, r.after) << r.before;
  }
}

TEST_F(shiplife, TheFourCratesComeInTheirOrder) {
  int32_t s = addship("kestrel");
  asteroids.append().name = "asteroid1";
  asteroids[1].iron = asteroids[1].copper = asteroids[1].titanium = asteroids[1].rair = 40;
  ships[s].newasteroid = 1;
  ships[s].targetminingangle = 30;
  ships[s].miningangle = 12;
  ships[s].mining = 1;
  script(crates({{1, 2}, {3, 3}, {0, 4}, {2, 2}}));
  shiphandle(at(601));
  ASSERT_EQ(ships[s].cargo.size(), 4);
  // The loading order differs from the order in the status text, which starts with iron. It
  // decides what is left behind when the hold fills up: with two free places the titanium and the
  // iron get in.
  const char* names[] = {"titanium", "a peace of iron", "chunk of copper", "rair metal"};
  for (long i = 1; i <= 4; ++i) {
    EXPECT_EQ(ships[s].cargo[i].name, names[i - 1]);
    EXPECT_EQ(ships[s].cargo[i].amount, 18);
    // The crate's z is not drawn; it comes from the bay.
    EXPECT_EQ(ships[s].cargo[i].z, 1);
  }
  EXPECT_EQ(ships[s].cargo[1].x, 1);
  EXPECT_EQ(ships[s].cargo[1].y, 2);
}

// ---------------------------------------------------------------- clean-up and limits

TEST_F(shiplife, PiratedShipsAndUnownedDerelictsAreClearedFromTheHomeSector) {
  struct row {
    const char* name;
    int64_t secz;
    bool owned;
    int32_t hull;
  };
  // clang-format off
  const row rows[] = {
      {"pirated kestrel", 0, false, 0},
      {"pirated kestrel", 1, false, 1000},
      {"derelict starship 5", 0, false, 0},
      {"derelict starship 5", 0, true, 1000},
      {"derelict starship 5", 1, false, 1000},
  };
  // clang-format on
  for (const row& r : rows) {
    initworld();
    int32_t s = addship(r.name);
    // addship puts ships in sector x 200, so the row has to move its ship to x 0. The rows with
    // secz 1 show that all three sector numbers count.
    ships[s].secx = 0;
    ships[s].secz = r.secz;
    // One owner is enough to spare a derelict in the home sector.
    if (r.owned) ships[s].owners.append("ann lee");
    ships[s].hull = 1000;
    // The clean-up's hull 0 is carried out by the destruction in the same pass.
    shiphandle(at(1));
    EXPECT_EQ(ships[s].hull, r.hull) << r.name << " in sector z " << r.secz;
    EXPECT_EQ(ships[s].destroyed, r.hull == 0 ? 1 : 0) << r.name;
  }
}

TEST_F(shiplife, CargoAndHullAreKeptWithinTheirLimits) {
  // Five crates against a limit of 3: the last two are dropped and the third is still c.
  int32_t s = addship("kestrel");
  ships[s].maxcargospace = 3;
  for (const char* name : {"a", "b", "c", "d", "e"}) ships[s].cargo.append().name = name;
  ships[s].hull = 1500;
  int32_t empty = addship("skiff");
  ships[empty].dest = "inderion station";
  shiphandle(at(1));
  ASSERT_EQ(ships[s].cargo.size(), 3);
  EXPECT_EQ(ships[s].cargo[3].name, "c");
  // A hull above its maximum raises the maximum to 1500 and is not cut down to it.
  EXPECT_EQ(ships[s].maxhull, 1500);
  // A ship with no cargo has nothing to deliver, so its destination is cleared.
  EXPECT_EQ(ships[empty].dest, "");
}

// Pause and reload are tried one at a time on a ship that is due to be destroyed. The last pass,
// with both off, shows that the work was put off and not lost.
TEST_F(shiplife, NothingIsHandledWhileTheWorldIsPausedOrShipsReload) {
  int32_t s = addship("kestrel");
  ships[s].hull = 0;
  pausesystem = 1;
  shiphandle(at(1));
  EXPECT_EQ(ships[s].destroyed, 0);
  pausesystem = 0;
  initships = 1;
  shiphandle(at(1));
  EXPECT_EQ(ships[s].destroyed, 0);
  initships = 0;
  shiphandle(at(1));
  EXPECT_EQ(ships[s].destroyed, 1);
}

// ---------------------------------------------------------------- destruction

TEST_F(shiplife, DestructionInSpaceReachesTheSectorTheAreaAndTheDockedShips) {
  int32_t s = addship("kestrel");
  int32_t near = addship("watcher");
  int32_t shuttle = addship("shuttle one");
  // A docked ship is tied to its carrier by name. It stands later in the table, so the same pass
  // reaches it after the carrier has gone.
  ships[shuttle].curship = "kestrel";
  int32_t far = addship("far away");
  ships[far].secx = 300;
  long ann = crew(56001, "ann lee", s);
  long cy = crew(56002, "cy lee", s);
  long bo = crew(56003, "bo watch", near);
  long di = crew(56004, "di far", far);
  long ed = crew(56005, "ed shuttle", shuttle);
  put("ships/kestrel.ship", "hull 0\r\n");
  put("players/ann lee", "x\r\n");
  put("players/cy lee", "x\r\n");
  put("accounts/ann.account", "password x\r\nplayer ann lee\r\n");
  put("accounts/cy.account", "password y\r\nplayer cy lee\r\nplayer cy two\r\n");
  accounts.append().name = "ann";
  accounts.append().name = "cy";
  ships[s].hull = 0;
  shiphandle(at(5));
  const std::vector<caught> first = take();
  // The order is checked as a whole: first the status for the sector, then destroy for those
  // aboard, nearby and docked, then each death with its disconnect. The player in sector 300 hears
  // nothing.
  const std::vector<caught> expected = {
      {56003, "status kestrel suddenly bursts into flames as it explodes."},
      {56001, "destroy"},
      {56002, "destroy"},
      {56003, "destroy"},
      {56005, "destroy"},
      {56001, "status You have died."},
      {56001, "disconnected"},
      {56002, "status You have died."},
      {56002, "disconnected"},
      // The docked shuttle goes the same way later in the pass, unseen from space.
      {56005, "status You have died."},
      {56005, "disconnected"},
  };
  EXPECT_EQ(first, expected);
  EXPECT_EQ(players[ann].id, 0);
  EXPECT_EQ(players[cy].id, 0);
  EXPECT_EQ(players[ed].id, 0);
  EXPECT_NE(players[bo].id, 0);
  EXPECT_NE(players[di].id, 0);
  EXPECT_FALSE(exists("players/ann lee"));
  EXPECT_FALSE(exists("players/cy lee"));
  EXPECT_FALSE(exists("ships/kestrel.ship"));
  // An account that loses its last character keeps its file and password line.
  EXPECT_EQ(get("accounts/ann.account"), "password x\r\n");
  EXPECT_EQ(get("accounts/cy.account"), "password y\r\nplayer cy two\r\n");
  EXPECT_EQ(ships[shuttle].destroyed, 1);
  EXPECT_EQ(ships[s].name, "");
  // The destroyed mark keeps the ship from being handled again, so no text is repeated.
  shiphandle(at(6));
  EXPECT_EQ(take(), std::vector<caught>{});
}

TEST_F(shiplife, AShipDestroyedWhileDockedMakesNoExplosion) {
  int32_t carrier = addship("carrier");
  int32_t s = addship("kestrel");
  ships[s].curship = "carrier";
  ships[s].hull = 0;
  crew(56001, "ann lee", s);
  crew(56002, "bo carrier", carrier);
  shiphandle(at(5));
  // The carrier's player gets no text, and the destruction does not spread upwards from a docked
  // ship to the one holding it.
  EXPECT_EQ(take(), (std::vector<caught>{{56001, "status You have died."}, {56001, "disconnected"}}));
  EXPECT_EQ(ships[carrier].hull, 1000);
}

TEST_F(shiplife, ADestroyedShipLeavesNoWebCopyAndAnEmptyRecord) {
  int32_t s = addship("kestrel");
  // Fills the record's lists and its description, so that a part left over after the destruction
  // would show up in the checks below.
  ship& k = ships[s];
  k.consoles.append().functions.append("helm");
  k.decks.append().name = "bridge";
  k.docks.append();
  k.airlocks.append();
  k.spawnpoints.append();
  k.components.append("helm");
  k.cargo.append().name = "a cargo crate";
  k.owners.append("ann lee");
  k.copystring.append("room");
  // The text is too long for a string's built-in buffer, so it takes heap memory and the capacity
  // check below has something to measure.
  k.about = "a fast courier whose description is longer than a short text holds in place";
  long ann = crew(56001, "ann lee", s);
  std::filesystem::create_directories("web");
  dir = "web";
  put("web/kestrel.ship", "hull 1\r\n");
  put("web/ann lee", "x 0\r\n");
  // The copy of a player who was not aboard has to survive.
  put("web/bo watch", "x 0\r\n");
  put("players/ann lee", "x 0\r\n");
  ships[s].hull = 0;
  shiphandle(at(5));
  // Put back to empty so that the web directory set here does not outlast the test.
  dir.clear();
  EXPECT_EQ(players[ann].id, 0);
  EXPECT_FALSE(exists("web/kestrel.ship"));
  EXPECT_FALSE(exists("web/ann lee"));
  EXPECT_TRUE(exists("web/bo watch"));
  const ship& gone = ships[s];
  EXPECT_EQ(gone.destroyed, 1);
  EXPECT_TRUE(gone.consoles.empty());
  EXPECT_TRUE(gone.decks.empty());
  EXPECT_TRUE(gone.docks.empty());
  EXPECT_TRUE(gone.airlocks.empty());
  EXPECT_TRUE(gone.spawnpoints.empty());
  EXPECT_TRUE(gone.components.empty());
  EXPECT_TRUE(gone.cargo.empty());
  EXPECT_TRUE(gone.cargobays.empty());
  EXPECT_TRUE(gone.shipsystems.empty());
  EXPECT_TRUE(gone.owners.empty());
  EXPECT_TRUE(gone.copystring.empty());
  EXPECT_EQ(gone.about, "");
  // The emptied parts give their memory back.
  EXPECT_EQ(gone.consoles.capacity(), 0u);
  EXPECT_EQ(gone.cargo.capacity(), 0u);
  EXPECT_EQ(gone.about.capacity(), std::string().capacity());
  shiphandle(at(6));
  EXPECT_EQ(ships[s].destroyed, 1);
}

TEST_F(shiplife, AFileNameThatIsNotPlainIsNeverDeleted) {
  put("keep.ship", "x");
  // Joined into a path, the name gives ships/../keep.ship, which is the file written above. The
  // refusal concerns the file alone: the ship is destroyed as usual.
  int32_t s = addship("../keep");
  ships[s].hull = 0;
  // Creates the ships directory, without which the path through it would not lead anywhere and the
  // check would prove nothing.
  put("ships/x", "");
  shiphandle(at(5));
  EXPECT_TRUE(exists("keep.ship"));
  EXPECT_EQ(ships[s].destroyed, 1);
}

// ---------------------------------------------------------------- sector generation

class generation : public shiplife {
 protected:
  // No enemy, no derelict, no asteroid, no planet.
  const std::vector<drawn> nothingmade{{0, 6000, 51}, {0, 5000, 21}, {0, 20, 0}, {0, 10, 0}};
  // The enemy template carries its own place, destination and npc 0, values that generation must
  // replace. The ship sits in sector (150, -3, 2), three different numbers, so a mixed-up axis
  // would show. It has index 1, the one passed to gensector.
  void SetUp() override {
    shiplife::SetUp();
    put("enemy ships/raider", "hull 300\r\nmaxhull 300\r\nx 77\r\ndestx 90\r\ndestsecx 4\r\nnpc 0\r\n");
    put("derelicts/wreck.ship", "maxhull 400\r\nhull 400\r\n");
    ship& s = ships.append();
    s.name = "kestrel";
    s.hull = 1000;
    s.secx = 150;
    s.secy = -3;
    s.secz = 2;
  }
};

TEST_F(generation, AnEmptySectorFillsFromTheDrawsInTheirOrder) {
  // clang-format off
  script({
      {0, 6000, 50}, {0, 5, 2},                                            // two enemies
      {1, 1, 1}, {0, 1000000, 123}, {0, 20, 4}, {0, 20, 5}, {0, 20, 6},    // enemy one: template, name, place
      {1, 1, 1}, {0, 1000000, 124}, {0, 20, 7}, {0, 20, 8}, {0, 20, 9},    // enemy two
      {0, 5000, 20}, {0, 1000000, 55}, {1, 1, 1},                          // a derelict: name, template,
      {0, 99, 10}, {0, 99, 11}, {0, 99, 12}, {0, 400, 150},                // place, hull
      {0, 20, 1}, {0, 9000000, 4242},                                      // one asteroid: name,
      {1, 100, 11}, {1, 100, 12}, {1, 100, 13}, {1, 100, 14},              // ores,
      {0, 100, 1}, {0, 100, 2}, {0, 100, 3},                               // place
      {0, 10, 1}, {0, 9999, 17}, {1, 2, 2},                                // one planet (k),
      {0, 100, 30}, {0, 100, 40}, {0, 100, 50},                            // its place,
      {0, 4, 1}, {0, 9999, 3}, {1, 2, 1}, {0, 10, 4}, {0, 10, 5}, {0, 10, 6},  // and its moon (m)
  });
  // clang-format on
  gensector(1, at(500));
  // The chances win at their limit: 50 makes enemies and 20 makes a derelict, while 51 and 21 in
  // the other tests make none. The script has to be used up completely, so a draw added, left out
  // or moved in gensector breaks this test.
  EXPECT_EQ(drawsleft(), 0u);
  ASSERT_EQ(ships.size(), 4);
  const ship& enemy = ships[2];
  EXPECT_EQ(enemy.name, "123");
  // npcship holds the name of the template that was used, while the ship itself gets the drawn
  // number as its name.
  EXPECT_EQ(npcship, "raider");
  EXPECT_EQ(enemy.hull, 300);
  EXPECT_EQ(enemy.npc, 1);
  EXPECT_EQ(enemy.autopilot, 1);
  EXPECT_EQ((std::vector<float>{enemy.x, enemy.y, enemy.z}), (std::vector<float>{4, 5, 6}));
  EXPECT_EQ((std::vector<int64_t>{enemy.secx, enemy.secy, enemy.secz}), (std::vector<int64_t>{150, -3, 2}));
  // The destination equals the ship's own place, so the autopilot starts with nowhere to go
  // instead of heading for the template's 90 in sector 4.
  EXPECT_EQ((std::vector<int32_t>{enemy.destx, enemy.desty, enemy.destz, enemy.destsecx, enemy.destsecy,
                                  enemy.destsecz}),
            (std::vector<int32_t>{4, 5, 6, 150, -3, 2}));
  EXPECT_EQ(ships[3].name, "124");
  const ship& wreck = ships[4];
  EXPECT_EQ(wreck.name, "derelict starship 55");
  // The hull is drawn between 0 and 400 and comes to 150, while the maximum stays at the
  // template's 400.
  EXPECT_EQ(wreck.hull, 150);
  EXPECT_EQ(wreck.maxhull, 400);
  EXPECT_EQ(wreck.npc, 0);
  EXPECT_TRUE(wreck.owners.empty());
  EXPECT_EQ(wreck.x, 10);
  // The ship's file is a plain copy of the template. The drawn place and the other changes live in
  // the table.
  EXPECT_EQ(get("ships/123.ship"), get("enemy ships/raider"));
  EXPECT_EQ(get("ships/derelict starship 55.ship"), get("derelicts/wreck.ship"));
  ASSERT_EQ(asteroids.size(), 1);
  // The ores are not drawn in the order of the fields: the third draw, 13, is the copper, which is
  // the second ore field.
  EXPECT_EQ(asteroids[1], (asteroid{1, 2, 3, 150, -3, 2, "asteroid4242", 11, 13, 12, 14}));
  ASSERT_EQ(planets.size(), 2);
  EXPECT_EQ(planets[1].name, "planet17");
  // A class draw of 2 gives k with an atmosphere that cannot be breathed, and 1 gives m with the
  // atmosphere left empty.
  EXPECT_EQ(planets[1].class_, "k");
  EXPECT_EQ(planets[1].atmosphere, "non breathable");
  EXPECT_EQ(planets[1].type, "planet");
  EXPECT_EQ((std::vector<float>{planets[1].x, planets[1].y, planets[1].z, planets[1].secx, planets[1].secy}),
            (std::vector<float>{30, 40, 50, 150, -3}));
  EXPECT_EQ(planets[2].name, "moon3");
  EXPECT_EQ(planets[2].type, "moon");
  EXPECT_EQ(planets[2].class_, "m");
  EXPECT_EQ(planets[2].atmosphere, "");
  // The moon's place comes from its own draws of 0 to 10 and is not added to that of its planet at
  // z 50.
  EXPECT_EQ(planets[2].z, 6);
  EXPECT_EQ(pausesystem, 0);
}

TEST_F(generation, ZeroDrawsLeaveTheSectorEmpty) {
  script(nothingmade);
  gensector(1, at(500));
  // Even when nothing is made, the four draws for enemies, derelict, asteroids and planets take
  // place.
  EXPECT_EQ(drawsleft(), 0u);
  EXPECT_EQ(ships.size(), 1);
  EXPECT_TRUE(asteroids.empty());
  EXPECT_TRUE(planets.empty());
}

TEST_F(generation, AnOccupiedSectorDrawsNothing) {
  struct row {
    const char* what;
    std::function<void()> occupy;
  };
  const row rows[] = {
      {"a live ship",
       [] {
         ship& s = ships.append();
         s.name = "other";
         // A hull of 1 is enough for a ship to count as live and keep the sector as it is.
         s.hull = 1;
         s.secx = 150, s.secy = -3, s.secz = 2;
       }},
      {"a planet",
       [] {
         planet& p = planets.append();
         p.name = "vera";
         p.secx = 150, p.secy = -3, p.secz = 2;
       }},
      {"a named asteroid",
       [] {
         asteroid& a = asteroids.append();
         a.name = "asteroid1";
         a.secx = 150, a.secy = -3, a.secz = 2;
       }},
      {"the world paused", [] { pausesystem = 1; }},
  };
  for (const row& r : rows) {
    r.occupy();
    // With an empty script there is no answer ready for a draw, so gensector has to turn back
    // before its first one.
    script({});
    gensector(1, at(500));
    EXPECT_EQ(drawsleft(), 0u) << r.what;
    pausesystem = 0;
    // Builds the starting world again by hand, because the occupant of this row would also fill
    // the sector for the next.
    ships.clear();
    ships.append() = ship{};
    ships[1].name = "kestrel";
    ships[1].hull = 1000;
    ships[1].secx = 150, ships[1].secy = -3, ships[1].secz = 2;
    planets.clear();
    asteroids.clear();
  }
}

// The ship keeps hull 0 and the asteroid has no name, which is how a wreck and a mined-out
// asteroid remain in the tables. Both lie in the sector, and the full script is still drawn.
TEST_F(generation, ADeadShipOrABrokenAsteroidDoesNotCount) {
  ship& dead = ships.append();
  dead.name = "wreck";
  dead.secx = 150, dead.secy = -3, dead.secz = 2;
  asteroid& broken = asteroids.append();
  broken.secx = 150, broken.secy = -3, broken.secz = 2;
  script(nothingmade);
  gensector(1, at(500));
  EXPECT_EQ(drawsleft(), 0u);
}

TEST_F(generation, ANameInUseIsDrawnAgainAndNoFileIsOverwritten) {
  // The name 123 is taken by a file alone and 124 by a ship in the table alone, in another sector.
  // Both places are searched, so the third draw, 125, is the first free name.
  put("ships/123.ship", "mine\r\n");
  ship& other = ships.append();
  other.name = "124";
  other.secx = 9;
  other.hull = 5;
  // clang-format off
  script({{0, 6000, 50}, {0, 5, 1}, {1, 1, 1},                        // one enemy: template,
          {0, 1000000, 123}, {0, 1000000, 124}, {0, 1000000, 125},  // names taken twice,
          {0, 20, 1}, {0, 20, 2}, {0, 20, 3},                        // place
          {0, 5000, 21}, {0, 20, 0}, {0, 10, 0}});
  // clang-format on
  gensector(1, at(500));
  EXPECT_EQ(drawsleft(), 0u);
  EXPECT_EQ(get("ships/123.ship"), "mine\r\n");
  EXPECT_EQ(ships.last().name, "125");
}

TEST_F(generation, WithoutTemplatesNothingIsMadeAndLinksAreNotFollowed) {
  std::filesystem::remove_all("enemy ships");
  std::filesystem::remove_all("derelicts");
  // A folder in the template directory is not a template, so the list of enemies is as good as
  // empty.
  std::filesystem::create_directories("enemy ships/folder");
  std::filesystem::create_directories("derelicts");
  put("elsewhere.ship", "hull 5\r\n");
  // The target is relative to the directory that holds the link, so it does reach the file above.
  // The link is passed over because of what it is, not because it is broken.
  std::filesystem::create_symlink("../elsewhere.ship", "derelicts/link.ship");
  // The enemy draws, then the derelict's name; neither finds a template.
  script({{0, 6000, 50}, {0, 5, 2}, {0, 5000, 20}, {0, 1000000, 77}, {0, 20, 0}, {0, 10, 0}});
  gensector(1, at(500));
  EXPECT_EQ(drawsleft(), 0u);
  // The number of enemies and the derelict's name are drawn before the templates are looked for,
  // so those draws are spent although no ship comes of them.
  EXPECT_EQ(ships.size(), 1);
  EXPECT_FALSE(exists("ships/derelict starship 77.ship"));
}

TEST_F(generation, AnEasyMissionMeetsItsTwoEnemiesOnce) {
  // The mission's destination is the ship's own sector. That skips the chance and the count and
  // brings exactly two enemies, with no draws for a derelict, asteroids or planets.
  ships[1].mission = "easy";
  ships[1].destsecx = 150;
  ships[1].destsecy = -3;
  ships[1].destsecz = 2;
  // clang-format off
  script({{1, 1, 1}, {0, 1000000, 500}, {0, 20, 1}, {0, 20, 1}, {0, 20, 1},
          {1, 1, 1}, {0, 1000000, 501}, {0, 20, 2}, {0, 20, 2}, {0, 20, 2}});
  // clang-format on
  gensector(1, at(500));
  EXPECT_EQ(drawsleft(), 0u);
  EXPECT_EQ(ships.size(), 3);
  // The two enemies fill the sector; coming back makes no more.
  script({});
  gensector(1, at(900));
  EXPECT_EQ(ships.size(), 3);
}

TEST_F(generation, AsteroidsMinedOutBreakUpAndNegativeOresAreCleared) {
  long ann = crew(56001, "ann lee", 1);
  (void)ann;
  asteroid& gone = asteroids.append();
  // With iron at -5 and the other ores at 0 there is nothing left, so the asteroid loses its name
  // and the sector is told. The second one has the same iron but 3 copper, which keeps it whole.
  gone = asteroid{0, 0, 0, 150, -3, 2, "asteroid9", -5, 0, 0, 0};
  asteroid& left = asteroids.append();
  left = asteroid{0, 0, 0, 150, -3, 2, "asteroid10", -5, 3, 0, 0};
  asteroidfix(at(1));
  EXPECT_EQ(taketexts(), texts{"status asteroid9 breaks into several tiny peaces."});
  EXPECT_EQ(asteroids[1].name, "");
  EXPECT_EQ(asteroids[1].iron, 0);
  EXPECT_EQ(asteroids[2].name, "asteroid10");
  EXPECT_EQ(asteroids[2].iron, 0);
  EXPECT_EQ(asteroids[2].copper, 3);
}

// ---------------------------------------------------------------- combat

class combat : public shiplife {
 protected:
  int32_t enemy = 0, target = 0;
  // Both ships start at the same point in one sector, the enemy at index 1 and the target at 2,
  // with a console range of 30. A test then moves or changes the target to break one condition.
  void SetUp() override {
    shiplife::SetUp();
    enemy = addship("raider");
    ships[enemy].npc = 1;
    ships[enemy].x = 0;
    ships[enemy].y = 0;
    ships[enemy].z = 0;
    ships[enemy].consoles.append().range = 30;
    target = addship("kestrel");
    ships[target].x = 0;
    ships[target].y = 0;
    ships[target].z = 0;
  }
};

TEST_F(combat, AnEnemyLocksOntoAPlayerShipInRangeInOpenSpaceOnly) {
  struct row {
    const char* what;
    float x;
    int32_t npc;
    std::string curship;
    int32_t locked;
  };
  const row rows[] = {
      // clang-format off
      {"at 30", 30, 0, "", 2},
      {"at -30", -30, 0, "", 2},
      {"at 31", 31, 0, "", 0},
      {"another enemy", 10, 1, "", 0},
      {"docked", 10, 0, "carrier", 0},
      // clang-format on
  };
  for (const row& r : rows) {
    // A fresh console forgets the target of the row before; its range has to be set again with it.
    ships[enemy].consoles[1] = console{};
    ships[enemy].consoles[1].range = 30;
    ships[target].x = r.x;
    ships[target].npc = r.npc;
    ships[target].curship = r.curship;
    // One draw picks among the ships that fit, here 1 of 1. When none fits, no draw may take
    // place. The range includes its ends: 30 and -30 are locked, 31 is not.
    script(r.locked ? std::vector<drawn>{{1, 1, 1}} : std::vector<drawn>{});
    npcrun(at(100));
    EXPECT_EQ(ships[enemy].consoles[1].target, r.locked) << r.what;
    EXPECT_EQ(drawsleft(), 0u) << r.what;
  }
}

TEST_F(combat, ALockWarnsTheTargetAndArmsTheConsole) {
  crew(56001, "ann lee", target);
  long visitor = onlineplayer(56002, "bo visitor");
  players[visitor].area = "kestrel";
  script({{1, 1, 1}});
  npcrun(at(100));
  // The warning goes to the crew bound to the ship, and targetlock to whoever is in its area. The
  // visitor has the area but no ship index and so hears just the second.
  EXPECT_EQ(take(), (std::vector<caught>{{56001, "status Warning! Target lock from raider detected."},
                                         {56001, "targetlock"},
                                         {56002, "targetlock"}}));
  const console& c = ships[enemy].consoles[1];
  EXPECT_EQ(c.firing, 1);
  EXPECT_EQ(c.firingtimer, 3000);
  // The firing time starts at the lock, so with an interval of 3000 the first shot comes after
  // 3100.
  EXPECT_EQ(c.firingtimer2, 100);
  EXPECT_EQ(c.firetype, "phased beams");
}

TEST_F(combat, ShieldsSoakTheShotThenTheHullIsHit) {
  crew(56001, "ann lee", target);
  ships[target].shields = 200;
  ships[target].shipsystems.clear();
  console& c = ships[enemy].consoles[1];
  c.target = target;
  c.firing = 1;
  c.firingtimer = 3000;
  c.firetype = "phased beams";
  script({{0, 500, 300}});  // a phased-beam shot
  consolerun(at(3000));
  EXPECT_EQ(ships[target].shields, 200);
  consolerun(at(3001));
  // The shot takes 300 from shields of 200 and leaves them at -100. What is left over does not
  // pass to the hull; a shield below 0 counts as down for the next shot.
  EXPECT_EQ(ships[target].shields, -100);
  EXPECT_EQ(ships[target].hull, 1000);
  EXPECT_EQ(ships[enemy].consoles[1].firing, 0);
  EXPECT_EQ(taketexts(), texts{});
  // The shot switched firing off but kept the target. This pass arms the console again at 3001,
  // which makes the next shot due at 6002.
  npcrun(at(3001));
  script({{0, 300, 7}});  // the system-hit chance, with no systems to hit
  consolerun(at(6002));
  // With the shields down the shot takes the full hull of 1000, with no draw for the amount.
  EXPECT_EQ(ships[target].hull, 0);
  EXPECT_EQ(taketexts(), texts{"hit"});
}

TEST_F(combat, TheShieldDrawNeverRaisesShields) {
  ships[target].shields = 50;
  // Damage of 200 draws between 0 and 0. The upper bound stops at 0, because a negative draw would
  // add to the shields when subtracted.
  script({{0, 0, 0}});
  dodamage(target, 200, at(1));
  EXPECT_EQ(drawsleft(), 0u);
  EXPECT_EQ(ships[target].shields, 50);
}

TEST_F(combat, AConsoleAlreadyFiringIsNotArmedAgain) {
  console& c = ships[enemy].consoles[1];
  c.target = target;
  c.firing = 1;
  c.firingtimer = 3000;
  c.firingtimer2 = 100;
  c.firetype = "phased beams";
  npcrun(at(2000));
  // If npcrun moved this time on each pass, passes closer together than the interval of 3000 would
  // put the shot off again and again.
  EXPECT_EQ(c.firingtimer2, 100);  // the shot keeps its time
  EXPECT_EQ(c.firing, 1);
}

TEST_F(combat, ASystemIsKnockedOutOnceItsDamageReachesItsMaximum) {
  struct row {
    int32_t damage;
    bool knocked;
  };
  // The draw adds 20: 80 becomes 100 and reaches the maximum, 79 becomes 99 and does not. A system
  // knocked out is listed among the components and thrown 10 units past its seat, from 4 to 14.
  for (const row r : {row{80, true}, row{79, false}}) {
    ship& s = ships[target];
    s.components.clear();
    s.shipsystems.clear();
    s.shipsystems.append(systemnamed("fusion drive", r.damage, 100));
    s.shipsystems[1].systemx = 4;
    s.shipsystems[1].systemmaxx = 4;
    script({{0, 300, 0}, {1, 1, 1}, {20, 50, 20}});
    dodamage(target, 1, at(1));
    EXPECT_EQ(drawsleft(), 0u) << r.damage;
    EXPECT_EQ(s.components.size(), r.knocked ? 1 : 0) << r.damage;
    EXPECT_EQ(s.shipsystems[1].systemx, r.knocked ? 14 : 4) << r.damage;
  }
}

TEST_F(combat, AHullHitMayKnockSystemsOut) {
  crew(56001, "ann lee", target);
  ship& s = ships[target];
  s.shipsystems.clear();
  s.shipsystems.append(systemnamed("fusion drive", 90, 100));
  // Already at its maximum, this system takes no further damage, sends no text and uses no draw.
  // That is why three hits are drawn but just two amounts.
  s.shipsystems.append(systemnamed("sensors", 100, 100));
  s.shipsystems.append(systemnamed("shields", 0, 100));
  s.shipsystems[1].systemmaxx = 4;
  script({{0, 300, 50}, {1, 3, 3}, {20, 50, 20}, {20, 50, 30}});
  dodamage(target, 1000, at(1));
  EXPECT_EQ(drawsleft(), 0u);
  EXPECT_EQ(taketexts(),
            (texts{"hit", "status Warning! Damage hit on fusion drive", "status Warning! Damage hit on shields"}));
  EXPECT_EQ(s.shipsystems[1].systemdamage, 110);
  // The current place was not set in this test, so the 14 is counted from the seat at 4 plus 10.
  EXPECT_EQ(s.shipsystems[1].systemx, 14);
  EXPECT_EQ(s.shipsystems[3].systemdamage, 30);
  EXPECT_EQ(s.components.size(), 1);
  EXPECT_EQ(s.components[1], "fusion drive");
  EXPECT_EQ(s.hull, 0);
}

// The range is tested on each axis by itself. At (30, -30, 30) the straight distance is about 52,
// yet the target is kept. Losing it also switches firing off, so a shot under way is cancelled.
TEST_F(combat, TargetsThatLeaveTheSectorOrTheRangeAreDropped) {
  struct row {
    const char* what;
    float x, y, z;
    int64_t secy;
    int32_t kept;
  };
  // clang-format off
  const row rows[] = {
      {"in range", 30, -30, 30, 0, 2},  {"above", 0, 0, 31, 0, 0},    {"below", 0, 0, -31, 0, 0},
      {"off to the side", -31, 0, 0, 0, 0}, {"another sector", 0, 0, 0, 1, 0},
  };
  // clang-format on
  for (const row& r : rows) {
    console& c = ships[enemy].consoles[1];
    c.target = target;
    c.firing = 1;
    c.firingtimer = 3000;
    c.firingtimer2 = 0;
    c.firetype = "phased beams";
    ships[target].x = r.x;
    ships[target].y = r.y;
    ships[target].z = r.z;
    ships[target].secy = r.secy;
    // The clock is well before the shot at 3000, so the result shows the check of the target
    // alone.
    consolerun(at(100));
    EXPECT_EQ(c.target, r.kept) << r.what;
    EXPECT_EQ(c.firing, r.kept ? 1 : 0) << r.what;
  }
}

// A dock, a planet or a landing under way each takes the ship out of open space, and the check
// comes before the shot is fired.
TEST_F(combat, ATargetOutOfOpenSpaceIsDroppedAndNeverShotInPort) {
  struct row {
    const char* what;
    const char* curship;
    const char* curplanet;
    int64_t landing;
    bool kept;
  };
  // clang-format off
  const row rows[] = {
      {"in open space", "", "", 0, true},       {"docked", "carrier", "", 0, false},
      {"docking", "carrier", "", 3, false},      {"undocking", "carrier", "", 4, false},
      {"landed", "", "veyra", 0, false},         {"landing", "", "veyra", 1, false},
      {"launching", "", "veyra", 2, false},
  };
  // clang-format on
  for (const row& r : rows) {
    ship& t = ships[target];
    t.hull = 1000;
    t.curship = r.curship;
    t.curplanet = r.curplanet;
    t.landing = r.landing;
    console& c = ships[enemy].consoles[1];
    c.target = target;
    c.firing = 1;
    // At clock 5000 the shot is overdue, so a target that was not dropped first would be hit.
    c.firingtimer = 3000;
    c.firingtimer2 = 0;
    c.firetype = "phased beams";
    script(r.kept ? std::vector<drawn>{{0, 300, 300}} : std::vector<drawn>{});  // a hull hit, no system hit
    consolerun(at(5000));
    EXPECT_EQ(drawsleft(), 0u) << r.what;
    EXPECT_EQ(t.hull, r.kept ? 0 : 1000) << r.what;
    // In open space the target stays set although its hull is now 0. The kill is noticed on a
    // later pass, when the console looks at its target again.
    EXPECT_EQ(c.target, r.kept ? target : 0) << r.what;
    EXPECT_EQ(c.firing, 0) << r.what;
    if (r.kept) continue;
    npcrun(at(5001));  // nor is it locked again while in port
    EXPECT_EQ(c.target, 0) << r.what;
    EXPECT_EQ(t.hull, 1000) << r.what;
  }
}

TEST_F(combat, ADestroyedShipsConsolesDoNotFire) {
  ships[enemy].hull = 0;
  console& c = ships[enemy].consoles[1];
  c.target = target;
  c.firing = 1;
  c.firetype = "phased beams";
  consolerun(at(5000));
  EXPECT_EQ(ships[target].hull, 1000);
  // The console of a ship with hull 0 is passed over entirely, so even its firing mark stays as it
  // was.
  EXPECT_EQ(c.firing, 1);
}

// Lets consoles discover that their target is dead and checks who is paid. Two players each work
// one console of the same ship and a third just rides along, which separates pay for a console's
// user from pay for everyone in the area.
class kills : public shiplife {
 protected:
  int32_t hunter = 0;
  long gunner = 0, second = 0, passenger = 0;
  void SetUp() override {
    shiplife::SetUp();
    hunter = addship("kestrel");
    ships[hunter].consoles.append();
    ships[hunter].consoles.append();
    gunner = crew(56001, "ann gunner", hunter);
    players[gunner].console = 1;
    second = crew(56002, "bo second", hunter);
    players[second].console = 2;
    passenger = crew(56003, "cy rider", hunter);
  }
  // The enemy starts with hull 0, so consolerun has a kill to notice without a shot being fired.
  // The reward equals its maxhull of 250. The table size in the name keeps two enemies apart.
  int32_t deadenemy(int32_t npc) {
    int32_t e = addship("raider" + std::to_string(ships.size()));
    ships[e].npc = npc;
    ships[e].hull = 0;
    ships[e].maxhull = 250;
    return e;
  }
  void aim(long consoleindex, int32_t at) { ships[hunter].consoles[consoleindex].target = at; }
};

TEST_F(kills, EachConsoleThatDestroysAnEnemyPaysItsOwnUserAndCountsItsKill) {
  int32_t e = deadenemy(1);
  aim(1, e);
  aim(2, e);
  ships[hunter].mission = "moddorit";
  consolerun(at(1));
  EXPECT_EQ(take(),
            (std::vector<caught>{{56001, "status You receive 250 credits for the distruction of an enemy vessel."},
                                 {56002, "status You receive 250 credits for the distruction of an enemy vessel."}}));
  EXPECT_EQ(players[gunner].credits, 250);
  EXPECT_EQ(players[second].credits, 250);
  EXPECT_EQ(players[passenger].credits, 0);
  // One wreck counts twice here because the kills are counted per console. Two are not enough to
  // complete this mission, so it stays set.
  EXPECT_EQ(ships[hunter].missionkills, 2);
  EXPECT_EQ(ships[hunter].mission, "moddorit");
  EXPECT_EQ(ships[hunter].consoles[1].target, 0);
  EXPECT_EQ(ships[hunter].consoles[2].target, 0);
  // Clearing the target is what makes each console report once; the wreck itself is still in the
  // table.
  consolerun(at(2));  // each console noticed the kill once
  EXPECT_EQ(take(), std::vector<caught>{});
  EXPECT_EQ(ships[hunter].missionkills, 2);
}

TEST_F(kills, TheSecondKillOfAnEasyMissionRewardsTheAreaInOrder) {
  ships[hunter].mission = "easy";
  // One kill is already counted, so the next one completes the mission.
  ships[hunter].missionkills = 1;
  aim(1, deadenemy(1));
  consolerun(at(1));
  const std::string reward = "status You've just received a 21000 credit reward for the completion of an easy mission.";
  EXPECT_EQ(take(), (std::vector<caught>{
                        {56001, "status Easy mission assignment completed. Return to base."},
                        {56002, "status Easy mission assignment completed. Return to base."},
                        {56003, "status Easy mission assignment completed. Return to base."},
                        {56001, reward},
                        {56002, reward},
                        {56003, reward},
                        {56001, "status You receive 250 credits for the distruction of an enemy vessel."},
                    }));
  // The gunner gets both sums, 21000 + 250, while the passenger gets just the mission's reward.
  // The kill count stays at 2 although the mission is cleared.
  EXPECT_EQ(players[gunner].credits, 21250);
  EXPECT_EQ(players[passenger].credits, 21000);
  EXPECT_EQ(ships[hunter].mission, "");
  EXPECT_EQ(ships[hunter].missionkills, 2);
}

TEST_F(kills, AWreckPaysNobodyForTheKillsItsConsolesNotice) {
  aim(1, deadenemy(1));
  ships[hunter].hull = 0;
  ships[hunter].name.clear();  // destroyed earlier in the pass
  // This player has no area set, and the wreck has lost its name. Matching the two empty texts
  // would pay somebody who was never aboard.
  long nowhere = onlineplayer(56009, "di nowhere");
  players[nowhere].console = 1;
  ships[hunter].mission = "easy";
  ships[hunter].missionkills = 1;
  consolerun(at(1));
  EXPECT_EQ(take(), std::vector<caught>{});
  EXPECT_EQ(players[nowhere].credits, 0);
  // The target is released even though nobody is paid and the mission does not move on.
  EXPECT_EQ(ships[hunter].consoles[1].target, 0);
}

// Without the npc mark the dead ship earns neither credits nor a mission kill, but the console
// still lets go of it.
TEST_F(kills, DestroyingANonEnemyShipPaysNothing) {
  aim(1, deadenemy(0));
  ships[hunter].mission = "easy";
  consolerun(at(1));
  EXPECT_EQ(take(), std::vector<caught>{});
  EXPECT_EQ(ships[hunter].missionkills, 0);
  EXPECT_EQ(ships[hunter].consoles[1].target, 0);
}

// ---------------------------------------------------------------- repair

TEST_F(shiplife, ARepairStepFromFiftyCompletesTheRepair) {
  struct row {
    int32_t damage, after, repairing;
  };
  // A step removes 50. Damage 50 ends at 0 and finishes the repair, while 51 leaves 1 and needs
  // another full interval.
  for (const row r : {row{50, 0, 0}, row{51, 1, 1}}) {
    initworld();
    int32_t s = addship("kestrel");
    shipsystem& system = ships[s].shipsystems[1];
    system.systemdamage = r.damage;
    system.systemrepairing = 1;
    system.systemrepairtimer = 21000;
    repairrun(at(21001));
    EXPECT_EQ(system.systemdamage, r.after) << r.damage;
    EXPECT_EQ(system.systemrepairing, r.repairing) << r.damage;
  }
}

TEST_F(shiplife, ARepairTakesOneStepEveryTwentyOneSeconds) {
  int32_t s = addship("kestrel");
  shipsystem& system = ships[s].shipsystems[1];
  system.systemdamage = 120;
  // The system sits on deck 2 with one player on that deck and one on deck 1. The sound reaches
  // the first alone, and the final status reaches both.
  system.systemrepairing = 1;
  system.systemrepairtimer = 21000;
  system.systemx = 3;
  system.systemy = 4;
  system.systemz = 2;
  ships[s].components.append("fusion drive");
  long onthedeck = crew(56001, "ann lee", s);
  players[onthedeck].z = 2;
  long below = crew(56002, "bo lee", s);
  players[below].z = 1;
  struct step {
    int64_t clock;
    std::vector<drawn> draws;
    std::vector<caught> sent;
    int32_t damage;
  };
  // The damage goes 120, 70, 20 and then 0, since the last step stops at 0 instead of reaching
  // -30. Each step waits for more than 21000 ms after the one before, hence 21001, 42002 and
  // 63003. The draw picks one of two sounds.
  const step steps[] = {
      {21000, {}, {}, 120},
      {21001, {{1, 2, 1}}, {{56001, "fire3,4,2,sounds/repair1.ogg"}}, 70},
      {42001, {}, {}, 70},
      {42002, {{1, 2, 2}}, {{56001, "fire3,4,2,sounds/repair2.ogg"}}, 20},
      {63003,
       {{1, 2, 1}},
       {{56001, "fire3,4,2,sounds/repair1.ogg"},
        {56001, "status Repairs on fusion drive are completed."},
        {56002, "status Repairs on fusion drive are completed."}},
       0},
      {90000, {}, {}, 0},
  };
  for (const step& st : steps) {
    script(st.draws);
    repairrun(at(st.clock));
    EXPECT_EQ(take(), st.sent) << "at " << st.clock;
    EXPECT_EQ(ships[s].shipsystems[1].systemdamage, st.damage) << "at " << st.clock;
  }
  EXPECT_EQ(ships[s].shipsystems[1].systemrepairing, 0);
  // The finished repair blanks the system's entry among the knocked-out components and leaves its
  // slot in place.
  EXPECT_EQ(ships[s].components[1], "");
}
