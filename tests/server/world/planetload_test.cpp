/*
 * Writes the lines of each table row into a planet file, loads it with loadplanets and hands the
 * one resulting planet to the check stored in the same row. The tests after the table put several
 * files in the folder and look at the load as a whole: what a second load does, and what happens
 * to the rest when one file cannot be read. They all read the shared planets table, which counts
 * from 1, so that findplanet can return 0 for a name it does not hold.
 */
#include <filesystem>
#include <functional>

#include "planetload.h"
#include "tempworld.h"
#include "world.h"

namespace {

struct planetcase {
  const char* what;
  std::vector<std::string> lines;
  std::function<void(const planet&)> check;
};

void PrintTo(const planetcase& c, std::ostream* os) { *os << c.what; }

class planetloading : public tempworld, public ::testing::WithParamInterface<planetcase> {};

TEST_P(planetloading, ReadsTheHeaderLandingsAndSpawnPoints) {
  putlines("planets/terra.ship", GetParam().lines);
  loadplanets();
  // A wrong count ends the test here, before planets[1] is used.
  ASSERT_EQ(planets.size(), 1);
  EXPECT_EQ(planets[1].name, "terra");
  GetParam().check(planets[1]);
}

const planetcase planetcases[] = {
    {"layout only",
     {"room", "roomx 3", "roomenv cave", "endroom", "wall", "wallx 1", "endwall"},
     [](const planet& p) {
       // Block lines end in the same letters as header lines, but a key is matched from its start:
       // roomx 3 and wallx 1 must not reach the planet's own x.
       EXPECT_EQ(p.x, 0.0f);
       EXPECT_EQ(p.secz, 0.0f);
       EXPECT_EQ(p.class_, "");
       EXPECT_EQ(p.type, "");
       EXPECT_EQ(p.atmosphere, "");
       EXPECT_EQ(p.landings.size(), 0);
       EXPECT_EQ(p.spawnpoints.size(), 0);
     }},
    {"surveyed header with decimals",
     {"x 12.75", "y -3.5", "z 0.1000000015", "secx 4.9", "secy -7", "secz 101", "type moon", "atmosphere thin nitrogen",
      "class k"},
     [](const planet& p) {
       // Header numbers lose their fraction towards zero: 12.75 gives 12, and -3.5 gives -3 where
       // rounding down would give -4.
       EXPECT_EQ(p.x, 12.0f);
       EXPECT_EQ(p.y, -3.0f);
       EXPECT_EQ(p.z, 0.0f);
       EXPECT_EQ(p.secx, 4.0f);
       EXPECT_EQ(p.secy, -7.0f);
       EXPECT_EQ(p.secz, 101.0f);
       EXPECT_EQ(p.type, "moon");
       EXPECT_EQ(p.atmosphere, "thin nitrogen");
       EXPECT_EQ(p.class_, "k");
     }},
    {"any line that begins with x y or z sets it",
     {"x 5", "y 6", "z 7", "xenon 1", "zone"},
     [](const planet& p) {
       EXPECT_EQ(p.x, 0.0f);  // "xenon 1": the value behind the first two characters is "non 1"
       EXPECT_EQ(p.y, 6.0f);
       // The line "zone" counts as a z line too. Behind its first two characters stands "ne",
       // which reads as 0 and replaces the 7, while y keeps its 6 because no later line begins
       // with y.
       EXPECT_EQ(p.z, 0.0f);
     }},
    {"landings in file order, a mapped one without maxy",
     {"landing", "landingx 1", "landingmaxy 9", "endlanding", "landing", "landingx 2", "landingy 3", "landingz 1",
      "landingmaxx 40", "endlanding"},
     [](const planet& p) {
       ASSERT_EQ(p.landings.size(), 2);
       EXPECT_EQ(p.landings[1].x, 1);
       EXPECT_EQ(p.landings[1].maxy, 9);
       EXPECT_EQ(p.landings[2].x, 2);
       EXPECT_EQ(p.landings[2].maxx, 40);
       // A field without a line stays 0; the 9 of the first landing does not carry over.
       EXPECT_EQ(p.landings[2].maxy, 0);
     }},
    {"a landing without endlanding is filled again",
     {"landing", "landingx 1", "landing", "landingx 2", "endlanding"},
     [](const planet& p) {
       ASSERT_EQ(p.landings.size(), 2);
       // The second "landing" line adds an element, but field lines go on filling the first until
       // an endlanding comes. So landingx 2 overwrites the 1, and element 2 keeps its defaults.
       EXPECT_EQ(p.landings[1].x, 2);
       EXPECT_EQ(p.landings[2], landing{});
     }},
    {"spawn points",
     {"spawnpoint", "spawnpointx 4", "spawnpointnumenemies 2", "spawnpointmovetimer 900", "endspawnpoint"},
     [](const planet& p) {
       ASSERT_EQ(p.spawnpoints.size(), 1);
       EXPECT_EQ(p.spawnpoints[1].x, 4);
       EXPECT_EQ(p.spawnpoints[1].numenemies, 2);
       EXPECT_EQ(p.spawnpoints[1].movetimer, 900);
     }},
};

INSTANTIATE_TEST_SUITE_P(files, planetloading, ::testing::ValuesIn(planetcases));

class planetfolder : public tempworld {};

TEST_F(planetfolder, ReloadingReplacesTheTable) {
  put("planets/a.ship", "class m\r\n");
  put("planets/b.ship", "class k\r\n");
  // Without the .ship ending this is no planet file, so the count below is 2 and not 3.
  put("planets/readme", "class q\r\n");
  loadplanets();
  EXPECT_EQ(planets.size(), 2);
  loadplanets();
  // A load that appended to the old table would give 4 here.
  EXPECT_EQ(planets.size(), 2);
  EXPECT_NE(findplanet("a"), 0);
  EXPECT_EQ(planets[findplanet("b")].class_, "k");
}

TEST_F(planetfolder, AFileThatCannotBeReadIsLeftOutAndNamed) {
  std::filesystem::create_directories("planets/veyra.ship/kept");  // a folder in its place
  put("planets/a.ship", "class m\r\n");
  testing::internal::CaptureStderr();
  loadplanets();
  const std::string logged = testing::internal::GetCapturedStderr();
  // One unreadable file does not stop the load: the other planet still gets in.
  EXPECT_EQ(planets.size(), 1);
  EXPECT_EQ(findplanet("veyra"), 0);
  EXPECT_NE(logged.find("cannot read planets/veyra.ship: Is a directory; that planet is left out"), std::string::npos)
      << logged;
}

}  // namespace
