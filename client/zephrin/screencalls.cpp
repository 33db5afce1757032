// The real screens, as the dispatcher and the base-screen runner reach them.
#include "screens.h"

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
  s.runtargetmenu = ::runtargetmenu;
  s.rundockbaymenu = ::rundockbaymenu;
  s.runboardmenu = ::runboardmenu;
  s.runstatusmenu = ::runstatusmenu;
  s.runcopymenu = ::runcopymenu;
  s.runinventorymenu = ::runinventorymenu;
  s.rundockatmenu = ::rundockatmenu;
  s.runskillmenu = ::runskillmenu;
  s.runobjectmenu = ::runobjectmenu;
  s.runfunctionmenu = ::runfunctionmenu;
  s.runviewmenu = ::runviewmenu;
  s.rundeckmenu = ::rundeckmenu;
  s.runshipmenu = ::runshipmenu;
  s.runbuymenu = ::runbuymenu;
  s.runmultimenu = ::runmultimenu;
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
