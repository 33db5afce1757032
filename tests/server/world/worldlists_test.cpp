/*
 * Runs the loaders and savers of the list files against real files in a temporary working folder.
 * Most tests write a file, load it into the global tables and check the records by their number
 * from 1; the asteroid and ban tests also compare the bytes written back. Malformed input is part
 * of the contract here: stray lines, missing end marks and blank lines each have a fixed outcome.
 */
#include <arpa/inet.h>

#include "lines.h"
#include "tempworld.h"
#include "world.h"
#include "worldlists.h"

namespace {

class worldlists : public tempworld {};

TEST_F(worldlists, MissingListsAreCreatedEmpty) {
  loadskills();
  loadsystems();
  loadasteroids();
  loadwarpgates();
  loadbans();
  // Loading alone has created these files; nothing was saved.
  for (const char* f : {"skills.lst", "systems.lst", "asteroids.lst", "warpgates.lst", "bandips.lst"}) {
    EXPECT_TRUE(fileexists(f)) << f;
    EXPECT_EQ(get(f), "") << f;
  }
  EXPECT_EQ(skills.size() + systems.size() + asteroids.size() + warpgates.size() + bans.size(), 0);
}

TEST_F(worldlists, SkillsFillTheNewestSkill) {
  // The first skillname comes before any skill line and is dropped. From then on each skill line
  // starts a record, and the lines after it fill that one, so the second skill keeps an empty
  // name.
  putlines("skills.lst", {"skillname before any", "skill", "skillname piloting", "skilldesc Flying ships.", "skill",
                          "skilldesc No name here.", "skill", "skillname engineering"});
  loadskills();
  ASSERT_EQ(skills.size(), 3);
  EXPECT_EQ(skills[1].name, "piloting");
  EXPECT_EQ(skills[1].desc, "Flying ships.");
  EXPECT_EQ(skills[2].name, "");
  EXPECT_EQ(skills[2].desc, "No name here.");
  EXPECT_EQ(skills[3].name, "engineering");
}

TEST_F(worldlists, SystemsFollowTheirBlockCounter) {
  // Only endsystem moves the counter on. After sol it stands at 2, so vega goes into record 2; the
  // next system line adds record 3 but leaves the counter, and altair overwrites vega. Record 3
  // stays blank.
  putlines("systems.lst", {"systemname nowhere", "system", "systemname sol", "systemx 1", "systemy -2", "systemz 3",
                           "endsystem", "system", "systemname vega", "system", "systemname altair", "endsystem"});
  loadsystems();
  ASSERT_EQ(systems.size(), 3);
  EXPECT_EQ(systems[1].name, "sol");
  EXPECT_EQ(systems[1].x, 1);
  EXPECT_EQ(systems[1].y, -2);
  EXPECT_EQ(systems[1].z, 3);
  EXPECT_EQ(systems[2].name, "altair");  // "vega" had no endsystem
  EXPECT_EQ(systems[3].name, "");
}

TEST_F(worldlists, WarpGatesReadTheirSectorsAndDestinations) {
  // The second gate shows two rules: the sector 101.7 loses its fraction and becomes 101, and a
  // destx after endwarpgate reaches no gate, so its destination stays 0.
  putlines("warpgates.lst", {"warpgate", "x 10", "y 20", "z -5", "secx 3", "secy -4", "secz 0", "destx 50", "desty 60",
                             "destz -70", "endwarpgate", "warpgate", "secx 101.7", "endwarpgate", "destx 99"});
  loadwarpgates();
  ASSERT_EQ(warpgates.size(), 2);
  const warpgate& g = warpgates[1];
  EXPECT_EQ(g.x, 10);
  EXPECT_EQ(g.y, 20);
  EXPECT_EQ(g.z, -5);
  EXPECT_EQ(g.secx, 3.0f);
  EXPECT_EQ(g.secy, -4.0f);
  EXPECT_EQ(g.destx, 50);
  EXPECT_EQ(g.destz, -70);
  EXPECT_EQ(warpgates[2].secx, 101.0f);
  EXPECT_EQ(warpgates[2].destx, 0);
}

// clang-format off
TEST_F(worldlists, AsteroidsRoundTripWithoutTheBrokenOnes) {
  putlines("asteroids.lst", {"asteroid", "name rock one", "x 5", "y -6", "z 7", "secx 1", "secy 2", "secz -3", "iron 40",
                             "copper 30", "titanium 20", "rair 10", "endasteroid", "asteroid", "name crumbled", "iron 1",
                             "endasteroid", "asteroid", "rair 9", "name rock three", "endasteroid"});
  loadasteroids();
  ASSERT_EQ(asteroids.size(), 3);
  EXPECT_EQ(asteroids[1].titanium, 20);
  EXPECT_EQ(asteroids[1].secz, -3);
  // An empty name marks an asteroid as gone: the save skips it, and the next load closes the gap,
  // turning record 3 into record 2.
  asteroids[2].name.clear();  // broken up by mining
  // Filled before the reload, which replaces the contents of the global table.
  table<asteroid> expected;
  expected.append(asteroids[1]);
  expected.append(asteroids[3]);
  saveasteroids();
  // The saver uses its own fixed field order, whatever order the input had, puts an empty line
  // before each block and writes fields that were never set as 0.
  EXPECT_EQ(get("asteroids.lst"),
            crlflines({"", "asteroid", "secx 1", "secy 2", "secz -3", "iron 40", "titanium 20", "copper 30", "rair 10",
                       "name rock one", "x 5", "y -6", "z 7", "endasteroid", "", "asteroid", "secx 0", "secy 0", "secz 0",
                       "iron 0", "titanium 0", "copper 0", "rair 9", "name rock three", "x 0", "y 0", "z 0",
                       "endasteroid"}));
  loadasteroids();
  EXPECT_EQ(asteroids, expected);
  saveasteroids();
  // A further load and save must give the same bytes, so repeated saves neither reorder the file
  // nor let it grow.
  std::string again = get("asteroids.lst");
  loadasteroids();
  saveasteroids();
  EXPECT_EQ(get("asteroids.lst"), again);
}
// clang-format on

TEST_F(worldlists, NoAsteroidsGiveAnEmptyFile) {
  put("asteroids.lst", "\r\nasteroid\r\nname old\r\nendasteroid\r\n");
  // Nothing was loaded, so the table is empty and the save replaces the old block with a file of
  // no bytes.
  saveasteroids();
  EXPECT_EQ(get("asteroids.lst"), "");
}

TEST_F(worldlists, AFailedAsteroidRewriteLeavesTheOldFileWhole) {
  putlines("asteroids.lst", {"asteroid", "name keep me", "endasteroid"});
  loadasteroids();
  // Makes memory differ from the file, so a rewrite that did get through would show in the
  // comparison.
  asteroids[1].iron = 77;
  std::string old = get("asteroids.lst");
  saveasteroids(failinghalfway);
  EXPECT_EQ(get("asteroids.lst"), old);
}

TEST(banaddress, IsTheAddressBytesAsALittleEndianSignedNumber) {
  struct row {
    const char* address;
    int32_t number;
  };
  for (row r :
       {row{"127.0.0.1", 16777343}, row{"0.0.0.0", 0}, row{"192.168.1.2", 33663168}, row{"10.0.0.127", 2130706442},
        row{"10.0.0.128", -2147483638}, row{"1.2.3.200", -939326975}, row{"255.255.255.255", -1}}) {
    in_addr a{};
    ASSERT_EQ(inet_pton(AF_INET, r.address, &a), 1);
    // s_addr is in network order, so its bytes lie in memory in the order the address is written,
    // on any host.
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&a.s_addr);
    EXPECT_EQ(addressnumber(b[0], b[1], b[2], b[3]), r.number) << r.address;
    EXPECT_EQ(addresstext(a.s_addr), std::to_string(r.number)) << r.address;
  }
}

TEST_F(worldlists, BansKeepEveryLineAndMatchExactly) {
  // Blank lines are kept as entries 1 and 3, and the last line ends in a bare LF, which must be
  // accepted like CR LF.
  put("bandips.lst", "\r\n16777343\r\n\r\n-2147483638\n");
  loadbans();
  ASSERT_EQ(bans.size(), 4);
  EXPECT_EQ(bans[1], "");
  EXPECT_EQ(bans[2], "16777343");
  EXPECT_EQ(bans[4], "-2147483638");
  struct row {
    const char* address;
    bool banned;
  };
  // An empty address is not banned even though the table holds empty entries. A shortened number
  // or a trailing space does not match either.
  for (row r : {row{"16777343", true}, row{"-2147483638", true}, row{"1677734", false}, row{"16777343 ", false},
                row{"", false}})
    EXPECT_EQ(isbanned(r.address), r.banned) << '"' << r.address << '"';
}

TEST_F(worldlists, ABanAppendsAnEmptyLineAndTheAddress) {
  loadbans();
  addban("16777343");
  addban("-1");
  EXPECT_EQ(get("bandips.lst"), "\r\n16777343\r\n\r\n-1\r\n");
  // In memory each ban adds one entry, but the file gains two lines for it, so the reload below
  // finds four entries, two of them empty.
  ASSERT_EQ(bans.size(), 2);
  EXPECT_TRUE(isbanned("-1"));
  loadbans();
  EXPECT_EQ(bans.size(), 4);
  EXPECT_TRUE(isbanned("16777343"));
}

}  // namespace
