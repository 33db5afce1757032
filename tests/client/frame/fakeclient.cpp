/*
 * Turns a client rig into a recording one. The constructor sets the window's event limit and then
 * replaces the entries of the client's screen table, so a handler that opens a screen through that
 * table adds a line to `screens` instead. The recorders hold `this`, so the object has to stay
 * where it was built for as long as its client runs.
 */
#include "fakeclient.h"

#include "frame.h"
#include "listmenus.h"
#include "numbers.h"

fakeclient::fakeclient(int eventlimit) : clientrig("zephrin_frame") {
  p->fwindow->closeonevents = eventlimit;
  recordscreens();
}

void fakeclient::recordscreens() {
  auto plain = [this](const char* name) { return [this, name](clientstate&) { screens.push_back(name); }; };
  auto withnumber = [this](const char* name) {
    return [this, name](clientstate&, int64_t n) { screens.push_back(std::string(name) + " " + inttext(n)); };
  };
  auto withtext = [this](const char* name) {
    return [this, name](clientstate&, const std::string& t) { screens.push_back(std::string(name) + " " + t); };
  };
  screencalls& s = c.screens;
  // A base screen never returns: these run frames until the next base screen or the end.
  auto base = [this](const char* name) {
    return [this, name](clientstate& c) {
      screens.push_back(name);
      screenloop(c, framekind::full, [] { return true; });
    };
  };
  s.runaccountmenu = base("base accountmenu");
  s.runplayermenu = base("base playermenu");
  s.rungame = base("base game");
  s.asknewplayer = plain("asknewplayer");
  s.loadshipmap = plain("loadshipmap");
  s.loadplayer = plain("loadplayer");
  s.opendoor = withnumber("opendoor");
  s.closedoor = withnumber("closedoor");
  s.rundockbaymenu = withnumber("rundockbaymenu");
  s.runboardmenu = withnumber("runboardmenu");
  s.runstatusmenu = plain("runstatusmenu");
  for (const listrow& row : listrows()) {
    // A list row without a screen to run has no entry to replace.
    if (!row.run) continue;
    std::string name(row.screen);
    bool withargument = row.menukind == messagekind::prefix;
    // A prefix row records its text too, as in "runmultimenu ban"; an exact row drops it. `name`
    // is copied, as it ends with each turn of the loop.
    s.lists[name] = [this, name, withargument](clientstate&, const std::string& t) {
      screens.push_back(withargument ? name + " " + t : name);
    };
  }
  s.asklineinput = withtext("asklineinput");
  s.askheading = plain("askheading");
  s.askspeed = plain("askspeed");
  s.askdestination = plain("askdestination");
  s.askgaldest = plain("askgaldest");
  s.asknameship = plain("asknameship");
  s.askpa = plain("askpa");
  s.runbuildermenu = plain("runbuildermenu");
  s.runadminmenu = plain("runadminmenu");
}

int fakeclient::tapkeys(const std::vector<int>& list, int from) {
  int reading = from;
  for (int key : list) {
    p->fkeys->taponread(reading, key);
    // Three keys from reading 1 land on 1, 3 and 5 and give back 7; an empty list gives back
    // `from`.
    reading += 2;
  }
  return reading;
}
