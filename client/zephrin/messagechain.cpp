// The chain of tests every server message runs through, in this order. Each row: the kind of
// test, the keyword, (for patterns) the number of fields, and the reaction.
#include "basescreens.h"
#include "connection.h"
#include "frame.h"
#include "messagehandlers.h"
#include "netevent.h"
#include "speech.h"

namespace {

using k = messagekind;
using args = const messageargs&;

template <class F, class... A>
void open(const F& screen, clientstate& c, A&&... a) {
  if (screen) screen(c, std::forward<A>(a)...);
}

}  // namespace

const std::vector<messagetest>& messagechain() {
  static const std::vector<messagetest> chain = {
      {k::prefix, "dir", 0, [](clientstate& c, args a) { c.serverdir = a.text; }},
      {k::prefix, "addcopy", 0, [](clientstate& c, args a) { c.copylist.append(a.text); }},
      {k::exact, "copymenu", 0, [](clientstate& c, args) { open(c.screens.runcopymenu, c); }},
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
         c.playernames.clear();
         c.menuitems.clear();
         waitms(c, 5);
         sendmessage(c, "playerlist");
       }},
      {k::prefix, "edit", 0, [](clientstate& c, args a) { open(c.screens.asklineinput, c, a.text); }},
      {k::exact, "pm", 0, [](clientstate& c, args) { c.sounds().play(slotpm); }},
      {k::exact, "clearmenu", 0, [](clientstate& c, args) { c.menuitems.clear(); }},
      {k::exact, "ping", 0, [](clientstate& c, args) { sendmessage(c, "ping"); }},
      {k::prefix, "addmenuitem", 0, [](clientstate& c, args a) { c.menuitems.append(a.text); }},
      {k::prefix, "multimenu", 0, [](clientstate& c, args a) { open(c.screens.runmultimenu, c, a.text); }},
      {k::exact, "hit", 0, onhit},
      {k::exact, "phased", 0, [](clientstate& c, args) { c.sounds().play(slotphased); }},
      {k::exact, "targetlock", 0, [](clientstate& c, args) { c.sounds().play(slottargetlocked); }},
      {k::exact, "destroy", 0, [](clientstate& c, args) { c.sounds().play(slotdistantdestroy); }},
      {k::prefix, "addtarget", 0, [](clientstate& c, args a) { c.targetlist.append(a.text); }},
      {k::exact, "targetmenu", 0, [](clientstate& c, args) { open(c.screens.runtargetmenu, c); }},
      {k::pattern, "newcons", 3, onnewcons},
      {k::prefix, "addprice", 0, [](clientstate& c, args a) { c.pricelist.append(a.text + " credits"); }},
      {k::prefix, "adddeck", 0, [](clientstate& c, args a) { c.decklist.append(a.text); }},
      {k::exact, "deckmenu", 0, [](clientstate& c, args) { open(c.screens.rundeckmenu, c); }},
      {k::pattern, "probe", 2, onprobe},
      {k::exact, "stopprobe", 0, [](clientstate& c, args) { c.fsl().fslSoundStop(c.probesound); }},
      {k::exact, "buildermenu", 0, [](clientstate& c, args) { open(c.screens.runbuildermenu, c); }},
      {k::exact, "adminmenu", 0, [](clientstate& c, args) { open(c.screens.runadminmenu, c); }},
      {k::prefix, "addinventory", 0, [](clientstate& c, args a) { c.inventorylist.append(a.text); }},
      {k::exact, "inventorymenu", 0, [](clientstate& c, args) { open(c.screens.runinventorymenu, c); }},
      {k::exact, "shippa", 0, [](clientstate& c, args) { open(c.screens.askpa, c); }},
      {k::prefix, "pa", 0,
       [](clientstate& c, args a) {
         c.fsl().fslSoundPlay(c.pasound);
         speak(c, a.text);
         c.messagelog.append(a.text);
       }},
      {k::exact, "fusionjump", 0, [](clientstate& c, args) { c.sounds().play(slotfusionjump); }},
      {k::prefix, "adddockship", 0, [](clientstate& c, args a) { c.dockshiplist.append(a.text); }},
      {k::exact, "dockshipmenu", 0, [](clientstate& c, args) { open(c.screens.rundockatmenu, c); }},
      // With its blank, so that "addshiptype" is not taken for a ship.
      {k::prefix, "addship ", 0, [](clientstate& c, args a) { c.shipnames.append(a.text); }},
      {k::exact, "shipmenu", 0, [](clientstate& c, args) { open(c.screens.runshipmenu, c); }},
      {k::exact, "nameship", 0, [](clientstate& c, args) { open(c.screens.asknameship, c); }},
      {k::prefix, "addshiptype", 0, [](clientstate& c, args a) { c.shiptypelist.append(a.text); }},
      {k::exact, "shipmenu2", 0, [](clientstate& c, args) { open(c.screens.runbuymenu, c); }},
      {k::prefix, "addview", 0, [](clientstate& c, args a) { c.viewlist.append(a.text); }},
      {k::exact, "viewmenu", 0, [](clientstate& c, args) { open(c.screens.runviewmenu, c); }},
      {k::numbered, "dockmenu", 0,
       [](clientstate& c, args a) {
         c.baycount = a.number;
         open(c.screens.rundockbaymenu, c, a.number);
       }},
      {k::numbered, "airlockmenu", 0,
       [](clientstate& c, args a) {
         c.airlockcount = a.number;
         open(c.screens.runboardmenu, c, a.number);
       }},
      {k::pattern, "coords", 3,
       [](clientstate& c, args a) {
         c.posx = a.field(0);
         c.posy = a.field(1);
         c.posz = a.field(2);
       }},
      {k::exact, "flightcourse", 0, [](clientstate& c, args) { open(c.screens.askdestination, c); }},
      {k::exact, "galcourse", 0, [](clientstate& c, args) { open(c.screens.askgaldest, c); }},
      {k::prefix, "addobject", 0, [](clientstate& c, args a) { c.objectlist.append(a.text); }},
      {k::exact, "objectmenu", 0, [](clientstate& c, args) { open(c.screens.runobjectmenu, c); }},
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
      {k::prefix, "addfunction", 0, [](clientstate& c, args a) { c.functionlist.append(a.text); }},
      {k::exact, "functionmenu", 0, onfunctionmenu},
      {k::exact, "disconnected", 0, [](clientstate& c, args) { enterbasescreen(c, basescreen::title); }},
      {k::prefix, "addskill", 0, [](clientstate& c, args a) { c.skilllist.append(a.text); }},
      {k::exact, "skillmenu", 0, [](clientstate& c, args) { open(c.screens.runskillmenu, c); }},
      {k::numbered, "dooropen", 0,
       [](clientstate& c, args a) {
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
      {k::prefix, "addplayer", 0, [](clientstate& c, args a) { c.playernames.append(a.text); }},
      {k::exact, "playermenu", 0, [](clientstate& c, args) { enterbasescreen(c, basescreen::playermenu); }},
      {k::exact, "accountmenu", 0,
       [](clientstate& c, args) {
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
         speak(c, a.text);
         c.statuslog.append(a.text);
       }},
  };
  return chain;
}
