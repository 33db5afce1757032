// Handlers whose commands are not built yet: each does nothing, so their links are quiet.
// A family's file takes its entries out of here as it builds them.
#include "handlers.h"

namespace handle {
// combat
// shipsystems
// trade
// helm
void systemscan(const command&) {}
void target(const command&) {}
void autodest(const command&) {}
void deck(const command&) {}
void hullstatus(const command&) {}
void checkcredits(const command&) {}
void place(const command&) {}
void setdest(const command&) {}
void setgal(const command&) {}
void scan(const command&) {}
void speedstatus(const command&) {}
void setspeed(const command&) {}
void heading(const command&) {}
void locationstatus(const command&) {}
void aboutstatus(const command&) {}
// flight
// admin
void bootall(const command&) {}
void bans(const command&) {}
void ban(const command&) {}
void policys(const command&) {}
void policyread(const command&) {}
void initwarp(const command&) {}
void copyfile(const command&) {}
void destroy(const command&) {}
void teleport(const command&) {}
void initships(const command&) {}
void initplanets(const command&) {}
void initsystems(const command&) {}
// builder
void newsystem(const command&) {}
void newladder(const command&) {}
void newcargolift(const command&) {}
void newsound(const command&) {}
void newdeck(const command&) {}
void placeconsole(const command&) {}
void placeconsolesystem(const command&) {}
void placeconsolename(const command&) {}
void placeconsolex(const command&) {}
void placeconsoley(const command&) {}
void placeconsolez(const command&) {}
void placeconsolestation(const command&) {}
void placeconsoleskill(const command&) {}
void placeendconsole(const command&) {}
void newairlock(const command&) {}
void newdoor(const command&) {}
void newwall(const command&) {}
void newroom(const command&) {}
void newship(const command&) {}
}  // namespace handle

namespace consolefunction {
// combat
// shipsystems
// trade
// flight
void engagefusiondrive(const command&) {}
void disengagefusiondrive(const command&) {}
void enterwarpgate(const command&) {}
void viewgalacticstarchart(const command&) {}
void mapoutlandingarea(const command&) {}
void firephasedbeams(const command&) {}
void selecttarget(const command&) {}
void deckselecter(const command&) {}
void initiatesurveyprocedures(const command&) {}
void gatherdataoncurrentsector(const command&) {}
void fusionjump(const command&) {}
void beginlaunchingsequence(const command&) {}
void beginlandingsequence(const command&) {}
void toggleautopilot(const command&) {}
void inputautopilotflightcourse(const command&) {}
void inputautopilotgalacticcourse(const command&) {}
void sensorscan(const command&) {}
void changeenginespeed(const command&) {}
void changeshipheading(const command&) {}
void shipstatus(const command&) {}
}  // namespace consolefunction
