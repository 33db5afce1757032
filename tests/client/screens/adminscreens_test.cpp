// The administration menu and its two chains as a table: keys and typed text in, speech,
// messages and sounds out. The menu closes after one Enter, whatever it chose.
#include <gtest/gtest.h>

#include "frame.h"
#include "keycodes.h"
#include "screenrig.h"
#include "screens.h"
#include "staffscreens.h"

namespace {

constexpr int down = key_down, up = key_up, enter = key_enter, esc = key_escape, bksp = key_backspace;

// Separate presses of Down. The menu's cursor starts at 0, before the first item, so downs(5)
// lands on the fifth, "teleport player".
steps downs(int n) { return steps(size_t(n), screenrig::step{down}); }

// One row of the table. In `plays` the menu adds "play 1" for each arrow key and "play 2" for
// Enter; Escape adds nothing. What follows after that comes from the chain that was opened.
struct admincase {
  const char* name;
  steps keys;
  std::vector<std::string> said;
  std::vector<std::string> sent;
  std::vector<std::string> plays;
};

const std::vector<admincase>& admincases() {
  // The teleport row shows how the sounds add up: five Downs give five "play 1", Enter "play 2",
  // then "a", "b" and Backspace three more "play 1" and Enter "play 2", then the four letters of
  // "deck" and a last Enter. Backspace leaves "a", so "teleporta,deck" is sent. The destroy chain
  // is silent, so its rows end with the menu's own "play 2". From the far end, the first Up lands
  // on "ban a player" and the second on "destroy a ship".
  static const std::vector<admincase> cases = {
      {"reboot ships",
       downs(1) + steps{{enter}},
       {"administration menu", "reboot ship database"},
       {"initships"},
       {"play 1", "play 2"}},
      {"reboot planets",
       downs(2) + steps{{enter}},
       {"administration menu", "reboot ship database", "reboot planet database"},
       {"initplanets"},
       {"play 1", "play 1", "play 2"}},
      {"reboot systems",
       downs(3) + steps{{enter}},
       {"administration menu", "reboot ship database", "reboot planet database", "reboot system database"},
       {"initsystems"},
       {"play 1", "play 1", "play 1", "play 2"}},
      {"reboot warp gates",
       downs(4) + steps{{enter}},
       {"administration menu", "reboot ship database", "reboot planet database", "reboot system database",
        "reboot warpgate database"},
       {"initwarp"},
       {"play 1", "play 1", "play 1", "play 1", "play 2"}},
      {"teleport: slot 1 on each key of the fields, slot 2 on each Enter",
       downs(5) + steps{{enter}} + typed("ab") + steps{{bksp}, {enter}} + typed("deck") + steps{{enter}},
       {"administration menu", "reboot ship database", "reboot planet database", "reboot system database",
        "reboot warpgate database", "teleport player", "enter player name to teleport", "b",
        "enter area to move player too"},
       {"teleporta,deck"},
       {"play 1", "play 1", "play 1", "play 1", "play 1", "play 2", "play 1", "play 1", "play 1", "play 2", "play 1",
        "play 1", "play 1", "play 1", "play 2"}},
      {"teleport canceled in its second field closes the menu",
       downs(5) + steps{{enter}} + typed("ann") + steps{{enter}} + typed("x") + steps{{esc}},
       {"administration menu", "reboot ship database", "reboot planet database", "reboot system database",
        "reboot warpgate database", "teleport player", "enter player name to teleport", "enter area to move player too",
        "canceled"},
       {},
       {"play 1", "play 1", "play 1", "play 1", "play 1", "play 2", "play 1", "play 1", "play 1", "play 2", "play 1"}},
      {"destroy, without a sound of its own",
       steps{{up}, {up}, {enter}} + typed("vega") + steps{{bksp}, {enter}},
       {"administration menu", "ban a player", "destroy a ship", "enter ship to destroy.", "a"},
       {"destroy veg"},
       {"play 1", "play 1", "play 2"}},
      {"destroy with an empty name",
       steps{{up}, {up}, {enter}, {enter}},
       {"administration menu", "ban a player", "destroy a ship", "enter ship to destroy."},
       {"destroy "},
       {"play 1", "play 1", "play 2"}},
      {"destroy canceled",
       steps{{up}, {up}, {enter}, {esc}},
       {"administration menu", "ban a player", "destroy a ship", "enter ship to destroy.", "canceled"},
       {},
       {"play 1", "play 1", "play 2"}},
      {"ban asks for the players",
       steps{{up}, {enter}},
       {"administration menu", "ban a player"},
       {"bans"},
       {"play 1", "play 2"}},
      {"Enter before any arrow plays slot 2 and closes", steps{{enter}}, {"administration menu"}, {}, {"play 2"}},
      {"Escape speaks canceled",
       downs(2) + steps{{esc}},
       {"administration menu", "reboot ship database", "reboot planet database", "canceled"},
       {},
       {"play 1", "play 1"}},
      {"Down on the last item keeps it",
       steps{{up}, {down}, {enter}},
       {"administration menu", "ban a player", "ban a player"},
       {"bans"},
       {"play 1", "play 1", "play 2"}},
  };
  return cases;
}

}  // namespace

TEST(adminscreens, MenuAndChains) {
  for (const admincase& k : admincases()) {
    SCOPED_TRACE(k.name);
    screenrig r;
    r.c.menupos = 3;  // the menu starts its own cursor at 0
    r.script(k.keys);
    // The rows that choose an item have no Escape to close the menu afterwards, so a true result
    // shows that the menu returned by itself, also when a chain was canceled.
    EXPECT_TRUE(r.run([&] { runadminmenu(r.c); }));
    EXPECT_EQ(joined(r.said()), joined(k.said));
    EXPECT_EQ(joined(r.sent()), joined(k.sent));
    EXPECT_EQ(joined(r.slotcalls()), joined(k.plays));
  }
}

// The server's list of players is appended without a "clearmenu", so the menu empties the
// choice list itself, also when no list follows.
TEST(adminscreens, BanEmptiesTheChoiceListBeforeAsking) {
  screenrig r;
  // With no peer nothing answers "bans", so the list can only have been emptied by the menu
  // itself.
  r.net().peer = nullptr;
  r.c.menuitems.append("old choice");
  r.script({{up}, {enter}});
  EXPECT_TRUE(r.run([&] { runadminmenu(r.c); }));
  EXPECT_TRUE(r.c.menuitems.empty());
  EXPECT_EQ(joined(r.sent()), "bans");
}

// The players the server offers after "bans" are the only ones in the choice menu, which
// answers "ban <player>".
TEST(adminscreens, BanChoiceMenuOffersOnlyTheServersPlayers) {
  screenrig r;
  // Left over from an earlier menu; if it were kept, it would stand among the players to ban.
  r.c.menuitems.append("old choice");
  r.net().peer = [](fakenet& n, const std::string& sent) {
    // Only "bans" is answered. The later "ban Bo Kim" passes here too and must not bring the list
    // a second time.
    if (sent != "bans") return;
    n.deliver("addmenuitem Ann Lee");
    n.deliver("addmenuitem Bo Kim");
    n.deliver("status Select a player to ban.");
    n.deliver("multimenu ban");
  };
  // Up and Enter choose "ban a player". The steps without a key leave time for the server's four
  // messages to be taken in before the next Up, which lands on the last player, "Bo Kim".
  r.script({{up}, {enter}, {}, {}, {}, {}, {up}, {enter}, {}});
  EXPECT_TRUE(r.run([&] {
    runadminmenu(r.c);
    // the screen beneath: frames until the choice menu has come and gone
    screenloop(r.c, framekind::full, [&] { return r.sent().size() < 2; });
  }));
  EXPECT_EQ(joined(r.sent()), "bans | ban Bo Kim");
}
