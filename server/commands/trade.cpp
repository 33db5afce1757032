// Ship trade and crew: the shipyard's type and class lists, ordering and naming a new ship with
// its shuttles, renaming and selling docked ships at a station's consoles, and the crew list of
// a ship's owners.
//
// An order is one accepted "buyship": choosing another type or class forgets it, a refused
// class leaves no order, and naming reads the class again and makes exactly one ship. Menu
// answers count only while the console that built the menu still offers its function.
//
// What a command here tells as done is on disk first: a purchase writes its ships whole (owner,
// bay, sector) and then the buyer's charge; a sale moves the ship's file aside, saves the pay
// and only then lets the file go; a rename moves the file and saves the ships docked in it and
// those carrying cargo bound for it with the new name; a crew change saves the ship. When a
// write fails, the files are put back as they were, nothing changes in memory and the player
// hears that the server could not save.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "consoleuse.h"
#include "draws.h"
#include "files.h"
#include "handlers.h"
#include "lines.h"
#include "numbers.h"
#include "protocol.h"
#include "publish.h"
#include "playerfile.h"
#include "shipload.h"
#include "shipnames.h"
#include "shipsave.h"
#include "storedaccount.h"
#include "world.h"
#include "worldpaths.h"
#include "worldqueries.h"
#include "worldwrite.h"

namespace {

const std::string classfolder = "ship classes";
const std::string shuttlefolder = "ship classes/shuttle";

// ---------------------------------------------------------------- class files

// What a class file asks of a buyer.
struct classterms {
  bool found = false;
  int64_t price = 0;               // the last "price" line; none: 0
  std::vector<std::string> ranks;  // the values of its "rank" lines
};

classterms readterms(const std::string& path) {
  classterms terms;
  std::vector<std::string> lines;
  if (!isplainname(path.substr(path.rfind('/') + 1)) || !readlines(path, lines)) return terms;
  terms.found = true;
  for (const std::string& line : lines) {
    if (line.compare(0, 5, "price") == 0) terms.price = readinteger(line.size() > 6 ? line.substr(6) : "");
    if (line.compare(0, 4, "rank") == 0) terms.ranks.push_back(line.size() > 5 ? line.substr(5) : "");
  }
  return terms;
}

// A civilian may order every class, anybody a class without rank lines or one that names
// their rank.
bool rankadmits(const classterms& terms, const player& p) {
  if (p.rank == "civilion" || terms.ranks.empty()) return true;
  for (const std::string& r : terms.ranks)
    if (r == p.rank) return true;
  return false;
}

// The class file of the player's order, when both parts are plain names.
std::string orderfile(const player& p) {
  if (!isplainname(p.ordershiptype) || !isplainname(p.ordership)) return {};
  return classfolder + "/" + p.ordershiptype + "/" + p.ordership;
}

// Tells the player why the terms refuse them; true when they admit.
bool termsadmit(const classterms& terms, const player& p) {
  if (rounded(p.credits) < terms.price) {
    sendtext(p.id, "status You need " + inttext(terms.price) + " credits in order to order that ship type.");
    return false;
  }
  if (!rankadmits(terms, p)) {
    sendtext(p.id, "status You are not at the required rank to get this vessel at the present time.");
    return false;
  }
  return true;
}

void forgetorder(player& p) {
  p.ordership.clear();
  p.deductcredits = 0;
}

// The first "price" line of a ship's own map file; none: 0.
int64_t saleprice(const std::string& name) {
  std::vector<std::string> lines;
  if (!isplainname(name) || !readlines(shippath(name), lines)) return 0;
  for (const std::string& line : lines)
    if (line.compare(0, 5, "price") == 0) return readinteger(line.size() > 6 ? line.substr(6) : "");
  return 0;
}

// ---------------------------------------------------------------- names

// A name a ship may be given; the refusal is told.
bool acceptablename(const player& p, const std::string& name, std::string_view takenreply) {
  if (reservedshipname(name)) {
    sendtext(p.id, "status That name can not be given to a vessel. Please choose another.");
    return false;
  }
  if (shipnametaken(name)) {
    sendtext(p.id, takenreply);
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- placement

struct spot {
  int64_t x = 0, y = 0, z = 0;
};

template <typename Area>
spot drawspot(const table<Area>& areas) {
  const Area& a = areas[drawnumber(1, areas.size())];
  spot s;
  s.x = drawnumber(a.x, a.maxx);
  s.y = drawnumber(a.y, a.maxy);
  s.z = a.z;
  return s;
}

// One shuttle of a new ship: its template and its place in one of the ship's bays.
struct shuttleplan {
  std::string name;
  std::string templatefile;
  spot place;
};

// Everything a purchase will make, drawn before anything is copied or charged.
struct purchase {
  std::string name;
  std::string classpath;
  spot place;
  std::string hostship;    // the ship it stands docked in, or
  std::string hostplanet;  // the planet it stands on
  int64_t secx = 0, secy = 0, secz = 0;
  std::vector<shuttleplan> shuttles;
};

// The class's own record as a new ship would have it (its bays and shuttle count).
ship classrecord(const std::string& path) {
  ship s;
  std::vector<std::string> lines;
  if (readlines(path, lines)) applyshiplines(s, lines);
  return s;
}

// Plans the purchase; false (told) when there is nowhere to put the ship or its shuttles.
bool planpurchase(const player& p, purchase& plan) {
  const ship* host = myship(p);
  const planet* ground = host ? nullptr : planets.find(p.curplanet);
  // A ship is bought into a bay of the host the buyer stands in (the shipyard's spot is the
  // client's to know): only a host whose consoles the buyer may use, or a buyer could dock
  // ships in another's that nobody can take out again.
  if ((host && (host->docks.empty() || !admits(*host, p.name))) || (ground && ground->landings.empty()) ||
      (!host && !ground)) {
    sendtext(p.id, "status There is no free bay here for a new vessel.");
    return false;
  }
  if (host) {
    plan.place = drawspot(host->docks);
    plan.hostship = host->name;
    plan.secx = host->secx, plan.secy = host->secy, plan.secz = host->secz;
  } else {
    plan.place = drawspot(ground->landings);
    plan.hostplanet = ground->name;
    plan.secx = rounded(ground->secx), plan.secy = rounded(ground->secy), plan.secz = rounded(ground->secz);
  }
  const ship model = classrecord(plan.classpath);
  if (model.shuttles <= 0) return true;
  const std::vector<std::string> templates = listfolder(shuttlefolder, "*");
  if (templates.empty() || model.docks.empty()) {
    sendtext(p.id, "status This vessel has no room for its shuttles at the present time.");
    return false;
  }
  for (int32_t i = 1; i <= model.shuttles; ++i) {
    shuttleplan h;
    h.name = plan.name + " shuttle " + inttext(i);
    if (shipnametaken(h.name)) {
      // A shuttle left from an earlier ship of this name: its file is not to be copied over.
      sendtext(p.id, "status Their appears to be a vessel with this name already.");
      return false;
    }
    h.templatefile = templates[size_t(drawnumber(1, int64_t(templates.size())) - 1)];
    h.place = drawspot(model.docks);
    plan.shuttles.push_back(h);
  }
  return true;
}

// A new ship's record: `base` with its template read on top, in the purchase's sector and
// owned by the buyer. False when the template cannot be read.
bool maderecord(ship& s, const std::string& templatepath, const purchase& plan, const std::string& owner) {
  if (!readshiptemplate(templatepath, s)) return false;
  s.secx = plan.secx, s.secy = plan.secy, s.secz = plan.secz;
  s.owners.append(owner);
  return true;
}

// The records a purchase makes, in the order they join `ships`: the ship, then its shuttles.
// Empty when a template cannot be read.
std::vector<ship> purchaserecords(const player& p, const purchase& plan) {
  std::vector<ship> made;
  made.reserve(1 + plan.shuttles.size());
  ship& main = made.emplace_back();
  main.x = float(plan.place.x), main.y = float(plan.place.y), main.z = float(plan.place.z);
  main.curship = plan.hostship;
  main.curplanet = plan.hostplanet;
  main.name = plan.name;
  main.fusionrunning = 1;
  if (!maderecord(main, plan.classpath, plan, p.name)) return {};
  for (const shuttleplan& h : plan.shuttles) {
    ship& shuttle = made.emplace_back();
    shuttle.hull = 100;
    shuttle.maxhull = 100;
    shuttle.name = h.name;
    if (!maderecord(shuttle, shuttlefolder + "/" + h.templatefile, plan, p.name)) return {};
    shuttle.curship = plan.name;
    shuttle.x = float(h.place.x), shuttle.y = float(h.place.y), shuttle.z = float(h.place.z);
  }
  return made;
}

void removefiles(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) removeworldfile(path);
}

// Writes every ship of the purchase whole, then the buyer's file with the price paid; on any
// failure removes the files it wrote, leaves the buyer's credits as they were and says false.
bool writepurchase(int32_t buyer, const std::vector<ship>& made, float price) {
  std::vector<std::string> written;
  for (const ship& s : made) {
    if (!writeworldfile(shippath(s.name), shiptext(s))) {
      removefiles(written);
      return false;
    }
    written.push_back(shippath(s.name));
  }
  player& p = players[buyer];
  const float before = p.credits;
  p.credits -= price;
  if (!saveplayer(buyer)) {
    p.credits = before;
    removefiles(written);
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- stations

// Is ship `s` docked in the ship the player stands in, whole and owned by the player?
bool dockedandowned(const ship& s, const player& p) {
  const ship* station = myship(p);
  if (!station || station->name.empty() || s.curship != station->name || s.hull < 1) return false;
  for (const std::string& owner : s.owners)
    if (owner == p.name) return true;
  return false;
}

std::vector<std::string> dockedowned(const player& p) {
  std::vector<std::string> names;
  for (const ship& s : ships)
    if (dockedandowned(s, p)) names.push_back(s.name);
  return names;
}

// The last ship of that name when it is docked here and owned; 0 otherwise.
int32_t pickeddocked(const player& p, const std::string& name) {
  const int32_t last = lastnamed(ships, name);
  return last != 0 && dockedandowned(ships[last], p) ? last : 0;
}

// Is `inner` a whole ship docked in ship `host`?
bool liesin(const ship& inner, const ship& host) {
  return inner.hull >= 1 && &inner != &host && inner.curship == host.name;
}

// Does anybody but the seller stand in ship `s` or in a ship docked in it (to any depth)?
bool peopleaboard(const ship& s, const player& seller, int depth = 0) {
  if (depth > 64) return true;
  for (const player& k : players)
    if (inarea(k, s.name) && k.name != seller.name) return true;
  for (const ship& inner : ships)
    if (liesin(inner, s) && peopleaboard(inner, seller, depth + 1)) return true;
  return false;
}

// Is a whole ship that the seller does not own docked in ship `s`?
bool foreigndocked(const ship& s, const player& seller) {
  for (const ship& inner : ships) {
    if (!liesin(inner, s)) continue;
    bool owned = false;
    for (const std::string& owner : inner.owners) owned = owned || owner == seller.name;
    if (!owned) return true;
  }
  return false;
}

// Is a whole ship bound for ship `s` with cargo? It could never unload once `s` is gone.
bool cargoboundfor(const ship& s) {
  for (const ship& carrier : ships)
    if (carrier.hull >= 1 && carrier.dest == s.name) return true;
  return false;
}

// A ship's name is where its crew stands: while anybody else is aboard it keeps its name. The
// refusal is told; true when refused.
bool renameblocked(const ship& s, const player& p) {
  if (!peopleaboard(s, p)) return false;
  sendtext(p.id, "status There are people abord that vessel. Unable to rename it at this time.");
  return true;
}

// A whole ship that names another by its name: where it lies docked, where its cargo goes.
struct naming {
  int32_t index = 0;
  std::string curship, dest;  // as they were
};

// Puts the names back in the ships of `named` (those saved with the new name are saved again).
void restorenames(const std::vector<naming>& named, size_t saved) {
  for (size_t n = 0; n < named.size(); ++n) {
    ship& k = ships[named[n].index];
    k.curship = named[n].curship;
    k.dest = named[n].dest;
    if (n < saved) saveship(named[n].index);
  }
}

// Every whole ship but ship `renamed` that lies docked in it or carries cargo bound for it
// takes its new name `to`, each saved at once. False when a save failed: every one is then as
// it was, in memory and on disk, and `named` is empty.
bool carryname(int32_t renamed, const std::string& from, const std::string& to, std::vector<naming>& named) {
  named.clear();
  for (long i = 1; i <= ships.size(); ++i) {
    const ship& k = ships[i];
    if (i == renamed || k.hull < 1 || k.name.empty() || (k.curship != from && k.dest != from)) continue;
    named.push_back({int32_t(i), k.curship, k.dest});
  }
  for (size_t n = 0; n < named.size(); ++n) {
    ship& k = ships[named[n].index];
    if (k.curship == from) k.curship = to;
    if (k.dest == from) k.dest = to;
    if (saveship(named[n].index)) continue;
    restorenames(named, n);
    named.clear();
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- crew

bool isowner(const ship& s, const std::string& name) {
  if (name.empty()) return false;
  for (const std::string& owner : s.owners)
    if (owner == name) return true;
  return false;
}

bool hasowner(const ship& s) {
  for (const std::string& owner : s.owners)
    if (!owner.empty()) return true;
  return false;
}

// The ship whose crew the player may change now: at a console offering "security", with owners.
ship* crewship(const command& cmd) {
  const player* p = cmd.actingplayer();
  ship* s = p ? myship(*p) : nullptr;
  if (!s || !hasowner(*s) || !consoleoffers(cmd.playerindex, "security")) return nullptr;
  return s;
}

// Saves the ship whose crew changed; when that fails the crew is `before` again and the
// player is told.
bool savecrew(ship& s, int32_t shipindex, const table<std::string>& before, const player& p) {
  if (saveship(shipindex)) return true;
  s.owners = before;
  sendtext(p.id, savefailedtext);
  return false;
}

}  // namespace

namespace handle {

// ---------------------------------------------------------------- the shipyard

void shiplist(const command& cmd) {
  const player* p = cmd.actingplayer();
  if (!p) return;
  sendlist(p->id, "addship", listfolder(classfolder, "*"));
}

void shiptype(const command& cmd) {
  player* p = cmd.actingplayer();
  if (!p) return;
  forgetorder(*p);
  p->ordershiptype = isplainname(cmd.data92) ? cmd.data92 : std::string();
  if (!p->ordershiptype.empty()) {
    const std::string folder = classfolder + "/" + p->ordershiptype;
    for (const std::string& entry : listfolder(folder, "*")) {
      sendtext(p->id, "addshiptype " + entry);
      std::vector<std::string> lines;
      std::string path = folder;
      path += '/';
      path += entry;
      if (readlines(path, lines)) {
        for (const std::string& line : lines) {
          if (line.compare(0, 5, "price") != 0) continue;
          sendtext(p->id, "addprice " + (line.size() > 6 ? line.substr(6) : std::string()));
          break;
        }
      }
      pacewait(1);
    }
  }
  sendtext(p->id, "shipmenu2");
}

void buyship(const command& cmd) {
  player* p = cmd.actingplayer();
  if (!p) return;
  forgetorder(*p);
  if (!isplainname(cmd.data92) || !isplainname(p->ordershiptype)) return;
  const std::string path = classfolder + "/" + p->ordershiptype + "/" + cmd.data92;
  const classterms terms = readterms(path);
  if (!terms.found || !termsadmit(terms, *p)) return;
  p->ordership = cmd.data92;
  p->deductcredits = float(terms.price);
  sendtext(p->id, "nameship");
}

void nameship(const command& cmd) {
  player* p = cmd.actingplayer();
  if (!p) return;
  const std::string path = orderfile(*p);
  if (path.empty() || !isplainname(cmd.data92)) return;
  const classterms terms = readterms(path);
  if (!terms.found) {
    forgetorder(*p);
    return;
  }
  if (!acceptablename(*p, cmd.data92, "status Their appears to be a vessel with this name already.")) return;
  if (!termsadmit(terms, *p)) {
    forgetorder(*p);
    return;
  }
  purchase plan;
  plan.name = cmd.data92;
  plan.classpath = path;
  if (!planpurchase(*p, plan)) return;
  std::vector<ship> made = purchaserecords(*p, plan);
  if (made.empty() || !writepurchase(cmd.playerindex, made, float(terms.price))) {
    sendtext(p->id, savefailedtext);
    return;
  }
  startpause();
  for (ship& s : made) {
    ships.append(std::move(s));
    ship& added = ships[ships.size()];
    rememberkept(added, versionof(shippath(added.name)));
  }
  endpause();
  for (long i = ships.size() - long(made.size()) + 1; i <= ships.size(); ++i)
    publish(shippath(ships[i].name), ships[i].name + ".ship");
  sendtext(p->id, "status Your new ship is at " + inttext(plan.place.x) + ", " + inttext(plan.place.y) + ", " +
                      inttext(plan.place.z));
  forgetorder(*p);
}

// ---------------------------------------------------------------- renaming and selling

void renameship(const command& cmd) {
  player* p = cmd.actingplayer();
  if (!p || !consoleoffers(cmd.playerindex, "rename a vessel")) return;
  const int32_t picked = pickeddocked(*p, cmd.data92);
  if (picked == 0 || renameblocked(ships[picked], *p)) return;
  p->nameship = cmd.data92;
  sendtext(p->id, "status Enter a new name for this vessel.");
  sendtext(p->id, "edit newshipname");
}

void newshipname(const command& cmd) {
  player* p = cmd.actingplayer();
  if (!p || !isplainname(cmd.data92) || !consoleoffers(cmd.playerindex, "rename a vessel")) return;
  // The pick holds the old name until the next "renameship": a second answer finds no ship.
  const int32_t picked = pickeddocked(*p, p->nameship);
  if (picked == 0 || renameblocked(ships[picked], *p)) return;
  if (!acceptablename(*p, cmd.data92,
                      "status Their is already a spacecraft registered with that name. Please choose another."))
    return;
  ship& s = ships[picked];
  const std::string oldname = s.name;
  if (!renameworldfile(shippath(oldname), shippath(cmd.data92))) {
    sendtext(p->id, savefailedtext);
    return;
  }
  // The ships docked in it and the cargo bound for it follow the new name, saved with it.
  std::vector<naming> named;
  if (!carryname(picked, oldname, cmd.data92, named)) {
    renameworldfile(shippath(cmd.data92), shippath(oldname));
    sendtext(p->id, savefailedtext);
    return;
  }
  s.name = cmd.data92;
  updatechar(picked);
  publish(shippath(s.name), s.name + ".ship");
  unpublish(oldname + ".ship");
  sendtext(p->id, "status The name of your vessel has been changed.");
}

void sellship(const command& cmd) {
  player* p = cmd.actingplayer();
  if (!p || !consoleoffers(cmd.playerindex, "sell a vessel")) return;
  const int32_t picked = pickeddocked(*p, cmd.data92);
  if (picked == 0) return;
  ship& s = ships[picked];
  if (peopleaboard(s, *p)) {
    sendtext(p->id, "status There are people abord that vessel. Unable to sell it at this time.");
    return;
  }
  if (foreigndocked(s, *p)) {
    sendtext(p->id, "status Other vessels are docked inside that ship. Unable to sell it at this time.");
    return;
  }
  if (cargoboundfor(s)) {
    sendtext(p->id, "status Cargo is bound for that vessel. Unable to sell it at this time.");
    return;
  }
  const int64_t price = saleprice(s.name);
  // The ship's file goes aside until the pay is saved: a failed save puts it back, and so does
  // the next start after a kill before the pay was in place. The aside goes the moment the pay
  // is in place, so the seller keeps the ship or its price; only a kill between those two
  // steps, microseconds apart, leaves both.
  const std::string path = shippath(s.name);
  const std::optional<std::string> aside = setaside(path);
  if (!aside) {
    sendtext(p->id, savefailedtext);
    return;
  }
  p->credits += float(price);
  if (!saveplayer(cmd.playerindex, {}, [&aside] { dropaside(*aside); })) {
    p->credits -= float(price);
    putback(*aside, path);
    sendtext(p->id, savefailedtext);
    return;
  }
  sendtext(p->id, "status You receive " + inttext(price) + " credits for the selling of your ship.");
  s.hull = 0;
}

// ---------------------------------------------------------------- crew

void security(const command& cmd) {
  const ship* s = crewship(cmd);
  const player* p = cmd.actingplayer();
  if (!s) return;
  std::vector<std::string> names;
  if (cmd.data92 == "remove owner from ships crew") {
    for (const std::string& owner : s->owners)
      if (!owner.empty() && owner != p->name) names.push_back(owner);
    sendmenu(p->id, "removeowner", names, "Select a player to remove from the list.");
  } else if (cmd.data92 == "add owner to ships crew") {
    for (const player& k : players)
      if (inarea(k, p->area) && !isowner(*s, k.name)) names.push_back(k.name);
    sendmenu(p->id, "addplayer", names, "Select a player to add abord to this ships crew.");
  }
}

void removeowner(const command& cmd) {
  ship* s = crewship(cmd);
  const player* p = cmd.actingplayer();
  if (!s) return;
  consolecue(*p);
  const std::string& name = cmd.data92;
  const int32_t removed = onlinenamed(name);
  if (name == p->name || !isowner(*s, name) || removed == 0) return;
  const table<std::string> before = s->owners;
  for (std::string& owner : s->owners)
    if (owner == name) owner.clear();
  if (!savecrew(*s, p->curship, before, *p)) return;
  sendtext(players[removed].id, "status You have been removed from the crew of " + s->name);
}

void addplayer(const command& cmd) {
  ship* s = crewship(cmd);
  const player* p = cmd.actingplayer();
  if (!s) return;
  consolecue(*p);
  int32_t added = 0;
  for (long i = 1; i <= players.size(); ++i)
    if (inarea(players[i], p->area) && players[i].name == cmd.data92) added = int32_t(i);
  if (added == 0 || isowner(*s, cmd.data92)) return;
  const table<std::string> before = s->owners;
  s->owners.append(cmd.data92);
  if (!savecrew(*s, p->curship, before, *p)) return;
  sendtext(players[added].id, "status You've just been signed to the crew of " + s->name);
  sendtext(p->id, "status " + cmd.data92 + " added as a crew member.");
}

}  // namespace handle

namespace consolefunction {

void renameavessel(const command& cmd) {
  const player* p = cmd.actingplayer();
  if (p) sendmenu(p->id, "renameship", dockedowned(*p), "Select ship to rename.");
}

void sellavessel(const command& cmd) {
  const player* p = cmd.actingplayer();
  if (p) sendmenu(p->id, "sellship", dockedowned(*p), "Select a ship to sell.");
}

void security(const command& cmd) {
  const player* p = cmd.actingplayer();
  const ship* s = p ? myship(*p) : nullptr;
  if (!s) return;
  consolecue(*p);
  // A ship without owners admits everybody: it has no crew list, and its answers would count
  // for nothing.
  if (!hasowner(*s)) {
    sendtext(p->id, "status This ship has no crew list to change.");
    return;
  }
  sendmenu(p->id, "security", {"add owner to ships crew", "remove owner from ships crew"});
}

}  // namespace consolefunction
