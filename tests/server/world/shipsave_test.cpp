/*
 * Checks the text that a save writes for each ship and that loading it again loses only what the
 * format drops. Most tests put a ship file into a temporary world, load it into the shared ships
 * table, change the record as play would, save, and then compare the file or load it once more. A
 * save writes the state from the record and takes the remaining lines from the file on disk, so
 * the record and the present file both shape the result. Loading replaces the table, so values
 * needed afterwards must be copied first.
 */
#include <filesystem>

#include "lines.h"
#include "shipload.h"
#include "shipsave.h"
#include "tempworld.h"
#include "world.h"

namespace {

class shipsaving : public tempworld {};

// The order differs from the writer's: class and maxspeed come before the state keys, and the
// console stands in the middle. The second system has no name, and movetimer is missing, so
// loading sets it to 200.
const std::vector<std::string> tugfile{
    "class tug",
    "maxspeed 5",
    "hull 40",
    "maxhull 50",
    "shipx 12.9",
    "shipy -3.5",
    "system sol",
    "owner anna",
    "owner bob",
    "console",
    "consolename helm",
    "consolex 3",
    "consolefunction helm",
    "endconsole",
    "system",
    "systemname fusion drive",
    "systemx 4",
    "systemmaxdamage 10",
    "endsystem",
    "system",
    "systemx 9",
    "endsystem",
    "spawnpoint",
    "spawnpointx 2",
    "spawnpointnumenemies 3",
    "endspawnpoint",
    "spawnpoint",
    "spawnpointx 8",
    "endspawnpoint",
    "cargo",
    "cargoname ore",
    "cargoamount 7",
    "endcargo",
    "",
    "roomx 1",
    "dest inderion station",
    "price 900",
    "rank captain",
};

// State keys come first in a fixed order, written even when they are 0 or empty, then the blocks
// and dest. From class tug on come the kept lines in file order, without the empty line that stood
// before roomx. The position shows the float nearest to 0.1 with ten decimals, 0.1000000015, while
// -3.5 was already cut to -3 by the load.
const std::vector<std::string> tugsaved{
    "",
    "destx 0",
    "desty 0",
    "destz 0",
    "fusionrunning 0",
    "fusiontravel 0",
    "infusion 0",
    "falling 0",
    "shields 0",
    "maxshields 0",
    "fusionx 0",
    "fusiony 0",
    "fusionz 0",
    "mission ",
    "missionkills 0",
    "fusionrange 0",
    "npc 0",
    "curship ",
    "curplanet ",
    "destsecx 0",
    "destsecy 0",
    "destsecz 0",
    "autopilot 0",
    "zheading -90",
    "shipx 0.1000000015",
    "shipy -3",
    "shipz 0",
    "system sol",
    "maxhull 50",
    "hull 40",
    "speed 0",
    "desiredspeed 0",
    "secx -101",
    "secy 0",
    "secz 0",
    "movetimer 200",
    "frequency 0",
    "volume 0",
    "system",
    "systemx 4",
    "systemy 0",
    "systemz 0",
    "systemmaxx 0",
    "systemdamage 0",
    "systemmaxdamage 10",
    "systemname fusion drive",
    "endsystem",
    "spawnpoint",
    "spawnpointx 2",
    "spawnpointy 0",
    "spawnpointz 0",
    "spawnpointnumenemies 3",
    "spawnpointmovetimer 0",
    "endspawnpoint",
    "owner anna",
    "owner bob",
    "cargo",
    "cargox 0",
    "cargoy 0",
    "cargoz 0",
    "cargoname ore",
    "cargoamount 7",
    "endcargo",
    "dest inderion station",
    "class tug",
    "maxspeed 5",
    "console",
    "consolename helm",
    "consolex 3",
    "consolefunction helm",
    "endconsole",
    "roomx 1",
    "price 900",
    "rank captain",
};

// Loads the tug and changes what play would change: a position, a sector, a heading, a used
// spawn point (dropped), a system without a name (dropped) and a blanked owner (dropped).
void loadtug() {
  tempworld::putlines("ships/tug.ship", tugfile);
  loadships();
  // A failed ASSERT leaves only this helper and the calling test runs on, but it does keep
  // ships[1] from being used on an empty table.
  ASSERT_EQ(ships.size(), 1);
  ship& s = ships[1];
  s.x = 0.1f;
  s.secx = -101;
  s.zheading = -90;
  s.spawnpoints[2].spawned = 1;
  s.owners.append("");
}

TEST_F(shipsaving, WritesTheStateKeysTheBlocksAndThenTheKeptLines) {
  loadtug();
  save();
  EXPECT_EQ(get("ships/tug.ship"), crlflines(tugsaved));
}

// The second save reads its kept lines from the file that the first one wrote. Each state line in
// it has to be filtered out, or it would appear twice.
TEST_F(shipsaving, ASecondSaveIsByteIdentical) {
  loadtug();
  save();
  std::string first = get("ships/tug.ship");
  save();
  EXPECT_EQ(get("ships/tug.ship"), first);
  // After a reload the position is whole; from then on every save is the same again.
  loadships();
  // The reload cut 0.1000000015 to 0, so this text differs from first in shipx and becomes the new
  // one to compare with.
  save();
  std::string reloaded = get("ships/tug.ship");
  loadships();
  save();
  EXPECT_EQ(get("ships/tug.ship"), reloaded);
}

TEST_F(shipsaving, ASavedShipLoadsBackTheSame) {
  loadtug();
  save();
  // This has to be a copy, because loadships replaces the table.
  ship before = ships[1];
  loadships();
  ship after = ships[1];
  // What the file does not keep, and what it keeps only as whole numbers.
  EXPECT_EQ(after.x, 0.0f);
  // One each is gone of the two spawn points, the two systems and the three owners: the used one,
  // the nameless one and the blank one.
  EXPECT_EQ(after.spawnpoints.size(), 1);
  EXPECT_EQ(after.shipsystems.size(), 1);
  EXPECT_EQ(after.owners.size(), 2);
  EXPECT_EQ(after.secx, -101);
  EXPECT_EQ(after.zheading, -90);
  EXPECT_EQ(after.dest, "inderion station");
  EXPECT_EQ(after.consoles, before.consoles);
  EXPECT_EQ(after.cargo, before.cargo);
}

TEST_F(shipsaving, ABlockAppendedByTheBuilderSurvivesTheNextSave) {
  loadtug();
  save();
  // There is no load between this and the next save, so the block can survive only if the save
  // reads the file again.
  appendfile("ships/tug.ship", "\r\ndeck\r\ndeckname cargo hold\r\ndeckz 3\r\nenddeck\r\n");
  save();
  std::string text = get("ships/tug.ship");
  EXPECT_NE(text.find("\r\nrank captain\r\ndeck\r\ndeckname cargo hold\r\ndeckz 3\r\nenddeck\r\n"), std::string::npos)
      << text;
  loadships();
  ASSERT_EQ(ships[1].decks.size(), 1);
  EXPECT_EQ(ships[1].decks[1].name, "cargo hold");
}

TEST_F(shipsaving, AnEmptyDestinationIsWrittenAsTheKeyAndItsBlank) {
  putlines("ships/a.ship", {"hull 5", "dest "});
  loadships();
  save();
  std::string text = get("ships/a.ship");
  EXPECT_NE(text.find("\r\ndest \r\n"), std::string::npos);
  // The old empty dest line has to be dropped from the kept lines. Written behind the new one it
  // would win on the next load, since the later line counts.
  ships[1].dest = "orbital lab";
  save();
  loadships();
  EXPECT_EQ(ships[1].dest, "orbital lab");
}

TEST_F(shipsaving, ShipsOutOfPlayKeepTheirFiles) {
  struct row {
    const char* file;
    const char* name;
    int32_t hull;
  };
  for (row r : {row{"ships/wreck.ship", "wreck", 0}, row{"ships/sunk.ship", "sunk", -4}}) {
    // The file says hull 9 while the record has 0 or -4, so a write would show in the text.
    put(r.file, "hull 9\r\nroomx 2\r\n");
    ship& s = ships.append();
    s.name = r.name;
    s.hull = r.hull;
  }
  ships.append().hull = 10;  // no name: writes nothing
  save();
  EXPECT_EQ(get("ships/wreck.ship"), "hull 9\r\nroomx 2\r\n");
  EXPECT_EQ(get("ships/sunk.ship"), "hull 9\r\nroomx 2\r\n");
  EXPECT_EQ(entries("ships").size(), 2u);
}

// Ships are saved in index order into the same file: hull 10 is written first and then replaced by
// 20, and the load finds one ship.
TEST_F(shipsaving, TwoShipsOfOneNameWriteOneFileTheHigherIndexLast) {
  for (int32_t hull : {10, 20}) {
    ship& s = ships.append();
    s.name = "twin";
    s.hull = hull;
  }
  save();
  loadships();
  ASSERT_EQ(ships.size(), 1);
  EXPECT_EQ(ships[1].hull, 20);
}

TEST_F(shipsaving, AFailedRewriteLeavesTheOldFileWhole) {
  loadtug();
  std::string old = get("ships/tug.ship");
  // The changed hull makes the new text differ from the old, so a rewrite that went through would
  // be noticed.
  ships[1].hull = 1;
  EXPECT_FALSE(saveship(1, failinghalfway));
  EXPECT_EQ(get("ships/tug.ship"), old);
  // The tug must be the only entry, so a half-written helper file may not stay behind either.
  EXPECT_EQ(entries("ships"), std::vector<std::string>{"tug.ship"});
}

TEST_F(shipsaving, AnUnreadableShipFileIsNeverReplaced) {
  std::filesystem::create_directory("ships/odd.ship");
  put("ships/odd.ship/inside", "x");
  loadships();
  // A hull above 0 puts the ship in play. Otherwise save would pass it over and the test would
  // prove nothing.
  ships[1].hull = 5;
  save();
  EXPECT_TRUE(std::filesystem::is_directory("ships/odd.ship"));
  EXPECT_EQ(get("ships/odd.ship/inside"), "x");
}

TEST_F(shipsaving, TextsNeverCarryALineBreakIntoTheFile) {
  putlines("ships/a.ship", {"hull 5"});
  loadships();
  // Written as it stands, this text would put a console line into the file and open a block on the
  // next load. The writer cuts it at the line break, so eve is left.
  ships[1].owners.append("eve\r\nconsole");
  // The length 10 counts the zero character and what follows it; without it the string would end
  // at home. The writer has to cut at the zero as well.
  ships[1].dest = std::string("home\0npc 1", 10);
  save();
  loadships();
  EXPECT_EQ(ships[1].consoles.size(), 0);
  EXPECT_EQ(ships[1].npc, 0);
  ASSERT_EQ(ships[1].owners.size(), 1);
  EXPECT_EQ(ships[1].owners[1], "eve");
  EXPECT_EQ(ships[1].dest, "home");
}

TEST_F(shipsaving, ANameThatIsNoPlainNameWritesNothing) {
  ship& s = ships.append();
  s.name = "../escape";
  // With hull 5 the ship is in play, so only the name can be why nothing is written. From ships,
  // ../escape would lead to escape.ship in the world folder, which is where the test looks.
  s.hull = 5;
  EXPECT_FALSE(saveship(1));
  EXPECT_FALSE(fileexists("escape.ship"));
}

}  // namespace
