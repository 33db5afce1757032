// The message dispatcher as a table: each server message (or short run of messages) with what
// the client says, which screens it opens, what it sends, which plain slots it works, and any
// further effect on its lists, model and positional sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "basescreens.h"
#include "connection.h"
#include "fakeclient.h"
#include "lines.h"
#include "netevent.h"

namespace {

// Expectations left out stay empty and are still compared, so a row without `.said` demands
// silence and one without `.slotcalls` demands that no plain slot is worked. Designated
// initializers have to follow the order of the members: a new member goes where the rows can name
// it in that order.
struct dispatchcase {
  const char* name;
  std::vector<std::string> messages;
  std::vector<std::string> said = {};
  std::vector<std::string> screens = {};
  std::vector<std::string> sent = {};
  std::vector<std::string> slotcalls = {};  // plain slot calls, in order
  std::function<void(fakeclient&)> setup = nullptr;
  std::function<void(fakeclient&)> check = nullptr;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure, where
// it would otherwise print the struct's bytes.
void PrintTo(const dispatchcase& c, std::ostream* os) { *os << c.name; }

// Copies a table into a vector, in order, so that it can be compared with a literal list. The
// tables themselves count from 1, as the checks on `enemies` show.
std::vector<std::string> list(const table<std::string>& t) { return {t.begin(), t.end()}; }

// Looks for one whole entry anywhere in the sound library's record: "play 1" does not match "play
// 12". It serves for sounds whose handles are given out at run time and so cannot stand in a row's
// `.slotcalls`. Neither the order nor the number of calls is checked.
bool called(fakeclient& f, const std::string& call) {
  const auto& calls = f.fsl().calls;
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Writes a handle as the call record does, to be joined into strings such as "play 7".
std::string h(unsigned handle) { return std::to_string(handle); }

// Two enemies on the player's deck, with loaded hit sounds.
void twoenemies(fakeclient& f) {
  // The enemy at 5 becomes number 1 and the one at 9 number 2. The reference is used up before the
  // next append, which could move the elements.
  for (int64_t x : {5, 9}) {
    enemy& e = f.c.enemies.append();
    e.x = x;
    e.health = 100;
    e.hitsound = f.fsl().fslLoadSound("sounds/enemy1hit.ogg");
  }
}

// Makes doors 1 and 2 exist, so that 0 and 3 are the nearest numbers outside.
void twodoors(fakeclient& f) {
  f.c.doors.append();
  f.c.doors.append();
}

class Dispatcher : public testing::TestWithParam<dispatchcase> {};

// Each row runs on a client of its own, so nothing carries over from one to the next. The common
// state comes first and the row's own setup after it, so a setup can build on the open connection
// or change what was put there.
TEST_P(Dispatcher, Reacts) {
  const dispatchcase& t = GetParam();
  fakeclient f;
  f.makekeyboard();
  // An assertion and not an expectation: without a connection the rest of the test would have
  // nothing to read from.
  ASSERT_TRUE(openconnection(f.c, "host", 1234));
  f.c.serverhost = "host";
  f.c.serverdir = "web";
  f.c.probesound = f.fsl().fslLoadSound("sounds/probing.ogg");
  f.c.pasound = f.fsl().fslLoadSound("sounds/pa.ogg");
  if (t.setup) t.setup(f);
  // Drops the slot calls made so far, leaving those the messages cause. The sound library's record
  // in `fsl().calls` is not cleared, so a check that searches it also sees the loads made above
  // and in the setup.
  f.slots().calls.clear();
  for (const std::string& m : t.messages) {
    // Each message is delivered and handled before the next one arrives, so one call has to take
    // exactly one datagram; the check for an empty queue after the loop relies on this.
    f.net().deliver(m);
    try {
      netevent(f.c);
    } catch (const basescreenentry& e) {
      // A message that leads to a base screen leaves netevent by an exception. It is caught inside
      // the loop, so the row's later messages still run, and is noted as "enter title". The "base
      // ..." entries of the recorders do not appear here, as no runner takes up the exception and
      // opens the screen.
      f.screens.push_back(std::string("enter ") + basescreenname(e.screen));
    }
  }
  EXPECT_TRUE(f.net().incoming.empty()) << "one message per call";
  EXPECT_EQ(f.said(), t.said);
  EXPECT_EQ(f.screens, t.screens);
  EXPECT_EQ(f.net().sent, t.sent);
  EXPECT_EQ(f.slots().calls, t.slotcalls);
  if (t.check) t.check(f);
}

// Cut to 999 characters, the message keeps the 7 of "status " and 992 of the x's, which is the
// length the row using it expects to hear.
const std::string longtext(995, 'x');  // "status " and it: 1002 characters

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Messages, Dispatcher,
    testing::Values(
        dispatchcase{.name = "dir", .messages = {"dir web/files"},
                     .check = [](fakeclient& f) { EXPECT_EQ(f.c.serverdir, "web/files"); }},
        dispatchcase{.name = "addcopyAndCopymenu", .messages = {"addcopy Ann Lee", "addcopy Bo", "copymenu"},
                     .screens = {"runcopymenu"},
                     .check = [](fakeclient& f) { EXPECT_EQ(list(f.c.copylist), (std::vector<std::string>{"Ann Lee", "Bo"})); }},
        dispatchcase{.name = "tractor", .messages = {"tractor"}, .slotcalls = {"loop 1000"}},
        dispatchcase{.name = "tractorstop", .messages = {"tractorstop"}, .slotcalls = {"stop 1000"}},
        dispatchcase{.name = "tractorcomplete", .messages = {"tractorcomplete"}, .slotcalls = {"play 1001"}},
        dispatchcase{.name = "suitupgrade", .messages = {"suitupgrade"}, .slotcalls = {"play 301"}},
        dispatchcase{.name = "ehitSetsHealthAndPlaysTheHit", .messages = {"ehit2,40"}, .setup = twoenemies,
                     .check = [](fakeclient& f) {
                       // The second number is the new health and not the damage: "ehit2,40" leaves
                       // 40, where taking 40 away from 100 would leave 60. Enemy 1 keeps its 100.
                       EXPECT_EQ(f.c.enemies[2].health, 40);
                       EXPECT_EQ(f.c.enemies[1].health, 100);
                       EXPECT_TRUE(called(f, "play " + h(f.c.enemies[2].hitsound)));
                     }},
        dispatchcase{.name = "ehitOutsideTheEnemiesDoesNothing", .messages = {"ehit3,40", "ehit0,40", "ehit-1,1"},
                     .setup = twoenemies,
                     .check = [](fakeclient& f) {
                       // With two enemies the valid numbers are 1 and 2, so 3, 0 and -1 cover the
                       // first number past the end, the one before the start and a negative one.
                       // Each has to be passed over before the table is indexed.
                       EXPECT_EQ(f.c.enemies[1].health, 100);
                       EXPECT_EQ(f.c.enemies[2].health, 100);
                       EXPECT_FALSE(called(f, "play " + h(f.c.enemies[1].hitsound)));
                     }},
        dispatchcase{.name = "espawnAddsCountEnemiesNearX", .messages = {"espawn10,2,3,4,500"}, .setup = twoenemies,
                     .check = [](fakeclient& f) {
                       // Two enemies were there and the message adds four. This is an assertion
                       // because the loop below indexes up to 6.
                       ASSERT_EQ(f.c.enemies.size(), 6);
                       EXPECT_EQ(f.c.enemies[2].x, 9);  // the one already there stays put
                       for (int64_t i = 3; i <= 6; ++i) {
                         const enemy& e = f.c.enemies[i];
                         // The fields of "espawn10,2,3,4,500" are x, y, z, the count and the move
                         // timer. Only x is spread, by up to 20 either way, so 10 gives -10 to 30;
                         // the test takes any value in that range, while y and z have to be exact.
                         EXPECT_GE(e.x, -10);
                         EXPECT_LE(e.x, 30);
                         EXPECT_EQ(e.y, 2);
                         EXPECT_EQ(e.z, 3);
                         EXPECT_EQ(e.movetimer, 500);
                         EXPECT_EQ(e.health, 100);
                         EXPECT_EQ(e.dead, 0);
                         EXPECT_EQ(e.idlesound, 0u);
                       }
                     }},
        dispatchcase{.name = "espawnWithCountZeroAddsNothing", .messages = {"espawn1,1,1,0,5", "espawn1,1,1,-3,5"},
                     .check = [](fakeclient& f) { EXPECT_EQ(f.c.enemies.size(), 0); }},
        dispatchcase{.name = "efireHitsEnemiesInRangeOnThePlayersLine", .messages = {"efire2,30"},
                     .sent = {"hit ehit1,70", "hit ehit3,70"},
                     .setup = [](fakeclient& f) {
                       // With the player at 7 and a range of 2, x from 5 to 9 is hit, both ends
                       // included. Enemies 1 (at 5) and 3 (at 9) are hit and reported with 100 -
                       // 30 = 70. Enemy 2 at 10 is one step too far, and enemy 4 stands at the
                       // player's own x but at another y.
                       f.c.posx = 7;
                       for (int64_t x : {5, 10, 9, 7}) {
                         enemy& e = f.c.enemies.append();
                         e.x = x;
                         e.health = 100;
                       }
                       f.c.enemies[4].y = 1;  // another height
                     }},
        dispatchcase{.name = "efireRangeZeroHitsOnlyThePlayersX", .messages = {"efire0,100"}, .sent = {"hit ehit2,0"},
                     .setup = [](fakeclient& f) {
                       // A range of 0 leaves only x = 9. Enemy 1 at 8 is missed and enemy 2 is hit
                       // for its full 100, so a health of 0 is still reported, as "hit ehit2,0".
                       f.c.posx = 9;
                       for (int64_t x : {8, 9}) f.c.enemies.append().x = x;
                       f.c.enemies[1].health = f.c.enemies[2].health = 100;
                       f.c.enemies.append().x = 9;
                       f.c.enemies[3].dead = 1;  // the dead are not hit
                     }},
        dispatchcase{.name = "getitem", .messages = {"getitem"}, .slotcalls = {"play 9000"}},
        dispatchcase{.name = "firePlacesAndPlaysTheWeapon", .messages = {"fire1,2,3,sounds/laser.ogg", "fire4,5,6,sounds/gun.ogg"},
                     .check = [](fakeclient& f) {
                       // The client keeps one fire sound at a time: the second shot frees the
                       // laser's handle before the fields are left describing the gun. Without
                       // that, each shot would leave a loaded sound behind.
                       unsigned laser = f.fsl().lasthandleof("sounds/laser.ogg");
                       unsigned gun = f.fsl().lasthandleof("sounds/gun.ogg");
                       EXPECT_TRUE(called(f, "position " + h(laser) + " 1 2 3"));
                       EXPECT_TRUE(called(f, "play " + h(laser)));
                       EXPECT_TRUE(called(f, "free " + h(laser)));
                       EXPECT_TRUE(called(f, "position " + h(gun) + " 4 5 6"));
                       EXPECT_EQ(f.c.firesound, gun);
                       EXPECT_EQ(f.c.firex, 4);
                       EXPECT_EQ(f.c.firey, 5);
                       EXPECT_EQ(f.c.firez, 6);
                     }},
        dispatchcase{.name = "playerlistEmptiesAndAsksAgainAfter5ms", .messages = {"addplayer Ann", "addmenuitem x", "playerlist"},
                     .sent = {"playerlist"},
                     .check = [](fakeclient& f) {
                       // Names and menu items are both emptied, so entries from before the request
                       // cannot mix with those that come after it.
                       EXPECT_TRUE(f.c.playernames.empty());
                       EXPECT_TRUE(f.c.menuitems.empty());
                       // Read from the scripted clock. The check is a lower bound, so other waits
                       // in the same call do no harm.
                       EXPECT_GE(f.clock().slept(), 5);
                     }},
        dispatchcase{.name = "edit", .messages = {"edit newshipname"}, .screens = {"asklineinput newshipname"}},
        dispatchcase{.name = "pm", .messages = {"pm"}, .slotcalls = {"play 300"}},
        dispatchcase{.name = "clearmenuAndMultimenu", .messages = {"addmenuitem a", "clearmenu", "addmenuitem b c", "multimenu ban"},
                     .screens = {"runmultimenu ban"},
                     .check = [](fakeclient& f) { EXPECT_EQ(list(f.c.menuitems), std::vector<std::string>{"b c"}); }},
        dispatchcase{.name = "ping", .messages = {"ping"}, .sent = {"ping"}},
        dispatchcase{.name = "hitPlaysAnExplosionNearThePlayer", .messages = {"hit"},
                     .setup = [](fakeclient& f) {
                       // The three coordinates differ, so that mixing up two axes shows. The
                       // bounds checked below are each of them plus or minus 10: x 40 to 60, y -7
                       // to 13, z -8 to 12.
                       f.c.posx = 50, f.c.posy = 3, f.c.posz = 2;
                       for (const char* s : {"sounds/explode1fx.ogg", "sounds/explode2fx.ogg", "sounds/explode3fx.ogg"})
                         f.c.explodesounds.append(f.fsl().fslLoadSound(s));
                     },
                     .check = [](fakeclient& f) {
                       // Any of the three explosions may be the one chosen, so the check goes
                       // through them all and counts those that played.
                       int played = 0;
                       for (unsigned s : f.c.explodesounds) {
                         const auto* snd = f.fsl().find(s);
                         ASSERT_NE(snd, nullptr);
                         // A sound that was not played has no position worth checking.
                         if (snd->plays == 0) continue;
                         ++played;
                         EXPECT_GE(snd->x, 40);
                         EXPECT_LE(snd->x, 60);
                         EXPECT_GE(snd->y, -7);
                         EXPECT_LE(snd->y, 13);
                         EXPECT_GE(snd->z, -8);
                         EXPECT_LE(snd->z, 12);
                       }
                       EXPECT_EQ(played, 1);
                     }},
        dispatchcase{.name = "phased", .messages = {"phased"}, .slotcalls = {"play 202"}},
        dispatchcase{.name = "targetlock", .messages = {"targetlock"}, .slotcalls = {"play 201"}},
        dispatchcase{.name = "destroy", .messages = {"destroy"}, .slotcalls = {"play 200"}},
        dispatchcase{.name = "addtargetAndTargetmenu", .messages = {"addtarget Kestrel", "targetmenu"}, .screens = {"runtargetmenu"},
                     .check = [](fakeclient& f) { EXPECT_EQ(list(f.c.targetlist), std::vector<std::string>{"Kestrel"}); }},
        dispatchcase{.name = "newconsPlaysAConsoleSoundThere", .messages = {"newcons3,4,5"},
                     .setup = [](fakeclient& f) { f.c.consolesounds.append(f.fsl().fslLoadSound("sounds/cmd1.ogg")); },
                     .check = [](fakeclient& f) {
                       // With a single console sound loaded, the choice can only fall on number 1,
                       // which makes the expected handle certain.
                       unsigned s = f.c.consolesounds[1];
                       EXPECT_TRUE(called(f, "position " + h(s) + " 3 4 5"));
                       EXPECT_TRUE(called(f, "play " + h(s)));
                     }},
        dispatchcase{.name = "newconsWithoutConsoleSoundsDoesNothing", .messages = {"newcons3,4,5"},
                     .check = [](fakeclient& f) {
                       // rfind with position 0 matches only at the start of the entry. The probe
                       // and pa sounds are loaded in every row, so this also shows that neither of
                       // them is played in place of the console sound.
                       for (const auto& call : f.fsl().calls) EXPECT_NE(call.rfind("play", 0), 0u) << call;
                     }},
        dispatchcase{.name = "addpriceAddsCredits", .messages = {"addprice 5000"},
                     .check = [](fakeclient& f) { EXPECT_EQ(list(f.c.pricelist), std::vector<std::string>{"5000 credits"}); }},
        dispatchcase{.name = "adddeckAndDeckmenu", .messages = {"adddeck bridge", "deckmenu"}, .screens = {"rundeckmenu"},
                     .check = [](fakeclient& f) { EXPECT_EQ(list(f.c.decklist), std::vector<std::string>{"bridge"}); }},
        dispatchcase{.name = "probePlacesTheProbeOnThePlayersDeck", .messages = {"probe5,6"},
                     .setup = [](fakeclient& f) { f.c.posz = 4; },
                     .check = [](fakeclient& f) {
                       // The message carries x and y only; the third coordinate is the player's
                       // own z, here 4.
                       EXPECT_TRUE(called(f, "position " + h(f.c.probesound) + " 5 6 4"));
                       EXPECT_TRUE(called(f, "play " + h(f.c.probesound)));
                     }},
        dispatchcase{.name = "stopprobe", .messages = {"stopprobe"},
                     .check = [](fakeclient& f) { EXPECT_TRUE(called(f, "stop " + h(f.c.probesound))); }},
        dispatchcase{.name = "builderAndAdminMenus", .messages = {"buildermenu", "adminmenu"},
                     .screens = {"runbuildermenu", "runadminmenu"}},
        dispatchcase{.name = "inventory", .messages = {"addinventory builder staff", "inventorymenu"},
                     .screens = {"runinventorymenu"},
                     .check = [](fakeclient& f) { EXPECT_EQ(list(f.c.inventorylist), std::vector<std::string>{"builder staff"}); }},
        dispatchcase{.name = "shippa", .messages = {"shippa"}, .screens = {"askpa"}},
        dispatchcase{.name = "paSpeaksPlaysAndLogs", .messages = {"pa Incoming message over pa from Ann: hi"},
                     .said = {"Incoming message over pa from Ann: hi"},
                     .check = [](fakeclient& f) {
                       // The pa sound is played through its own handle, unlike the chat sound,
                       // which is slot 3. That is why this row searches the library's record and
                       // the chat row lists a slot call.
                       EXPECT_TRUE(called(f, "play " + h(f.c.pasound)));
                       EXPECT_EQ(list(f.c.messagelog), std::vector<std::string>{"Incoming message over pa from Ann: hi"});
                     }},
        dispatchcase{.name = "fusionjump", .messages = {"fusionjump"}, .slotcalls = {"play 50"}},
        dispatchcase{.name = "dockship", .messages = {"adddockship Haven", "dockshipmenu"}, .screens = {"rundockatmenu"},
                     .check = [](fakeclient& f) { EXPECT_EQ(list(f.c.dockshiplist), std::vector<std::string>{"Haven"}); }},
        dispatchcase{.name = "addshipFillsShipnamesOnly", .messages = {"addship shuttle", "shipmenu"}, .screens = {"runshipmenu"},
                     .check = [](fakeclient& f) {
                       // "addship" and "addshiptype" fill different lists, and this row and the
                       // next each check that the other's list stays empty.
                       EXPECT_EQ(list(f.c.shipnames), std::vector<std::string>{"shuttle"});
                       EXPECT_TRUE(f.c.shiptypelist.empty());
                     }},
        dispatchcase{.name = "addshiptypeFillsShiptypelistOnly", .messages = {"addshiptype cruiser", "addprice 10", "shipmenu2"},
                     .screens = {"runbuymenu"},
                     .check = [](fakeclient& f) {
                       // "addshiptype cruiser" also begins with "addship", so a test on the
                       // shorter word alone would take the message and put it into `shipnames`.
                       EXPECT_EQ(list(f.c.shiptypelist), std::vector<std::string>{"cruiser"});
                       EXPECT_TRUE(f.c.shipnames.empty());
                     }},
        dispatchcase{.name = "nameship", .messages = {"nameship"}, .screens = {"asknameship"}},
        dispatchcase{.name = "view", .messages = {"addview door located at 1, 2, 3", "viewmenu"}, .screens = {"runviewmenu"},
                     .check = [](fakeclient& f) { EXPECT_EQ(list(f.c.viewlist), std::vector<std::string>{"door located at 1, 2, 3"}); }},
        dispatchcase{.name = "dockmenuKeepsItsCount", .messages = {"dockmenu 3", "dockmenu 0", "dockmenu none"},
                     .screens = {"rundockbaymenu 3", "rundockbaymenu 0", "rundockbaymenu 0"},
                     .check = [](fakeclient& f) { EXPECT_EQ(f.c.baycount, 0); }},
        dispatchcase{.name = "airlockmenu", .messages = {"airlockmenu 2"}, .screens = {"runboardmenu 2"},
                     .check = [](fakeclient& f) { EXPECT_EQ(f.c.airlockcount, 2); }},
        dispatchcase{.name = "coordsMovesThePlayer", .messages = {"coords4,-5,6"},
                     .check = [](fakeclient& f) {
                       // The numbers are the new position and not a step from the old one, and a
                       // minus sign is read as part of the number.
                       EXPECT_EQ(f.c.posx, 4);
                       EXPECT_EQ(f.c.posy, -5);
                       EXPECT_EQ(f.c.posz, 6);
                     }},
        dispatchcase{.name = "coordsThatDoesNotFitReadsZeros", .messages = {"coords7,8"},
                     .setup = [](fakeclient& f) { f.c.posx = f.c.posy = f.c.posz = 3; },
                     .check = [](fakeclient& f) {
                       // Three fields need two commas and "coords7,8" has one, so no field is
                       // filled and all three read as 0. The starting value of 3 tells this apart
                       // from leaving the player alone, and the zeros from taking over 7 and 8.
                       EXPECT_EQ(f.c.posx, 0);
                       EXPECT_EQ(f.c.posy, 0);
                       EXPECT_EQ(f.c.posz, 0);
                     }},
        dispatchcase{.name = "courses", .messages = {"flightcourse", "galcourse"}, .screens = {"askdestination", "askgaldest"}},
        dispatchcase{.name = "objects", .messages = {"addobject Vega", "objectmenu"}, .screens = {"runobjectmenu"},
                     .check = [](fakeclient& f) { EXPECT_EQ(list(f.c.objectlist), std::vector<std::string>{"Vega"}); }},
        dispatchcase{.name = "engineSetsVolumeAndFrequency", .messages = {"engine50,22050"},
                     .slotcalls = {"volume 20 50", "frequency 20 22050"}},
        dispatchcase{.name = "chatSpeaksPlaysAndLogs", .messages = {"chat Incoming message from Bo: hello"},
                     .said = {"Incoming message from Bo: hello"}, .slotcalls = {"play 3"},
                     .check = [](fakeclient& f) { EXPECT_EQ(list(f.c.messagelog), std::vector<std::string>{"Incoming message from Bo: hello"}); }},
        dispatchcase{.name = "speedAndHeading", .messages = {"changespeed", "changeheading"}, .screens = {"askspeed", "askheading"}},
        dispatchcase{.name = "statusmenuSpeaksNoStatus", .messages = {"statusmenu"}, .screens = {"runstatusmenu"},
                     .check = [](fakeclient& f) { EXPECT_TRUE(f.c.statuslog.empty()); }},
        dispatchcase{.name = "oneFunctionIsUsedAtOnce", .messages = {"addfunction sensor scan", "functionmenu"},
                     .sent = {"consoleuse sensor scan"}},
        dispatchcase{.name = "twoFunctionsOpenTheMenu", .messages = {"addfunction a", "addfunction b", "functionmenu"},
                     .screens = {"runfunctionmenu"}},
        dispatchcase{.name = "noFunctionsSpeakTheEmptyAnswer", .messages = {"functionmenu"},
                     .said = {"This console has no functions that you can access at the present time."}},
        dispatchcase{.name = "disconnectedEntersTheTitleMenu", .messages = {"disconnected"}, .screens = {"enter title"}},
        dispatchcase{.name = "skills", .messages = {"addskill piloting", "skillmenu"}, .screens = {"runskillmenu"},
                     .check = [](fakeclient& f) { EXPECT_EQ(list(f.c.skilllist), std::vector<std::string>{"piloting"}); }},
        dispatchcase{.name = "doorsInsideTheDoorsOnly", .messages = {"dooropen 2", "dooropen 3", "doorclose 1", "doorclose 0"},
                     .screens = {"opendoor 2", "closedoor 1"}, .setup = twodoors},
        dispatchcase{.name = "walkPlaysTheStepOfThatFloorInOurFloorsFolder", .messages = {"walk1,2,3,1,step2"},
                     .setup = [](fakeclient& f) { f.c.floortype = "metal"; },
                     .check = [](fakeclient& f) {
                       // The folder comes from the client's `floortype` and the file name from the
                       // last field of the message: "metal" and "step2" give
                       // sounds/metal/step2.ogg. The first three fields place the sound.
                       unsigned s = f.fsl().lasthandleof("sounds/metal/step2.ogg");
                       ASSERT_NE(s, 0u);
                       EXPECT_EQ(f.c.walksound, s);
                       EXPECT_TRUE(called(f, "position " + h(s) + " 1 2 3"));
                       EXPECT_TRUE(called(f, "play " + h(s)));
                     }},
        // A floor, or a floor type from the map, that is a path loads no sound from outside the
        // sounds folder; the step before it is let go all the same.
        dispatchcase{.name = "walkOnAFloorThatIsAPathLoadsNothing",
                     .messages = {"walk1,2,3,1,step2", "walk1,2,3,1,../../../home/secret", "walk1,2,3,1,sub/step2"},
                     .setup = [](fakeclient& f) { f.c.floortype = "metal"; },
                     .check = [](fakeclient& f) {
                       // The first message loads a proper step, so there is a handle to free when
                       // the second arrives. Without this assertion a handle of 0 would make the
                       // check for "free" meaningless.
                       const unsigned step = f.fsl().lasthandleof("sounds/metal/step2.ogg");
                       ASSERT_NE(step, 0u);
                       EXPECT_TRUE(called(f, "free " + h(step)));
                       EXPECT_EQ(f.c.walksound, 0u);
                       // Catches a load of any name in that folder that begins with a dot,
                       // whatever follows, so "../" is covered without spelling out the rest.
                       for (const std::string& call : f.fsl().calls) EXPECT_EQ(call.find("load sounds/metal/."), std::string::npos) << call;
                       EXPECT_EQ(f.fsl().lasthandleof("sounds/metal/sub/step2.ogg"), 0u);
                     }},
        dispatchcase{.name = "walkInARoomWhoseFloorTypeIsAPathLoadsNothing", .messages = {"walk1,2,3,1,step2"},
                     .setup = [](fakeclient& f) { f.c.floortype = "../../etc"; },
                     .check = [](fakeclient& f) {
                       // The message is the ordinary "step2" here, so it is the floor type alone
                       // that stops the load.
                       EXPECT_EQ(f.c.walksound, 0u);
                       EXPECT_EQ(f.fsl().lasthandleof("sounds/../../etc/step2.ogg"), 0u);
                     }},
        dispatchcase{.name = "playerloadFetchesThePlayerFileThenLoadsIt", .messages = {"playerload Ann Lee"},
                     .screens = {"loadplayer"},
                     .setup = [](fakeclient& f) { f.http().web["http://host/web/Ann%20Lee"] = "x 5\r\n"; },
                     .check = [](fakeclient& f) {
                       // The name is kept as the server sent it, with its space; only the address
                       // has it written as %20. The saved file goes by the plain name too.
                       EXPECT_EQ(f.c.playerfilename, "Ann Lee");
                       EXPECT_EQ(f.http().requests, std::vector<std::string>{"http://host/web/Ann%20Lee"});
                       std::string content;
                       // Reads the file back from where the fake download put it. The line ending
                       // \r\n has to survive, which shows that the content is stored unchanged.
                       EXPECT_TRUE(readfile(f.http().pathof("Ann Lee"), content));
                       EXPECT_EQ(content, "x 5\r\n");
                     }},
        dispatchcase{.name = "playerloadOfAPathIsRefused", .messages = {"playerload ../../etc/passwd", "playerload /tmp/x", "playerload "},
                     .check = [](fakeclient& f) {
                       // A path upwards, an absolute path and an empty name are all turned away
                       // before a request is made. The row lists no screens, so `loadplayer` must
                       // not open either.
                       EXPECT_TRUE(f.http().requests.empty());
                       EXPECT_EQ(f.c.playerfilename, "");
                     }},
        dispatchcase{.name = "getshipFetchesTheMapLoadsItAndStartsTheEngineSilently", .messages = {"getship new haven"},
                     .screens = {"loadshipmap"},
                     .slotcalls = {"volume 20 0", "frequency 20 44200", "loop 20"},
                     .setup = [](fakeclient& f) { f.http().web["http://host/web/new%20haven.ship"] = "room\r\n"; },
                     .check = [](fakeclient& f) {
                       // `loadedship` holds the bare name, while the request adds ".ship" and
                       // writes the space as %20. The slot calls are compared in order: the volume
                       // goes to 0 before the loop starts, so the engine is not heard until a
                       // later message raises it.
                       EXPECT_EQ(f.c.loadedship, "new haven");
                       EXPECT_EQ(f.http().requests, std::vector<std::string>{"http://host/web/new%20haven.ship"});
                     }},
        dispatchcase{.name = "aMapOrPlayerFileThatDoesNotArriveIsSaidAndLogged",
                     .messages = {"getship new haven", "playerload Ann Lee"},
                     .said = {"The map of new haven could not be downloaded.",
                              "The player file of Ann Lee could not be downloaded."},
                     .screens = {"loadshipmap", "loadplayer"},
                     .slotcalls = {"volume 20 0", "frequency 20 44200", "loop 20"},
                     .check = [](fakeclient& f) {
                       // No page is set up, so both downloads answer 404. The row still expects
                       // `loadshipmap` and `loadplayer` to open and the engine to start: a failed
                       // download is spoken and logged but does not stop the rest of the handler.
                       std::vector<std::string> log;
                       ASSERT_TRUE(readlines(f.c.logpath, log));
                       // One line for each failure, in the order of the messages, with the full
                       // address and the reason.
                       EXPECT_EQ(log, (std::vector<std::string>{
                                          "download failed: http://host/web/new%20haven.ship: HTTP 404",
                                          "download failed: http://host/web/Ann%20Lee: HTTP 404"}));
                     }},
        dispatchcase{.name = "getshipOfAPathIsRefused", .messages = {"getship ../maps/x"},
                     .check = [](fakeclient& f) { EXPECT_TRUE(f.http().requests.empty()); }},
        dispatchcase{.name = "accountScreens", .messages = {"newplayer", "addplayer Ann", "addplayer Bo", "playermenu"},
                     .screens = {"asknewplayer", "enter playermenu"},
                     .check = [](fakeclient& f) { EXPECT_EQ(list(f.c.playernames), (std::vector<std::string>{"Ann", "Bo"})); }},
        dispatchcase{.name = "accountmenuLeavesTheRoom", .messages = {"accountmenu"}, .screens = {"enter accountmenu"},
                     .setup = [](fakeclient& f) { f.c.currentroom = 4; },
                     .check = [](fakeclient& f) { EXPECT_EQ(f.c.currentroom, -1); }},
        dispatchcase{.name = "connectedSpeaksAndEntersTheAccountMenu", .messages = {"connected"}, .said = {"connected"},
                     .screens = {"enter accountmenu"}},
        dispatchcase{.name = "statusSpeaksAndLogs", .messages = {"status Creation complete. You may now proceed.", "status"},
                     .said = {"Creation complete. You may now proceed."},
                     .check = [](fakeclient& f) {
                       // The bare "status" adds an empty entry to the log, yet the row expects
                       // only the first text to be spoken. So the log can be longer than what was
                       // said.
                       EXPECT_EQ(list(f.c.statuslog), (std::vector<std::string>{"Creation complete. You may now proceed.", ""}));
                     }},
        dispatchcase{.name = "unknownMessagesAreIgnored", .messages = {"repair", "arrivedest", "", "Status x", "dockmen"}},
        dispatchcase{.name = "aMessageOf999CharactersIsHandledWhole", .messages = {"status " + std::string(992, 'y')},
                     .said = {std::string(992, 'y')}},
        dispatchcase{.name = "aLongerDatagramIsCutTo999", .messages = {"status " + longtext},
                     .said = {std::string(992, 'x')}},
        dispatchcase{.name = "aDatagramEndsAtItsFirstNul", .messages = {std::string("status ab\0cd", 12)}, .said = {"ab"}}),
    [](const testing::TestParamInfo<dispatchcase>& i) { return std::string(i.param.name); });
// clang-format on

struct fieldcase {
  // `expected` has one entry for each field the keyword's pattern has, also when the message does
  // not fit: three for "newcons", two for "ehit".
  std::string keyword;
  std::string message;
  std::vector<std::string> expected;
};

// The suite gives its rows no names, so the message is what tells them apart in a failure.
void PrintTo(const fieldcase& c, std::ostream* os) { *os << c.message; }

class PatternFields : public testing::TestWithParam<fieldcase> {};

// Splitting works from the right, and the first field takes whatever is left over. "fire" has four
// fields, so in "fire1,2,3,sounds/a,b.ogg" the last three commas split and the first field is
// "1,2". An empty first field is a match, as "ehit,5" shows, but with too few commas every field
// comes back empty: "newcons1,2" does not yield 1 and 2.
TEST_P(PatternFields, SplitAtTheLastSeparators) {
  EXPECT_EQ(patternfields(GetParam().keyword, GetParam().message), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Greedy, PatternFields,
    testing::Values(fieldcase{"newcons", "newcons1,2,3", {"1", "2", "3"}},
                    fieldcase{"newcons", "newconsa,b,1,2,3", {"a,b,1", "2", "3"}},
                    fieldcase{"ehit", "ehit,5", {"", "5"}}, fieldcase{"newcons", "newcons1,2", {"", "", ""}},
                    fieldcase{"ehit", "ehit", {"", ""}},
                    fieldcase{"fire", "fire1,2,3,sounds/a,b.ogg", {"1,2", "3", "sounds/a", "b.ogg"}},
                    fieldcase{"walk", "walk4,0,2,1,metal", {"4", "0", "2", "1", "metal"}}));

}  // namespace
