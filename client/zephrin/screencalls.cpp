// The real screens, as the dispatcher and the base-screen runner reach them.
#include "screens.h"

#include "listmenus.h"

// Builds the table afresh on each call, so a test can replace entries in its own copy.
screencalls realscreens() {
  screencalls s;
  s.runaccountmenu = ::runaccountmenu;
  s.runplayermenu = ::runplayermenu;
  s.asknewplayer = ::asknewplayer;
  s.loadshipmap = ::loadshipmap;
  s.loadplayer = ::loadplayer;
  s.rungame = ::rungame;
  s.opendoor = ::opendoor;
  s.closedoor = ::closedoor;
  s.rundockbaymenu = ::rundockbaymenu;
  s.runboardmenu = ::runboardmenu;
  s.runstatusmenu = ::runstatusmenu;
  // Rows without a run function get no entry, so their names are not found in lists. If two rows
  // share a name, the later one overwrites the earlier.
  for (const listrow& row : listrows())
    if (row.run) s.lists[std::string(row.screen)] = row.run;
  s.asklineinput = ::asklineinput;
  s.askheading = ::askheading;
  s.askspeed = ::askspeed;
  s.askdestination = ::askdestination;
  s.askgaldest = ::askgaldest;
  s.asknameship = ::asknameship;
  s.askpa = ::askpa;
  s.runbuildermenu = ::runbuildermenu;
  s.runadminmenu = ::runadminmenu;
  return s;
}
