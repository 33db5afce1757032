// The chain of tests every server message runs through, in this order. Each row: the kind of
// test, the keyword, (for patterns) the number of fields, and the reaction. A `listat` row
// stands for the tests of the list of listrows() it names: its add keyword, then its menu keyword.
#include "messagechain.h"

#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "basescreens.h"
#include "connection.h"
#include "frame.h"
#include "messagehandlers.h"
#include "speech.h"

namespace {

using k = messagekind;
using args = const messageargs&;

// Calls a screen through its entry in `c.screens`. An entry that is not set is skipped, so the
// message then has no effect beyond what its reaction did before.
template <class F, class... A>
void open(const F& screen, clientstate& c, A&&... a) {
  if (screen) screen(c, std::forward<A>(a)...);
}

// Both lambdas keep a reference to `row` instead of a copy, so the rows must outlive the chain
// built from them.
void addlisttests(std::vector<messagetest>& chain, const listrow& row) {
  // The text after the keyword is the item. With the suffix " credits", "addprice 500" appends
  // "500 credits".
  chain.push_back({k::prefix, row.add, 0,
                   [&row](clientstate& c, args a) { (c.*row.list).append(a.text + std::string(row.suffix)); }});
  // A list without a menu message, whose items another screen uses, gets only its add test.
  if (row.menu.empty()) return;
  messagereaction opens = row.open;
  // The row's own `open` reaction wins. Otherwise the menu opens by way of its row, and the rest
  // of the message becomes its argument.
  if (!opens) opens = [&row](clientstate& c, args a) { openlistmenu(c, row, a.text); };
  chain.push_back({row.menukind, row.menu, 0, opens});
}

}  // namespace

// Makes a placeholder, not a working test: the null reaction is what `buildchain` recognises it
// by. The kind given here is never matched, since the placeholder is replaced by the tests of its
// list.
messagetest listat(std::string_view add) { return {k::exact, add, 0, nullptr}; }

// Copies tests that have a reaction and expands each placeholder where it stands, so the order of
// `tests` is kept. Placeholders and list rows are checked against each other in both directions,
// and a mismatch throws instead of leaving a list that is never filled.
std::vector<messagetest> buildchain(const std::vector<messagetest>& tests, const std::vector<listrow>& rows) {
  std::map<std::string_view, const listrow*> lists;
  for (const listrow& row : rows) lists[row.add] = &row;
  std::set<std::string_view> placed;
  std::vector<messagetest> chain;
  for (const messagetest& test : tests) {
    if (test.react) {
      chain.push_back(test);
      continue;
    }
    const std::string name(test.keyword);
    auto row = lists.find(test.keyword);
    if (row == lists.end()) throw std::invalid_argument("the chain has a place for \"" + name + "\", which is no list");
    // `insert` reports false in `second` when the name was there already. A second place would
    // append every item of that list twice.
    if (!placed.insert(test.keyword).second)
      throw std::invalid_argument("the list \"" + name + "\" has two places in the chain");
    addlisttests(chain, *row->second);
  }
  // The reverse check: the loop above finds places without a list, this one finds lists without a
  // place.
  for (const listrow& row : rows) {
    if (!placed.count(row.add))
      throw std::invalid_argument("the list \"" + std::string(row.add) + "\" has no place in the chain");
  }
  return chain;
}

// Built once, on the first call; an exception from `buildchain` comes out of that call. Order
// matters where keywords overlap: "statusmenu" also begins with "status", so its row needs its
// flag and its place ahead of the prefix test. Exact tests such as "tractor" do not take
// "tractorstop".
const std::vector<messagetest>& messagechain() {
  static const std::vector<messagetest> chain = buildchain(
      {
      {k::prefix, "dir", 0, [](clientstate& c, args a) { c.serverdir = a.text; }},
      listat("addcopy"),
      {k::exact, "tractor", 0, [](clientstate& c, args) { c.sounds().play(slottractor, true); }},
      {k::exact, "tractorstop", 0, [](clientstate& c, args) { c.sounds().stop(slottractor); }},
      {k::exact, "tractorcomplete", 0, [](clientstate& c, args) { c.sounds().play(slottractorin); }},
      {k::exact, "suitupgrade", 0, [](clientstate& c, args) { c.sounds().play(slotsuitupgrade); }},
      {k::pattern, "ehit", 2, onehit},
      {k::pattern, "espawn", 5, onespawn},
      {k::pattern, "efire", 2, onefire},
      {k::exact, "getitem", 0, [](clientstate& c, args) { c.sounds().play(slotgetitem); }},
      {k::pattern, "fire", 4, onfire},
      {k::exact, "playerlist", 0,
       [](clientstate& c, args) {
         // Both lists are emptied before the server is asked, because arriving items are appended
         // to whatever is there.
         c.playernames.clear();
         c.menuitems.clear();
         waitms(c, 5);
         askserver(c, "playerlist");
       }},
      {k::prefix, "edit", 0, [](clientstate& c, args a) { open(c.screens.asklineinput, c, a.text); }},
      {k::exact, "pm", 0, [](clientstate& c, args) { c.sounds().play(slotpm); }},
      {k::exact, "clearmenu", 0, [](clientstate& c, args) { c.menuitems.clear(); }},
      {k::exact, "ping", 0, [](clientstate& c, args) { sendmessage(c, "ping"); }},
      listat("addmenuitem"),
      {k::exact, "hit", 0, onhit},
      {k::exact, "phased", 0, [](clientstate& c, args) { c.sounds().play(slotphased); }},
      {k::exact, "targetlock", 0, [](clientstate& c, args) { c.sounds().play(slottargetlocked); }},
      {k::exact, "destroy", 0, [](clientstate& c, args) { c.sounds().play(slotdistantdestroy); }},
      listat("addtarget"),
      {k::pattern, "newcons", 3, onnewcons},
      listat("addprice"),
      listat("adddeck"),
      {k::pattern, "probe", 2, onprobe},
      {k::exact, "stopprobe", 0, [](clientstate& c, args) { c.fsl().fslSoundStop(c.probesound); }},
      {k::exact, "buildermenu", 0, [](clientstate& c, args) { open(c.screens.runbuildermenu, c); }},
      {k::exact, "adminmenu", 0, [](clientstate& c, args) { open(c.screens.runadminmenu, c); }},
      listat("addinventory"),
      {k::exact, "shippa", 0, [](clientstate& c, args) { open(c.screens.askpa, c); }},
      {k::prefix, "pa", 0,
       [](clientstate& c, args a) {
         // Announcements share `messagelog` with chat, so the bracket keys step through both in
         // order of arrival. `messagepos` stays put: a player at entry 3 still hears entry 4 next,
         // and Shift+] jumps to the newest.
         c.fsl().fslSoundPlay(c.pasound);
         speak(c, a.text);
         c.messagelog.append(a.text);
       }},
      {k::exact, "fusionjump", 0, [](clientstate& c, args) { c.sounds().play(slotfusionjump); }},
      listat("adddockship"),
      listat("addship "),
      {k::exact, "nameship", 0, [](clientstate& c, args) { open(c.screens.asknameship, c); }},
      listat("addshiptype"),
      listat("addview"),
      {k::numbered, "dockmenu", 0,
       [](clientstate& c, args a) {
         // Stored before the menu opens, because the menu uses its argument only for the opening
         // count. Moving the cursor and pressing Enter read `c.baycount`, and an old value there
         // would clamp to the wrong number of bays.
         c.baycount = a.number;
         open(c.screens.rundockbaymenu, c, a.number);
       }},
      {k::numbered, "airlockmenu", 0,
       [](clientstate& c, args a) {
         // The boarding menu likewise speaks and sends its choice from `c.airlockcount`, not from
         // the argument.
         c.airlockcount = a.number;
         open(c.screens.runboardmenu, c, a.number);
       }},
      {k::pattern, "coords", 3,
       [](clientstate& c, args a) {
         // Sets the position alone. `targetz` is untouched, and the walking keys stay idle while
         // `posz` differs from it.
         c.posx = a.field(0);
         c.posy = a.field(1);
         c.posz = a.field(2);
       }},
      {k::exact, "flightcourse", 0, [](clientstate& c, args) { open(c.screens.askdestination, c); }},
      {k::exact, "galcourse", 0, [](clientstate& c, args) { open(c.screens.askgaldest, c); }},
      listat("addobject"),
      {k::pattern, "engine", 2, onengine},
      {k::prefix, "chat", 0,
       [](clientstate& c, args a) {
         c.sounds().play(slotchat);
         speak(c, a.text);
         c.messagelog.append(a.text);
       }},
      {k::exact, "changespeed", 0, [](clientstate& c, args) { open(c.screens.askspeed, c); }},
      {k::exact, "changeheading", 0, [](clientstate& c, args) { open(c.screens.askheading, c); }},
      // Emptied first, so that the "status" test at the end does not take it.
      {k::exact, "statusmenu", 0, [](clientstate& c, args) { open(c.screens.runstatusmenu, c); }, true},
      listat("addfunction"),
      {k::exact, "disconnected", 0, [](clientstate& c, args) { enterbasescreen(c, basescreen::title); }},
      listat("addskill"),
      {k::numbered, "dooropen", 0,
       [](clientstate& c, args a) {
         // The number comes from the server, so it is checked against the door table first; a door
         // the client does not have is ignored.
         if (c.doors.valid(a.number)) open(c.screens.opendoor, c, a.number);
       }},
      {k::numbered, "doorclose", 0,
       [](clientstate& c, args a) {
         if (c.doors.valid(a.number)) open(c.screens.closedoor, c, a.number);
       }},
      {k::pattern, "walk", 5, onwalk},
      {k::prefix, "playerload", 0, onplayerload},
      {k::prefix, "getship", 0, ongetship},
      {k::exact, "newplayer", 0, [](clientstate& c, args) { open(c.screens.asknewplayer, c); }},
      listat("addplayer"),
      {k::exact, "accountmenu", 0,
       [](clientstate& c, args) {
         // The room is given up before the base screen is entered, so the account menu does not
         // start with the room of the game just left.
         c.currentroom = -1;
         enterbasescreen(c, basescreen::accountmenu);
       }},
      {k::exact, "connected", 0,
       [](clientstate& c, args) {
         speak(c, "connected");
         enterbasescreen(c, basescreen::accountmenu);
       }},
      {k::prefix, "status", 0,
       [](clientstate& c, args a) {
         // Spoken at once and also logged, without moving `statuspos`. A player who has reviewed
         // up to entry 2 gets entry 3 from the "." key, however many have arrived since.
         speak(c, a.text);
         c.statuslog.append(a.text);
       }},
      },
      listrows());
  return chain;
}
