// The flight console functions through "consoleuse": the fusion drive, warp-gate transit, the
// lists and prompts, probes and surveys, phased beams, the fusion jump, launch and landing.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "flightworld.h"
#include "world.h"

namespace {
using flight = flightworld;
}  // namespace

// ---------------------------------------------------------------- the fusion drive

TEST_F(flight, IgnitionStartsTheTimerAndEachStateRefuses) {
  // Each row puts a fresh ship into one state with `change`, then names the exact messages and the
  // value `igniting` must hold afterwards. The igniting row expects 1 because it set that itself;
  // the running and damaged rows expect 0, so a refusal must not start the timer.
  struct drivecase {
    const char* name;
    std::function<void()> change;
    texts sent;
    int32_t igniting;
  };
  const drivecase cases[] = {
      {"ready",
       [] {},
       {"status Initiating fusion drive iggnition sequence. Please stand by.",
        "status Initiating fusion drive iggnition sequence. Please stand by."},
       1},
      {"igniting", [this] { kestrel().igniting = 1; }, {"status The fusion drive is in the process of starting."}, 1},
      {"running", [this] { kestrel().fusionrunning = 1; }, {"status The fusion drive is already running."}, 0},
      {"damaged",
       [this] {
         // The damage stands at its maximum, 5 of 5, and that is the state this row shows to be
         // refused.
         shipsystem& drive = kestrel().shipsystems.append();
         drive.systemname = "fusion drive";
         drive.systemdamage = 5;
         drive.systemmaxdamage = 5;
       },
       {"status Error. Fusion drive is damaged. Unable to commence iggnition sequence."},
       0},
  };
  for (const drivecase& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already called SetUp once, so the world is torn down before it is built
    // again. Without this, a flag set by one row would leak into the next. The lambdas call
    // kestrel() when they run, so they reach the newly built ship.
    TearDown();
    SetUp();
    c.change();
    // Read before the command, as a lower bound for the stamp in ignitiontimer2; the exact time
    // depends on the clock and can't be compared.
    const int64_t before = now();
    EXPECT_EQ(use("engage fusion drive"), c.sent);
    EXPECT_EQ(kestrel().igniting, c.igniting);
    if (std::string(c.name) == "ready") {
      EXPECT_EQ(kestrel().ignitiontimer, 6000);
      EXPECT_GE(kestrel().ignitiontimer2, before);
      EXPECT_EQ(kestrel().fusionrunning, 0);  // the ship tick brings the drive up
    }
  }
}

// Walks one ship through idle, igniting and running without rebuilding the world, so each step
// relies on the flags left by the one before. igniting goes back to 0 before fusionrunning is set,
// so the last step tests a drive that is purely running.
TEST_F(flight, ShutdownStopsOnlyARunningWholeDrive) {
  EXPECT_EQ(use("disengage fusion drive"), texts{"status The fusion drive is currently offline. Unable to continue."});
  kestrel().igniting = 1;
  EXPECT_EQ(use("disengage fusion drive"), texts{"status Unable to disengage fusion drive from iggnition sequence."});
  kestrel().igniting = 0;
  kestrel().fusionrunning = 1;
  EXPECT_EQ(use("disengage fusion drive"), (texts{"status Warning. Fusion drive has been shut down.",
                                                  "status Warning. Fusion drive has been shut down."}));
  EXPECT_EQ(kestrel().fusionrunning, 0);
}

// ---------------------------------------------------------------- the warp gate

TEST_F(flight, AWarpGateTakesAShipAtExactlyItsPosition) {
  // dx, dy and dz are added to the ship's own position, while secy replaces its sector. The
  // half-unit offsets pin down exact equality: cutting off fractions would let 10.5 pass for 10,
  // and rounding would let 19.5 pass for 20.
  struct gatecase {
    const char* name;
    float dx, dy, dz;
    int64_t secy;
    bool transits;
  };
  const gatecase cases[] = {
      {"exactly there", 0, 0, 0, 0, true},      {"0.5 off in x", 0.5f, 0, 0, 0, false},
      {"0.5 off in y", 0, -0.5f, 0, 0, false},  {"0.5 off in z", 0, 0, 0.5f, 0, false},
      {"in another sector", 0, 0, 0, 1, false},
  };
  for (const gatecase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    warpgate& gate = warpgates.append();
    gate.x = 10;
    gate.y = 20;
    gate.z = 30;
    // 100.6 rounds to 101, the ship's sector. Cutting off the fraction would give 100, and the
    // first row would no longer transit.
    gate.secx = 100.6f;  // compared to the nearest whole sector
    gate.destx = -4;
    gate.desty = 5;
    gate.destz = 6;
    // Set to a name so that the transit can be seen to clear it; the speed of 33 is likewise there
    // to be found unchanged afterwards.
    kestrel().system = "sol";
    kestrel().speed = 33;
    kestrel().x += c.dx;
    kestrel().y += c.dy;
    kestrel().z += c.dz;
    kestrel().secy = c.secy;
    const texts sent = use("enter warpgate");
    if (!c.transits) {
      EXPECT_EQ(sent, texts{"status You are not orbitting any warpgates."});
      EXPECT_EQ(kestrel().secx, 101);
      continue;
    }
    EXPECT_EQ(sent, (texts{"status warpgate transit complete", "status warpgate transit complete"}));
    EXPECT_EQ(kestrel().secx, -4);
    EXPECT_EQ(kestrel().secy, 5);
    EXPECT_EQ(kestrel().secz, 6);
    // The galactic course ends up equal to the sector just reached. The fusion jump counts that as
    // having no course, so an old course can't send the ship off again from the far side.
    EXPECT_EQ(kestrel().destsecx, -4);
    EXPECT_EQ(kestrel().destsecy, 5);
    EXPECT_EQ(kestrel().destsecz, 6);
    EXPECT_EQ(kestrel().system, "");
    // A transit changes sectors only: the ship keeps its place within the sector, which is the
    // gate's 10, 20, 30.
    EXPECT_EQ(kestrel().x, 10);
    EXPECT_EQ(kestrel().y, 20);
    EXPECT_EQ(kestrel().z, 30);
    EXPECT_EQ(kestrel().speed, 33);
  }
}

TEST_F(flight, TheOldSectorHearsTheShipVanishAndTheNewOneSeesItEmerge) {
  warpgate& gate = warpgates.append();
  gate.x = 10;
  gate.y = 20;
  gate.z = 30;
  gate.secx = 101;
  gate.destx = 200;
  // Puts one manned ship in the sector being left and one in the sector entered. The ports follow
  // from the sector numbers: 54200 + 101 is 54301 and 54200 + 200 is 54400.
  for (int64_t sector : {101, 200}) {
    newship({.name = "watcher" + std::to_string(sector), .hull = 10, .sector = {sector}});
    long crew = onlineplayer(int(54200 + sector), "crew" + std::to_string(sector));
    // Ships count from 1, so the number of ships is the index of the one just added.
    players[crew].curship = int32_t(ships.size());
  }
  command cmd = commandfrom(me().id, "consoleuse enter warpgate");
  runchain(cmd);
  const auto sent = take();
  std::vector<std::string> heardold, heardnew;
  // Splits the messages by port, so each watcher's whole list is compared: a watcher who also
  // heard the other sector's line would fail. Messages to other ports are passed over here.
  for (const sentmessage& m : sent) {
    if (m.port == 54301) heardold.push_back(m.text);
    if (m.port == 54400) heardnew.push_back(m.text);
  }
  EXPECT_EQ(heardold,
            texts{"status kestrel suddenly vanishes in a stream of light as it enters the systems warpgate."});
  EXPECT_EQ(heardnew,
            texts{
                "status kestrel suddenly emerges from a brite stream of light as it exits from the systems warpgate."});
}

// ---------------------------------------------------------------- lists and prompts

TEST_F(flight, TheStarChartListsTheNamedSystems) {
  systems.append().name = "sol";
  // A system without a name, placed between two named ones: it must be skipped without ending the
  // list.
  systems.append();
  systems.append().name = "vega";
  EXPECT_EQ(use("view galactic star chart"), (texts{"status accessing systems list, please wait.", cue(), cue(),
                                                    "addmenuitem sol", "addmenuitem vega", "multimenu systemscan"}));
}

TEST_F(flight, ThePromptFunctionsEachSendTheirWord) {
  const std::pair<const char*, const char*> cases[] = {{"input autopilot flight course", "flightcourse"},
                                                       {"input autopilot galactic course", "galcourse"},
                                                       {"change engine speed", "changespeed"},
                                                       {"change ship heading", "changeheading"},
                                                       {"ship status", "statusmenu"}};
  for (const auto& [function, word] : cases) {
    SCOPED_TRACE(function);
    EXPECT_EQ(use(function), texts{word});
  }
  // The same function answered in the loop above, so the silence now comes from its withdrawal
  // alone. A function that is not offered gets no refusal message.
  withdraw("ship status");
  EXPECT_EQ(use("ship status"), texts{});
}

TEST_F(flight, TheDeckListOffersTheNamedDecks) {
  EXPECT_EQ(use("deck selecter"), (texts{"adddeck lower deck", "adddeck upper deck", "deckmenu"}));
}

// The second use depends on the first: the flag goes from 0 to 1 and back to 0, and the message
// names the state just entered.
TEST_F(flight, AutopilotToggles) {
  EXPECT_EQ(use("toggle autopilot"), (texts{"status autopilot enabled", cue(), cue()}));
  EXPECT_EQ(kestrel().autopilot, 1);
  EXPECT_EQ(use("toggle autopilot"), (texts{"status autopilot disabled", cue(), cue()}));
  EXPECT_EQ(kestrel().autopilot, 0);
}

// Five of the things placed here are listed: vireo, terra, rock and both gates. A ship with no
// hull, a docked ship, a ship in another sector and the nameless asteroid are left out.
TEST_F(flight, TheSensorsListWhatIsInTheSector) {
  neighbour("vireo");
  neighbour("wreck").hull = 0;
  neighbour("docked").curship = "somewhere";
  neighbour("far").secx = 5;
  planet& pl = planets.append();
  pl.name = "terra";
  pl.secx = 101;
  // Far from the ship's x of 10 but in the same sector, which is enough: the scan goes by sector,
  // unlike the target list with its range.
  pl.x = 90;
  asteroids.append().secx = 101;  // broken up: no name
  asteroid& rock = asteroids.append();
  rock.name = "rock";
  rock.secx = 101;
  // Gates are listed under a fixed word, so two of them give two equal entries; duplicates are
  // kept.
  warpgates.append().secx = 101;
  warpgates.append().secx = 101;
  EXPECT_EQ(use("sensor scan"), (texts{"addobject vireo", "addobject terra", "addobject rock", "addobject warpgate",
                                       "addobject warpgate", "objectmenu", cue(), cue()}));
  EXPECT_EQ(objects.size(), 5);
  // Choosing an autopilot destination builds the same kind of list; only its first entry is
  // compared.
  EXPECT_EQ(use("select autopilot destination")[0], "addobject vireo");
}

TEST_F(flight, TheSensorsRefuseOnTheGroundAndInDock) {
  // A leftover entry shows that a scan starts from an empty list. With nothing in the sector the
  // menu still opens, with no entries.
  objects.append("stale");
  EXPECT_EQ(use("sensor scan"), (texts{"objectmenu", cue(), cue()}));
  EXPECT_EQ(objects.size(), 0);
  // Both conditions hold at once and both refusals are sent, the ground first, so the first check
  // doesn't end the command.
  kestrel().curplanet = "terra";
  kestrel().curship = "inderion station";
  EXPECT_EQ(use("sensor scan"), (texts{"status The sensors will not operate while your on the ground.",
                                       "status The sensors will not operate while your in dock."}));
}

// ---------------------------------------------------------------- targets and beams

TEST_F(flight, TheTargetListOffersShipsInRangeOutsideTheNewbieZone) {
  // The range is measured along each axis, with 10 included. The near ship is 10 off in both x and
  // y, about 14.1 in a straight line, and is offered; the far one is only 10.5 off, but along a
  // single axis, and is not.
  neighbour("near", 10, -10, 0);
  neighbour("far", 10.5f, 0, 0);
  neighbour("wreck").hull = 0;
  EXPECT_EQ(use("select target"), (texts{"addtarget near", "targetmenu"}));
  // Moves all the ships together, so the near one is still in range and the refusal can only come
  // from the sector.
  for (ship& s : ships) s.secx = 100;
  EXPECT_EQ(use("select target"),
            texts{"status You are in the newbie zone. The federation will not permit you to open fire here."});
}

TEST_F(flight, PhasedBeamsFireOnlyWithATargetAndOnce) {
  EXPECT_EQ(use("fire phased beams"), texts{"status Unable to fire."});
  kestrel().consoles[1].target = 2;
  onlooker(54201, "kestrel", 1, 4);  // upstairs
  onlooker(54202, "", 1);            // of the crew, elsewhere
  // The status line goes to the user alone, while "phased" goes by area: the onlooker upstairs
  // gets it, and the crew member elsewhere (54202) gets nothing.
  EXPECT_EQ(heard("fire phased beams"),
            (std::vector<sentmessage>{
                {54101, "status Firing phased beams."}, {54101, "phased"}, {54102, "phased"}, {54201, "phased"}}));
  const console& helm = kestrel().consoles[1];
  EXPECT_EQ(helm.firing, 1);
  EXPECT_EQ(helm.firingtimer, 3000);
  EXPECT_EQ(helm.firetype, "phased beams");
  EXPECT_EQ(use("fire phased beams"), texts{"status This console is already firing."});
}

// ---------------------------------------------------------------- probes

TEST_F(flight, ProbesStartWithTheirDrawnTimes) {
  struct probecase {
    const char* function;
    int64_t low, high;
    int32_t probing;
    texts sent;
  };
  const std::string c = cue();
  const probecase cases[] = {
      {"map out landing area",
       4000,
       9000,
       3,
       {c, "probe22,1", c, "probe22,1", "status Scouter probe launched. Attempting to map."}},
      {"initiate survey procedures on currently orbitting planetary body",
       21000,
       51000,
       2,
       {c, "probe22,1", c, "probe22,1"}},
      {"gather data on current sector",
       21000,
       31000,
       1,
       {c, "probe22,1", c, "probe22,1", "status Initiating survey of sector."}},
  };
  for (const probecase& p : cases) {
    SCOPED_TRACE(p.function);
    TearDown();
    SetUp();
    // A scripted draw is its low bound, its high bound and its result. In the first row a draw
    // from 4000 to 9000 gives 4007, which must turn up in probetimer. That no draws are left over
    // proves the command really made this one.
    draws.script({{p.low, p.high, p.low + 7}});
    EXPECT_EQ(use(p.function), p.sent);
    EXPECT_EQ(draws.left(), 0u);
    EXPECT_EQ(kestrel().probing, p.probing);
    EXPECT_EQ(kestrel().probetimer, p.low + 7);
  }
}

TEST_F(flight, ProbesRefuseWhenTheSensorsOrTheShipCannot) {
  // The probing values are those of the table above: 3 while mapping, 2 for a planet survey, 1 for
  // a sector survey.
  struct refusal {
    const char* function;
    int32_t probingbefore;
    bool docked;
    const char* sent;  // empty: accepted
  };
  const refusal cases[] = {
      {"map out landing area", 2, false, "status Unable to launch scouter probe at this time."},
      {"map out landing area", 0, true, "status Unable to launch scouter probe at this time."},
      {"initiate survey procedures on currently orbitting planetary body", 3, false,
       "status The ship can't initiate survey procedures at the current time."},
      {"initiate survey procedures on currently orbitting planetary body", 0, true,
       "status The ship can't initiate survey procedures at the current time."},
      {"gather data on current sector", 1, false, "status The ship can't gather data at this current time."},
      {"gather data on current sector", 0, true, "status The ship can't gather data at this current time."},
      {"gather data on current sector", 2, false, ""},  // a planet survey gives way to the sector survey
  };
  for (const refusal& r : cases) {
    SCOPED_TRACE(std::string(r.function) + " " + std::to_string(r.probingbefore) + (r.docked ? " docked" : ""));
    TearDown();
    SetUp();
    kestrel().probing = r.probingbefore;
    if (r.docked) kestrel().curship = "inderion station";
    if (std::string(r.sent).empty()) {
      draws.script({{21000, 31000, 25000}});
      use(r.function);
      EXPECT_EQ(kestrel().probing, 1);
    } else {
      EXPECT_EQ(use(r.function), texts{r.sent});
      EXPECT_EQ(kestrel().probing, r.probingbefore);
    }
  }
  // The last row leaves a sector survey running, which would itself be a reason to refuse.
  // Clearing it leaves the sensors as the only one.
  kestrel().curship.clear();
  kestrel().probing = 0;
  // A name in `components` marks that system as out of order.
  kestrel().components.append("sensor array");
  for (const char* f : {"map out landing area", "initiate survey procedures on currently orbitting planetary body",
                        "gather data on current sector"})
    EXPECT_EQ(use(f), texts{"status Sensor array offline. Unable to continue."});
}

// ---------------------------------------------------------------- the fusion jump

TEST_F(flight, AFusionJumpNeedsSpeedACourseAndOpenSpace) {
  struct jumpcase {
    const char* name;
    std::function<void()> change;
    bool jumps;
  };
  const jumpcase cases[] = {
      {"at 100", [] {}, true},
      {"at 99", [this] { kestrel().speed = 99; }, false},
      {"no galactic course",
       [this] {
         // The course equals the ship's own sector, 101, 0, 0, which counts as no course at all.
         kestrel().destsecx = 101;
         kestrel().destsecy = 0;
         kestrel().destsecz = 0;
       },
       false},
      {"a course along one axis only",
       [this] {
         // Only destsecz, still 4, differs from the ship's sector; a difference on one axis is
         // enough.
         kestrel().destsecx = 101;
         kestrel().destsecy = 0;
       },
       true},
      {"already in fusion space", [this] { kestrel().infusion = 1; }, false},
      {"landed", [this] { kestrel().curplanet = "terra"; }, false},
  };
  for (const jumpcase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    onlooker(54201, "vireo", 2);  // aboard another ship of the sector
    neighbour("vireo", 50);
    onlooker(54202, "vireo", 0);       // in its area, not of its crew
    onlooker(54203, "kestrel", 1, 4);  // upstairs
    onlooker(54204, "kestrel", 0);     // in the fighter's area on the pilot's deck, not of its crew
    onlooker(54205, "", 1);            // of the crew, elsewhere
    // These values must be set before c.change() runs, or they would overwrite what the row
    // changes, such as its speed of 99.
    kestrel().speed = 100;
    kestrel().destsecx = 120;
    kestrel().destsecy = -3;
    kestrel().destsecz = 4;
    kestrel().system = "sol";
    c.change();
    const std::vector<sentmessage> sent = heard("fusion jump");
    if (!c.jumps) {
      EXPECT_EQ(sent, (std::vector<sentmessage>{
                          {54101, "status The ship can't engage in a fusion jump at the present time."}}));
      EXPECT_EQ(kestrel().fusiontravel, 0);
      continue;
    }
    // Four audiences are told apart. The vanishing line reaches the other ship's crew, the
    // entering line the ship's own crew wherever they are, "fusionjump" everybody in the ship's
    // area on any deck, and the cue only those on the pilot's deck, so 54203 upstairs gets no cue.
    EXPECT_EQ(sent, (std::vector<sentmessage>{
                        {54201,
                         "status kestrel suddenly vanishes in a brite flash of light as the vessel jumps to "
                         "fusion space."},
                        {54101, "status entering fusion space"},
                        {54102, "status entering fusion space"},
                        {54203, "status entering fusion space"},
                        {54205, "status entering fusion space"},
                        {54101, "fusionjump"},
                        {54101, cue()},
                        {54102, "fusionjump"},
                        {54102, cue()},
                        {54203, "fusionjump"},
                        {54204, "fusionjump"},
                        {54204, cue()},
                    }));
    EXPECT_EQ(kestrel().fusiontravel, 1);
    EXPECT_EQ(kestrel().infusion, 1);
    EXPECT_EQ(kestrel().fusionx, kestrel().destsecx);
    EXPECT_EQ(kestrel().fusiony, kestrel().destsecy);
    EXPECT_EQ(kestrel().fusionz, kestrel().destsecz);
    EXPECT_EQ(kestrel().system, "");
  }
}

// ---------------------------------------------------------------- launch and landing

TEST_F(flight, TheListedLaterOfTwoBrokenSystemsNamesTheRefusal) {
  kestrel().curplanet = "terra";
  kestrel().components.append("fusion drive");
  kestrel().components.append("maneuvering jets");
  EXPECT_EQ(use("begin launching sequence"), texts{"status The ship can't launch with its maneuvering jets offline."});
  EXPECT_EQ(use("begin landing sequence"), texts{"status The ships maneuvering jets are offline. Unable to land."});
  // The list now reads drive, jets, drive. The repeated entry is kept and comes last, so the
  // refusal changes to the drive.
  kestrel().components.append("fusion drive");
  EXPECT_EQ(use("begin launching sequence"), texts{"status The ships fusion drive isn't online."});
  EXPECT_EQ(use("begin landing sequence"), texts{"status The ships fusion drive is offline. Unable to land."});
  EXPECT_EQ(kestrel().landing, 0);
}

TEST_F(flight, ALaunchSetsTheClimbOutOfTheAtmosphere) {
  // In transit and without a planet, the ship fails two checks and gets both messages; with
  // landing back at 0 only the second remains.
  kestrel().landing = 1;
  EXPECT_EQ(use("begin launching sequence"),
            (texts{"status The vessel is already in atmosphere transit.", "status The vessel is already in space."}));
  kestrel().landing = 0;
  EXPECT_EQ(use("begin launching sequence"), texts{"status The vessel is already in space."});

  kestrel().curplanet = "terra";
  // A leftover course, so that its reset to 0 can be seen. The climb goes straight up, to 0, 0, 60
  // at a heading of 90.
  kestrel().destx = 7;
  EXPECT_EQ(use("begin launching sequence"),
            (texts{cue(), cue(), "status Initiating launching sequence.", "status Initiating launching sequence."}));
  EXPECT_EQ(kestrel().landing, 2);
  EXPECT_EQ(kestrel().autopilot, 1);
  EXPECT_EQ(kestrel().destx, 0);
  EXPECT_EQ(kestrel().desty, 0);
  EXPECT_EQ(kestrel().destz, 60);
  EXPECT_EQ(kestrel().destsecx, 101);
  EXPECT_EQ(kestrel().zheading, 90);
  EXPECT_EQ(kestrel().desiredspeed, 300);
}

TEST_F(flight, ALandingAimsAtADrawnSpotOfADrawnArea) {
  // This planet is exactly where the ship is but has no landing areas, and that alone makes it
  // invalid. It stays first in the list, so the later landing must pass over it to find terra.
  planet& bare = planets.append();
  bare.name = "bare";
  bare.secx = 101;
  bare.x = 10;
  bare.y = 20;
  bare.z = 30;
  EXPECT_EQ(
      use("begin landing sequence"),
      texts{"status You are not orbitting next to a valid planet with a landable surface. Landing sequence aborted."});

  planet& terra = planets.append();
  terra.name = "terra";
  terra.secx = 101;
  terra.x = 10;
  terra.y = 20;
  terra.z = 30;
  // An area is its lowest x and y, its z, then its highest x and y.
  terra.landings.append({0, 0, 1, 5, 5});
  terra.landings.append({40, 50, 2, 60, 70});
  // The first draw picks area 2 of 2, the next two give x 45 within 40 to 60 and y 66 within 50 to
  // 70. The z of 2 comes from the area undrawn.
  draws.script({{1, 2, 2}, {40, 60, 45}, {50, 70, 66}});  // the second area and a spot in it
  neighbour("vireo", 50);
  onlooker(54201, "vireo", 2);  // aboard another ship of the sector
  onlooker(54202, "vireo", 0);  // in its area, not of its crew
  EXPECT_EQ(heard("begin landing sequence"),
            (std::vector<sentmessage>{
                {54201, "status kestrel suddenly flairs its thrustors as it descends into the atmosphere of terra"},
                {54101, "status Entering atmosphere of terra"},
                {54101, cue()},
                {54102, cue()}}));
  EXPECT_EQ(draws.left(), 0u);
  // The planet is set as soon as the descent starts, so `landing` is what tells a ship still
  // descending (1) from one on the ground (0). A launching ship (2) gets no answer at all, as the
  // last step shows.
  EXPECT_EQ(kestrel().curplanet, "terra");
  EXPECT_EQ(kestrel().destx, 45);
  EXPECT_EQ(kestrel().desty, 66);
  EXPECT_EQ(kestrel().destz, 2);
  EXPECT_EQ(kestrel().z, 50.0f);
  EXPECT_EQ(kestrel().zheading, -90);
  EXPECT_EQ(kestrel().landing, 1);
  EXPECT_EQ(kestrel().autopilot, 1);
  EXPECT_EQ(kestrel().desiredspeed, 300);

  EXPECT_EQ(use("begin landing sequence"), texts{"status The vessel is already in the middle of atmosphere transit."});
  kestrel().landing = 0;
  EXPECT_EQ(use("begin landing sequence"), texts{"status You are already landed."});
  kestrel().landing = 2;
  EXPECT_EQ(use("begin landing sequence"), texts{});
}

TEST_F(flight, RepeatedLandingsReachEveryArea) {
  planet& terra = planets.append();
  terra.name = "terra";
  terra.secx = 101;
  terra.x = 10;
  terra.y = 20;
  terra.z = 30;
  // Each area is a single point and they differ only in z, so destz tells which one was drawn.
  for (int64_t z : {1, 2, 3}) terra.landings.append({0, 0, z, 0, 0});
  usedraws({});  // the seeded source
  std::set<int32_t> reached;
  // Stops once all three are reached. With even draws, the chance that 200 landings miss an area
  // is about 3 times (2/3)^200, practically nil.
  for (int i = 0; i < 200 && reached.size() < 3; ++i) {
    // A landing changes all three of these. Without the reset the next one would be refused as
    // already in transit, and destz would keep its old value.
    kestrel().curplanet.clear();
    kestrel().landing = 0;
    kestrel().z = 30;
    use("begin landing sequence");
    reached.insert(kestrel().destz);
  }
  EXPECT_EQ(reached, (std::set<int32_t>{1, 2, 3}));
}

// Checks the flag as well as the silence, so a function that ran without a message would still be
// caught.
TEST_F(flight, FunctionsRunOnlyFromAConsoleThatOffersThem) {
  withdraw("toggle autopilot");
  EXPECT_EQ(use("toggle autopilot"), texts{});
  EXPECT_EQ(kestrel().autopilot, 0);
}
