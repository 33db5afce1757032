// The map loader and the player file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "clientstate.h"
#include "fixturemap.h"
#include "screenrig.h"
#include "shipmodel.h"
#include "walking.h"

namespace {

// Writes the text as the downloaded map "area" and loads it. It can be called again on the same
// rig, since each call writes the file anew before loading; the new model then replaces the old
// one.
void loadmap(screenrig& r, const std::string& text) {
  r.makefile("downloads/area.ship", text);
  r.c.loadedship = "area";
  loadshipmap(r.c);
}

}  // namespace

// Records are numbered from 1, so rooms[1] is the first room block and rooms[2] the second. The
// sizes are asserted before the fields, so that a short list ends the test before its records are
// read.
TEST(ShipModel, ReadsEveryBlockAndDeletesTheFile) {
  screenrig r;
  loadfixture(r);
  const clientstate& c = r.c;
  ASSERT_EQ(c.rooms.size(), 2);
  EXPECT_EQ(c.rooms[1].lengthx, 5);
  EXPECT_EQ(c.rooms[1].lengthy, 10);
  EXPECT_EQ(c.rooms[1].z, 1);
  EXPECT_EQ(c.rooms[1].type, "metal");
  EXPECT_EQ(c.rooms[1].desc, "A small hall.");
  EXPECT_EQ(c.rooms[1].sound, "sounds/hum.ogg");
  EXPECT_EQ(c.rooms[1].env, "hall");
  EXPECT_EQ(c.rooms[2].x, 7);
  EXPECT_EQ(c.rooms[2].env, "");
  ASSERT_EQ(c.walls.size(), 1);
  EXPECT_EQ(c.walls[1].x, 6);
  EXPECT_EQ(c.walls[1].length, 10);
  EXPECT_EQ(c.walls[1].side, 1);
  ASSERT_EQ(c.doors.size(), 1);
  EXPECT_EQ(c.doors[1].open, 0);
  EXPECT_EQ(c.doors[1].side, 1);
  EXPECT_EQ(c.doors[1].opensound, "sounds/dooropen.ogg");
  EXPECT_EQ(c.doors[1].closesound, "sounds/doorclose.ogg");
  ASSERT_EQ(c.ladders.size(), 1);
  EXPECT_EQ(c.ladders[1].length, 5);
  ASSERT_EQ(c.trams.size(), 1);
  EXPECT_EQ(c.trams[1].maxx, 9);
  EXPECT_EQ(c.trams[1].maxz, 1);
  ASSERT_EQ(c.cargolifts.size(), 1);
  EXPECT_EQ(c.cargolifts[1].active, 1);
  EXPECT_EQ(c.cargolifts[1].maxz, 3);
  ASSERT_EQ(c.shipyards.size(), 1);
  EXPECT_EQ(c.shipyards[1].x, 10);
  ASSERT_EQ(c.soundpoints.size(), 1);
  EXPECT_EQ(c.soundpoints[1].sound, "sounds/fountain.ogg");
  // Loading the map only notes the path of a sound point; no sound is loaded for it yet.
  EXPECT_EQ(c.soundpoints[1].handle, 0u);
  // Loading does not enter a room, so there is no current one until enterroom is called.
  EXPECT_EQ(c.currentroom, -1);
  EXPECT_FALSE(std::filesystem::exists(r.folder + "/downloads/deck.ship"));
}

// A start word appends a record, but only the end word moves on to the next one to fill. In the
// room case the second "room" makes record 2 while the fields still go to record 1, so its x goes
// from 1 to 2 and record 2 keeps its defaults. In the wall case "endwall" has moved on to record
// 2, which does not exist, so "wallx 9" changes nothing.
TEST(ShipModel, BlockWithoutItsEndWordIsFilledAgain) {
  struct endcase {
    const char* name;
    std::string map;
    std::function<void(const clientstate&)> check;
  };
  std::vector<endcase> cases = {
      {"room", "room\nroomx 1\nroom\nroomx 2\nroomdesc second\nendroom\n",
       [](const clientstate& c) {
         ASSERT_EQ(c.rooms.size(), 2);
         EXPECT_EQ(c.rooms[1].x, 2);
         EXPECT_EQ(c.rooms[1].desc, "second");
         EXPECT_EQ(c.rooms[2].x, 0);
         EXPECT_EQ(c.rooms[2].desc, "");
       }},
      {"cargo lift", "cargolift\ncargoliftx 1\ncargolift\ncargoliftx 2\nendcargolift\n",
       [](const clientstate& c) {
         ASSERT_EQ(c.cargolifts.size(), 2);
         EXPECT_EQ(c.cargolifts[1].x, 2);
         EXPECT_EQ(c.cargolifts[1].active, 1);
         EXPECT_EQ(c.cargolifts[2].active, 0);
       }},
      {"a field past the last record is passed over", "wall\nwallx 1\nendwall\nwallx 9\n",
       [](const clientstate& c) {
         ASSERT_EQ(c.walls.size(), 1);
         EXPECT_EQ(c.walls[1].x, 1);
       }},
  };
  for (const endcase& k : cases) {
    SCOPED_TRACE(k.name);
    screenrig r;
    loadmap(r, k.map);
    k.check(r.c);
  }
}

// Each case has the same files on disk and differs only in the map's cmd line. Of the two files
// directly under sounds/, only cmd1.ogg may be loaded, so other.ogg shows that the file name is
// filtered too.
TEST(ShipModel, ConsoleSoundsComeFromTheCmdFolder) {
  struct cmdcase {
    const char* name;
    std::string map;
    std::string folder;  // where the loaded console sounds are
  };
  std::vector<cmdcase> cases = {
      {"no cmd key: the sounds folder itself", "", "sounds//"},
      {"cmd bridge", "cmd bridge\n", "sounds/bridge/"},
      {"cmd naming no folder", "cmd nowhere\n", ""},
  };
  for (const cmdcase& k : cases) {
    SCOPED_TRACE(k.name);
    screenrig r;
    r.makefile("sounds/cmd1.ogg");
    r.makefile("sounds/other.ogg");
    r.makefile("sounds/bridge/cmda.ogg");
    r.makefile("sounds/bridge/cmdb.ogg");
    loadmap(r, k.map);
    std::vector<std::string> paths;
    for (soundhandle h : r.c.consolesounds) paths.push_back(r.fsl().find(h)->path);
    // Sorting keeps the check independent of the order in which the folder is listed.
    std::sort(paths.begin(), paths.end());
    std::vector<std::string> want;
    if (k.folder == "sounds//") want = {"sounds//cmd1.ogg"};
    if (k.folder == "sounds/bridge/") want = {"sounds/bridge/cmda.ogg", "sounds/bridge/cmdb.ogg"};
    EXPECT_EQ(joined(paths), joined(want));
  }
}

// Folder names from a map that are not plain names are refused before any folder is listed.
TEST(ShipModel, FolderNamesThatAreNotPlainAreRefused) {
  struct foldercase {
    const char* name;
    std::string map;
  };
  std::vector<foldercase> cases = {
      {"cmd up and out", "cmd ../outside\n"},
      {"cmd down a path", "cmd bridge/../../outside\n"},
      {"roomtype up and out",
       "room\nroomx 0\nroomy 0\nroomz 1\nroomlengthx 9\nroomlengthy 9\nroomtype ../outside\nendroom\n"},
  };
  for (const foldercase& k : cases) {
    SCOPED_TRACE(k.name);
    screenrig r;
    // These files really exist, so a path that climbed out through sounds/ or sounds/bridge/ would
    // find sounds to load. Empty lists therefore show that the name was refused and not merely
    // that nothing was there.
    r.makefile("sounds/bridge/cmda.ogg");
    r.makefile("outside/cmd1.ogg");
    r.makefile("outside/step1.ogg");
    loadmap(r, k.map);
    // Footsteps are loaded on entering a room, not with the map, so the roomtype case needs this
    // loop. The cmd cases have no rooms and pass through it without a turn.
    for (int64_t n = 1; n <= r.c.rooms.size(); ++n) enterroom(r.c, n);
    EXPECT_TRUE(r.c.consolesounds.empty());
    EXPECT_TRUE(r.c.stepsounds.empty());
  }
}

// The first load checks the default probe sound, the second that a map's own keys replace it on
// the same rig. The probe sound is looked up by handle among the fake FreeSL sounds, the engine by
// its fixed slot among the plain ones.
TEST(ShipModel, SingleKeys) {
  screenrig r;
  loadmap(r, "");
  ASSERT_NE(r.c.probesound, 0u);
  EXPECT_EQ(r.fsl().find(r.c.probesound)->path, "sounds/probing.ogg");
  EXPECT_TRUE(r.fsl().find(r.c.probesound)->looping);

  loadmap(r, "probesound sounds/sonar.ogg\nenginesound sounds/bigengine.ogg\n");
  EXPECT_EQ(r.fsl().find(r.c.probesound)->path, "sounds/sonar.ogg");
  EXPECT_TRUE(r.fsl().find(r.c.probesound)->looping);
  ASSERT_TRUE(r.slots().find(slotengine));
  EXPECT_EQ(r.slots().find(slotengine)->path, "sounds/bigengine.ogg");
}

TEST(ShipModel, ReloadReleasesTheOldModelsSounds) {
  screenrig r;
  loadfixture(r);
  enemy& e = r.c.enemies.append();
  e.idlesound = r.fsl().fslLoadSound("sounds/enemy1.ogg");
  r.c.soundpoints[1].handle = r.fsl().fslLoadSound("sounds/fountain.ogg");
  // The handles are copied out first, because the reload empties the lists that hold them.
  soundhandle idle = e.idlesound, point = r.c.soundpoints[1].handle;
  // Set to a real room, so that the -1 expected below can only come from the reload.
  r.c.currentroom = 1;
  loadmap(r, "");
  EXPECT_TRUE(r.fsl().find(idle)->freed);
  EXPECT_TRUE(r.fsl().find(point)->freed);
  EXPECT_TRUE(r.c.enemies.empty());
  EXPECT_TRUE(r.c.rooms.empty());
  EXPECT_EQ(r.c.currentroom, -1);
}

// The fixture is loaded first, so the empty lists show that a map that cannot be found clears the
// old model instead of leaving it in place.
TEST(ShipModel, MissingMapGivesAnEmptyModel) {
  screenrig r;
  loadfixture(r);
  r.c.loadedship = "gone";
  loadshipmap(r.c);
  EXPECT_TRUE(r.c.rooms.empty());
  EXPECT_TRUE(r.c.doors.empty());
}

TEST(ShipModel, LoadPlayerTakesThePlaceFetchesTheMapAndEntersTheGame) {
  screenrig r;
  r.c.playerfilename = "Ann Lee";
  // The lines end in CRLF and the place's fields are out of order, with z before x and the area
  // between them, so the reader must go by each line's key and drop the line ending.
  r.makefile("downloads/Ann Lee", "name Ann Lee\r\nz 3\r\nx 4\r\narea station one\r\ny 2\r\ncredits 5\r\n");
  // The blank in the area name is sent as %20 in the address, while loadedship and the downloaded
  // file keep the plain blank.
  r.http().web["http://127.0.0.1/web/station%20one.ship"] = fixturemap;
  // False is the expected result: loadplayer leaves by entering the game screen, which unwinds
  // through run.
  EXPECT_FALSE(r.run([&] { loadplayer(r.c); }));
  EXPECT_EQ(r.entered, "game");
  EXPECT_EQ(r.c.posx, 4);
  EXPECT_EQ(r.c.posy, 2);
  EXPECT_EQ(r.c.posz, 3);
  EXPECT_EQ(r.c.targetz, 3);
  EXPECT_EQ(r.c.loadedship, "station one");
  EXPECT_EQ(r.c.rooms.size(), 2);
  EXPECT_FALSE(std::filesystem::exists(r.folder + "/downloads/Ann Lee"));
  EXPECT_FALSE(std::filesystem::exists(r.folder + "/downloads/station one.ship"));
}

// Without a player file the earlier area and position stay, and the map of that area is still
// fetched. The single request also shows that loadplayer expects the player file to be in
// downloads already and does not ask for it.
TEST(ShipModel, MissingPlayerFileKeepsThePlace) {
  screenrig r;
  r.c.playerfilename = "Nobody";
  r.c.loadedship = "deck";
  r.c.posx = 7;
  r.run([&] { loadplayer(r.c); });
  EXPECT_EQ(r.c.posx, 7);
  EXPECT_EQ(r.c.loadedship, "deck");
  ASSERT_EQ(r.http().requests.size(), 1u);
  EXPECT_EQ(r.http().requests[0], "http://127.0.0.1/web/deck.ship");
}

// The area comes from the player file and would become part of both an address and a file path, so
// it is checked before either is made: no request goes out and no room is loaded.
TEST(ShipModel, AreaThatIsNoPlainNameIsNeverFetchedOrOpened) {
  screenrig r;
  r.c.playerfilename = "Ann";
  r.makefile("downloads/Ann", "area ../../etc/passwd\n");
  r.run([&] { loadplayer(r.c); });
  EXPECT_TRUE(r.http().requests.empty());
  EXPECT_TRUE(r.c.rooms.empty());
}
