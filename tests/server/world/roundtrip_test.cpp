// Files made of the world's own keywords in random order, with odd values and missing end
// words: reading them never reaches outside an array, and once the server has written a
// file, reading and writing it again gives the same bytes, so nothing drifts from one
// autosave to the next.
#include <random>

#include "lines.h"
#include "playerfile.h"
#include "shipload.h"
#include "shipsave.h"
#include "tempworld.h"
#include "world.h"

namespace {

// clang-format off
const std::vector<std::string> shipkeys{
    "destx", "desty", "destz", "fusionrunning", "fusiontravel", "infusion", "falling", "shields", "maxshields", "fusionx",
    "fusiony", "fusionz", "mission", "missionkills", "fusionrange", "npc", "curship", "curplanet", "destsecx", "destsecy",
    "destsecz", "autopilot", "zheading", "shipx", "shipy", "shipz", "system", "maxhull", "hull", "speed", "desiredspeed",
    "secx", "secy", "secz", "movetimer", "frequency", "volume", "owner", "dest", "class", "maxspeed", "about", "acctimer",
    "shuttles", "maxcargospace", "size", "price", "rank", "systemx", "systemy", "systemz", "systemmaxx", "systemdamage",
    "systemmaxdamage", "systemname", "spawnpointx", "spawnpointy", "spawnpointz", "spawnpointnumenemies",
    "spawnpointmovetimer", "cargox", "cargoy", "cargoz", "cargoamount", "cargoname", "consolex", "consoley", "consolez",
    "consolerange", "consolename", "consolesystem", "consoleitem", "consoleprice", "consolefunction", "consoleskill",
    "airlockx", "airlocky", "airlockz", "dockx", "docky", "dockz", "dockmaxx", "dockmaxy", "deckz", "deckmaxz", "deckname",
    "cargobayminx", "cargobaymaxx", "cargobayminy", "cargobaymaxy", "cargobayz", "shipyardx", "roomx", "enginesound"};
// clang-format on
const std::vector<std::string> shipwords{"system",  "endsystem",  "spawnpoint", "endspawnpoint", "cargo", "endcargo",
                                         "console", "endconsole", "airlock",    "endairlock",    "dock",  "enddock",
                                         "deck",    "enddeck",    "cargobay",   "shipyard",      "room",  "endroom",
                                         ""};

// Keys of the player itself stand beside keys that belong to a weapon, so a shuffled file can set
// a weapon value before a weapon line has come or after endweapon.
const std::vector<std::string> playerkeys{"area",
                                          "curobjective",
                                          "mission",
                                          "components",
                                          "finished",
                                          "x",
                                          "y",
                                          "z",
                                          "skill",
                                          "skillpercent",
                                          "itemname",
                                          "rank",
                                          "credits",
                                          "skillpoints",
                                          "chat",
                                          "weaponname",
                                          "weaponmaxdamage",
                                          "weaponmaxrange",
                                          "weapondamage",
                                          "weaponrange",
                                          "weaponfiretimer",
                                          "weaponsound",
                                          "weaponmaxammo",
                                          "weaponammo",
                                          "weaponreloadsound",
                                          "weaponammotype",
                                          "health",
                                          "maxhealth",
                                          "tmodule"};
const std::vector<std::string> playerwords{"item", "weapon", "endweapon", ""};

// Besides plain numbers the list holds a negative, fractions, the $ and % number forms and plain
// text. 99999999999999999999 does not fit in 64 bits, and 4294967297 is 2^32 + 1, which a 32-bit
// field reads as 1. The last two are block words, which must stay plain text when they follow a
// key and a blank.
const std::vector<std::string> values{"0",          "7",          "-3",        "12.9",
                                      "-0.5",       "$1F",        "%101",      "abc",
                                      "",           " lead",      "two words", "99999999999999999999",
                                      "4294967297", "spawnpoint", "endcargo"};

// The generator starts from the seed alone, so running a failing seed again gives the same lines.
// Both lists must hold at least one entry, because pick takes a remainder by their size.
std::vector<std::string> shuffled(unsigned seed, const std::vector<std::string>& keys,
                                  const std::vector<std::string>& words, int count) {
  std::mt19937 random(seed);
  // The generator is held by reference, so each pick moves on the same sequence that the loop
  // draws from.
  auto pick = [&random](const std::vector<std::string>& from) { return from[random() % from.size()]; };
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    // One line in three is a bare word. Of the other two thirds a tenth are bare keys, so 600
    // lines give about 200 words, 40 bare keys and 360 keys with a value.
    if (random() % 3 == 0) lines.push_back(pick(words));
    else if (random() % 10 == 0) lines.push_back(pick(keys));  // a key with no blank and no value
    else lines.push_back(pick(keys) + " " + pick(values));
  }
  return lines;
}

class roundtrip : public tempworld, public ::testing::WithParamInterface<unsigned> {};

// The random file itself is no yardstick, since a save puts the lines in the writer's order. The
// first save sets the text to compare with, and the second load and save must give it back.
TEST_P(roundtrip, AShipFileSettlesAfterItsFirstSave) {
  std::vector<std::string> lines = shuffled(GetParam(), shipkeys, shipwords, 600);
  // The later line wins, so this overrides a hull of 0 or -3 drawn above. With such a hull the
  // ship would be out of play and save would leave the random file as it was.
  lines.push_back("hull 7");
  putlines("ships/mixed.ship", lines);
  loadships();
  save();
  std::string first = get("ships/mixed.ship");
  // Searching backwards from position 0 can match only at the start. An untouched file would also
  // pass the last comparison, so this makes sure that the first save did write.
  ASSERT_EQ(first.rfind("\r\ndestx ", 0), 0u);
  loadships();
  save();
  EXPECT_EQ(get("ships/mixed.ship"), first);
}

// The player goes through lines in memory, without a file. The second reading fills a fresh
// player, so a value that the lines fail to carry cannot survive from the first one.
TEST_P(roundtrip, APlayerFileSettlesAfterItsFirstSave) {
  player p;
  readplayer(p, shuffled(GetParam(), playerkeys, playerwords, 400));
  std::vector<std::string> first = playerlines(p);
  player again;
  readplayer(again, first);
  EXPECT_EQ(playerlines(again), first);
}

// Each seed runs both tests, ten runs in all. By default the test names end in the position and
// not the seed, so /3 is seed 42.
INSTANTIATE_TEST_SUITE_P(seeds, roundtrip, ::testing::Values(1u, 2u, 3u, 42u, 2026u));

}  // namespace
