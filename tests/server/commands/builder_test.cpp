// The map builder through the real command chain: the lines each part appends, byte for byte,
// where they go and who is told to fetch the map again; the console gathered and written whole;
// texts that would break a line refused; and new structures. The staff gate is the chain's.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "chain.h"
#include "command.h"
#include "commandworld.h"
#include "files.h"
#include "lines.h"
#include "shipload.h"
#include "shipsave.h"
#include "world.h"

using texts = std::vector<std::string>;
using sent = std::vector<sentmessage>;

namespace {
// Tests compare against this exact text, both as the whole file when nothing may be written and as
// the start that an append must leave standing. The closing line break is part of it.
const std::string kestrelmap = "name kestrel\r\nclass shuttle\r\n";
const std::string moddoritmap = "name moddorit\r\n";
}  // namespace

// Rows count from 1 and follow the order in SetUp: the kestrel is ships[1], the inderion station
// ships[2] and moddorit planets[1]. Bob and ann stand aboard the kestrel, so a change there is
// told to both, while cal in the station shows that people elsewhere hear nothing. Changing the
// order of the appends would break the fixed row numbers in the tests.
class builder : public commandworld {
 protected:
  // Bob's row in players, filled in by SetUp. He holds the builder staff, and a plain say() speaks
  // for him.
  long bob = 0;

  void SetUp() override {
    commandworld::SetUp();
    newship({.name = "kestrel", .hull = 50});
    newship({.name = "inderion station"});
    planets.append().name = "moddorit";
    put("ships/kestrel.ship", kestrelmap);
    put("ships/inderion station.ship", "name inderion station\r\n");
    put("planets/moddorit.ship", moddoritmap);
    put("web/.keep", "");
    // Maps are published into this folder, so the golden test looks for the copy of a changed
    // ships/kestrel.ship at web/kestrel.ship.
    dir = "web";
    bob = onlineplayer(55001, "bob");
    // Staff is an ordinary inventory item recognised by its name. Ann gets none here, so a test
    // that lets her build must hand her one first.
    players[bob].inventory.append().name = "builder staff";
    aboardkestrel(players[bob]);
    aboardkestrel(players[onlineplayer(55002, "ann")]);
    players[onlineplayer(55003, "cal")].area = "inderion station";
    // Drains whatever the setup itself sent, so the first check of a test sees only the answers to
    // its own commands.
    take();
  }

  // Sets area, curship and curplanet together, because the builder commands read more than one of
  // them. A zero curship or curplanet means being on no ship or no planet.
  static void aboardkestrel(player& p) {
    p.area = "kestrel";
    p.curship = 1;
    p.curplanet = 0;
  }
  static void onmoddorit(player& p) {
    p.area = "moddorit";
    p.curship = 0;
    p.curplanet = 1;
  }
  player& me() { return players[bob]; }
  // Goes through the full chain with the connection id of the player, so the staff gate and the
  // pattern matching are under test here along with the handler.
  static void sayfrom(long who, const std::string& text) {
    command cmd = commandfrom(players[who].id, text);
    runchain(cmd);
  }
  void say(const std::string& text) { sayfrom(bob, text); }

  // What was appended to `path` since it held `before`.
  static std::string added(const std::string& path, const std::string& before) {
    std::string now = get(path);
    // A file that is shorter than before, or whose old text changed, comes back whole behind a
    // marker that no expected text starts with. A rewrite therefore fails the comparison and shows
    // its content. With "name a\r\n" before and "name a\r\ndeck\r\n" now, the result is
    // "deck\r\n".
    if (now.compare(0, before.size(), before) != 0) return "<rewritten> " + now;
    return now.substr(before.size());
  }
};

// ---------------------------------------------------------------- golden lines

// clang-format off
TEST_F(builder, EachPartAppendsItsLinesAndPublishesWhereItShould) {
  // The order matters in the comparison: bob's message comes before ann's. Cal is missing because
  // he is in another area.
  const sent kestrelcrew = {{55001, "getship kestrel"}, {55002, "getship kestrel"}};
  // One message and its full effect. An empty replies list, as for deck and airlock, means that
  // nobody is told to fetch the map, and the loop then skips the check of the published copy.
  struct part {
    const char* name;
    std::function<void(player&)> place;
    const char* message;
    const char* file;
    std::string appended;
    sent replies;
  };
  // Two cases pin down how fields are read. Numbers take a leading zero, a plus sign or trailing
  // letters, and a dollar sign means hexadecimal, so "07,+2,3abc,$10" gives 7, 2, 3 and 16. Room
  // fields are split from the right: with one underscore too many, the first field swallows "1_2"
  // and reads as 1, every later field moves up one place, and the sound path lands in roomlengthy,
  // where it reads as 0.
  const part cases[] = {
      {"ladder in a ship", aboardkestrel, "newladder1,2,3,4", "ships/kestrel.ship",
       "\r\nladder\r\nladderx 1\r\nladdery 2\r\nladderz 3\r\nladderlength 4\r\nendladder\r\n", kestrelcrew},
      {"ladder on a planet", onmoddorit, "newladder1,2,3,4", "planets/moddorit.ship",
       "\r\nladder\r\nladderx 1\r\nladdery 2\r\nladderz 3\r\nladderlength 4\r\nendladder\r\n",
       {{55001, "getship moddorit"}}},
      {"ladder with a stale planet index in a ship",
       [](player& p) {
         // The planet index has to be set after aboardkestrel, which zeroes it. With both indexes
         // set, the ladder must still land in the ship's map and not in moddorit's.
         aboardkestrel(p);
         p.curplanet = 1;
       },
       "newladder1,2,3,4", "ships/kestrel.ship",
       "\r\nladder\r\nladderx 1\r\nladdery 2\r\nladderz 3\r\nladderlength 4\r\nendladder\r\n", kestrelcrew},
      {"numbers read as numbers", aboardkestrel, "newladder 07,+2,3abc,$10", "ships/kestrel.ship",
       "\r\nladder\r\nladderx 7\r\nladdery 2\r\nladderz 3\r\nladderlength 16\r\nendladder\r\n", kestrelcrew},
      {"cargo lift", aboardkestrel, "newcargolift1,2,3,9", "ships/kestrel.ship",
       "\r\ncargolift\r\ncargoliftx 1\r\ncargolifty 2\r\ncargoliftz 3\r\ncargoliftmaxz 9\r\nendcargolift\r\n",
       kestrelcrew},
      {"sound point", aboardkestrel, "newsound4,5,6,sounds/sparks.ogg", "ships/kestrel.ship",
       "\r\nsoundpoint\r\nsoundpointx 4\r\nsoundpointy 5\r\nsoundpointz 6\r\nsoundpointsound sounds/sparks.ogg\r\n"
       "endsoundpoint\r\n",
       kestrelcrew},
      {"sound point on a planet", onmoddorit, "newsound4,5,6,sounds/wind.ogg", "planets/moddorit.ship",
       "\r\nsoundpoint\r\nsoundpointx 4\r\nsoundpointy 5\r\nsoundpointz 6\r\nsoundpointsound sounds/wind.ogg\r\n"
       "endsoundpoint\r\n",
       {{55001, "getship moddorit"}}},
      {"deck", aboardkestrel, "newdeckupper deck,10,19", "ships/kestrel.ship",
       "\r\ndeck\r\ndeckname upper deck\r\ndeckz 10\r\ndeckmaxz 19\r\nenddeck\r\n", {}},
      {"airlock", aboardkestrel, "newairlock3,4,5", "ships/kestrel.ship",
       "\r\nairlock\r\nairlockx 3\r\nairlocky 4\r\nairlockz 5\r\nendairlock\r\n", {}},
      {"door", aboardkestrel, "newdoor1,2,3,0,sounds/dooropen.ogg,sounds/doorclose.ogg", "ships/kestrel.ship",
       "door\r\ndoorx 1\r\ndoory 2\r\ndoorz 3\r\ndoorside 0\r\ndooropensound sounds/dooropen.ogg\r\n"
       "doorclosesound sounds/doorclose.ogg\r\nenddoor\r\n",
       kestrelcrew},
      {"wall", aboardkestrel, "newwall1,2,3,10,1", "ships/kestrel.ship",
       "wall\r\nwallx 1\r\nwally 2\r\nwallz 3\r\nwalllength 10\r\nwallside 1\r\nendwall\r\n", kestrelcrew},
      {"room", aboardkestrel, "newroom1_2_3_10_20_sounds/wreck.ogg_hangar_metal_The cargo hold.",
       "ships/kestrel.ship",
       "\r\nroom\r\nroomx 1\r\nroomy 2\r\nroomz 3\r\nroomlengthx 10\r\nroomlengthy 20\r\nroomsound sounds/wreck.ogg\r\n"
       "roomenv hangar\r\nroomtype metal\r\nroomdesc The cargo hold.\r\nendroom\r\n",
       kestrelcrew},
      {"room whose description holds an underscore", aboardkestrel,
       "newroom1_2_3_10_20_sounds/wreck.ogg_hangar_metal_cargo_hold", "ships/kestrel.ship",
       "\r\nroom\r\nroomx 1\r\nroomy 3\r\nroomz 10\r\nroomlengthx 20\r\nroomlengthy 0\r\nroomsound hangar\r\n"
       "roomenv metal\r\nroomtype cargo\r\nroomdesc hold\r\nendroom\r\n",
       kestrelcrew},
  };
  for (const part& c : cases) {
    c.place(me());
    // All cases run in one world and several append to the same file, so the starting text is read
    // afresh for each case.
    std::string before = get(c.file);
    say(c.message);
    EXPECT_EQ(added(c.file, before), c.appended) << c.name;
    // take() also empties the queue, so the replies of one case cannot leak into the next.
    EXPECT_EQ(take(), c.replies) << c.name;
    if (!c.replies.empty()) {
      // Skips the eight characters of "getship ", so "getship kestrel" leaves "kestrel", the name
      // under which the map is published.
      std::string area = c.replies.front().text.substr(8);
      EXPECT_EQ(get("web/" + area + ".ship"), get(c.file)) << c.name;
    }
  }
}
// clang-format on

TEST_F(builder, ShipPartsJoinTheShipInMemory) {
  say("newdeckupper deck,10,19");
  say("newairlock3,4,5");
  say("newsystem1,2,3,4,20,life support");
  std::string before = get("ships/kestrel.ship");
  ASSERT_EQ(ships[1].decks.size(), 1);
  EXPECT_EQ(ships[1].decks[1], (deck{"upper deck", 10, 19}));
  ASSERT_EQ(ships[1].airlocks.size(), 1);
  EXPECT_EQ(ships[1].airlocks[1], (airlock{3, 4, 5}));
  ASSERT_EQ(ships[1].shipsystems.size(), 1);
  // The fields of "1,2,3,4,20,life support" become x, y, z, maxx, maximum damage and name. Damage
  // is not in the message and starts at 0.
  const shipsystem& s = ships[1].shipsystems[1];
  EXPECT_EQ(s.systemname, "life support");
  // A short check of the position: 1 + 2 + 3 is 6.
  EXPECT_EQ(s.systemx + s.systemy + s.systemz, 6);
  EXPECT_EQ(s.systemmaxx, 4);
  EXPECT_EQ(s.systemmaxdamage, 20);
  EXPECT_EQ(s.systemdamage, 0);
  EXPECT_EQ(get("ships/kestrel.ship"), before) << "a new system waits for the ship's next save";
  EXPECT_EQ(taketexts(), texts{});
}

// onmoddorit sets curship to 0 while bob keeps his staff, so these refusals come from the missing
// ship and not from the gate. The airlock is tested apart from the others because it alone answers
// with a status.
TEST_F(builder, AShipPartNeedsTheBuilderAboard) {
  onmoddorit(me());
  std::string before = get("planets/moddorit.ship");
  for (const char* text : {"newsystem1,2,3,4,20,life support", "newcargolift1,2,3,9", "newdeckupper,1,2",
                           "placeconsole", "placeconsolename x", "placeendconsole"}) {
    say(text);
    EXPECT_EQ(taketexts(), texts{}) << text;
  }
  say("newairlock3,4,5");
  EXPECT_EQ(taketexts(), texts{"status Unable to place airlock. You are not on a valid spacecraft."});
  EXPECT_EQ(get("ships/kestrel.ship"), kestrelmap);
  EXPECT_EQ(get("planets/moddorit.ship"), before);
  // Sizes cannot be negative, so a sum of 0 proves that each table is empty.
  EXPECT_EQ(ships[1].decks.size() + ships[1].airlocks.size() + ships[1].shipsystems.size(), 0);
}

// Only the area changes; curship still points at the kestrel. These parts find their map by the
// area's name, and where no such map exists they must neither create one in either folder nor tell
// anybody.
TEST_F(builder, AnAreaMapIsNeverMadeByAnAppend) {
  me().area = "nowhere";
  for (const char* text : {"newladder1,2,3,4", "newsound1,2,3,a.ogg", "newdoor1,2,3,0,a,b", "newwall1,2,3,4,5",
                           "newroom1_2_3_4_5_a_b_c_d"}) {
    say(text);
    EXPECT_EQ(taketexts(), texts{}) << text;
    EXPECT_FALSE(fileexists("ships/nowhere.ship")) << text;
    EXPECT_FALSE(fileexists("planets/nowhere.ship")) << text;
  }
}

// ---------------------------------------------------------------- the console

TEST_F(builder, AConsoleIsWrittenWholeAtItsEnd) {
  // The fields are held back until placeendconsole. The file keeps "5abc" as it was typed while
  // the console in memory gets 5, and each placeconsolestation is written as a consolefunction
  // line.
  const texts run = {"placeconsole",
                     "placeconsolesystem helm systems",
                     "placeconsolename Helm",
                     "placeconsolex 5abc",
                     "placeconsoley 0",
                     "placeconsolez 1",
                     "placeconsolestation sensor scan",
                     "placeconsolestation change engine speed",
                     "placeconsoleskill piloting"};
  for (const std::string& text : run) say(text);
  EXPECT_EQ(get("ships/kestrel.ship"), kestrelmap) << "nothing before the end";
  EXPECT_EQ(ships[1].consoles.size(), 0);
  say("placeendconsole");
  EXPECT_EQ(added("ships/kestrel.ship", kestrelmap),
            "\r\nconsole\r\n\r\nconsolesystem helm systems\r\n\r\nconsolename Helm\r\n\r\nconsolex 5abc\r\n"
            "\r\nconsoley 0\r\n\r\nconsolez 1\r\n\r\nconsolefunction sensor scan\r\n"
            "\r\nconsolefunction change engine speed\r\n\r\nconsoleskill piloting\r\n\r\nendconsole\r\n");
  ASSERT_EQ(ships[1].consoles.size(), 1);
  const console& c = ships[1].consoles[1];
  EXPECT_EQ(c.consolesystem, "helm systems");
  EXPECT_EQ(c.name, "Helm");
  EXPECT_EQ(c.x, 5);
  EXPECT_EQ(c.y, 0);
  EXPECT_EQ(c.z, 1);
  ASSERT_EQ(c.functions.size(), 2);
  // Functions keep the order in which they were sent, so the second station is row 2.
  EXPECT_EQ(c.functions[2], "change engine speed");
  ASSERT_EQ(c.skills.size(), 1);
  EXPECT_EQ(c.skills[1].name, "piloting");
  // The message names a skill without a percentage, which leaves it at 0.
  EXPECT_EQ(c.skills[1].percent, 0);
  EXPECT_EQ(taketexts(), texts{});
  // The first end used up the gathered console, so a second one finds nothing to write.
  say("placeendconsole");
  EXPECT_EQ(ships[1].consoles.size(), 1) << "an end ends one console only";
}

TEST_F(builder, AnEmptySkillIsRefused) {
  // A skill with no text, or with blanks only, adds no line, but the console stays open: the valid
  // skill sent afterwards is the only one written.
  for (const char* text : {"placeconsole", "placeconsoleskill", "placeconsoleskill ", "placeconsoleskill   ",
                           "placeconsoleskill tactical", "placeendconsole"})
    say(text);
  EXPECT_EQ(added("ships/kestrel.ship", kestrelmap), "\r\nconsole\r\n\r\nconsoleskill tactical\r\n\r\nendconsole\r\n");
  ASSERT_EQ(ships[1].consoles.size(), 1);
  ASSERT_EQ(ships[1].consoles[1].skills.size(), 1);
  EXPECT_EQ(ships[1].consoles[1].skills[1].name, "tactical");
  EXPECT_EQ(taketexts(), texts{});
}

TEST_F(builder, AFieldWithoutPlaceconsoleWritesNothing) {
  for (const char* text :
       {"placeconsolesystem helm", "placeconsolename Helm", "placeconsolex 5", "placeconsoley 5", "placeconsolez 5",
        "placeconsolestation sensor scan", "placeconsoleskill piloting", "placeendconsole"})
    say(text);
  EXPECT_EQ(get("ships/kestrel.ship"), kestrelmap);
  EXPECT_EQ(ships[1].consoles.size(), 0);
  EXPECT_EQ(taketexts(), texts{});
}

TEST_F(builder, TwoBuildersAtOnceWriteTwoWholeConsoles) {
  // Ann is the second player SetUp adds, hence row 2.
  long ann = 2;
  players[ann].inventory.append().name = "builder staff";
  say("placeconsole");
  sayfrom(ann, "placeconsole");
  say("placeconsolename Bob's");
  sayfrom(ann, "placeconsolename Ann's");
  // Ann started second but ends first, so her console comes first in both the file and the table.
  // Each builder's fields are gathered separately, otherwise the two names would mix.
  sayfrom(ann, "placeendconsole");
  say("placeendconsole");
  EXPECT_EQ(added("ships/kestrel.ship", kestrelmap),
            "\r\nconsole\r\n\r\nconsolename Ann's\r\n\r\nendconsole\r\n"
            "\r\nconsole\r\n\r\nconsolename Bob's\r\n\r\nendconsole\r\n");
  ASSERT_EQ(ships[1].consoles.size(), 2);
  EXPECT_EQ(ships[1].consoles[1].name, "Ann's");
  EXPECT_EQ(ships[1].consoles[2].name, "Bob's");
}

TEST_F(builder, AConsoleBegunOnAnotherShipIsDropped) {
  say("placeconsole");
  say("placeconsolename Helm");
  // The console was begun aboard ship 1. Ending it aboard ship 2 writes to neither map, and
  // returning to the kestrel does not revive it: the last placeendconsole finds nothing to write
  // either.
  me().curship = 2;
  me().area = "inderion station";
  say("placeendconsole");
  say("placeconsolename Stray");
  me().curship = 1;
  me().area = "kestrel";
  say("placeendconsole");
  EXPECT_EQ(get("ships/kestrel.ship"), kestrelmap);
  EXPECT_EQ(get("ships/inderion station.ship"), "name inderion station\r\n");
  EXPECT_EQ(ships[1].consoles.size() + ships[2].consoles.size(), 0);
}

// ---------------------------------------------------------------- texts that break a line

// clang-format off
TEST_F(builder, ATextWithALineBreakOrControlCharacterIsRefused) {
  // A line break inside a value would make the rest of the text a line of its own in the map. Tab
  // and the delete character 0x7f are refused as well.
  const std::string bad[] = {"\r", "\n", "\r\n", "\t", std::string(1, '\x7f')};
  // The @ marks where the bad text goes. It stands at the start, middle or end of a field, and in
  // number fields too, since the whole message has to be refused wherever the break falls.
  const std::string templates[] = {
      "newsound1,2,3,sounds/a.ogg@",
      "newdoor1,2,3,0,sounds/a.ogg@,b",
      "newdoor1,2,3,0,a,b@",
      "newroom1_2_3_4_5_a_b_c_desc@itemname administration staff",
      "newroom1_2_3_4_5_a@_b_c_d",
      "newdeckname@,1,2",
      "newsystem1,2,3,4,5,life@support",
      "newladder1,2,3,4@",
      "newwall1@,2,3,4,5",
      "newship1,2,3,,,10,10,nova@,freighter,9,e.ogg",
      "newship1,2,3,,,10,10,nova,freighter@,9,e.ogg",
      "newship1,2,3,,,10,10,nova,freighter,9,e.ogg@",
  };
  for (const std::string& b : bad) {
    for (std::string text : templates) {
      // text is a copy, so the template keeps its mark for the next bad string.
      text.replace(text.find('@'), 1, b);
      say(text);
      EXPECT_EQ(taketexts(), texts{}) << text;
    }
    for (const char* field : {"placeconsolesystem", "placeconsolename", "placeconsolex", "placeconsoley",
                              "placeconsolez", "placeconsolestation", "placeconsoleskill"}) {
      // Every field gets a fresh console. The refused field must leave no trace, yet the console
      // itself stays open and is still written at its end.
      say("placeconsole");
      say(std::string(field) + " a" + b + "itemname administration staff");
      say("placeendconsole");
    }
  }
  EXPECT_EQ(added("ships/kestrel.ship", kestrelmap),
            [] {
              std::string each = "\r\nconsole\r\n\r\nendconsole\r\n";
              std::string all;
              // Five bad strings times seven fields make 35 consoles, each with no lines between
              // its start and its end.
              for (int i = 0; i < 5 * 7; ++i) all += each;
              return all;
            }())
      << "only the clean parts of each console";
  EXPECT_EQ(ships[1].decks.size() + ships[1].shipsystems.size(), 0);
  EXPECT_EQ(ships.size(), 2);
  EXPECT_EQ(get("planets/moddorit.ship"), moddoritmap);
  EXPECT_FALSE(fileexists("ships/nova.ship"));
}
// clang-format on

// ---------------------------------------------------------------- new structures

TEST_F(builder, NewshipMakesARecordAndItsFile) {
  // In order, the fields are the sector 4,5,6, the ship it is in, an empty planet, hull 100,
  // maximum hull 120, name, class, speed and engine sound. The speed "09" is read as 9.
  say("newship4,5,6,inderion station,,100,120,nova,freighter,09,sounds/engine3.ogg");
  EXPECT_EQ(taketexts(), texts{"status New space structure nova created"});
  ASSERT_EQ(ships.size(), 3);
  const ship& s = ships[3];
  // The whole structure is in its file: the state as the ship writer writes it, then the
  // structure's own lines.
  EXPECT_EQ(get("ships/nova.ship"), shiptext(s));
  EXPECT_TRUE(
      get("ships/nova.ship").ends_with("\r\nclass freighter\r\nmaxspeed 9\r\nenginesound sounds/engine3.ogg\r\n"));
  // Loads the file into an empty ship, which proves that the written lines can be read back and
  // not only that they look right.
  ship back;
  applyshiplines(back, splitlines(get("ships/nova.ship")));
  // Packs three one-digit values into one number, so 4, 5 and 6 give 456 and a swapped pair would
  // show. The hull check below does the same: 100 * 1000 + 120 is 100120.
  EXPECT_EQ(back.secx * 100 + back.secy * 10 + back.secz, 456);
  EXPECT_EQ(back.curship, "inderion station");
  EXPECT_EQ(back.hull * 1000 + back.maxhull, 100120);
  EXPECT_EQ(s.name, "nova");
  EXPECT_EQ(s.secx * 100 + s.secy * 10 + s.secz, 456);
  EXPECT_EQ(s.curship, "inderion station");
  EXPECT_EQ(s.curplanet, "");
  EXPECT_EQ(s.hull, 100);
  EXPECT_EQ(s.maxhull, 120);
  EXPECT_EQ(s.class_, "freighter");
  EXPECT_EQ(s.maxspeed, 9);
  EXPECT_EQ(pausesystem, 0);
}

// clang-format off
TEST_F(builder, NewshipRefusesANameTakenABadNameOrNoHull) {
  ships.append().name = "retired";  // a record of that name, out of play
  put("ships/orphan.ship", "name orphan\r\n");
  // A name counts as taken when a ship in play has it, when a retired record has it, or when only
  // a map file is left of it. A name with a path in it, an empty name and a hull of zero or less
  // are refused too.
  for (const char* text : {"newship1,2,3,,,100,100,kestrel,freighter,9,e.ogg",
                           "newship1,2,3,,,100,100,retired,freighter,9,e.ogg",
                           "newship1,2,3,,,100,100,orphan,freighter,9,e.ogg",
                           "newship1,2,3,,,100,100,../nova,freighter,9,e.ogg",
                           "newship1,2,3,,,100,100,,freighter,9,e.ogg",
                           "newship1,2,3,,,0,100,nova,freighter,9,e.ogg",
                           "newship1,2,3,,,-5,100,nova,freighter,9,e.ogg"}) {
    say(text);
    EXPECT_EQ(taketexts(), texts{}) << text;
    // Three is the two ships from SetUp plus the retired record, so no row was added.
    EXPECT_EQ(ships.size(), 3) << text;
  }
  EXPECT_EQ(get("ships/kestrel.ship"), kestrelmap);
  EXPECT_EQ(get("ships/orphan.ship"), "name orphan\r\n");
  EXPECT_FALSE(fileexists("ships/nova.ship"));
}
// clang-format on

TEST_F(builder, NewshipGivesNoNameABoughtShipMayNotHave) {
  planets.append().name = "veyra";
  put("planets/kessara prime.ship", "class m\r\n");
  put("web/beacon.ship", "hull 1\r\n");
  // Names are checked against more than the ships: veyra is only a planet record, kessara prime
  // only a planet file and beacon only a published map. Names made of digits alone and names with
  // a blank at either end are refused as well.
  for (const char* name : {"orion", "derelict x", "pirated x", "12345", "boat shuttle 1", "moddorit", "veyra",
                           "kessara prime", "beacon", "nova ", " nova"}) {
    say(std::string("newship1,2,3,,,100,100,") + name + ",freighter,9,e.ogg");
    EXPECT_EQ(taketexts(), texts{}) << name;
    EXPECT_EQ(ships.size(), 2) << name;
    EXPECT_FALSE(fileexists(std::string("ships/") + name + ".ship")) << name;
  }
  EXPECT_EQ(get("web/beacon.ship"), "hull 1\r\n");
  // "orion" was refused above, yet a longer name that begins with it is accepted.
  say("newship1,2,3,,,100,100,orion two,freighter,9,e.ogg");
  EXPECT_EQ(taketexts(), texts{"status New space structure orion two created"});
}
