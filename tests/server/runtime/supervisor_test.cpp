// One supervisor pass: the pause fallback, the autosave, the reloads with publication, the
// shutdown flag.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "autosave.h"
#include "files.h"
#include "lines.h"
#include "publish.h"
#include "runtimeworld.h"
#include "shipload.h"
#include "sender.h"
#include "supervisor.h"
#include "tick.h"
#include "world.h"

// Gives each test one ship file, one planet file and a web folder named by dir, so that a reload
// has something to read and somewhere to publish. The tables start without these ships: a test
// that needs them calls loadships() or sets a reload flag.
class supervisor : public runtimeworld {
 protected:
  void SetUp() override {
    runtimeworld::SetUp();
    put("ships/orion.ship", "hull 50\r\nmaxhull 100\r\n");
    put("planets/terra.ship", "planet\r\n");
    makefolder("web");
    dir = "web";
  }
};

// The message names the player's area even when no such ship exists, so "nowhere" is announced but
// not published. A record with id 0 gets no message although its area is a real ship. The size of
// 1 shows that the reload replaces the table instead of appending to it.
TEST_F(supervisor, shipsreloadrepublishesandsendsgetshiptoeveryonlineplayer) {
  loadships();
  long aboard = onlineplayer(53001, "pilot");
  players[aboard].area = "orion";
  players[aboard].curship = 1;
  players[aboard].curplanet = 2;
  long elsewhere = onlineplayer(53002, "walker");
  players[elsewhere].area = "nowhere";
  long gone = onlineplayer(53003, "gone");
  players[gone].area = "orion";
  players[gone].id = 0;
  initships = 1;
  EXPECT_FALSE(supervisorpass());
  EXPECT_EQ(take(), (std::vector<sentmessage>{{53001, "getship orion"}, {53002, "getship nowhere"}}));
  EXPECT_EQ(initships, 0);
  EXPECT_EQ(players[aboard].curship, 0);
  EXPECT_EQ(players[aboard].curplanet, 0);
  EXPECT_EQ(ships.size(), 1);
  EXPECT_EQ(get("web/orion.ship"), get("ships/orion.ship"));
  EXPECT_FALSE(fileexists("web/nowhere.ship"));
}

// The console is held as two indexes, a ship and a console within it. Both must be cleared: left
// at 1 and 1, they would point into apollo, which has taken orion's place and has no console.
TEST_F(supervisor, shipsreloadstepseveryplayerawayfromitsconsole) {
  put("ships/orion.ship", "hull 50\r\nconsole\r\nconsolename helm\r\nendconsole\r\n");
  loadships();
  long pilot = onlineplayer(53001, "pilot");
  players[pilot].area = "orion";
  players[pilot].curship = 1;
  players[pilot].console = 1;
  players[pilot].consoleship = 1;
  // A ship built since sorts first: after the reload index 1 is another ship, without consoles.
  put("ships/apollo.ship", "hull 10\r\n");
  initships = 1;
  supervisorpass();
  EXPECT_EQ(players[pilot].console, 0);
  EXPECT_EQ(players[pilot].consoleship, 0);
}

// Clearing must go over all player records, not just those with an id, since an offline record
// keeps its indexes too. Ship index 2 and planet index 3 would otherwise outlive the tables they
// were taken from.
TEST_F(supervisor, reloadsleavenorecordwithastaleshiporplanetindex) {
  put("ships/orion.ship", "hull 50\r\n");
  put("ships/apollo.ship", "hull 10\r\n");
  loadships();
  long gone = onlineplayer(53002, "gone");
  players[gone].id = 0;  // an offline leftover still holding the second ship and a planet
  players[gone].curship = 2;
  players[gone].curplanet = 3;
  initships = 1;  // the reload may give the tables another order or length
  supervisorpass();
  EXPECT_EQ(players[gone].curship, 0);
  initplanets = 1;
  supervisorpass();
  EXPECT_EQ(players[gone].curplanet, 0);
}

// A planet is announced with the same "getship" text as a ship, but its file must come from the
// planets folder. Afterwards both the request flag and the pause must be 0, or the reload would
// repeat or the ships stand still.
TEST_F(supervisor, planetsreloadpublishesfromtheplanetfolder) {
  long p = onlineplayer(53001, "lander");
  players[p].area = "terra";
  players[p].curplanet = 1;
  initplanets = 1;
  supervisorpass();
  EXPECT_EQ(taketexts(), (std::vector<std::string>{"getship terra"}));
  EXPECT_EQ(get("web/terra.ship"), "planet\r\n");
  EXPECT_EQ(planets.size(), 1);
  EXPECT_EQ(players[p].curplanet, 0);
  EXPECT_EQ(pausesystem, 0);
  EXPECT_EQ(initplanets, 0);
}

// Players are still told to fetch their map; only the copying is left out. Joining an empty folder
// with "/orion.ship" would name a file at the root of the file system, hence the last check.
TEST_F(supervisor, anemptywebfolderpublishesnothing) {
  dir = "";
  long p = onlineplayer(53001);
  players[p].area = "orion";
  initships = 1;
  supervisorpass();
  EXPECT_EQ(taketexts(), (std::vector<std::string>{"getship orion"}));
  EXPECT_FALSE(publish("ships/orion.ship", "orion.ship"));
  EXPECT_FALSE(fileexists("/orion.ship"));
}

// A name with a slash could lead out of the web folder, so it is refused before any copy. A plain
// name can still fail: with no source file the result is false as well.
TEST_F(supervisor, publishingrefusesnamesthatarenotplain) {
  EXPECT_FALSE(publishmap("ships", "../orion"));
  EXPECT_FALSE(publish("ships/orion.ship", "a/b.ship"));
  EXPECT_TRUE(publishmap("ships", "orion"));
  EXPECT_FALSE(publishmap("ships", "missing"));
}

// A save during a pending reload is put off, not lost. The first pass skips it and then serves the
// warp gates; the save timer is still past, so the second pass saves. The file holds hull 50 until
// then, which makes "hull 42" the sign of a save.
TEST_F(supervisor, autosavewaitsforapendingreload) {
  loadships();
  ships[1].hull = 42;
  // An orion that nobody's mission holds is wrecked by the pass: this one has its crew.
  players[onlineplayer(53001, "pilot")].mission = "galactica salvage";
  savetimer2 = now() - savetimer - 10;
  initwarpgates = 1;  // served in this pass, after the autosave's test
  supervisorpass();
  writeautosave();
  EXPECT_EQ(get("ships/orion.ship").find("hull 42"), std::string::npos);
  supervisorpass();
  writeautosave();
  EXPECT_NE(get("ships/orion.ship").find("hull 42"), std::string::npos);
  // The save started its timer again; otherwise every later pass would save.
  EXPECT_FALSE(timerpassed(savetimer, savetimer2));
}

// Only records with an id are written, so "leftover" gets no file. The supervisor pass only
// prepares the save; without writeautosave() the checks below would find nothing.
TEST_F(supervisor, autosavesavestheplayersonline) {
  long p = onlineplayer(53001, "saved");
  long q = onlineplayer(53002, "leftover");
  players[q].id = 0;
  (void)p;
  makefolder("players");
  savetimer2 = now() - savetimer - 10;
  supervisorpass();
  writeautosave();  // the files are written after the pass
  EXPECT_TRUE(fileexists("players/saved"));
  EXPECT_FALSE(fileexists("players/leftover"));
  EXPECT_TRUE(fileexists("asteroids.lst"));
}

// A pause that has just begun must survive the pass, and one that is 1 ms over pausetimer must
// end. Whatever set the pause and never cleared it can thus not hold the world for good.
TEST_F(supervisor, pausefallbackendsanoldpause) {
  pausesystem = 1;
  pausetimer2 = now();
  supervisorpass();
  EXPECT_EQ(pausesystem, 1);
  pausetimer2 = now() - pausetimer - 1;
  supervisorpass();
  EXPECT_EQ(pausesystem, 0);
}

// The shutdown test is the last step, so a reload requested before it is still served in the final
// pass. The result of true tells the caller to stop; the pass does not clear booting, so the test
// does.
TEST_F(supervisor, bootingendsthepassafteritsreloads) {
  booting = 1;
  initsystems = 1;
  EXPECT_TRUE(supervisorpass());
  EXPECT_EQ(initsystems, 0);
  booting = 0;
  EXPECT_FALSE(supervisorpass());
}

// Other tests here lean on this order: autosave stands before the four reloads so that it sees
// their flags still set, and shutdowncheck comes after them. The line numbers must rise strictly,
// so that no two steps share one in the crash log.
TEST_F(supervisor, APassRunsItsStepsInTheWorldsOrder) {
  std::vector<std::string> names;
  int previous = 0;
  for (const passrow& row : supervisorrows()) {
    names.push_back(row.name);
    EXPECT_GT(row.line, previous) << row.name << " has a crash-log line of its own";
    previous = row.line;
  }
  EXPECT_EQ(names, (std::vector<std::string>{"missionopen", "missionrun", "shipmove", "shiphandle", "npcrun",
                                             "consolerun", "repairrun", "asteroidfix", "pausefallback", "playertick",
                                             "autosave", "reloadwarpgates", "reloadsystems", "reloadplanets",
                                             "reloadships", "shutdowncheck"}));
}

// The clock is read between two calls of now(), so it must lie between them, ends included. The
// draws are real random ones, so fifty are taken; bounds given as 7 and 3 must still yield 3 to 7.
TEST_F(supervisor, ThePassContextReadsTheServerClockAndDrawsWithinItsBounds) {
  const int64_t before = now();
  const tickcontext tick = livecontext();
  EXPECT_GE(tick.clock, before);
  EXPECT_LE(tick.clock, now());
  for (int k = 0; k < 50; ++k) {
    const int64_t drawn = tick.draw(7, 3);  // the smaller bound first whatever their order
    EXPECT_GE(drawn, 3);
    EXPECT_LE(drawn, 7);
  }
}
