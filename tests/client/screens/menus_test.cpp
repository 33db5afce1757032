// The list menus as a table: lists and keys in, speech, messages and the menu's end out.
#include <gtest/gtest.h>

#include "connection.h"
#include "keycodes.h"
#include "menus.h"
#include "screenrig.h"

namespace {

// Short names keep the key rows of the table readable. keyi is the key the skill menu's rows press
// to ask for an item's info.
constexpr int down = key_down, up = key_up, enter = key_enter, esc = key_escape, keyi = 23;

// Replaces the whole list, so a test names exactly what the menu will show. Positions in a table
// start at 1, so the first item given here is the one at position 1.
void fill(table<std::string>& list, const std::vector<std::string>& items) {
  list.clear();
  for (const auto& i : items) list.append(i);
}

// One row of the table. The texts in `said` begin with the menu's prompt, or hold just the refusal
// when there is nothing to list, and both `said` and `sent` are compared in order and in full, so
// an extra or repeated line fails the row.
struct menucase {
  const char* name;
  // Runs on a fresh client before the menu opens. A row whose setup does nothing therefore tests
  // the menu with its list empty.
  std::function<void(clientstate&)> setup;
  // Runs the menu until it ends. Menus that take only the client are named directly; those that
  // need a count or a command word are wrapped in a lambda.
  std::function<void(clientstate&)> open;
  // Each inner list is one keyboard reading. {enter, esc} puts both keys down together, which
  // shows the one a menu tests first: copying wins over Escape, while the inventory cancels.
  std::vector<screenrig::step> keys;
  std::vector<std::string> said;
  std::vector<std::string> sent;
  bool closes;  // the menu returned by itself (otherwise the window's close ended it)
};

// Three items, so a fourth Down is one press too many and shows what happens at the end of the
// list.
void abc(table<std::string>& l) { fill(l, {"a", "b", "c"}); }

// clang-format off
const std::vector<menucase>& menucases() {
  // Built once, on the first call, so the returned reference stays valid for the whole run. The
  // rows pin down where a menu starts: no item is current yet, so the first Down says "a" and the
  // first Up says "c". Enter before any move takes the first item in the list menus, but chooses
  // nothing in the status and quit menus. At either end the cursor stays and the item is said
  // again: four Downs on a, b, c say a, b, c, c.
  static const std::vector<menucase> cases = {
      {"target walks down and stays on the last", [](clientstate& c) { abc(c.targetlist); }, runtargetmenu,
       {{down}, {down}, {down}, {down}, {enter}}, {"select target", "a", "b", "c", "c"}, {"target c"}, true},
      {"target first Up lands on the last", [](clientstate& c) { abc(c.targetlist); }, runtargetmenu,
       {{up}, {enter}}, {"select target", "c"}, {"target c"}, true},
      {"target Up from the first stays on it", [](clientstate& c) { abc(c.targetlist); }, runtargetmenu,
       {{down}, {up}, {enter}}, {"select target", "a", "a"}, {"target a"}, true},
      {"target Enter at once sends the first", [](clientstate& c) { abc(c.targetlist); }, runtargetmenu,
       {{enter}}, {"select target"}, {"target a"}, true},
      {"target Escape sends nothing", [](clientstate& c) { abc(c.targetlist); }, runtargetmenu,
       {{down}, {esc}}, {"select target", "a", "canceled"}, {}, true},
      {"target empty", [](clientstate&) {}, runtargetmenu, {}, {"No valid targets in range."}, {}, true},
      {"landing bays 1 to 3", [](clientstate& c) { c.baycount = 3; }, [](clientstate& c) { rundockbaymenu(c, 3); },
       {{down}, {down}, {down}, {down}, {enter}},
       {"Select a bay to dock in.", "landing bay 1", "landing bay 2", "landing bay 3", "landing bay 3"}, {"dockship 3"}, true},
      {"no landing bays", [](clientstate&) {}, [](clientstate& c) { rundockbaymenu(c, 0); }, {},
       {"That spacecraft has no bays for you to dock in."}, {}, true},
      {"airlocks", [](clientstate& c) { c.airlockcount = 2; }, [](clientstate& c) { runboardmenu(c, 2); },
       {{up}, {enter}}, {"select airlock to board this vessel through", "airlock 2"}, {"board 2"}, true},
      {"no airlocks", [](clientstate&) {}, [](clientstate& c) { runboardmenu(c, 0); }, {},
       {"Sorry, this ship has no airlocks for you to board via."}, {}, true},
      {"status: Enter at once chooses nothing, each choice one request, Escape closes", [](clientstate&) {}, runstatusmenu,
       {{enter}, {down}, {enter}, {down}, {enter}, {up}, {up}, {enter}, {esc}},
       {"Status menu. Select option, press escape to cancel.", "location and position", "hull strength and damage",
        "location and position", "location and position", "canceled"},
       {"locationstatus", "hullstatus", "locationstatus"}, true},
      {"status first Up is the last item", [](clientstate&) {}, runstatusmenu, {{up}, {enter}},
       {"Status menu. Select option, press escape to cancel.", "about and other info"}, {"aboutstatus"}, false},
      {"copy sends nothing", [](clientstate& c) { fill(c.copylist, {"Ann Lee", "Bo Kim"}); }, runcopymenu,
       {{down}, {down}, {enter}}, {"Select a player to copy.", "Ann Lee", "Bo Kim", "Player copyed to clipboard."}, {}, true},
      {"copy tests Enter before Escape", [](clientstate& c) { fill(c.copylist, {"Ann Lee"}); }, runcopymenu,
       {{enter, esc}}, {"Select a player to copy.", "Player copyed to clipboard."}, {}, true},
      {"inventory tests Escape first", [](clientstate& c) { fill(c.inventorylist, {"medkit"}); }, runinventorymenu,
       {{enter, esc}}, {"select item from inventory", "canceled"}, {}, true},
      {"inventory use", [](clientstate& c) { fill(c.inventorylist, {"medkit", "rope"}); }, runinventorymenu,
       {{up}, {enter}}, {"select item from inventory", "rope"}, {"itemuse rope"}, true},
      {"inventory empty", [](clientstate&) {}, runinventorymenu, {}, {"You have no items in your inventory currently."}, {}, true},
      {"dock at", [](clientstate& c) { fill(c.dockshiplist, {"Orion", "Vega"}); }, rundockatmenu, {{down}, {down}, {enter}},
       {"Their are multiple destinations that you can dock at. Select one.", "Orion", "Vega"}, {"dockat Vega"}, true},
      {"dock at with nothing listed sends nothing", [](clientstate&) {}, rundockatmenu, {{down}, {enter}, {esc}},
       {"Their are multiple destinations that you can dock at. Select one.", "canceled"}, {}, true},
      {"quit yes waits for the server", [](clientstate&) {}, runquitmenu, {{down}, {enter}},
       {"Are you really sure you want to quit?", "yes"}, {"disconnectacc"}, false},
      {"quit no", [](clientstate&) {}, runquitmenu, {{down}, {down}, {enter}},
       {"Are you really sure you want to quit?", "yes", "no", "canceled"}, {}, true},
      {"quit Enter at once chooses nothing", [](clientstate&) {}, runquitmenu, {{enter}, {esc}},
       {"Are you really sure you want to quit?", "canceled"}, {}, true},
      {"skill: no Escape, I asks about the item, Enter chooses",
       [](clientstate& c) { fill(c.skilllist, {"piloting", "mining"}); }, runskillmenu,
       {{esc}, {keyi}, {down}, {down}, {keyi}, {enter}},
       {"Select a skill from the list. Press i to get info on a skill.", "mining", "mining"},
       {"skillinfo piloting", "skillinfo mining", "selectskill mining"}, true},
      {"objects scanned stay open", [](clientstate& c) { fill(c.objectlist, {"rock", "ship"}); }, runobjectmenu,
       {{enter}, {down}, {down}, {enter}, {esc}}, {"Select object to scan.", "ship", "ship", "canceled"},
       {"scan rock", "scan ship"}, true},
      {"autopilot destination closes",
       [](clientstate& c) {
         fill(c.objectlist, {"rock", "ship"});
         // The same list and the same menu as the scanning row above. This mode alone turns Enter
         // from "scan ship", which leaves the menu open, into "autodest ship", which closes it.
         c.autodestmode = 1;
       },
       runobjectmenu, {{up}, {enter}}, {"Select object to scan.", "ship"}, {"autodest ship"}, true},
      {"objects none", [](clientstate&) {}, runobjectmenu, {}, {"Unable to detect any valid objects in sensor range."}, {}, true},
      {"function", [](clientstate& c) { fill(c.functionlist, {"sensor scan", "select autopilot destination"}); },
       runfunctionmenu, {{up}, {enter}}, {"Select a function.", "select autopilot destination"},
       {"consoleuse select autopilot destination"}, true},
      {"functions none", [](clientstate&) {}, runfunctionmenu, {},
       {"This console has no functions that you can access at the present time."}, {}, true},
      {"view closes on Enter silently", [](clientstate& c) { fill(c.viewlist, {"door located at 1, 2, 3"}); }, runviewmenu,
       {{down}, {enter}}, {"Object viewer. Use up and down aeros to review, escape or enter to quit.", "door located at 1, 2, 3"},
       {}, true},
      {"view closes on Escape silently", [](clientstate& c) { fill(c.viewlist, {"x"}); }, runviewmenu, {{esc}},
       {"Object viewer. Use up and down aeros to review, escape or enter to quit."}, {}, true},
      {"view none", [](clientstate&) {}, runviewmenu, {}, {"Their are no objects to view here."}, {}, true},
      {"deck", [](clientstate& c) { fill(c.decklist, {"1", "2"}); }, rundeckmenu, {{up}, {enter}},
       {"select deck to move to", "2"}, {"deck 2"}, true},
      {"deck none", [](clientstate&) {}, rundeckmenu, {}, {"This turbolift doesn't appear to be functioning at the moment."}, {}, true},
      {"ship type", [](clientstate& c) { fill(c.shipnames, {"freighter"}); }, runshipmenu, {{enter}},
       {"Select ship type."}, {"shiptype freighter"}, true},
      {"ship class with prices, a class without one alone",
       [](clientstate& c) {
         fill(c.shiptypelist, {"scout", "hauler"});
         // One price for two classes: position 1 has a price and is said as "scout: 500 credits",
         // position 2 has none and must be said as plain "hauler".
         fill(c.pricelist, {"500 credits"});
       },
       runbuymenu, {{down}, {down}, {enter}}, {"Select class of ship to order.", "scout: 500 credits", "hauler"},
       {"buyship hauler"}, true},
      {"choice sends the server's command", [](clientstate& c) { abc(c.menuitems); },
       [](clientstate& c) { runmultimenu(c, "readpolicy"); }, {{down}, {down}, {enter}}, {"make a selection", "a", "b"},
       {"readpolicy b"}, true},
      {"choice none", [](clientstate&) {}, [](clientstate& c) { runmultimenu(c, "readpolicy"); }, {},
       {"Their are no elements in this menu. Unable to display list."}, {}, true},
  };
  return cases;
}
// clang-format on

}  // namespace

TEST(Menus, Table) {
  for (const menucase& m : menucases()) {
    SCOPED_TRACE(m.name);
    // A new rig for each row, so no cursor, list or recorded text carries over from the row
    // before.
    screenrig r;
    m.setup(r.c);
    // The keys must be scripted before the menu runs, because the call below comes back only when
    // the menu has ended. After the last step the window is asked to close, so a menu that is
    // still open is unwound and gives false.
    r.script(m.keys);
    bool closed = r.run([&] { m.open(r.c); });
    EXPECT_EQ(joined(r.said()), joined(m.said));
    EXPECT_EQ(joined(r.sent()), joined(m.sent));
    EXPECT_EQ(closed, m.closes);
  }
}

// "yes" waits for the server's "accountmenu" a few seconds; a server that does not answer is
// gone: the client says so and enters the title menu.
TEST(Menus, QuitYesWithoutAnAnswerReturnsToTheTitleMenu) {
  screenrig r;
  // With a connection really open at the start, finding it gone at the end means something.
  ASSERT_TRUE(openconnection(r.c, "host", 1234));
  // The window is not asked to close after Enter, so only the menu's own waiting can end this run.
  r.script({{down}, {enter}}, false);
  int64_t yesat = -1;
  // The hook already in place is copied into `before` and called first, so what it does for the
  // rig still happens on every reading.
  r.keys().beforeread = [&, before = r.keys().beforeread](fakekeys& k, int reading) {
    before(k, reading);
    // Notes the time once, on the first keyboard reading that finds something sent; -1 stands for
    // not yet. Later readings leave it alone.
    if (yesat < 0 && !r.sent().empty()) yesat = r.clock().now();
  };
  // False here comes from entering a base screen, which unwinds the menu. The next check tells
  // that apart from the program's end.
  EXPECT_FALSE(r.run([&] { runquitmenu(r.c); }));
  EXPECT_EQ(r.entered, "title");
  EXPECT_EQ(joined(r.said()), joined({"Are you really sure you want to quit?", "yes", connectionlosttext}));
  EXPECT_EQ(joined(r.sent()), "disconnectacc");
  EXPECT_FALSE(r.c.connection);
  // Together with the next line this bounds the wait from both sides: the menu may not give up
  // before the limit, nor 100 or more clock units after it.
  EXPECT_GE(r.clock().now() - yesat, quitanswerlimit);
  EXPECT_LT(r.clock().now() - yesat, quitanswerlimit + 100);
}

TEST(Menus, EmptyListLeavesTheCursorAlone) {
  screenrig r;
  // A value the menu would not set by chance, so any reset of the cursor shows.
  r.c.menupos = 7;
  // Called without run() or keys: the fresh client has no targets, so the menu says so and returns
  // without waiting for input.
  runtargetmenu(r.c);
  EXPECT_EQ(r.c.menupos, 7);
}

TEST(Menus, CopyPutsTheNameOnTheClipboard) {
  screenrig r;
  fill(r.c.copylist, {"Ann Lee", "Bo Kim"});
  // The first Up lands on the last item, so the second name must be copied. The table's copy rows
  // see only the speech, not the clipboard.
  r.script({{up}, {enter}});
  EXPECT_TRUE(r.run([&] { runcopymenu(r.c); }));
  EXPECT_EQ(r.window().clipboard, "Bo Kim");
}

TEST(Menus, SkillChoiceEmptiesTheList) {
  screenrig r;
  fill(r.c.skilllist, {"piloting"});
  // Enter before any move chooses the first skill, here the only one.
  r.script({{enter}});
  EXPECT_TRUE(r.run([&] { runskillmenu(r.c); }));
  EXPECT_TRUE(r.c.skilllist.empty());
}

TEST(Menus, FunctionChoiceSetsTheObjectMenuMode) {
  struct modecase {
    std::string function;
    int64_t mode;
  };
  for (const modecase& m : std::vector<modecase>{{"select autopilot destination", 1}, {"sensor scan", 0}}) {
    screenrig r;
    // Starts from the opposite mode, 0 when 1 is expected and 1 when 0 is expected. A menu that
    // left the mode alone would fail both cases, so "sensor scan" has to clear it actively.
    r.c.autodestmode = 1 - m.mode;
    // The function under test stands first, because Enter before any move takes the first item.
    fill(r.c.functionlist, {m.function, "other"});
    r.script({{enter}});
    r.run([&] { runfunctionmenu(r.c); });
    EXPECT_EQ(r.c.autodestmode, m.mode) << m.function;
  }
}

TEST(Menus, SelectSoundOnEnter) {
  struct soundcase {
    const char* name;
    std::function<void(clientstate&)> open;
    bool plays;
  };
  std::vector<soundcase> cases = {
      {"target", runtargetmenu, true},
      {"ship class", runbuymenu, false},
      {"view", runviewmenu, true},
  };
  for (const soundcase& s : cases) {
    screenrig r;
    // All three lists are filled whichever menu is opened, so one setup serves every case and none
    // is refused as empty.
    fill(r.c.targetlist, {"a"});
    fill(r.c.shiptypelist, {"a"});
    fill(r.c.viewlist, {"a"});
    r.script({{enter}});
    r.run([&] { s.open(r.c); });
    bool played = false;
    // The sound counts wherever it stands among the recorded calls, and other calls do not matter.
    for (const auto& call : r.slotcalls()) played |= call == "play 2";
    EXPECT_EQ(played, s.plays) << s.name;
  }
}

// Server messages handled while a menu is open change its list under it.
TEST(Menus, ListChangedUnderAnOpenMenu) {
  struct changecase {
    const char* name;
    std::vector<std::string> messages;  // delivered before the menu's first key
    std::vector<screenrig::step> keys;
    std::vector<std::string> sent;
  };
  // With the list emptied, Enter has no item to send. Grown to a, b, c, d, the first Up must land
  // on position 4, not on the old end at 3. Refilled with x alone, three Downs cannot get beyond
  // position 1, so Enter sends "go x".
  std::vector<changecase> cases = {
      {"emptied: Enter sends nothing", {"clearmenu"}, {{down}, {down}, {enter}, {esc}}, {}},
      {"grown: the new item is reachable", {"addmenuitem d"}, {{up}, {enter}}, {"go d"}},
      {"emptied and refilled shorter: the cursor is brought back",
       {"clearmenu", "addmenuitem x"},
       {{down}, {down}, {down}, {enter}},
       {"go x"}},
  };
  for (const changecase& k : cases) {
    SCOPED_TRACE(k.name);
    screenrig r;
    abc(r.c.menuitems);
    // Queued before the menu opens but handled by it while it runs, so the menu starts on a, b, c
    // and sees the list change.
    for (const auto& m : k.messages) r.net().deliver(m);
    // Let the messages arrive before the keys.
    std::vector<screenrig::step> keys(k.messages.size() + 1);
    // The steps already in `keys` are empty and press nothing. Two messages give three of them, so
    // the real keys start only after that many idle steps.
    keys.insert(keys.end(), k.keys.begin(), k.keys.end());
    r.script(keys);
    r.run([&] { runmultimenu(r.c, "go"); });
    EXPECT_EQ(joined(r.sent()), joined(k.sent));
  }
}

// A menu opened on top moves the shared cursor; the menu beneath never reads past its list.
TEST(Menus, CursorMovedByAMenuOnTop) {
  screenrig r;
  fill(r.c.menuitems, {"a"});
  fill(r.c.targetlist, {"t1", "t2", "t3", "t4"});
  // Queued first, so the target menu opens above the one-item menu and takes the first two steps;
  // the Enter is left for the menu beneath.
  r.net().deliver("targetmenu");
  // The target menu opens on the first frame; its cursor goes to 4 and it closes on Escape.
  r.script({{up}, {esc}, {enter}});
  EXPECT_TRUE(r.run([&] { runmultimenu(r.c, "go"); }));
  // The shared cursor comes back at 4 while this list holds one item, yet Enter must send "a", not
  // a blank. Escape in the target menu sends nothing, so this is the only message.
  EXPECT_EQ(joined(r.sent()), "go a");
}
