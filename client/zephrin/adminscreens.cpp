// The administration menu and its two chains. The menu closes after one Enter, whatever it
// chose; reloads go to the server at once, teleport and destroy ask first.
#include <array>

#include "connection.h"
#include "frame.h"
#include "input.h"
#include "menus.h"
#include "screens.h"
#include "speech.h"
#include "staffscreens.h"

namespace {

void listbans(clientstate& c) {
  // The server's answer appends the players to the choice menu without clearing it first.
  c.menuitems.clear();
  sendmessage(c, "bans");
}

struct adminitem {
  const char* spoken;
  const char* message;        // sent at once, or
  void (*run)(clientstate&);  // run
};

const std::array<adminitem, 7>& adminitems() {
  static const std::array<adminitem, 7> items = {{
      {"reboot ship database", "initships", nullptr},
      {"reboot planet database", "initplanets", nullptr},
      {"reboot system database", "initsystems", nullptr},
      {"reboot warpgate database", "initwarp", nullptr},
      {"teleport player", nullptr, askteleport},
      {"destroy a ship", nullptr, askdestroy},
      {"ban a player", nullptr, listbans},
  }};
  return items;
}

constexpr int64_t adminitemcount = 7;

void choose(clientstate& c) {
  if (c.menupos < 1 || c.menupos > adminitemcount) return;
  const adminitem& item = adminitems()[size_t(c.menupos - 1)];
  if (item.message) sendmessage(c, item.message);
  if (item.run) item.run(c);
}

}  // namespace

void sayadminitem(clientstate& c) {
  clampcursor(c, adminitemcount);
  speak(c, adminitems()[size_t(c.menupos - 1)].spoken);
}

void runadminmenu(clientstate& c) {
  speak(c, "administration menu");
  c.menupos = 0;
  screenloop(c, framekind::full, [&] {
    cursorkeys(c, sayadminitem);
    if (keypressed(c, key_escape)) {
      speak(c, "canceled");
      return false;
    }
    if (keypressed(c, key_enter)) {
      c.sounds().play(slotmenuselect);
      choose(c);
      return false;
    }
    return true;
  });
}

void askteleport(clientstate& c) {
  askstaffchain(c,
                {{"enter player name to teleport", slotmenumove, slotmenuselect},
                 {"enter area to move player too", slotmenumove, slotmenuselect}},
                "teleport", ",");
}

void askdestroy(clientstate& c) { askstaffchain(c, {{"enter ship to destroy.", noslot, noslot}}, "destroy ", ""); }
