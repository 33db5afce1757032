// Handlers whose commands are not built yet: each does nothing, so their links are quiet.
// A family's file takes its entries out of here as it builds them.
#include "handlers.h"

namespace handle {
// combat
void upgrade() {}
void weapupgrade() {}
void itembuy() {}
void phit() {}
void hit() {}
void healthcheck() {}
void fireweapon() {}
void ammocheck() {}
void weap() {}
void itemuse() {}
void inventory() {}
// shipsystems
void easy() {}
void repsystem() {}
void begintractor() {}
void stoptractor() {}
void miningangle() {}
void repship() {}
// trade
void newshipname() {}
void renameship() {}
void sellship() {}
void security() {}
void removeowner() {}
void addplayer() {}
void buyship() {}
void shiptype() {}
void nameship() {}
void shiplist() {}
// boarding
void boardothership() {}
void unloadship() {}
void loadship() {}
void dockat() {}
void dockship() {}
void board() {}
void action() {}
// helm
void systemscan() {}
void target() {}
void autodest() {}
void deck() {}
void hullstatus() {}
void checkcredits() {}
void place() {}
void setdest() {}
void setgal() {}
void scan() {}
void speedstatus() {}
void setspeed() {}
void heading() {}
void locationstatus() {}
void aboutstatus() {}
// flight
// admin
void bootall() {}
void bans() {}
void ban() {}
void policys() {}
void policyread() {}
void initwarp() {}
void copyfilecommand() {}
void destroy() {}
void teleport() {}
void initships() {}
void initplanets() {}
void initsystems() {}
// builder
void newsystem() {}
void newladder() {}
void newcargolift() {}
void newsound() {}
void newdeck() {}
void placeconsole() {}
void placeconsolesystem() {}
void placeconsolename() {}
void placeconsolex() {}
void placeconsoley() {}
void placeconsolez() {}
void placeconsolestation() {}
void placeconsoleskill() {}
void placeendconsole() {}
void newairlock() {}
void newdoor() {}
void newwall() {}
void newroom() {}
void newship() {}
}  // namespace handle

namespace consolefunction {
// combat
void upgrade() {}
void galacticnetworkaccess() {}
// shipsystems
void shields() {}
void obtainresearchdata() {}
void endgalacticamission() {}
void launchgalacticamission() {}
void galacticasalvage() {}
void easycombat() {}
void damagecontrol() {}
void miningbeam() {}
void repairavessel() {}
// trade
void renameavessel() {}
void sellavessel() {}
void security() {}
// boarding
void unloadcargofromvessel() {}
void loadcargoabordvessel() {}
void undockfromcurrentspacecraft() {}
void docktoanotherspacecraft() {}
// flight
void engagefusiondrive() {}
void disengagefusiondrive() {}
void enterwarpgate() {}
void viewgalacticstarchart() {}
void mapoutlandingarea() {}
void firephasedbeams() {}
void selecttarget() {}
void deckselecter() {}
void initiatesurveyprocedures() {}
void gatherdataoncurrentsector() {}
void fusionjump() {}
void beginlaunchingsequence() {}
void beginlandingsequence() {}
void toggleautopilot() {}
void inputautopilotflightcourse() {}
void inputautopilotgalacticcourse() {}
void sensorscan() {}
void changeenginespeed() {}
void changeshipheading() {}
void shipstatus() {}
}  // namespace consolefunction
