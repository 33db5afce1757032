// Handlers whose commands are not built yet: each does nothing, so their links are quiet.
// A family's file takes its entries out of here as it builds them.
#include "handlers.h"

namespace handle {
// combat
void upgrade(const command&) {}
void weapupgrade(const command&) {}
void itembuy(const command&) {}
void phit(const command&) {}
void hit(const command&) {}
void healthcheck(const command&) {}
void fireweapon(const command&) {}
void ammocheck(const command&) {}
void weap(const command&) {}
void itemuse(const command&) {}
void inventory(const command&) {}
// shipsystems
void easy(const command&) {}
void repsystem(const command&) {}
void begintractor(const command&) {}
void stoptractor(const command&) {}
void miningangle(const command&) {}
void repship(const command&) {}
// trade
void newshipname(const command&) {}
void renameship(const command&) {}
void sellship(const command&) {}
void security(const command&) {}
void removeowner(const command&) {}
void addplayer(const command&) {}
void buyship(const command&) {}
void shiptype(const command&) {}
void nameship(const command&) {}
void shiplist(const command&) {}
// helm
// flight
}  // namespace handle

namespace consolefunction {
// combat
void upgrade(const command&) {}
void galacticnetworkaccess(const command&) {}
// shipsystems
void shields(const command&) {}
void obtainresearchdata(const command&) {}
void endgalacticamission(const command&) {}
void launchgalacticamission(const command&) {}
void galacticasalvage(const command&) {}
void easycombat(const command&) {}
void damagecontrol(const command&) {}
void miningbeam(const command&) {}
void repairavessel(const command&) {}
// trade
void renameavessel(const command&) {}
void sellavessel(const command&) {}
void security(const command&) {}
// flight
}  // namespace consolefunction
