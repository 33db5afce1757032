// Every screen that a server message opens, and the base screens.
//
// A screen runs frames (frame.h) until it closes and then returns to the screen beneath it.
// The base screens (title menu, account menu, player menu, game loop) never return: they are
// entered with enterbasescreen(), which ends every screen open beneath and runs the base
// screen's body from the bottom of the stack. runaccountmenu, runplayermenu and rungame below
// are those bodies; call enterbasescreen to reach them, never the body directly.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

struct clientstate;

// ---- account and character screens ----
void runaccountmenu(clientstate& c);  // base screen body
void runplayermenu(clientstate& c);   // base screen body
void asknewplayer(clientstate& c);

// ---- ship model and player file ----
void loadshipmap(clientstate& c);
void loadplayer(clientstate& c);  // ends by entering the game loop

// ---- game loop, walking and doors ----
void rungame(clientstate& c);  // base screen body
void opendoor(clientstate& c, int64_t n);
void closedoor(clientstate& c, int64_t n);

// ---- list menus ----
void runtargetmenu(clientstate& c);
void rundockbaymenu(clientstate& c, int64_t count);
void runboardmenu(clientstate& c, int64_t count);
void runstatusmenu(clientstate& c);
void runcopymenu(clientstate& c);
void runinventorymenu(clientstate& c);
void rundockatmenu(clientstate& c);
void runskillmenu(clientstate& c);
void runobjectmenu(clientstate& c);
void runfunctionmenu(clientstate& c);
void runviewmenu(clientstate& c);
void rundeckmenu(clientstate& c);
void runshipmenu(clientstate& c);
void runbuymenu(clientstate& c);
void runmultimenu(clientstate& c, const std::string& command);

// ---- typed prompts ----
void asklineinput(clientstate& c, const std::string& field);
void askheading(clientstate& c);
void askspeed(clientstate& c);
void askdestination(clientstate& c);
void askgaldest(clientstate& c);
void asknameship(clientstate& c);
void askpa(clientstate& c);

// ---- builder and administration ----
void runbuildermenu(clientstate& c);
void runadminmenu(clientstate& c);

// The screens as the dispatcher and the base-screen runner call them. The client runs with
// realscreens(); a test replaces single entries to see which screen a message opens.
struct screencalls {
  using plain = std::function<void(clientstate&)>;
  using withnumber = std::function<void(clientstate&, int64_t)>;
  using withtext = std::function<void(clientstate&, const std::string&)>;

  plain runaccountmenu, runplayermenu, asknewplayer;
  plain loadshipmap, loadplayer;
  plain rungame;
  withnumber opendoor, closedoor;
  withnumber rundockbaymenu, runboardmenu;
  plain runstatusmenu;
  // The menus of the server's lists by name (listmenus.h), each with the rest of its message.
  std::map<std::string, withtext, std::less<>> lists;
  withtext asklineinput;
  plain askheading, askspeed, askdestination, askgaldest, asknameship, askpa;
  plain runbuildermenu, runadminmenu;
};

screencalls realscreens();
