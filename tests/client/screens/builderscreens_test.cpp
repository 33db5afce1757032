// The builder menu and its chains as tables: keys and typed text in, speech, messages and
// sounds out. Each chain is reached through the menu, so a case also shows which item opens it.
#include <gtest/gtest.h>

#include <optional>

#include "fixturemap.h"
#include "frame.h"
#include "keycodes.h"
#include "screenrig.h"
#include "screens.h"
#include "staffscreens.h"

namespace {

constexpr int down = key_down, up = key_up, enter = key_enter, esc = key_escape, bksp = key_backspace;

// The items spoken on the way down to item `n`.
std::vector<std::string> walkto(int n) {
  // Kept in the menu's order, so item `n` stands at index `n - 1`. walkto(4) gives four texts, the
  // last being "build new wall". `n` may run from 0 to 12; a larger one would read past the end of
  // the list.
  static const std::vector<std::string> all = {"build new space structure",
                                               "build new planetary body",
                                               "build new room",
                                               "build new wall",
                                               "build new door",
                                               "build new airlock",
                                               "build new console",
                                               "build new floor",
                                               "build a soundpoint",
                                               "build a cargo lift",
                                               "build a new ladder",
                                               "build new ship system"};
  return std::vector<std::string>(all.begin(), all.begin() + n);
}

// The cursor starts at 0, before the first item, so `n` presses of Down land on item `n`.
steps downs(int n) { return steps(size_t(n), screenrig::step{down}); }

// Typed texts, each ended by Enter.
steps fields(const std::vector<std::string>& texts) {
  // An empty text adds just its Enter, so fields({"5", ""}) is the key 5 followed by two Enters:
  // one field filled and the next left blank.
  steps out;
  for (const std::string& t : texts) out = out + typed(t) + steps{{enter}};
  return out;
}

// Joins two lists, so that expected speech and sounds can be written in the order they occur. `a`
// is a copy, so the caller's list stays as it was.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const char* const doorside =
    "Enter the side value for this door. 1 if it blocks left and right movement, 0 if it blocks up and down movement.";

// One chain, given as the texts typed and what must come of them. `typedtexts` and `prompts` must
// be equally long, because the Escape test uses one field number to cut both lists. `sent` is the
// single message that the finished chain gives.
struct chaincase {
  const char* name;
  int item;                             // the builder item that opens the chain
  std::vector<std::string> typedtexts;  // one per field, in order
  std::vector<std::string> prompts;
  std::string sent;
  std::vector<std::string> fieldplays = {};  // slot plays of the chain itself
};

const std::vector<chaincase>& chaincases() {
  // Fields follow the message's word with no space and are parted by commas, except in "newroom",
  // which uses underscores: "5" and "0" start "newroom5_0". Empty fields keep their places, so
  // five of them give "newwall,,,,". Items 2 and 7 have no row here: the planetary body opens no
  // chain, and the console sends a run of messages, tested further down.
  static const std::vector<chaincase> cases = {
      {"new ship",
       1,
       {"1", "2", "3", "base", "earth", "100", "200", "vega", "scout", "40", "hum"},
       {"enter secx of new ship", "enter secy for new ship", "enter secz of new ship",
        "enter the ship this new vessel is docked at", "Enter the current planet this new ship is docked at.",
        "Enter hull strength of new ship.", "Enter the max hull strength for this new ship.", "enter name of new ship",
        "enter class of new ship", "Enter the max speed of this new ship.", "enter engine sound"},
       "newship1,2,3,base,earth,100,200,vega,scout,40,hum",
       // only the max speed and engine sound fields sound, one slot 1 per typed character
       {"play 1", "play 1", "play 1", "play 1", "play 1"}},
      {"new room, lengthx below x sent all the same",
       3,
       {"5", "0", "1", "3", "9", "hum", "hall", "metal", "big hall"},
       {"enter room x", "enter y coordinate of room", "enter z coordinate of room",
        "enter lengthx of room. Note, this must be grater than the x coordinate of the room.",
        "Enter lengthy of room. Same as lengthx but effects y coordinates.",
        "enter the sound file the room will play as background", "enter the environment this room will have",
        "enter room type", "enter room description"},
       "newroom5_0_1_3_9_hum_hall_metal_big hall"},
      {"new wall",
       4,
       {"6", "0", "1", "10", "1"},
       {"enter wall x", "enter y coordinate of wall.", "enter wall z coordinate", "enter length of wall.",
        "Enter the side value for the wall. 1 if it should effect left and right movement, 0 for up and down."},
       "newwall6,0,1,10,1"},
      {"new wall with every field empty",
       4,
       {"", "", "", "", ""},
       {"enter wall x", "enter y coordinate of wall.", "enter wall z coordinate", "enter length of wall.",
        "Enter the side value for the wall. 1 if it should effect left and right movement, 0 for up and down."},
       "newwall,,,,"},
      {"new door",
       5,
       {"3", "0", "1", "1", "open", "shut"},
       {"enter door x", "enter door y", "enter door z", doorside, "enter opening sound for door",
        "enter close sound for door"},
       "newdoor3,0,1,1,open,shut"},
      {"new airlock",
       6,
       {"1", "2", "3"},
       {"enter x coordinate of airlock", "enter y coordinate of airlock", "enter z coordinate of airlock"},
       "newairlock1,2,3"},
      {"new deck",
       8,
       {"bridge", "1", "3"},
       {"enter name of deck", "enter starting z coord for new floor", "enter max z coordinate for new floor"},
       "newdeckbridge,1,3"},
      {"new sound point",
       9,
       {"15", "0", "1", "hum"},
       {"enter x position of new soundpoint.", "enter y position of soundpoint", "enter z position of soundpoint",
        "enter the sound that the soundpoint will play."},
       "newsound15,0,1,hum"},
      {"new cargo lift",
       10,
       {"5", "0", "1", "3"},
       {"enter cargo lift x", "enter cargo lift y", "enter cargo lift z", "enter maxz of cargolift"},
       "newcargolift5,0,1,3"},
      {"new ladder",
       11,
       {"0", "0", "1", "5"},
       {"enter x position of ladder", "enter y position of ladder", "enter z position of ladder",
        "enter length of ladder"},
       "newladder0,0,1,5"},
      {"new ship system",
       12,
       {"4", "2", "1", "9", "50", "engine"},
       {"Enter x position of ship system.", "enter y position of ship system", "enter z position of ship system.",
        "enter maxx of this system, this is where the system will normally sit when not damaged.",
        "enter the max damage value that this system can hold before it is dislodged.", "enter name of ship system"},
       "newsystem4,2,1,9,50,engine"},
  };
  return cases;
}

// The menu's own sounds on the way to item `n` and its Enter.
std::vector<std::string> menuplays(int n) {
  // One slot 1 for each Down and slot 2 for the Enter, so item 4 gives four "play 1" and then
  // "play 2".
  std::vector<std::string> plays(size_t(n), "play 1");
  plays.push_back("play 2");
  return plays;
}

}  // namespace

TEST(builderscreens, EveryChainSendsItsMessageAndTheMenuStaysOpen) {
  for (const chaincase& k : chaincases()) {
    SCOPED_TRACE(k.name);
    screenrig r;
    // The last Escape is meant for the menu. It is answered with "cancel", where a field would say
    // "canceled", and this is how the speech shows that the chain had ended and the menu was still
    // open.
    r.script(downs(k.item) + steps{{enter}} + fields(k.typedtexts) + steps{{esc}});
    EXPECT_TRUE(r.run([&] { runbuildermenu(r.c); }));
    EXPECT_EQ(joined(r.said()), joined(std::vector<std::string>{"select object to build"} + walkto(k.item) + k.prompts +
                                       std::vector<std::string>{"cancel"}));
    // `sent` is compared with the joined messages, so a second message would show up behind a " |
    // " and fail the row.
    EXPECT_EQ(joined(r.sent()), k.sent);
    // The menu's sounds come first and the chain's after them. The closing Escape must add none.
    EXPECT_EQ(joined(r.slotcalls()), joined(menuplays(k.item) + k.fieldplays));
  }
}

// Escape in any field of any chain speaks "canceled", sends nothing, and leaves the menu open.
TEST(builderscreens, EscapeInAnyFieldDropsTheWholeChain) {
  for (const chaincase& k : chaincases()) {
    // Each field of each chain gets a run of its own, with the Escape in that field.
    for (size_t at = 0; at < k.prompts.size(); ++at) {
      SCOPED_TRACE(std::string(k.name) + ", field " + std::to_string(at + 1));
      screenrig r;
      // The fields ahead of `at` are filled in and ended as usual. For the wall with `at` 2, "6"
      // and "0" are entered, then "7" is typed in the z field and dropped.
      std::vector<std::string> before(k.typedtexts.begin(), k.typedtexts.begin() + long(at));
      // The first Escape leaves the chain, with a text already begun, and the second closes the
      // menu.
      r.script(downs(k.item) + steps{{enter}} + fields(before) + typed("7") + steps{{esc}, {esc}});
      EXPECT_TRUE(r.run([&] { runbuildermenu(r.c); }));
      // One prompt more than the fields filled in, because the field that gets the Escape has
      // spoken its prompt too.
      std::vector<std::string> asked(k.prompts.begin(), k.prompts.begin() + long(at) + 1);
      EXPECT_EQ(joined(r.said()), joined(std::vector<std::string>{"select object to build"} + walkto(k.item) + asked +
                                         std::vector<std::string>{"canceled", "cancel"}));
      EXPECT_TRUE(r.sent().empty()) << joined(r.sent());
    }
  }
}

// One row for the menu's own keys. There is no column for messages, because no row opens a chain
// and nothing may be sent.
struct menucase {
  const char* name;
  steps keys;
  std::vector<std::string> said;
  std::vector<std::string> plays;
  int32_t cursor;  // `menupos` when the menu has closed
};

TEST(builderscreens, MenuKeys) {
  // The cursor goes from 0 to 12 on a first Up, but once on an item it does not wrap: Up on 1
  // stays on 1 and Down on 12 stays on 12. Such a key still speaks the item again and plays slot
  // 1, so the texts and sounds come twice in those rows.
  const std::vector<menucase> cases = {
      {"Escape speaks cancel", {{esc}}, {"select object to build", "cancel"}, {}, 0},
      {"Enter before any arrow plays slot 2 only and stays open",
       {{enter}, {esc}},
       {"select object to build", "cancel"},
       {"play 2"},
       0},
      {"planetary body plays slot 2 only and stays open",
       {{down}, {down}, {enter}, {esc}},
       {"select object to build", "build new space structure", "build new planetary body", "cancel"},
       {"play 1", "play 1", "play 2"},
       2},
      {"first Up lands on the last item",
       {{up}, {esc}},
       {"select object to build", "build new ship system", "cancel"},
       {"play 1"},
       12},
      {"Up on the first item keeps it",
       {{down}, {up}, {esc}},
       {"select object to build", "build new space structure", "build new space structure", "cancel"},
       {"play 1", "play 1"},
       1},
      {"Down on the last item keeps it",
       {{up}, {down}, {esc}},
       {"select object to build", "build new ship system", "build new ship system", "cancel"},
       {"play 1", "play 1"},
       12},
  };
  for (const menucase& k : cases) {
    SCOPED_TRACE(k.name);
    screenrig r;
    r.c.menupos = 5;  // the menu starts its own cursor at 0
    r.script(k.keys);
    EXPECT_TRUE(r.run([&] { runbuildermenu(r.c); }));
    EXPECT_EQ(joined(r.said()), joined(k.said));
    EXPECT_TRUE(r.sent().empty());
    EXPECT_EQ(joined(r.slotcalls()), joined(k.plays));
    // The place of the last item stays in `menupos` after the Escape; the 5 set beforehand must
    // not come back.
    EXPECT_EQ(r.c.menupos, k.cursor);
  }
}

// The cursor stays where it was after a chain, so the next Enter runs the same chain again.
TEST(builderscreens, TheNextEnterRunsTheChainAgain) {
  screenrig r;
  // Item 4 is the wall chain. No arrow key stands between the two sets of fields, so the second
  // message depends on the cursor still being on 4; at 0 that Enter would open nothing.
  r.script(downs(4) + steps{{enter}} + fields({"1", "2", "3", "4", "0"}) + steps{{enter}} +
           fields({"5", "6", "7", "8", "1"}) + steps{{esc}});
  EXPECT_TRUE(r.run([&] { runbuildermenu(r.c); }));
  EXPECT_EQ(joined(r.sent()), "newwall1,2,3,4,0 | newwall5,6,7,8,1");
  EXPECT_EQ(r.c.menupos, 4);
}

TEST(builderscreens, BackspaceReadsBackTheErasedCharacterWithoutASound) {
  screenrig r;
  // Backspace takes the "b" and speaks it, leaving "a" as x. The next two fields are ended empty,
  // hence "newairlocka,,". The letter is sent as it is, though the field asks for a coordinate.
  r.script(typed("ab") + steps{{bksp}, {enter}, {enter}, {enter}});
  // The chain is started directly and not through the menu, so there are no menu sounds to allow
  // for and the list of plays must be empty.
  EXPECT_TRUE(r.run([&] { asknewairlock(r.c); }));
  EXPECT_EQ(joined(r.said()),
            "enter x coordinate of airlock | b | enter y coordinate of airlock | "
            "enter z coordinate of airlock");
  EXPECT_EQ(joined(r.sent()), "newairlocka,,");
  EXPECT_TRUE(r.slotcalls().empty()) << joined(r.slotcalls());
}

TEST(builderscreens, NewShipSpeedAndEngineFieldsSoundOnBackspace) {
  screenrig r;
  // Nine empty fields lead to the tenth, the max speed. There "4", "5" and Backspace make three
  // sounds and leave "4". The fourth comes from Backspace in the engine field, which is still
  // empty, so the key sounds even when there is nothing to erase.
  r.script(fields({"", "", "", "", "", "", "", "", ""}) + typed("45") + steps{{bksp}, {enter}} +
           steps{{bksp}, {enter}});
  EXPECT_TRUE(r.run([&] { asknewship(r.c); }));
  EXPECT_EQ(joined(r.sent()), "newship,,,,,,,,,4,");
  EXPECT_EQ(joined(r.slotcalls()), "play 1 | play 1 | play 1 | play 1");
}

// ---- the console run ----

struct consolecase {
  const char* name;
  steps keys;
  std::vector<std::string> sent;
};

const std::vector<consolecase>& consolecases() {
  // The functions and the skills are each ended by a blank field, and the system is asked for
  // after both. Its message is nevertheless the sixth, ahead of the functions, so the run can't
  // start before the last field is known. The count is six openers, one for each function and
  // skill, and the close: two functions and two skills give 6 + 4 + 1 = 11.
  static const std::vector<consolecase> cases = {
      {"two functions and no skill: nine messages",
       fields({"4", "0", "1", "helm", "steer", "scan", "", "", "engine"}),
       {"placeconsole", "placeconsolex 4", "placeconsoley 0", "placeconsolez 1", "placeconsolename helm",
        "placeconsolesystem engine", "placeconsolestation steer", "placeconsolestation scan", "placeendconsole"}},
      {"no function and no skill: the six openers and the close",
       fields({"4", "0", "1", "helm", "", "", "engine"}),
       {"placeconsole", "placeconsolex 4", "placeconsoley 0", "placeconsolez 1", "placeconsolename helm",
        "placeconsolesystem engine", "placeendconsole"}},
      {"functions then skills, each in the order typed",
       fields({"1", "2", "3", "gun deck", "fire", "aim", "", "gunnery", "piloting", "", "weapons"}),
       {"placeconsole", "placeconsolex 1", "placeconsoley 2", "placeconsolez 3", "placeconsolename gun deck",
        "placeconsolesystem weapons", "placeconsolestation fire", "placeconsolestation aim",
        "placeconsoleskill gunnery", "placeconsoleskill piloting", "placeendconsole"}},
      {"Escape in the function repetition sends nothing", fields({"1", "2", "3", "helm", "steer"}) + steps{{esc}}, {}},
      {"Escape in the skill repetition sends nothing",
       fields({"1", "2", "3", "helm", "", "piloting"}) + typed("x") + steps{{esc}},
       {}},
      {"Escape in the system field sends nothing", fields({"1", "2", "3", "helm", "", ""}) + steps{{esc}}, {}},
      {"Escape in the name field sends nothing", fields({"1", "2", "3"}) + steps{{esc}}, {}},
  };
  return cases;
}

TEST(builderscreens, ConsoleRun) {
  for (const consolecase& k : consolecases()) {
    SCOPED_TRACE(k.name);
    screenrig r;
    r.script(k.keys);
    EXPECT_TRUE(r.run([&] { asknewconsole(r.c); }));
    EXPECT_EQ(joined(r.sent()), joined(k.sent));
    // None of the console's fields has a sound, neither for typing nor for Enter.
    EXPECT_TRUE(r.slotcalls().empty());
    if (k.sent.empty()) {
      EXPECT_EQ(r.said().back(), "canceled");
    }
  }
}

TEST(builderscreens, ConsolePromptsRepeatUntilAnEmptyText) {
  screenrig r;
  // One function and one skill are typed, yet each prompt is expected twice: once for the text and
  // once more for the blank that ends the repetition.
  r.script(fields({"4", "0", "1", "helm", "steer", "", "piloting", "", "engine"}));
  EXPECT_TRUE(r.run([&] { asknewconsole(r.c); }));
  const char* function = "enter a function for this console, leave blank to finish.";
  const char* skill = "enter a skill that the console will require, leave blank to finish.";
  EXPECT_EQ(joined(r.said()), joined({"enter x position of new console.", "enter y position of console",
                                      "enter z position of console", "enter name of console", function, function, skill,
                                      skill, "enter system name that this console is linked to."}));
}

// Each message of the run is followed by 5 ms on the client's clock before the next; nothing
// waits after the closing one.
TEST(builderscreens, ConsoleMessagesComeAtLeastFiveMillisecondsApart) {
  screenrig r;
  std::vector<int64_t> times;
  // The peer is called for each message sent, so it notes the clock's time of each. It answers
  // nothing, which keeps other traffic out of the run.
  r.net().peer = [&](fakenet&, const std::string&) { times.push_back(r.clock().now()); };
  r.script(fields({"4", "0", "1", "helm", "steer", "scan", "", "piloting", "", "engine"}), false);
  EXPECT_TRUE(r.run([&] { asknewconsole(r.c); }));
  // Six openers, two functions, one skill and the close make ten. Both sizes are asserted, not
  // just expected, because the loop below indexes both lists and must not run if they are short.
  ASSERT_EQ(r.sent().size(), 10u);
  ASSERT_EQ(times.size(), 10u);
  // Starts at 1, since each time is compared with the one before it: ten messages have nine gaps.
  for (size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 5) << r.sent()[i];
  // The clock still stands at the time of the closing message, so no wait came after it.
  EXPECT_EQ(r.clock().now(), times.back());
}

// ---- server messages while the menu is open ----

TEST(builderscreens, GetshipWhileTheMenuIsOpenReloadsTheMap) {
  screenrig r;
  // Puts the map where the fake download finds it when "getship deck" asks for that ship.
  r.http().web["http://127.0.0.1/web/deck.ship"] = fixturemap;
  r.net().peer = nullptr;
  r.net().deliver("getship deck");
  // The step without a key gives the menu a chance to take the waiting message before Escape
  // closes it.
  r.script({{}, {esc}});
  EXPECT_TRUE(r.run([&] { runbuildermenu(r.c); }));
  EXPECT_EQ(r.c.loadedship, "deck");
  EXPECT_FALSE(r.c.rooms.empty());
  EXPECT_FALSE(r.c.walls.empty());
}

// The answer to a chain arrives while the builder is still in the menu, or already in the next
// chain; either way the map is reloaded and the chain goes on.
TEST(builderscreens, GetshipDuringAChainReloadsTheMapAndTheChainGoesOn) {
  screenrig r;
  r.http().web["http://127.0.0.1/web/deck.ship"] = fixturemap;
  r.net().peer = [](fakenet& n, const std::string& sent) {
    // Matches by the start of the message, since the wall's values follow the word directly. The
    // reply is thus given to the finished chain and to no other message.
    if (sent.rfind("newwall", 0) == 0) n.deliver("getship deck");
  };
  // After the wall is sent, two steps without a key let the reply in. The cursor is still on 4, so
  // two Downs reach 6, the airlock. Two of its three fields are filled before the first Escape
  // drops it, and the second Escape closes the menu; that is why "newwall" is the only message
  // expected.
  r.script(downs(4) + steps{{enter}} + fields({"6", "0", "1", "10", "1"}) + steps{{}, {}} + downs(2) + steps{{enter}} +
           fields({"1", "2"}) + steps{{esc}, {esc}});
  EXPECT_TRUE(r.run([&] { runbuildermenu(r.c); }));
  EXPECT_EQ(joined(r.sent()), "newwall6,0,1,10,1");
  EXPECT_EQ(r.c.loadedship, "deck");
  EXPECT_FALSE(r.c.walls.empty());
}

// The server opens the menus: "buildermenu" and "adminmenu" run them inside the frame that
// takes the message, on top of whatever screen was running.
TEST(builderscreens, TheServersMessagesOpenTheMenus) {
  struct opencase {
    const char* message;
    steps keys;
    std::string sent;
  };
  // The builder row needs an Escape at its end because that menu stays open after a chain. The
  // admin menu closes on its Enter, so its row has none.
  const std::vector<opencase> cases = {
      {"buildermenu", downs(6) + steps{{enter}} + fields({"1", "2", "3"}) + steps{{esc}}, "newairlock1,2,3"},
      {"adminmenu", downs(4) + steps{{enter}}, "initwarp"},
  };
  for (const opencase& k : cases) {
    SCOPED_TRACE(k.message);
    screenrig r;
    r.net().peer = nullptr;
    r.net().deliver(k.message);
    r.script(k.keys);
    // A single frame start is enough for the whole row: the menu runs inside the call, which comes
    // back only when the menu has closed.
    EXPECT_TRUE(r.run([&] { framestart(r.c, framekind::full); }));
    EXPECT_EQ(joined(r.sent()), k.sent);
  }
}
