#include "playerfile.h"

#include "keepfile.h"
#include "keyline.h"
#include "keyword.h"
#include "lines.h"
#include "numbers.h"
#include "world.h"

namespace {

std::string playerpath(std::string_view name) { return "players/" + std::string(name); }

void weaponblock(std::vector<std::string>& out, const weapon& w) {
  out.emplace_back("weapon");
  out.push_back(keyline("weaponname", w.name));
  out.push_back(keyline("weaponfiretimer", w.firetimer));
  out.push_back(keyline("weaponsound", w.sound));
  out.push_back(keyline("weaponammo", w.ammo));
  out.push_back(keyline("weaponammotype", w.ammotype));
  out.push_back(keyline("weaponmaxammo", w.maxammo));
  out.push_back(keyline("weaponreloadsound", w.reloadsound));
  out.push_back(keyline("weapondamage", w.damage));
  out.push_back(keyline("weaponrange", w.range));
  out.push_back(keyline("weaponmaxdamage", w.weaponmaxdamage));
  out.push_back(keyline("weaponmaxrange", w.weaponmaxrange));
  out.emplace_back("endweapon");
}

// Weapon field lines fill the weapon the block counter names, not the newest one.
void addweaponrules(keywordrules& r, player& p, blockcounter& c) {
  auto& w = p.weapons;
  r.block("weapon", "endweapon", w, c);
  r.blocktext("weaponname", w, c, &weapon::name);
  r.blocknumber("weaponmaxdamage", w, c, &weapon::weaponmaxdamage);
  r.blocknumber("weaponmaxrange", w, c, &weapon::weaponmaxrange);
  r.blocknumber("weapondamage", w, c, &weapon::damage);
  r.blocknumber("weaponrange", w, c, &weapon::range);
  r.blockkey<weapon>("weaponfiretimer", w, c, [](weapon& x, std::string_view v) { x.firetimer = readlong(v); });
  r.blocktext("weaponsound", w, c, &weapon::sound);
  r.blocknumber("weaponmaxammo", w, c, &weapon::maxammo);
  r.key2("weaponammo", [&w, &c](std::string_view v) {
    if (weapon* x = w.find(c.n)) x->ammo = readlong(v);
  });
  r.blocktext("weaponreloadsound", w, c, &weapon::reloadsound);
  r.blocktext("weaponammotype", w, c, &weapon::ammotype);
}

}  // namespace

std::vector<std::string> playerlines(const player& p) {
  std::vector<std::string> out;
  out.emplace_back();
  out.push_back(keyline("finished", p.finished));
  out.push_back(keyline("x", p.x));
  out.push_back(keyline("y", p.y));
  out.push_back(keyline("z", p.z));
  out.push_back(keyline("area", p.area));
  out.push_back(keyline("curobjective", p.curobjective));
  out.push_back(keyline("mission", p.mission));
  out.push_back(keyline("components", p.components));
  out.push_back(keyline("credits", floattext(p.credits)));
  out.push_back(keyline("rank", p.rank));
  out.push_back(keyline("chat", p.chat));
  out.push_back(keyline("health", p.health));
  out.push_back(keyline("maxhealth", p.maxhealth));
  out.push_back(keyline("tmodule", p.tmodule));
  for (const weapon& w : p.weapons) weaponblock(out, w);
  for (const item& i : p.inventory) {
    if (i.used != 0) continue;
    out.emplace_back("item");
    out.push_back(keyline("itemname", i.name));
  }
  for (const skill& s : p.skills) {
    out.push_back(keyline("skill", s.name));
    out.push_back(keyline("skillpercent", s.percent));
  }
  out.push_back(keyline("skillpoints", p.skillpoints));
  return out;
}

bool saveplayer(int32_t index, const filewriter& writer) {
  const player* p = players.find(index);
  if (!p || !isplainname(p->name)) return false;
  makefolder("players");
  std::string path = playerpath(p->name);
  if (unreadablefile(path)) return failedwrite(path);
  return replacefile(path, crlflines(playerlines(*p)), writer) || failedwrite(path);
}

void readplayer(player& p, const std::vector<std::string>& lines) {
  blockcounter weapons;
  keywordrules r;
  r.text("area", p.area).number("curobjective", p.curobjective).text("mission", p.mission);
  r.number("components", p.components).number("finished", p.finished);
  r.number("x", p.x).number("y", p.y).number("z", p.z);
  r.key2("skill", [&p](std::string_view v) { p.skills.append().name.assign(v); });
  r.key("skillpercent", [&p](std::string_view v) {
    if (skill* s = p.skills.find(p.skills.size())) s->percent = readinteger(v);
  });
  r.word("item", [&p] { p.inventory.append(); });
  r.key("itemname", [&p](std::string_view v) {
    if (item* i = p.inventory.find(p.inventory.size())) i->name.assign(v);
  });
  r.text("rank", p.rank);
  r.key("credits", [&p](std::string_view v) { p.credits = float(readinteger(v)); });
  r.number("skillpoints", p.skillpoints).number("chat", p.chat);
  addweaponrules(r, p, weapons);
  r.number("health", p.health).number("maxhealth", p.maxhealth).number("tmodule", p.tmodule);
  r.apply(lines);
}

void loadplayer(int32_t index) {
  player* p = players.find(index);
  if (!p) return;
  std::vector<std::string> lines;
  if (isplainname(p->name) && readlines(playerpath(p->name), lines)) readplayer(*p, lines);
  p->tractortimer = 400;
  if (p->maxhealth < 501) {
    p->health = 500;
    p->maxhealth = 500;
  }
}

const std::vector<std::string>& playertemplate() {
  static const std::vector<std::string> lines{"x 0", "y 0", "z 0", "area inderion station", "credits 5000", "skillpoints 5"};
  return lines;
}

bool writeplayertemplate(std::string_view name) {
  if (!isplainname(name)) return false;
  makefolder("players");
  std::string path = playerpath(name);
  if (unreadablefile(path)) return false;
  return replacefile(path, crlflines(playertemplate()));
}
