// "consoleuse <function>": a function of the console the player stands at runs only when
// "action" would offer it now: the player's recorded console on the player's current ship
// lists it, the ship admits the player, the console's linked system works and the player has
// the console's skills.
#include <string>
#include <string_view>

#include "consoleuse.h"
#include "handlers.h"
#include "keyword.h"
#include "messaging.h"
#include "numbers.h"
#include "world.h"
#include "worldqueries.h"

namespace {
// One row ties the word a console lists to the handler that runs it. handle::consoleuse walks the
// rows to dispatch and consolefunctionnames walks them to give the names, so a row added to the
// table reaches both.
struct consolelink {
  std::string_view name;
  // Empty when the row answers to one name; both loops over the table test for that before using
  // it.
  std::string_view alsoname;  // one test for either name
  void (*function)(const command& cmd);
};
namespace f = consolefunction;
// The console functions, tested in this order.
const consolelink functions[] = {
    {"shields", {}, f::shields},
    {"obtain research data", {}, f::obtainresearchdata},
    {"end galactica mission", {}, f::endgalacticamission},
    {"launch galactica mission", {}, f::launchgalacticamission},
    {"galactica salvage", {}, f::galacticasalvage},
    {"upgrade", {}, f::upgrade},
    {"engage fusion drive", {}, f::engagefusiondrive},
    {"disengage fusion drive", {}, f::disengagefusiondrive},
    {"easy combat", {}, f::easycombat},
    {"damage control", {}, f::damagecontrol},
    {"mining beam", {}, f::miningbeam},
    {"rename a vessel", {}, f::renameavessel},
    {"repair a vessel", {}, f::repairavessel},
    {"sell a vessel", {}, f::sellavessel},
    {"security", {}, f::security},
    {"unload cargo from vessel", {}, f::unloadcargofromvessel},
    {"load cargo abord vessel", {}, f::loadcargoabordvessel},
    {"enter warpgate", {}, f::enterwarpgate},
    {"view galactic star chart", {}, f::viewgalacticstarchart},
    {"galactic network access", {}, f::galacticnetworkaccess},
    {"map out landing area", {}, f::mapoutlandingarea},
    {"fire phased beams", {}, f::firephasedbeams},
    {"select target", {}, f::selecttarget},
    {"deck selecter", {}, f::deckselecter},
    {"initiate survey procedures on currently orbitting planetary body", {}, f::initiatesurveyprocedures},
    {"gather data on current sector", {}, f::gatherdataoncurrentsector},
    {"fusion jump", {}, f::fusionjump},
    {"undock from current spacecraft", {}, f::undockfromcurrentspacecraft},
    {"dock to another spacecraft", {}, f::docktoanotherspacecraft},
    {"begin launching sequence", {}, f::beginlaunchingsequence},
    {"begin landing sequence", {}, f::beginlandingsequence},
    {"toggle autopilot", {}, f::toggleautopilot},
    {"input autopilot flight course", {}, f::inputautopilotflightcourse},
    {"input autopilot galactic course", {}, f::inputautopilotgalacticcourse},
    {"sensor scan", "select autopilot destination", f::sensorscan},
    {"change engine speed", {}, f::changeenginespeed},
    {"change ship heading", {}, f::changeshipheading},
    {"ship status", {}, f::shipstatus},
};

// The match is exact, case included. Blank entries in the console's list are skipped, so an empty
// function name is not offered even by a console that has such entries.
bool lists(const console& c, std::string_view function) {
  for (const std::string& offered : c.functions)
    if (!offered.empty() && offered == function) return true;
  return false;
}
}  // namespace

// The views point at the string literals of the table, so they stay valid after the call. The
// "sensor scan" row adds two names, one after the other.
std::vector<std::string_view> consolefunctionnames() {
  std::vector<std::string_view> names;
  for (const consolelink& link : functions) {
    names.push_back(link.name);
    if (!link.alsoname.empty()) names.push_back(link.alsoname);
  }
  return names;
}

// Names are compared exactly. Only a list without entries opens the ship to everybody; a list
// holding one blank entry still counts as owned.
bool admits(const ship& s, std::string_view name) {
  if (s.owners.empty()) return true;
  for (const std::string& owner : s.owners)
    if (owner == name) return true;
  return false;
}

// Only names are compared. A skill the console lists twice is met by the same one of the player's,
// and a console that names no skill passes everybody.
bool hasconsoleskills(const console& c, const player& p) {
  for (const skill& wanted : c.skills) {
    if (blanktext(wanted.name)) continue;
    bool held = false;
    for (const skill& mine : p.skills) held = held || mine.name == wanted.name;
    if (!held) return false;
  }
  return true;
}

bool consoleoffers(int64_t playerindex, std::string_view function) {
  const player* p = players.find(playerindex);
  if (!p) return false;
  const ship* s = myship(*p);
  // The recorded console number is looked up among the current ship's consoles, so after a change
  // of ship the same number could pick out an unrelated console. This test has to come before that
  // lookup.
  if (!s || p->consoleship != p->curship) return false;
  const console* c = s->consoles.find(p->console);
  if (!c || !lists(*c, function) || !admits(*s, p->name)) return false;
  // A console with no linked system skips this test and depends on no part of the ship.
  if (!c->consolesystem.empty() && systemworking(p->curship, c->consolesystem) == 0) return false;
  return hasconsoleskills(*c, *p);
}

// Asks the whole gate again for a menu answer, because the player may have moved, or the system
// failed, since the menu was opened.
ship* offeringship(const command& cmd, std::string_view function) {
  const player* p = cmd.actingplayer();
  if (!p || !consoleoffers(cmd.playerindex, function)) return nullptr;
  return myship(*p);
}

// The gate runs before the table is searched. The loop does not stop at a match, but the names in
// the table are distinct, so at most one handler runs; a function the console lists without a row
// here does nothing.
void handle::consoleuse(const command& cmd) {
  if (cmd.playerindex == 0 || !consoleoffers(cmd.playerindex, cmd.data92)) return;
  for (const consolelink& link : functions)
    if (cmd.data92 == link.name || (!link.alsoname.empty() && cmd.data92 == link.alsoname)) link.function(cmd);
}

// A player at x 3, y 4, z 1 gives "newcons3,4,1".
std::string consolecuetext(const player& p) {
  return "newcons" + inttext(p.x) + "," + inttext(p.y) + "," + inttext(p.z);
}

void consolecue(const player& p) { sendtodeck(p, consolecuetext(p)); }
