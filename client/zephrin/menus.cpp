// The list menus. One loop serves them all; each menu is a row of rules: its title, its
// empty answer, its item speaker, the order its keys are tested in, and what Enter does.
#include "menus.h"

#include <functional>

#include "clientstate.h"
#include "connection.h"
#include "frame.h"
#include "input.h"
#include "numbers.h"
#include "speech.h"

namespace {

// The order a menu tests its keys in.
enum class keyorder {
  standard,     // Down, Up, Escape, Enter
  enterfirst,   // Down, Up, Enter, Escape (the copy menu)
  escapefirst,  // Escape, Down, Up, Enter
  noescape,     // Down, Up, the extra key, Enter (the skill menu)
};

struct menurules {
  std::string title;
  int64_t count = 0;  // items when the menu opens; 0 speaks `empty` (when there is one)
  const char* empty = nullptr;
  void (*say)(clientstate&) = nullptr;
  keyorder order = keyorder::standard;
  bool fixed = false;         // Enter before any arrow key chooses nothing
  bool selectsound = true;    // slot 2 on Enter
  bool quietescape = false;   // Escape plays slot 2 and says nothing (the view menu)
  bool escapeclears = false;  // Escape also sets the cursor to 0 (the status menu)
  // Enter, after its sound and the cursor rule: true closes the menu.
  std::function<bool(clientstate&)> enter;
  // The skill menu's I key.
  int extrakey = 0;
  std::function<void(clientstate&)> extra;
  // Run in every frame before the keys (the quit menu's wait for the server's answer).
  std::function<void(clientstate&)> eachframe;
};

// Escape: true closes the menu.
bool escaped(clientstate& c, const menurules& m) {
  if (m.quietescape) {
    c.sounds().play(slotmenuselect);
  } else {
    speak(c, "canceled");
  }
  if (m.escapeclears) c.menupos = 0;
  return true;
}

bool entered(clientstate& c, const menurules& m) {
  if (m.selectsound) c.sounds().play(slotmenuselect);
  if (!m.fixed && c.menupos == 0) c.menupos = 1;
  return m.enter(c);
}

void runmenu(clientstate& c, const menurules& m) {
  if (m.count <= 0 && m.empty) {
    speak(c, m.empty);
    return;
  }
  c.menupos = 0;
  speak(c, m.title);
  screenloop(c, framekind::full, [&] {
    if (m.eachframe) m.eachframe(c);
    if (m.order == keyorder::escapefirst && keypressed(c, key_escape)) return !escaped(c, m);
    cursorkeys(c, m.say);
    switch (m.order) {
      case keyorder::standard:
        if (keypressed(c, key_escape)) return !escaped(c, m);
        if (keypressed(c, key_enter)) return !entered(c, m);
        break;
      case keyorder::enterfirst:
        if (keypressed(c, key_enter)) return !entered(c, m);
        if (keypressed(c, key_escape)) return !escaped(c, m);
        break;
      case keyorder::escapefirst:
        if (keypressed(c, key_enter)) return !entered(c, m);
        break;
      case keyorder::noescape:
        if (m.extrakey && keypressed(c, m.extrakey)) m.extra(c);
        if (keypressed(c, key_enter)) return !entered(c, m);
        break;
    }
    return true;
  });
}

void saylist(clientstate& c, const table<std::string>& list) {
  clampcursor(c, list.size());
  if (const std::string* item = list.find(c.menupos)) speak(c, *item);
}

// Enter on a list menu: sends `keyword`, a blank and the item under the cursor. Nothing is
// sent for an empty list.
bool sendchoice(clientstate& c, const table<std::string>& list, const std::string& keyword) {
  const std::string* item = cursoritem(c, list);
  if (item) sendmessage(c, keyword + " " + *item);
  return item != nullptr;
}

// A list menu that sends its choice and closes.
menurules listmenu(const std::string& title, const table<std::string>& list, const char* empty,
                   void (*say)(clientstate&), const std::string& keyword) {
  menurules m;
  m.title = title;
  m.count = list.size();
  m.empty = empty;
  m.say = say;
  m.enter = [&list, keyword](clientstate& c) { return sendchoice(c, list, keyword); };
  return m;
}

// The numbered menus: the items are the numbers 1 to the count.
void saynumber(clientstate& c, int64_t count, const std::string& word) {
  clampcursor(c, count);
  if (c.menupos >= 1 && c.menupos <= count) speak(c, word + " " + inttext(c.menupos));
}

bool sendnumber(clientstate& c, int64_t count, const std::string& keyword) {
  clampcursor(c, count);
  if (c.menupos < 1 || c.menupos > count) return false;
  sendmessage(c, keyword + " " + inttext(c.menupos));
  return true;
}

}  // namespace

void clampcursor(clientstate& c, int64_t count) {
  if (c.menupos < 0 || c.menupos > count) c.menupos = int32_t(count);
  if (c.menupos == 0) c.menupos = 1;
}

void startmenumusic(clientstate& c) {
  if (!c.sounds().isplaying(slotmenumusic)) {
    c.sounds().stopall();
    c.fsl().fslSoundStopAllSounds();
    c.sounds().play(slotmenumusic, true);
  }
}

void cursorkeys(clientstate& c, void (*say)(clientstate&)) {
  if (keypressed(c, key_down)) {
    c.menupos++;
    c.sounds().play(slotmenumove);
    say(c);
  }
  if (keypressed(c, key_up)) {
    c.menupos--;
    c.sounds().play(slotmenumove);
    say(c);
  }
}

const std::string* cursoritem(clientstate& c, const table<std::string>& list) {
  // A menu opened on top may have moved the shared cursor, or a message emptied the list.
  if (!list.valid(c.menupos)) clampcursor(c, list.size());
  return list.find(c.menupos);
}

// ---- item speakers ----

void saytargetitem(clientstate& c) { saylist(c, c.targetlist); }
void saybayitem(clientstate& c) { saynumber(c, c.baycount, "landing bay"); }
void sayairlockitem(clientstate& c) { saynumber(c, c.airlockcount, "airlock"); }
void saycopyitem(clientstate& c) { saylist(c, c.copylist); }
void sayinventoryitem(clientstate& c) { saylist(c, c.inventorylist); }
void saydockshipitem(clientstate& c) { saylist(c, c.dockshiplist); }
void sayskillitem(clientstate& c) { saylist(c, c.skilllist); }
void sayobjectitem(clientstate& c) { saylist(c, c.objectlist); }
void sayfunctionitem(clientstate& c) { saylist(c, c.functionlist); }
void sayviewitem(clientstate& c) { saylist(c, c.viewlist); }
void saydeckitem(clientstate& c) { saylist(c, c.decklist); }
void sayshipitem(clientstate& c) { saylist(c, c.shipnames); }
void saymenuitem(clientstate& c) { saylist(c, c.menuitems); }

void saystatusitem(clientstate& c) {
  static const char* items[] = {"location and position", "hull strength and damage", "speed", "about and other info"};
  clampcursor(c, 4);
  speak(c, items[c.menupos - 1]);
}

void sayyesnoitem(clientstate& c) {
  clampcursor(c, 2);
  speak(c, c.menupos == 1 ? "yes" : "no");
}

// A class and its price; a class without a price is spoken alone.
void sayshiptypeitem(clientstate& c) {
  clampcursor(c, c.shiptypelist.size());
  const std::string* type = c.shiptypelist.find(c.menupos);
  if (!type) return;
  const std::string* price = c.pricelist.find(c.menupos);
  speak(c, price ? *type + ": " + *price : *type);
}

// ---- the menus ----

void runtargetmenu(clientstate& c) {
  runmenu(c, listmenu("select target", c.targetlist, "No valid targets in range.", saytargetitem, "target"));
}

void rundockbaymenu(clientstate& c, int64_t count) {
  menurules m;
  m.title = "Select a bay to dock in.";
  m.count = count;
  m.empty = "That spacecraft has no bays for you to dock in.";
  m.say = saybayitem;
  m.enter = [](clientstate& c) { return sendnumber(c, c.baycount, "dockship"); };
  runmenu(c, m);
}

void runboardmenu(clientstate& c, int64_t count) {
  menurules m;
  m.title = "select airlock to board this vessel through";
  m.count = count;
  m.empty = "Sorry, this ship has no airlocks for you to board via.";
  m.say = sayairlockitem;
  m.enter = [](clientstate& c) { return sendnumber(c, c.airlockcount, "board"); };
  runmenu(c, m);
}

void runstatusmenu(clientstate& c) {
  static const char* requests[] = {"locationstatus", "hullstatus", "speedstatus", "aboutstatus"};
  menurules m;
  m.title = "Status menu. Select option, press escape to cancel.";
  m.count = 4;
  m.say = saystatusitem;
  m.fixed = true;
  m.escapeclears = true;
  m.enter = [](clientstate& c) {
    if (c.menupos >= 1 && c.menupos <= 4) sendmessage(c, requests[c.menupos - 1]);
    return false;  // one request per Enter; the menu stays
  };
  runmenu(c, m);
}

void runcopymenu(clientstate& c) {
  menurules m;
  m.title = "Select a player to copy.";
  m.count = c.copylist.size();
  m.say = saycopyitem;
  m.order = keyorder::enterfirst;
  m.enter = [](clientstate& c) {
    const std::string* item = cursoritem(c, c.copylist);
    if (!item) return false;
    c.window().setclipboard(*item);
    speak(c, "Player copyed to clipboard.");
    return true;
  };
  runmenu(c, m);
}

void runinventorymenu(clientstate& c) {
  menurules m = listmenu("select item from inventory", c.inventorylist,
                         "You have no items in your inventory currently.", sayinventoryitem, "itemuse");
  m.order = keyorder::escapefirst;
  runmenu(c, m);
}

void rundockatmenu(clientstate& c) {
  runmenu(c, listmenu("Their are multiple destinations that you can dock at. Select one.", c.dockshiplist, nullptr,
                      saydockshipitem, "dockat"));
}

void runquitmenu(clientstate& c) {
  // After "yes", the time it was first chosen: a server that does not answer is gone.
  int64_t askedat = -1;
  menurules m;
  m.title = "Are you really sure you want to quit?";
  m.count = 2;
  m.say = sayyesnoitem;
  m.order = keyorder::escapefirst;
  m.fixed = true;
  m.eachframe = [&askedat](clientstate& c) {
    if (askedat >= 0 && c.now() - askedat > quitanswerlimit) connectionlost(c);
  };
  m.enter = [&askedat](clientstate& c) {
    if (c.menupos == 1) {
      sendmessage(c, "disconnectacc");  // the server's "accountmenu" ends it
      if (askedat < 0) askedat = c.now();
    }
    if (c.menupos == 2) {
      speak(c, "canceled");
      return true;
    }
    return false;
  };
  runmenu(c, m);
}

void runskillmenu(clientstate& c) {
  menurules m;
  m.title = "Select a skill from the list. Press i to get info on a skill.";
  m.count = c.skilllist.size();
  m.say = sayskillitem;
  m.order = keyorder::noescape;
  m.extrakey = 23;  // I
  m.extra = [](clientstate& c) {
    c.sounds().play(slotmenuselect);
    if (c.menupos == 0) c.menupos = 1;
    if (const std::string* item = cursoritem(c, c.skilllist)) sendmessage(c, "skillinfo " + *item);
  };
  m.enter = [](clientstate& c) {
    if (!sendchoice(c, c.skilllist, "selectskill")) return false;
    awaitanswer(c);  // the second skill's menu, or the end of the creation
    c.skilllist.clear();
    return true;
  };
  runmenu(c, m);
}

void runobjectmenu(clientstate& c) {
  menurules m;
  m.title = "Select object to scan.";
  m.count = c.objectlist.size();
  m.empty = "Unable to detect any valid objects in sensor range.";
  m.say = sayobjectitem;
  m.enter = [](clientstate& c) {
    // Scanning stays open for the next scan; an autopilot destination is chosen once.
    if (c.autodestmode == 1) return sendchoice(c, c.objectlist, "autodest");
    sendchoice(c, c.objectlist, "scan");
    return false;
  };
  runmenu(c, m);
}

void runfunctionmenu(clientstate& c) {
  menurules m;
  m.title = "Select a function.";
  m.count = c.functionlist.size();
  m.empty = "This console has no functions that you can access at the present time.";
  m.say = sayfunctionitem;
  m.enter = [](clientstate& c) {
    const std::string* item = cursoritem(c, c.functionlist);
    if (!item) return false;
    c.autodestmode = *item == "select autopilot destination" ? 1 : 0;
    sendmessage(c, "consoleuse " + *item);
    return true;
  };
  runmenu(c, m);
}

void runviewmenu(clientstate& c) {
  menurules m;
  m.title = "Object viewer. Use up and down aeros to review, escape or enter to quit.";
  m.count = c.viewlist.size();
  m.empty = "Their are no objects to view here.";
  m.say = sayviewitem;
  m.quietescape = true;
  m.enter = [](clientstate&) { return true; };
  runmenu(c, m);
}

void rundeckmenu(clientstate& c) {
  runmenu(c, listmenu("select deck to move to", c.decklist,
                      "This turbolift doesn't appear to be functioning at the moment.", saydeckitem, "deck"));
}

void runshipmenu(clientstate& c) {
  runmenu(c, listmenu("Select ship type.", c.shipnames, nullptr, sayshipitem, "shiptype"));
}

void runbuymenu(clientstate& c) {
  menurules m = listmenu("Select class of ship to order.", c.shiptypelist, nullptr, sayshiptypeitem, "buyship");
  m.order = keyorder::escapefirst;
  m.selectsound = false;
  runmenu(c, m);
}

void runmultimenu(clientstate& c, const std::string& command) {
  runmenu(c, listmenu("make a selection", c.menuitems, "Their are no elements in this menu. Unable to display list.",
                      saymenuitem, command));
}
