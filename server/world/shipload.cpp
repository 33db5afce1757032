#include "shipload.h"

#include "files.h"
#include "keepfile.h"
#include "keyword.h"
#include "lines.h"
#include "shipfilter.h"
#include "world.h"

namespace {

// The block counters of one ship file, each starting at 1 with the file.
struct shipcounters {
  blockcounter systems, spawnpoints, cargo, consoles, airlocks, docks, decks, cargobays;
};

// A timer interval kept in a 64-bit field reads the way a 32-bit field would.
keywordrules::textfn longinto(int64_t& field) {
  return [&field](std::string_view v) { field = readlong(v); };
}

void addstatekeys(keywordrules& r, ship& s) {
  r.number("destx", s.destx).number("desty", s.desty).number("destz", s.destz);
  r.number("fusionrunning", s.fusionrunning).number("fusiontravel", s.fusiontravel);
  r.number("infusion", s.infusion).number("falling", s.falling);
  r.number("shields", s.shields).number("maxshields", s.maxshields);
  r.number("fusionx", s.fusionx).number("fusiony", s.fusiony).number("fusionz", s.fusionz);
  r.text2("mission", s.mission).number("missionkills", s.missionkills);
  r.number("fusionrange", s.fusionrange).number("npc", s.npc);
  r.text("curship", s.curship).text("curplanet", s.curplanet);
  r.number("destsecx", s.destsecx).number("destsecy", s.destsecy).number("destsecz", s.destsecz);
  r.number("autopilot", s.autopilot).number("zheading", s.zheading);
  r.number("shipx", s.x).number2("shipy", s.y).number("shipz", s.z);
  r.text2("system", s.system);
  r.number("maxhull", s.maxhull).number("hull", s.hull);
  r.number("speed", s.speed).number("desiredspeed", s.desiredspeed);
  r.number("secx", s.secx).number("secy", s.secy).number("secz", s.secz);
  r.key("movetimer", longinto(s.movetimer));
  r.number("frequency", s.frequency).number("volume", s.volume);
  r.key("owner", [&s](std::string_view v) { s.owners.append(std::string(v)); });
  r.text2("dest", s.dest);
}

void addstatickeys(keywordrules& r, ship& s) {
  r.text("class", s.class_).number("maxspeed", s.maxspeed).text("about", s.about);
  r.key("acctimer", longinto(s.acctimer));
  r.number("shuttles", s.shuttles).number("maxcargospace", s.maxcargospace).number("size", s.size);
}

void addsystemblock(keywordrules& r, ship& s, blockcounter& c) {
  auto& a = s.shipsystems;
  r.block("system", "endsystem", a, c);
  r.blocknumber("systemx", a, c, &shipsystem::systemx).blocknumber("systemy", a, c, &shipsystem::systemy);
  r.blocknumber("systemz", a, c, &shipsystem::systemz).blocknumber("systemmaxx", a, c, &shipsystem::systemmaxx);
  r.blocknumber("systemdamage", a, c, &shipsystem::systemdamage);
  r.blocknumber("systemmaxdamage", a, c, &shipsystem::systemmaxdamage);
  r.blocktext("systemname", a, c, &shipsystem::systemname);
}

// Crates, and the cargo bays: each "cargobay" line appends a bay and makes it current, and
// each "endcargo" raises the bay counter as well as the crate counter.
void addcargoblocks(keywordrules& r, ship& s, blockcounter& c, blockcounter& bays) {
  auto& a = s.cargo;
  r.block("cargo", "endcargo", a, c);
  r.blocknumber("cargox", a, c, &cargo::x).blocknumber("cargoy", a, c, &cargo::y);
  r.blocknumber("cargoz", a, c, &cargo::z).blocknumber("cargoamount", a, c, &cargo::amount);
  r.blocktext("cargoname", a, c, &cargo::name);

  auto& b = s.cargobays;
  r.word("cargobay", [&b, &bays] {
    b.append();
    bays.n = b.size();
  });
  r.word("endcargo", [&bays] { ++bays.n; });
  r.blocknumber("cargobayminx", b, bays, &cargobay::minx).blocknumber("cargobaymaxx", b, bays, &cargobay::maxx);
  r.blocknumber("cargobayminy", b, bays, &cargobay::miny).blocknumber("cargobaymaxy", b, bays, &cargobay::maxy);
  r.blocknumber("cargobayz", b, bays, &cargobay::z);
}

void addconsoleblock(keywordrules& r, ship& s, blockcounter& c) {
  auto& a = s.consoles;
  r.block("console", "endconsole", a, c);
  r.blocknumber("consolex", a, c, &console::x).blocknumber("consoley", a, c, &console::y);
  r.blocknumber("consolez", a, c, &console::z).blocknumber("consolerange", a, c, &console::range);
  r.blocktext("consolename", a, c, &console::name).blocktext("consolesystem", a, c, &console::consolesystem);
  r.blockkey<console>("consoleitem", a, c, [](console& k, std::string_view v) { k.items.append(std::string(v)); });
  r.blockkey<console>("consoleprice", a, c, [](console& k, std::string_view v) { k.prices.append(readlong(v)); });
  r.blockkey<console>("consolefunction", a, c, [](console& k, std::string_view v) { k.functions.append(std::string(v)); });
  r.blockkey<console>("consoleskill", a, c, [](console& k, std::string_view v) { k.skills.append().name.assign(v); });
}

void addlayoutblocks(keywordrules& r, ship& s, shipcounters& c) {
  r.block("airlock", "endairlock", s.airlocks, c.airlocks);
  r.blocknumber("airlockx", s.airlocks, c.airlocks, &airlock::x);
  r.blocknumber("airlocky", s.airlocks, c.airlocks, &airlock::y);
  r.blocknumber("airlockz", s.airlocks, c.airlocks, &airlock::z);

  r.block("dock", "enddock", s.docks, c.docks);
  r.blocknumber("dockx", s.docks, c.docks, &dock::x).blocknumber("docky", s.docks, c.docks, &dock::y);
  r.blocknumber("dockz", s.docks, c.docks, &dock::z).blocknumber("dockmaxx", s.docks, c.docks, &dock::maxx);
  r.blocknumber("dockmaxy", s.docks, c.docks, &dock::maxy);

  r.block("deck", "enddeck", s.decks, c.decks);
  r.blocknumber("deckz", s.decks, c.decks, &deck::z).blocknumber("deckmaxz", s.decks, c.decks, &deck::maxz);
  r.blocktext("deckname", s.decks, c.decks, &deck::name);
}

}  // namespace

void addspawnpointblock(keywordrules& r, table<spawnpoint>& a, blockcounter& c) {
  r.block("spawnpoint", "endspawnpoint", a, c);
  r.blocknumber("spawnpointx", a, c, &spawnpoint::x).blocknumber("spawnpointy", a, c, &spawnpoint::y);
  r.blocknumber("spawnpointz", a, c, &spawnpoint::z);
  r.blocknumber("spawnpointnumenemies", a, c, &spawnpoint::numenemies);
  r.blocknumber("spawnpointmovetimer", a, c, &spawnpoint::movetimer);
}

void applyshiplines(ship& s, const std::vector<std::string>& lines) {
  shipcounters c;
  keywordrules r;
  addstatekeys(r, s);
  addstatickeys(r, s);
  addsystemblock(r, s, c.systems);
  addspawnpointblock(r, s.spawnpoints, c.spawnpoints);
  addcargoblocks(r, s, c.cargo, c.cargobays);
  addconsoleblock(r, s, c.consoles);
  addlayoutblocks(r, s, c);
  r.apply(lines);
}

void newship(const std::string& filename) {
  ship* s = ships.find(ships.size());
  if (!s) return;
  std::vector<std::string> lines;
  if (!readworldfile("ships/" + filename, lines)) return;
  startpause();
  applyshiplines(*s, lines);
  endpause();
}

bool readkeptlines(const std::string& name, table<std::string>& kept) {
  kept.clear();
  std::vector<std::string> lines;
  if (!readworldfile("ships/" + name + ".ship", lines)) return false;
  for (auto& l : lines)
    if (!shipstateline(l)) kept.append(std::move(l));
  return true;
}

void updatechar(int32_t shipindex) {
  if (ship* s = ships.find(shipindex)) readkeptlines(s->name, s->copystring);
}

void loadships() {
  ships.clear();
  for (const std::string& entry : listfolder("ships", "*.ship")) {
    ship& s = ships.append();
    s.name = entry.substr(0, entry.size() - 5);
    updatechar(ships.size());
    newship(entry);
    if (s.movetimer == 0) s.movetimer = 200;
    s.acctimer2 = now();
  }
}
