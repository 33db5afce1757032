/*
 * Checks how ship lines become a ship record, first in memory and then through real files. The
 * table rows go straight to applyshiplines on a fresh ship, and the filter table asks
 * shipstateline about single lines. The last group puts files into the ships folder and runs
 * loadships for the whole folder, or newship for the last element of the shared ships table. That
 * table counts from 1, and findship gives 0 for a name that is not in it.
 */
#include <filesystem>
#include <functional>

#include "shipfilter.h"
#include "shipload.h"
#include "tempworld.h"
#include "world.h"

namespace {

struct readcase {
  const char* what;
  std::vector<std::string> lines;
  std::function<void(const ship&)> check;
};

void PrintTo(const readcase& c, std::ostream* os) { *os << c.what; }

// No world folder is needed here, because applyshiplines takes its lines from memory.
class shipreading : public ::testing::TestWithParam<readcase> {};

TEST_P(shipreading, FollowsTheReadingRules) {
  // The ship starts with its defaults, so a 0 or an empty text in a row's check means that no line
  // reached that field, or that a line set it to just that.
  ship s;
  applyshiplines(s, GetParam().lines);
  GetParam().check(s);
}

const readcase readcases[] = {
    {"shipyard is not shipy", {"shipyard", "shipyardx 4", "shipy 7"}, [](const ship& s) { EXPECT_EQ(s.y, 7.0f); }},
    {"shipyard alone leaves y", {"shipyard 9"}, [](const ship& s) { EXPECT_EQ(s.y, 0.0f); }},
    {"missionkills is not mission",
     {"missionkills 3"},
     [](const ship& s) {
       // The longer key must not be taken for a mission line with "kills 3" behind it.
       EXPECT_EQ(s.missionkills, 3);
       EXPECT_EQ(s.mission, "");
     }},
    {"mission and missionkills apart",
     {"mission easy", "missionkills 2"},
     [](const ship& s) {
       EXPECT_EQ(s.mission, "easy");
       EXPECT_EQ(s.missionkills, 2);
     }},
    {"floats come back whole",
     {"shipx 12.9", "shipy -3.5", "shipz 0.1000000015"},
     [](const ship& s) {
       // Positions are cut to whole numbers towards zero: 12.9 gives 12 and -3.5 gives -3.
       EXPECT_EQ(s.x, 12.0f);
       EXPECT_EQ(s.y, -3.0f);
       EXPECT_EQ(s.z, 0.0f);
     }},
    {"hull abc reads 0", {"hull 9", "hull abc"}, [](const ship& s) { EXPECT_EQ(s.hull, 0); }},
    {"hull $1F is hexadecimal", {"hull $1F"}, [](const ship& s) { EXPECT_EQ(s.hull, 31); }},
    {"hull %101 is binary", {"hull %101"}, [](const ship& s) { EXPECT_EQ(s.hull, 5); }},
    {"a long keeps the low 32 bits", {"hull 4294967297"}, [](const ship& s) { EXPECT_EQ(s.hull, 1); }},
    {"maxhull is not hull",
     {"maxhull 80"},
     [](const ship& s) {
       EXPECT_EQ(s.maxhull, 80);
       EXPECT_EQ(s.hull, 0);
     }},
    {"the later line wins", {"speed 3", "speed 4"}, [](const ship& s) { EXPECT_EQ(s.speed, 4); }},
    {"system with a blank is the star system",
     {"system ", "system sol"},
     [](const ship& s) {
       // The blank behind the word decides. Even "system " with nothing after it sets the star
       // system and opens no block; the later line then sets sol.
       EXPECT_EQ(s.system, "sol");
       EXPECT_EQ(s.shipsystems.size(), 0);
     }},
    {"system blank and nothing sets an empty star system",
     {"system sol", "system "},
     [](const ship& s) { EXPECT_EQ(s.system, ""); }},
    {"system alone opens a block and systemx fills it",
     {"system sol", "system", "systemx 5", "systemname fusion drive", "endsystem"},
     [](const ship& s) {
       // The bare word opens a block and leaves the star system alone, so both meanings can stand
       // in one file.
       EXPECT_EQ(s.system, "sol");
       ASSERT_EQ(s.shipsystems.size(), 1);
       EXPECT_EQ(s.shipsystems[1].systemx, 5);
       EXPECT_EQ(s.shipsystems[1].systemname, "fusion drive");
     }},
    {"an owner named spawnpoint is an owner",
     {"owner spawnpoint", "owner bob"},
     [](const ship& s) {
       ASSERT_EQ(s.owners.size(), 2);
       // What stands behind "owner " is a value, even when it equals a block's opening word. Owner
       // lines append, so both names stay in file order.
       EXPECT_EQ(s.owners[1], "spawnpoint");
       EXPECT_EQ(s.owners[2], "bob");
       EXPECT_EQ(s.spawnpoints.size(), 0);
     }},
    {"an about text is never a key",
     {"about shields 99", "about hull 5"},
     [](const ship& s) {
       // Only the start of a line is searched for a key. Both lines set the about text and the
       // later one wins, while shields and hull stay untouched.
       EXPECT_EQ(s.about, "hull 5");
       EXPECT_EQ(s.shields, 0);
       EXPECT_EQ(s.hull, 0);
     }},
    {"two consoles without endconsole fill console 1",
     {"console", "consolename helm", "console", "consolename tactical", "endconsole"},
     [](const ship& s) {
       ASSERT_EQ(s.consoles.size(), 2);
       // Only endconsole moves the filling on to the next console. The second "console" line adds
       // element 2, yet consolename tactical still overwrites helm in element 1, and element 2 is
       // left with its defaults.
       EXPECT_EQ(s.consoles[1].name, "tactical");
       EXPECT_EQ(s.consoles[2], console{});
     }},
    {"console lists append",
     {"console", "consoleitem plasma rifle", "consoleprice 300", "consoleitem medkit", "consoleprice 20",
      "consolefunction buy", "consoleskill piloting", "consolerange 12", "consolesystem sensor array", "endconsole"},
     [](const ship& s) {
       ASSERT_EQ(s.consoles.size(), 1);
       const console& c = s.consoles[1];
       ASSERT_EQ(c.items.size(), 2);
       // Item and price lines each append to their own list, so the order in the file is the order
       // in the list: item 2 is medkit, price 1 is 300.
       EXPECT_EQ(c.items[2], "medkit");
       ASSERT_EQ(c.prices.size(), 2);
       EXPECT_EQ(c.prices[1], 300);
       ASSERT_EQ(c.functions.size(), 1);
       ASSERT_EQ(c.skills.size(), 1);
       EXPECT_EQ(c.skills[1].name, "piloting");
       // A skill line with a name and no number gives a percent of 0.
       EXPECT_EQ(c.skills[1].percent, 0);
       EXPECT_EQ(c.range, 12);
       EXPECT_EQ(c.consolesystem, "sensor array");
     }},
    {"a blank skill line asks for nothing",
     {"console", "consoleskill", "consoleskill ", "consoleskill   ", "consoleskill piloting", "endconsole"},
     [](const ship& s) {
       ASSERT_EQ(s.consoles.size(), 1);
       // A skill line with nothing, one blank or only blanks behind the key adds no element;
       // otherwise the console would hold four skills here.
       ASSERT_EQ(s.consoles[1].skills.size(), 1);
       EXPECT_EQ(s.consoles[1].skills[1].name, "piloting");
     }},
    {"three cargobay blocks fill bays 1 2 3",
     {"cargobay", "cargobayminx 1", "cargobay", "cargobayminx 2", "cargobayz 4", "cargobay", "cargobayminx 3"},
     [](const ship& s) {
       // Bays have no closing line in these files, so each "cargobay" line itself moves the
       // filling on, unlike consoles. That is why cargobayz 4, after the second opening line,
       // lands in bay 2.
       ASSERT_EQ(s.cargobays.size(), 3);
       EXPECT_EQ(s.cargobays[1].minx, 1);
       EXPECT_EQ(s.cargobays[2].minx, 2);
       EXPECT_EQ(s.cargobays[2].z, 4);
       EXPECT_EQ(s.cargobays[3].minx, 3);
     }},
    {"cargo blocks before cargobay blocks",
     {"cargo", "cargoname ore", "cargoamount 3", "endcargo", "cargo", "cargoname gas", "endcargo", "cargobay",
      "cargobaymaxx 9", "cargobay", "cargobaymaxy 8"},
     [](const ship& s) {
       ASSERT_EQ(s.cargo.size(), 2);
       EXPECT_EQ(s.cargo[1].name, "ore");
       EXPECT_EQ(s.cargo[1].amount, 3);
       EXPECT_EQ(s.cargo[2].name, "gas");
       ASSERT_EQ(s.cargobays.size(), 2);
       // Bays are counted apart from cargo: after two closed cargo blocks, the first cargobay line
       // still fills bay 1.
       EXPECT_EQ(s.cargobays[1].maxx, 9);
       EXPECT_EQ(s.cargobays[2].maxy, 8);
     }},
    {"field lines that name no element are passed over",
     {"consolename ghost", "endconsole", "endconsole", "console", "consolename lost", "systemx 4", "endcargo",
      "cargobayz 2", "deckname nowhere"},
     [](const ship& s) {
       // The two endconsole lines count although no console was open, so the console added after
       // them already lies behind the place being filled. "consolename lost" is dropped, and the
       // element stays with an empty name.
       ASSERT_EQ(s.consoles.size(), 1);
       EXPECT_EQ(s.consoles[1].name, "");
       EXPECT_EQ(s.shipsystems.size(), 0);
       EXPECT_EQ(s.cargobays.size(), 0);
       EXPECT_EQ(s.decks.size(), 0);
     }},
    {"dest with nothing behind it is empty",
     {"dest station", "dest ", "destx 5", "destsecx 7"},
     [](const ship& s) {
       // The later empty value clears "station", and the longer keys destx and destsecx are not
       // read as dest lines.
       EXPECT_EQ(s.dest, "");
       EXPECT_EQ(s.destx, 5);
       EXPECT_EQ(s.destsecx, 7);
     }},
    {"text values are taken as they stand",
     {"curship  big ship ", "class \tfrigate"},
     [](const ship& s) {
       // One blank ends the key and everything behind it is the value. The second blank, the
       // trailing blank and the tab therefore all stay.
       EXPECT_EQ(s.curship, " big ship ");
       EXPECT_EQ(s.class_, "\tfrigate");
     }},
    {"layout blocks",
     {"deck", "deckname bridge", "deckz 2", "deckmaxz 4", "enddeck", "dock", "dockmaxx 30", "enddock", "airlock",
      "airlocky 6", "endairlock", "spawnpoint", "spawnpointnumenemies 4", "spawnpointmovetimer 700", "endspawnpoint"},
     [](const ship& s) {
       ASSERT_EQ(s.decks.size(), 1);
       EXPECT_EQ(s.decks[1].name, "bridge");
       // deckz and deckmaxz are separate fields, so the 2 does not end up here.
       EXPECT_EQ(s.decks[1].maxz, 4);
       ASSERT_EQ(s.docks.size(), 1);
       EXPECT_EQ(s.docks[1].maxx, 30);
       ASSERT_EQ(s.airlocks.size(), 1);
       EXPECT_EQ(s.airlocks[1].y, 6);
       ASSERT_EQ(s.spawnpoints.size(), 1);
       EXPECT_EQ(s.spawnpoints[1].numenemies, 4);
       EXPECT_EQ(s.spawnpoints[1].movetimer, 700);
     }},
};

INSTANTIATE_TEST_SUITE_P(traps, shipreading, ::testing::ValuesIn(readcases));

struct filtercase {
  const char* line;
  bool state;  // written again by the ship writer, so not kept
};

// clang-format off
TEST(keptlines, KeepEverythingButTheWritersOwnLines) {
  // Words with a common beginning stand side by side, since a filter that compared beginnings
  // alone would mix them up: shipy is state but shipyard is kept, cargo is state but cargobay is
  // kept. Dropping a kept line would lose layout at the next save, and keeping a state line would
  // write it twice.
  const filtercase cases[] = {
      {"shipyard", false},     {"shipyardx 3", false},   {"shipy 3", true},         {"shipx 1", true},
      {"cargobay", false},     {"cargobayminx 2", false}, {"cargo", true},           {"cargox 1", true},
      {"endcargo", true},      {"console", false},        {"consolename helm", false}, {"endconsole", false},
      {"system", true},        {"systemname core", true}, {"endsystem", true},       {"system sol", true},
      {"spawnpoint", true},    {"spawnpointx 4", true},   {"endspawnpoint", true},   {"missionkills 2", true},
      {"mission easy", true},  {"dest x", true},          {"destsecy 3", true},      {"owner ann", true},
      {"price 900", false},    {"rank captain", false},   {"class tug", false},      {"maxspeed 4", false},
      {"roomx 5", false},      {"", false},               {"hull 3", true},          {"maxhull 3", true},
      {"npc 1", true},         {"deck", false},           {"about shields", false},  {"enginesound e.ogg", false},
  };
  for (const filtercase& c : cases) EXPECT_EQ(shipstateline(c.line), c.state) << '"' << c.line << '"';
}
// clang-format on

class shiploading : public tempworld {};

TEST_F(shiploading, NamesShipsAfterTheirFilesAndStartsTheirMoveTimer) {
  put("ships/tug one.ship", "hull 40\r\nmovetimer 0\r\n");
  // A line may end in \r\n, \n or \r alone, and all three occur here. If the lone \r did not end
  // its line, the speed checked below would stay unset.
  put("ships/liner.ship", "hull 90\nmovetimer 350\rspeed 3\r\n");
  put("ships/empty.ship", "");
  put("ships/notes.txt", "hull 5\r\n");
  loadships();
  ASSERT_EQ(ships.size(), 3);
  // The ships are looked up by name, so the test does not depend on the order in which the folder
  // lists its files.
  int32_t tug = findship("tug one"), liner = findship("liner"), empty = findship("empty");
  ASSERT_NE(tug, 0);
  ASSERT_NE(liner, 0);
  ASSERT_NE(empty, 0);
  EXPECT_EQ(ships[tug].hull, 40);
  // A timer of 0 in the file and a file with no timer line both end up at 200; another value, such
  // as the 350 of liner, stands.
  EXPECT_EQ(ships[tug].movetimer, 200);
  EXPECT_EQ(ships[liner].movetimer, 350);
  EXPECT_EQ(ships[liner].speed, 3);
  EXPECT_EQ(ships[empty].movetimer, 200);
  EXPECT_EQ(ships[empty].hull, 0);
  EXPECT_EQ(pausesystem, 0);
}

TEST_F(shiploading, NewshipFillsTheLastElementAndKeepsWhatTheCallerSet) {
  put("ships/bought.ship", "hull 30\r\nclass freighter\r\n");
  ships.append().name = "other";
  ship& s = ships.append();
  s.name = "bought";
  s.hull = 99;
  s.secx = 7;
  newship("bought.ship");
  // The file's line wins over the 99 set before the call. Nothing in the file names secx, so the 7
  // survives.
  EXPECT_EQ(ships[2].hull, 30);
  EXPECT_EQ(ships[2].secx, 7);
  EXPECT_EQ(ships[2].class_, "freighter");
  EXPECT_EQ(ships[2].movetimer, 0);  // only loadships gives 200
  // Element 1 must stay as it was: only the last element is filled.
  EXPECT_EQ(ships[1].hull, 0);
  EXPECT_EQ(pausesystem, 0);
}

TEST_F(shiploading, AMissingFileIsCreatedEmpty) {
  ships.append().name = "ghost";
  newship("ghost.ship");
  EXPECT_TRUE(fileexists("ships/ghost.ship"));
  EXPECT_EQ(get("ships/ghost.ship"), "");
}

TEST_F(shiploading, NewshipWithNoElementDoesNothing) {
  put("ships/x.ship", "hull 3\r\n");
  // newship never adds the element itself; the caller has to append one first. The file exists
  // here, so the empty table is the only reason that nothing is loaded.
  newship("x.ship");
  EXPECT_EQ(ships.size(), 0);
}

TEST_F(shiploading, LoadingTwiceGivesTheSameRecords) {
  put("ships/a.ship", "hull 5\r\nconsole\r\nconsolename helm\r\nendconsole\r\nowner ann\r\nroomx 4\r\n");
  put("ships/b.ship", "cargobay\r\ncargobayz 3\r\nshipx 4.5\r\n");
  loadships();
  // A copy, because the second load replaces the contents of ships.
  table<ship> first = ships;
  loadships();
  ASSERT_EQ(ships.size(), first.size());
  for (int32_t i = 1; i <= ships.size(); ++i) {
    ship again = ships[i];
    // acctimer2 is evened out before the comparison and may differ between two loads; the rest of
    // the record has to match, place by place in the table.
    again.acctimer2 = first[i].acctimer2;
    EXPECT_EQ(again, first[i]) << again.name;
  }
}

TEST_F(shiploading, KeptLinesOfATemplateAreItsTextLessTheStateLines) {
  putlines("ships/new.ship", {"class scout", "price 900", "rank captain", "hull 30", "rank admiral", "shipyard",
                              "system", "systemname core", "endsystem", "", "roomx 1"});
  loadships();
  ASSERT_EQ(ships.size(), 1);
  const auto& kept = ships[1].copystring;
  std::vector<std::string> got(kept.begin(), kept.end());
  // The hull line and the whole system block are gone. Both rank lines stay, although the key
  // repeats, and so does the empty line, in its old place before roomx.
  EXPECT_EQ(got, (std::vector<std::string>{"class scout", "price 900", "rank captain", "rank admiral", "shipyard", "",
                                           "roomx 1"}));
}

TEST_F(shiploading, AFileThatCannotBeReadIsLeftOutAndNamedWithWhatDocksInIt) {
  // A folder in the file's place stops root too; a file the server may not read goes the same way.
  std::filesystem::create_directories("ships/haven.ship/kept");
  put("ships/skiff.ship", "hull 80\r\ncurship haven\r\n");
  put("ships/blank.ship", "");
  put("ships/hulk.ship", "maxhull 5\r\n");
  testing::internal::CaptureStderr();
  loadships();
  const std::string logged = testing::internal::GetCapturedStderr();
  EXPECT_EQ(findship("haven"), 0);
  // The blank file and the one without a hull line are reported but still loaded. Only haven is
  // missing, so three of the four are here.
  ASSERT_EQ(ships.size(), 3);
  const int32_t skiff = findship("skiff");
  ASSERT_NE(skiff, 0);
  // The ship docked in the missing one is loaded unchanged and goes on naming it.
  EXPECT_EQ(ships[skiff].curship, "haven");
  EXPECT_EQ(ships[skiff].hull, 80);
  EXPECT_TRUE(std::filesystem::is_directory("ships/haven.ship/kept"));
  for (const char* named : {"cannot read ships/haven.ship: Is a directory; that ship is left out of the world",
                            "ships/blank.ship is empty", "ships/hulk.ship has no hull line"})
    EXPECT_NE(logged.find(named), std::string::npos) << named << " in " << logged;
  // skiff itself was readable and has a hull line, so the log must not mention it.
  EXPECT_EQ(logged.find("skiff"), std::string::npos) << logged;
}

}  // namespace
