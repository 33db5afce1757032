/*
 * Checks the player file from both sides: the exact text that saveplayer and writeplayertemplate
 * produce, and what loadplayer and readplayer make of a text. The file tests run in a temporary
 * world and use the global players table, whose indexes start at 1. The reading cases hand lines
 * straight to readplayer and touch no file. One fully filled player serves both the writing test
 * and the round trip, so a new saved field should be added there and to the expected lines.
 */
#include <functional>

#include "lines.h"
#include "playerfile.h"
#include "tempworld.h"
#include "world.h"

namespace {

class playerfiles : public tempworld {
 protected:
  // Appends a record the way character entry does and reads its file.
  static player& enter(const std::string& name) {
    // Name and id are set before loading, since loadplayer gets only the index and needs the name
    // to find the file. The id 3 lets tests see that loading keeps the client binding.
    player& p = players.append();
    p.name = name;
    p.id = 3;
    loadplayer(int32_t(players.size()));
    return players[players.size()];
  }
};

TEST_F(playerfiles, TheTemplateIsExactlySixLines) {
  ASSERT_TRUE(writeplayertemplate("Kim Lee"));
  // The template starts straight with its first key; a file written by saveplayer starts with an
  // empty line.
  EXPECT_EQ(get("players/Kim Lee"), "x 0\r\ny 0\r\nz 0\r\narea inderion station\r\ncredits 5000\r\nskillpoints 5\r\n");
}

TEST_F(playerfiles, TheTemplateReadsAsANewCharacter) {
  ASSERT_TRUE(writeplayertemplate("Kim"));
  player& p = enter("Kim");
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
  EXPECT_EQ(p.z, 0);
  EXPECT_EQ(p.area, "inderion station");
  EXPECT_EQ(p.credits, 5000.0f);
  EXPECT_EQ(p.skillpoints, 5);
  EXPECT_EQ(p.skills.size(), 0);
  EXPECT_EQ(p.finished, 0);
  // The template has no health, maxhealth or tractortimer line, so these three values are supplied
  // by loading.
  EXPECT_EQ(p.health, 500);
  EXPECT_EQ(p.maxhealth, 500);
  EXPECT_EQ(p.tractortimer, 400);
  EXPECT_EQ(p.id, 3);
}

// Fills the saved fields with values that differ from one another where possible, so a field that
// is swapped or left out shows up in a comparison.
player fullplayer() {
  player p;
  p.name = "Ada";
  p.finished = 1;
  p.x = 14;
  p.y = -2;
  p.z = 3;
  p.area = "phoenix galactica";
  p.curobjective = 4;
  p.mission = "galactica salvage";
  p.components = 7;
  // A float holds 1234.75 exactly, so the written text has no rounding digits.
  p.credits = 1234.75f;
  p.rank = "lieutenant";
  p.chat = 1;
  p.health = 650;
  p.maxhealth = 800;
  p.tmodule = 1;
  // Numbers are scaled by i, so the second weapon differs from the first: firetimer 300 and 600,
  // damage 5 and 10.
  for (int i = 1; i <= 2; ++i) {
    weapon& w = p.weapons.append();
    w.name = i == 1 ? "plasma rifle" : "laser pistol";
    w.firetimer = 300 * i;
    w.sound = "fire" + std::to_string(i) + ".ogg";
    w.ammo = 10 * i;
    w.ammotype = "cells";
    w.maxammo = 30 * i;
    w.reloadsound = "reload.ogg";
    w.damage = 5 * i;
    w.range = 8 * i;
    w.weaponmaxdamage = 50 * i;
    w.weaponmaxrange = 20 * i;
  }
  for (const char* n : {"medkit", "used ration", "builder staff"}) p.inventory.append().name = n;
  // The middle item is the used one, so dropping it on save must also close the gap between its
  // neighbours.
  p.inventory[2].used = 1;
  skill& s1 = p.skills.append();
  s1.name = "piloting";
  s1.percent = 35;
  skill& s2 = p.skills.append();
  s2.name = "engineering";
  s2.percent = 5;
  p.skillpoints = 2;
  return p;
}

// clang-format off
TEST_F(playerfiles, SaveWritesTheLinesInOrder) {
  players.append(fullplayer());
  saveplayer(1);
  // The first empty string stands for the line break a saved file begins with.
  std::vector<std::string> expected{"",
                                    "finished 1",
                                    "x 14",
                                    "y -2",
                                    "z 3",
                                    "area phoenix galactica",
                                    "curobjective 4",
                                    "mission galactica salvage",
                                    "components 7",
                                    "credits 1234.75",
                                    "rank lieutenant",
                                    "chat 1",
                                    "health 650",
                                    "maxhealth 800",
                                    "tmodule 1"};
  for (int i = 1; i <= 2; ++i) {
    // The expected lines are built from the stored record, in the order the writer must keep; a
    // reordered field fails the test although it would read back the same.
    const weapon& w = players[1].weapons[i];
    for (const std::string& l : std::vector<std::string>{std::string("weapon"), std::string("weaponname ") + w.name, "weaponfiretimer " + std::to_string(w.firetimer),
                          "weaponsound " + w.sound, "weaponammo " + std::to_string(w.ammo), std::string("weaponammotype cells"),
                          "weaponmaxammo " + std::to_string(w.maxammo), std::string("weaponreloadsound reload.ogg"),
                          "weapondamage " + std::to_string(w.damage), "weaponrange " + std::to_string(w.range),
                          "weaponmaxdamage " + std::to_string(w.weaponmaxdamage),
                          "weaponmaxrange " + std::to_string(w.weaponmaxrange), std::string("endweapon")})
      expected.push_back(l);
  }
  // The used ration is missing. Items and skills have no end line, unlike weapons: a new "item" or
  // "skill" line starts the next one.
  for (const char* l : {"item", "itemname medkit", "item", "itemname builder staff", "skill piloting", "skillpercent 35",
                        "skill engineering", "skillpercent 5", "skillpoints 2"})
    expected.emplace_back(l);
  EXPECT_EQ(get("players/Ada"), crlflines(expected));
}
// clang-format on

TEST_F(playerfiles, SaveThenReadGivesEverySavedFieldBack) {
  players.append(fullplayer());
  saveplayer(1);
  // Appends a second record with the same name, so what is compared comes from the file and not
  // from record 1.
  player& back = enter("Ada");
  player expected = fullplayer();
  // From here on, the expected player is adjusted for each thing that does not survive: the id is
  // set by enter, credits lose their fraction, the used item is gone and tractortimer starts at
  // 400.
  expected.id = 3;
  expected.credits = 1234.0f;  // the fraction is not read back
  expected.inventory = {};
  for (const char* n : {"medkit", "builder staff"}) expected.inventory.append().name = n;
  // Not a saved value: loading sets it.
  expected.tractortimer = 400;
  EXPECT_EQ(back, expected);
}

// A maxhealth of 500 or less resets both values on reading: 120 of 300 comes back as 500 of 500.
// With 501 the limit is passed, and 40 of 501 stays as it was.
TEST_F(playerfiles, ASmallMaxhealthComesBackAsFiveHundred) {
  struct row {
    int32_t health, maxhealth, readhealth, readmax;
  };
  for (row r : {row{120, 300, 500, 500}, row{500, 500, 500, 500}, row{40, 501, 40, 501}}) {
    // Empties the tables for each row, so that saveplayer(1) means this row's player and not the
    // first one.
    initworld();
    player p;
    p.name = "Bo";
    p.health = r.health;
    p.maxhealth = r.maxhealth;
    players.append(p);
    saveplayer(1);
    player& back = enter("Bo");
    EXPECT_EQ(back.health, r.readhealth) << r.maxhealth;
    EXPECT_EQ(back.maxhealth, r.readmax) << r.maxhealth;
  }
}

// Lines for one reading rule, the checks on the player they give, and a label for the test output.
struct readcase {
  const char* what;
  std::vector<std::string> lines;
  std::function<void(const player&)> check;
};

// Makes a failing case show its label instead of the struct's bytes.
void PrintTo(const readcase& c, std::ostream* os) { *os << c.what; }

// Needs no temporary world, because readplayer works on lines already in memory.
class playerreading : public ::testing::TestWithParam<readcase> {};

TEST_P(playerreading, FollowsTheReadingRules) {
  player p;
  readplayer(p, GetParam().lines);
  GetParam().check(p);
}

// clang-format off
const readcase readcases[] = {
    {"skillpercent is not a skill", {"skillpercent 40", "skill piloting", "skillpercent 30"},
     [](const player& p) {
       // The first skillpercent comes before any skill, so it has nothing to fill. Were it taken
       // as a "skill" line, there would be two skills here.
       ASSERT_EQ(p.skills.size(), 1);
       EXPECT_EQ(p.skills[1].name, "piloting");
       EXPECT_EQ(p.skills[1].percent, 30);
     }},
    {"skillpoints is not a skill", {"skillpoints 5"},
     [](const player& p) {
       // The same trap with the other key that begins with "skill": it sets the points and adds no
       // entry.
       EXPECT_EQ(p.skills.size(), 0);
       EXPECT_EQ(p.skillpoints, 5);
     }},
    {"weaponammotype does not set ammo", {"weapon", "weaponammo 6", "weaponammotype 9mm", "weaponammo7", "endweapon"},
     [](const player& p) {
       ASSERT_EQ(p.weapons.size(), 1);
       // Neither later line may change the 6. One is the longer key weaponammotype; the other has
       // no blank between key and number.
       EXPECT_EQ(p.weapons[1].ammo, 6);
       EXPECT_EQ(p.weapons[1].ammotype, "9mm");
     }},
    {"two weapon blocks fill weapons 1 and 2",
     {"weapon", "weaponname rifle", "weapondamage 4", "endweapon", "weapon", "weaponname pistol", "weaponrange 3", "endweapon"},
     [](const player& p) {
       ASSERT_EQ(p.weapons.size(), 2);
       EXPECT_EQ(p.weapons[1].name, "rifle");
       EXPECT_EQ(p.weapons[1].damage, 4);
       // The range of 3 belongs to the second block and must not reach the first weapon.
       EXPECT_EQ(p.weapons[1].range, 0);
       EXPECT_EQ(p.weapons[2].name, "pistol");
       EXPECT_EQ(p.weapons[2].range, 3);
     }},
    {"a block without endweapon is overwritten by the next",
     {"weapon", "weaponname rifle", "weapon", "weaponname pistol", "endweapon"},
     [](const player& p) {
       // As with landings, "weapon" adds an element but only "endweapon" moves the filling on.
       // Both names go to weapon 1, where pistol replaces rifle, and weapon 2 stays at its
       // defaults.
       ASSERT_EQ(p.weapons.size(), 2);
       EXPECT_EQ(p.weapons[1].name, "pistol");
       EXPECT_EQ(p.weapons[2], weapon{});
     }},
    {"weapon fields beyond the weapons are passed over", {"weaponname ghost", "endweapon", "weapon", "weaponname far"},
     [](const player& p) {
       // The stray "endweapon" moves the filling on to place 2 before any weapon exists. The
       // "weapon" line then adds place 1, so "far" is meant for place 2, which is not there, and
       // is dropped.
       ASSERT_EQ(p.weapons.size(), 1);
       EXPECT_EQ(p.weapons[1].name, "");
     }},
    {"itemname before any item is passed over", {"itemname ghost", "item", "itemname medkit", "itemname bandage"},
     [](const player& p) {
       // An item name goes to the newest item, so the first has nowhere to go and the third
       // replaces medkit with bandage.
       ASSERT_EQ(p.inventory.size(), 1);
       EXPECT_EQ(p.inventory[1].name, "bandage");
     }},
    {"credits read their whole part", {"credits 12.5"}, [](const player& p) { EXPECT_EQ(p.credits, 12.0f); }},
    {"maxhealth is not health", {"maxhealth 900", "health 700"},
     [](const player& p) {
       // Were the ending of "maxhealth" matched as "health", or the other way round, the two
       // values would mix.
       EXPECT_EQ(p.health, 700);
       EXPECT_EQ(p.maxhealth, 900);
     }},
    {"a weapon firing interval keeps the low 32 bits", {"weapon", "weaponfiretimer 4294967596"},
     [](const player& p) {
       ASSERT_EQ(p.weapons.size(), 1);
       // 4294967596 is 2 to the power 32, or 4294967296, plus 300; the low 32 bits leave 300.
       EXPECT_EQ(p.weapons[1].firetimer, 300);
     }},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(traps, playerreading, ::testing::ValuesIn(readcases));

TEST_F(playerfiles, AMissingFileGivesANewCharacter) {
  player& p = enter("Nobody");
  EXPECT_EQ(p.finished, 0);
  EXPECT_EQ(p.health, 500);
  EXPECT_EQ(p.tractortimer, 400);
  // Loading a missing player makes no file, whereas loading a missing account does.
  EXPECT_FALSE(fileexists("players/Nobody"));
}

TEST_F(playerfiles, AFailedRewriteLeavesTheOldFileWhole) {
  ASSERT_TRUE(writeplayertemplate("Cy"));
  std::string old = get("players/Cy");
  player p = fullplayer();
  p.name = "Cy";
  players.append(p);
  // The record holds much more than the template on disk, so even a partly replaced file would
  // differ from the old text.
  saveplayer(1, failinghalfway);
  EXPECT_EQ(get("players/Cy"), old);
  // A leftover partial file would show up here as a second entry.
  EXPECT_EQ(entries("players"), std::vector<std::string>{"Cy"});
}

TEST_F(playerfiles, NamesThatAreNotPlainWriteNothing) {
  for (const char* bad : {"../Cy", "", ".Cy"}) {
    EXPECT_FALSE(writeplayertemplate(bad)) << bad;
    player p;
    p.name = bad;
    players.append(p);
    // Each pass adds a player, so the current size is the index of the one with the bad name.
    saveplayer(int32_t(players.size()));
  }
  EXPECT_TRUE(entries("players").empty());
  // Seen from the players folder, "../Cy" leads to Cy in the working folder, which the check on
  // the folder itself would miss.
  EXPECT_FALSE(fileexists("Cy"));
}

}  // namespace
