// Every command handler the command chain links to, and every console function that
// "consoleuse" runs. Each gets the command being run (command.h): the sender, the message, the
// argument of a prefix command in `data92`, the fields of a patterned one in `fields`, and the
// acting player or account; it does nothing when the one it needs is not there.
#pragma once
#include "command.h"

namespace handle {
// accounts (connecting: connection.cpp)
void connecting(const command& cmd);
void disconnectacc(const command& cmd);
void newacc(const command& cmd);
void logacc(const command& cmd);
void playerlist(const command& cmd);
void changepwd(const command& cmd);
void delplayer(const command& cmd);
void newplayer(const command& cmd);
// characters
void skillinfo(const command& cmd);
void selectskill(const command& cmd);
void setname(const command& cmd);
// chat
void copyplayer(const command& cmd);
void pm(const command& cmd);
void optionsmenu(const command& cmd);
void options(const command& cmd);
void shippa(const command& cmd);
void pa(const command& cmd);
void viewmenu(const command& cmd);
void chat(const command& cmd);
void dooropen(const command& cmd);
void doorclose(const command& cmd);
void walk(const command& cmd);
void who(const command& cmd);
// combat
void upgrade(const command& cmd);
// The combat, shipsystems and trade handlers are defined in handlers_pending.cpp. A file that
// takes one over must remove it there in the same change, because two definitions of the same
// function do not link.
void weapupgrade(const command& cmd);
void itembuy(const command& cmd);
void phit(const command& cmd);
void hit(const command& cmd);
void healthcheck(const command& cmd);
void fireweapon(const command& cmd);
void ammocheck(const command& cmd);
void weap(const command& cmd);
void itemuse(const command& cmd);
void inventory(const command& cmd);
// shipsystems
void easy(const command& cmd);
void repsystem(const command& cmd);
void begintractor(const command& cmd);
void stoptractor(const command& cmd);
void miningangle(const command& cmd);
void repship(const command& cmd);
// trade
void newshipname(const command& cmd);
void renameship(const command& cmd);
void sellship(const command& cmd);
void security(const command& cmd);
void removeowner(const command& cmd);
void addplayer(const command& cmd);
void buyship(const command& cmd);
void shiptype(const command& cmd);
void nameship(const command& cmd);
void shiplist(const command& cmd);
// boarding
void boardothership(const command& cmd);
void unloadship(const command& cmd);
void loadship(const command& cmd);
void dockat(const command& cmd);
void dockship(const command& cmd);
void board(const command& cmd);
void action(const command& cmd);
// helm
void systemscan(const command& cmd);
// Takes a ship's name in `data92`. The lock is stored on the console the player is using, not on
// the ship or the player, so two consoles of one ship can hold different targets.
void target(const command& cmd);
// Takes the name of an object and finds its coordinates itself, in the ship's own sector only.
// `setdest` and `setgal` below take the numbers instead.
void autodest(const command& cmd);
// Inside `handle` this function hides the world's type of the same name, so code in this namespace
// must write `::deck` when it means the type.
void deck(const command& cmd);
// Like `speedstatus`, `locationstatus` and `aboutstatus`, this only reads the ship's record and
// needs a console that offers "ship status".
void hullstatus(const command& cmd);
// Needs an acting player but no console, unlike the ship reports around it.
void checkcredits(const command& cmd);
// Reads x, y and z from `fields` 1 to 3, so its pattern must have three groups; with fewer the
// position stays as it was.
void place(const command& cmd);
// Sets the flight coordinates only; the galactic course set earlier stays in force.
void setdest(const command& cmd);
// Sets the galactic course and puts the flight coordinates back to 0, 0, 0, so a player who wants
// both must give this one first.
void setgal(const command& cmd);
// Sends one report for each kind of object that bears the name, so a single command can bring
// several. A name that matches nothing brings the console's cue and no report.
void scan(const command& cmd);
void speedstatus(const command& cmd);
// Takes a whole number from 0 up to the ship's `maxspeed`. It changes the desired speed only,
// which `speedstatus` reports beside the current one.
void setspeed(const command& cmd);
// Accepts only the values in the world's `headings` table and answers any other number with a
// refusal.
void heading(const command& cmd);
void locationstatus(const command& cmd);
void aboutstatus(const command& cmd);

// admin
void bootall(const command& cmd);
void bans(const command& cmd);
void ban(const command& cmd);
void policys(const command& cmd);
void policyread(const command& cmd);
void initwarp(const command& cmd);
void copyfile(const command& cmd);
void destroy(const command& cmd);
void teleport(const command& cmd);
void initships(const command& cmd);
void initplanets(const command& cmd);
void initsystems(const command& cmd);
// builder
void newsystem(const command& cmd);
void newladder(const command& cmd);
void newcargolift(const command& cmd);
void newsound(const command& cmd);
void newdeck(const command& cmd);
void placeconsole(const command& cmd);
void placeconsolesystem(const command& cmd);
void placeconsolename(const command& cmd);
void placeconsolex(const command& cmd);
void placeconsoley(const command& cmd);
void placeconsolez(const command& cmd);
void placeconsolestation(const command& cmd);
void placeconsoleskill(const command& cmd);
void placeendconsole(const command& cmd);
void newairlock(const command& cmd);
void newdoor(const command& cmd);
void newwall(const command& cmd);
void newroom(const command& cmd);
void newship(const command& cmd);
// the event loop itself
void ping(const command& cmd);
// The functions it runs are those of `consolefunction` below, which take the same command record
// as the handlers.
void consoleuse(const command& cmd);
}  // namespace handle

namespace consolefunction {
// combat
void upgrade(const command& cmd);
void galacticnetworkaccess(const command& cmd);
// shipsystems
void shields(const command& cmd);
void obtainresearchdata(const command& cmd);
void endgalacticamission(const command& cmd);
void launchgalacticamission(const command& cmd);
void galacticasalvage(const command& cmd);
void easycombat(const command& cmd);
void damagecontrol(const command& cmd);
void miningbeam(const command& cmd);
void repairavessel(const command& cmd);
// trade
void renameavessel(const command& cmd);
void sellavessel(const command& cmd);
// Separate from `handle::security`, as `upgrade` is from `handle::upgrade`: only the namespace
// tells each pair apart, so a definition must stand in the right one.
void security(const command& cmd);
// boarding
void unloadcargofromvessel(const command& cmd);
void loadcargoabordvessel(const command& cmd);
void undockfromcurrentspacecraft(const command& cmd);
void docktoanotherspacecraft(const command& cmd);
// flight
void engagefusiondrive(const command& cmd);
void disengagefusiondrive(const command& cmd);
void enterwarpgate(const command& cmd);
void viewgalacticstarchart(const command& cmd);
void mapoutlandingarea(const command& cmd);
void firephasedbeams(const command& cmd);
void selecttarget(const command& cmd);
void deckselecter(const command& cmd);
void initiatesurveyprocedures(const command& cmd);
void gatherdataoncurrentsector(const command& cmd);
void fusionjump(const command& cmd);
void beginlaunchingsequence(const command& cmd);
void beginlandingsequence(const command& cmd);
void toggleautopilot(const command& cmd);
void inputautopilotflightcourse(const command& cmd);
void inputautopilotgalacticcourse(const command& cmd);
void sensorscan(const command& cmd);
void changeenginespeed(const command& cmd);
void changeshipheading(const command& cmd);
void shipstatus(const command& cmd);
}  // namespace consolefunction
