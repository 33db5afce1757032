// Screens still to be written. Each stand-in returns at once, so a message that opens one is
// heard as nothing yet; remove a stand-in here when its screen is written in its own file.
#include "clientstate.h"
#include "screens.h"

void runaccountmenu(clientstate&) {}
void runplayermenu(clientstate&) {}
void asknewplayer(clientstate&) {}

void loadshipmap(clientstate&) {}
void loadplayer(clientstate&) {}

void rungame(clientstate&) {}
void opendoor(clientstate&, int64_t) {}
void closedoor(clientstate&, int64_t) {}

void runtargetmenu(clientstate&) {}
void rundockbaymenu(clientstate&, int64_t) {}
void runboardmenu(clientstate&, int64_t) {}
void runstatusmenu(clientstate&) {}
void runcopymenu(clientstate&) {}
void runinventorymenu(clientstate&) {}
void rundockatmenu(clientstate&) {}
void runskillmenu(clientstate&) {}
void runobjectmenu(clientstate&) {}
void runfunctionmenu(clientstate&) {}
void runviewmenu(clientstate&) {}
void rundeckmenu(clientstate&) {}
void runshipmenu(clientstate&) {}
void runbuymenu(clientstate&) {}
void runmultimenu(clientstate&, const std::string&) {}

void asklineinput(clientstate&, const std::string&) {}
void askheading(clientstate&) {}
void askspeed(clientstate&) {}
void askdestination(clientstate&) {}
void askgaldest(clientstate&) {}
void asknameship(clientstate&) {}
void askpa(clientstate&) {}

void runbuildermenu(clientstate&) {}
void runadminmenu(clientstate&) {}
