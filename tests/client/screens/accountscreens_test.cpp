// The account menu, login, new account, new character and the player menu: keys in, speech,
// messages and the screen entered out.
#include <gtest/gtest.h>

#include <algorithm>

#include "accountscreens.h"
#include "basescreens.h"
#include "connection.h"
#include "keycodes.h"
#include "screenrig.h"

namespace {

constexpr int down = key_down, up = key_up, enter = key_enter, esc = key_escape, bksp = key_backspace;

// One row of the table. The speech and the messages are compared whole and in order, so one line
// too many fails the row just as a missing one does.
struct accountcase {
  const char* name;
  std::function<void(clientstate&)> open;
  steps keys;
  std::vector<std::string> said;
  std::vector<std::string> sent;
  std::string entered;  // the base screen that ended it; "end" when the window's close did
};

const char* const welcome =
    "Welcome to zephrinia. Enter the name for this new account. Note one player is to have one account, and this "
    "account name differs to your actual player.";

// Clears first, so the list holds exactly these two items however the rig began. The order matters
// to the rows below: Enter at once takes Ann Lee, and the first Up wraps round to the last item.
void players(clientstate& c) {
  c.playernames.clear();
  c.playernames.append("Ann Lee");
  c.playernames.append("create a new player");
}

// clang-format off
const std::vector<accountcase>& accountcases() {
  // The user name follows the word account without a space, then a comma and the password. In the
  // Backspace row "bo" loses its "o", which is spoken, and "pw" loses its "w" in silence, so
  // "logacc accountb,p" is sent. A row that ends in "end" was still waiting in its screen when the
  // window closed.
  static const std::vector<accountcase> cases = {
      {"first Up selects log off", runaccountmenu, {{up}, {enter}}, {"Select a menu option.", "log off server", "Disconnected."}, {},
       "title"},
      {"Enter before any cursor key does nothing", runaccountmenu, {{enter}}, {"Select a menu option."}, {}, "end"},
      {"login: the password field stays open after Enter", runaccountmenu,
       steps{{down}, {enter}} + typed("bob") + steps{{enter}} + typed("pw") + steps{{enter}},
       {"Select a menu option.", "login to an already created account", "Enter account username.",
        "Enter password for this account."},
       {"logacc accountbob,pw", "playerlist"}, "end"},
      {"login: Backspace reads back the user name, never the password", asklogin,
       typed("bo") + steps{{bksp}, {enter}} + typed("pw") + steps{{bksp}, {enter}},
       {"Enter account username.", "o", "Enter password for this account."}, {"logacc accountb,p", "playerlist"}, "end"},
      {"login: an empty user name goes on to the password", asklogin, steps{{enter}, {enter}},
       {"Enter account username.", "Enter password for this account."}, {"logacc account,", "playerlist"}, "end"},
      {"login: Escape returns to the account menu", asklogin, typed("bo") + steps{{esc}}, {"Enter account username."}, {},
       "accountmenu"},
      {"login: Escape in the password field", asklogin, steps{{enter}, {esc}},
       {"Enter account username.", "Enter password for this account."}, {}, "accountmenu"},
      {"new account", runaccountmenu, steps{{down}, {down}, {enter}} + typed("ann") + steps{{enter}} + typed("pw") + steps{{enter}},
       {"Select a menu option.", "login to an already created account", "create a new account", welcome,
        "Enter password for this new account."},
       {"newacc accountann,pw"}, "accountmenu"},
      {"new account Escape", asknewaccount, typed("a") + steps{{esc}}, {welcome}, {}, "accountmenu"},
      {"new character", asknewplayer, typed("ann") + steps{{enter}} + typed("lee") + steps{{enter}},
       {"Enter a first name for your new player.", "Enter last name for this player."}, {"newplayer ann lee", "playerlist"},
       "end"},
      {"new character given up in the first field", asknewplayer, typed("a") + steps{{esc}},
       {"Enter a first name for your new player."}, {"playerlist"}, "end"},
      {"new character given up in the last field", asknewplayer, steps{{enter}, {esc}},
       {"Enter a first name for your new player.", "Enter last name for this player."}, {"playerlist"}, "end"},
      {"player menu: Enter at once chooses the first", [](clientstate& c) { players(c); runplayermenu(c); }, {{enter}},
       {"Welcome. Select menu item."}, {"setname Ann Lee"}, "end"},
      {"player menu: first Up is the last item", [](clientstate& c) { players(c); runplayermenu(c); }, {{up}, {enter}},
       {"Welcome. Select menu item.", "create a new player"}, {"setname create a new player"}, "end"},
      {"player menu: Escape leaves the account", [](clientstate& c) { players(c); runplayermenu(c); }, {{esc}},
       {"Welcome. Select menu item."}, {"disconnectacc"}, "end"},
      {"player menu without items", runplayermenu, {{down}, {up}, {enter}}, {"Welcome. Select menu item."}, {}, "end"},
  };
  return cases;
}
// clang-format on

}  // namespace

TEST(AccountScreens, Table) {
  for (const accountcase& k : accountcases()) {
    SCOPED_TRACE(k.name);
    // A new rig for each row, so that no speech, message or closed connection carries over from
    // the row before.
    screenrig r;
    r.script(k.keys);
    // The run gives false both when another base screen is entered and when the window closes; the
    // entered field checked below tells the two apart.
    EXPECT_FALSE(r.run([&] { k.open(r.c); }));
    EXPECT_EQ(joined(r.said()), joined(k.said));
    EXPECT_EQ(joined(r.sent()), joined(k.sent));
    EXPECT_EQ(r.entered, k.entered);
  }
}

TEST(AccountScreens, LogOffClosesTheConnection) {
  screenrig r;
  // The first Up wraps to the last item, log off, and Enter chooses it.
  r.script({{up}, {enter}});
  r.run([&] { runaccountmenu(r.c); });
  EXPECT_FALSE(r.c.connection);
  EXPECT_FALSE(r.net().isopen());
}

TEST(AccountScreens, AccountMenuStartsItsMusicOnce) {
  screenrig r;
  r.slots().load(slotmenumusic, "sounds/menu.ogg", true);
  r.script({});
  r.run([&] { runaccountmenu(r.c); });
  EXPECT_TRUE(r.slots().find(0) && r.slots().find(0)->looping);
  // Counted after the first visit, so that whatever the menu stopped on its first entry is left
  // out and the second visit alone is measured.
  int stopalls = r.slots().stopalls;
  r.script({});
  r.run([&] { runaccountmenu(r.c); });
  EXPECT_EQ(r.slots().stopalls, stopalls);  // the music still plays: nothing is stopped
}

TEST(AccountScreens, ChoosingACharacterEmptiesTheSkills) {
  screenrig r;
  players(r.c);
  // Put in before the choice, so that an empty list afterwards shows the choice cleared it.
  r.c.skilllist.append("piloting");
  r.script({{enter}});
  r.run([&] { runplayermenu(r.c); });
  EXPECT_TRUE(r.c.skilllist.empty());
}

// The server's player menu replaces the login prompt: it is a base screen.
TEST(AccountScreens, PlayerMenuEndsTheLoginPrompt) {
  screenrig r;
  // Plays the server: the login sends the player list request after its own message, and the name
  // is delivered ahead of the menu that is to show it.
  r.net().peer = [](fakenet& n, const std::string& sent) {
    if (sent == "playerlist") {
      n.deliver("addplayer Ann Lee");
      n.deliver("playermenu");
    }
  };
  r.script(steps{{enter}, {enter}});
  r.run([&] { asklogin(r.c); });
  EXPECT_EQ(r.entered, "playermenu");
  // The size is tested before the item is read, and the list counts from 1. A wrong number of
  // names gives an empty text and a failed comparison instead of a read of a missing item.
  EXPECT_EQ(joined(r.c.playernames.size() == 1 ? std::vector<std::string>{r.c.playernames[1]}
                                               : std::vector<std::string>{}),
            "Ann Lee");
}

// Before the game the server pings nobody: a screen that has sent what the server answers
// (a login, a new account or character, a skill, the player list, a character chosen, leaving
// the account) and hears nothing for a few seconds takes the server for gone, closes the
// connection and enters the title menu. Any datagram is an answer; a screen that asked nothing
// waits as long as the player likes.
TEST(AccountScreens, AScreenLeftWithoutItsAnswerGivesUpOnTheServer) {
  struct waitcase {
    const char* name;
    std::function<void(clientstate&)> open;
    steps keys;
    bool answered;
  };
  auto menu = [](clientstate& c) {
    players(c);
    runplayermenu(c);
  };
  // The new account's prompt enters the account menu after sending: the base screens run on.
  auto bases = [](clientstate& c) { runbasescreens(c, basescreen::accountmenu); };
  // The first six rows send something and hear nothing. The last two must not time out: one gets
  // an answer, the other never asks. In the skill row the wait begun in the skill menu has to
  // carry on into the prompt that follows it.
  const std::vector<waitcase> cases = {
      {"player menu Escape", menu, {{esc}}, false},
      {"player menu Enter", menu, {{enter}}, false},
      {"login", asklogin, steps{{enter}, {enter}}, false},
      {"new account, then the account menu", bases, steps{{down}, {down}, {enter}, {enter}, {enter}}, false},
      {"new character", asknewplayer, steps{{enter}, {enter}}, false},
      {"a skill chosen, back in the new character's prompt",
       [](clientstate& c) {
         c.skilllist.append("piloting");
         runskillmenu(c);
         asknewplayer(c);
       },
       steps{{down}, {enter}}, false},
      {"player menu Escape answered", menu, {{esc}}, true},
      {"player menu untouched", menu, {}, false},
  };
  const std::string title = "zephrinia main menu. Select menu option.";
  for (const waitcase& k : cases) {
    SCOPED_TRACE(k.name);
    screenrig r;
    // Answers every message with a status line that has nothing to do with the request.
    if (k.answered) r.net().peer = [](fakenet& n, const std::string&) { n.deliver("status still here"); };
    const int64_t start = r.clock().now();
    int64_t lostat = -1;
    // The script does not end the run here; the hook below closes the window when enough time has
    // passed.
    r.script(k.keys, false);
    // The script works through this same hook, so it is kept and called first in the new one.
    // Without that no key of the row would be pressed.
    auto keys = r.keys().beforeread;
    r.keys().beforeread = [&](fakekeys& f, int reading) {
      keys(f, reading);
      const std::vector<std::string> said = r.said();
      // Keeps the time of the first reading that finds the text; later readings leave it alone.
      if (lostat < 0 && std::count(said.begin(), said.end(), connectionlosttext) > 0) lostat = r.clock().now();
      // Ends the rows that rightly wait on, and any row that fails to give up. Three times the
      // limit is well past the moment a loss is expected.
      if (r.clock().now() - start > 3 * serveranswerlimit) r.window().closerequest = true;
    };
    r.run([&] { k.open(r.c); });
    // No keyboard reading may come between the loss and the return, and then the hook has not seen
    // it. The rows that do not wait get a time here too, but it is not used.
    if (lostat < 0) lostat = r.clock().now();  // unwound to the title menu at once
    const std::vector<std::string> said = r.said();
    // A row without keys has asked nothing, so it counts as not waiting although no answer came.
    const bool waits = !k.answered && !k.keys.empty();
    EXPECT_EQ(std::count(said.begin(), said.end(), connectionlosttext), waits ? 1 : 0) << joined(said);
    EXPECT_EQ(r.c.connection, !waits);
    if (!waits) continue;
    // A screen opened alone reports the title menu as the screen entered. Under runbasescreens the
    // title menu itself runs, and its spoken prompt is the sign.
    EXPECT_TRUE(r.entered == "title" || std::count(said.begin(), said.end(), title) == 1) << r.entered;
    EXPECT_GT(lostat - start, serveranswerlimit);
    // The start is taken before the keys are pressed, so the extra 1000 leaves room for the steps
    // that come before the last message is sent.
    EXPECT_LT(lostat - start, serveranswerlimit + 1000);
  }
}
