#include "worldlists.h"

#include <cstring>
#include <vector>

#include "keepfile.h"
#include "keyline.h"
#include "keyword.h"
#include "lines.h"
#include "numbers.h"
#include "world.h"

namespace {

void readlistfile(const std::string& path, const keywordrules& rules) {
  std::vector<std::string> lines;
  if (readworldfile(path, lines)) rules.apply(lines);
}

keywordrules::textfn floatinto(table<warpgate>& t, blockcounter& c, float warpgate::*field) {
  return [&t, &c, field](std::string_view v) {
    if (warpgate* g = t.find(c.n)) g->*field = float(readinteger(v));
  };
}

}  // namespace

void loadskills() {
  skills.clear();
  keywordrules r;
  r.word("skill", [] { skills.append(); });
  r.key("skillname", [](std::string_view v) {
    if (skill* s = skills.find(skills.size())) s->name.assign(v);
  });
  r.key("skilldesc", [](std::string_view v) {
    if (skill* s = skills.find(skills.size())) s->desc.assign(v);
  });
  readlistfile("skills.lst", r);
}

void loadsystems() {
  systems.clear();
  blockcounter c;
  keywordrules r;
  r.block("system", "endsystem", systems, c);
  r.blocknumber("systemx", systems, c, &starsystem::x);
  r.blocknumber("systemy", systems, c, &starsystem::y);
  r.blocknumber("systemz", systems, c, &starsystem::z);
  r.blocktext("systemname", systems, c, &starsystem::name);
  readlistfile("systems.lst", r);
}

void loadasteroids() {
  asteroids.clear();
  blockcounter c;
  auto& a = asteroids;
  keywordrules r;
  r.block("asteroid", "endasteroid", a, c);
  r.blocknumber("x", a, c, &asteroid::x).blocknumber("y", a, c, &asteroid::y).blocknumber("z", a, c, &asteroid::z);
  r.blocknumber("secx", a, c, &asteroid::secx).blocknumber("secy", a, c, &asteroid::secy);
  r.blocknumber("secz", a, c, &asteroid::secz);
  r.blocktext("name", a, c, &asteroid::name);
  r.blocknumber("iron", a, c, &asteroid::iron).blocknumber("titanium", a, c, &asteroid::titanium);
  r.blocknumber("copper", a, c, &asteroid::copper).blocknumber("rair", a, c, &asteroid::rair);
  readlistfile("asteroids.lst", r);
}

void saveasteroids(const filewriter& writer) {
  std::vector<std::string> out;
  auto line = [&out](const char* key, int64_t n) { out.push_back(keyline(key, n)); };
  for (const asteroid& a : asteroids) {
    if (a.name.empty()) continue;
    out.emplace_back();
    out.emplace_back("asteroid");
    line("secx", a.secx);
    line("secy", a.secy);
    line("secz", a.secz);
    line("iron", a.iron);
    line("titanium", a.titanium);
    line("copper", a.copper);
    line("rair", a.rair);
    out.push_back(keyline("name", a.name));
    line("x", a.x);
    line("y", a.y);
    line("z", a.z);
    out.emplace_back("endasteroid");
  }
  if (unreadablefile("asteroids.lst")) return;
  replacefile("asteroids.lst", crlflines(out), writer);
}

void loadwarpgates() {
  warpgates.clear();
  blockcounter c;
  auto& g = warpgates;
  keywordrules r;
  r.block("warpgate", "endwarpgate", g, c);
  r.blocknumber("x", g, c, &warpgate::x).blocknumber("y", g, c, &warpgate::y).blocknumber("z", g, c, &warpgate::z);
  r.key("secx", floatinto(g, c, &warpgate::secx));
  r.key("secy", floatinto(g, c, &warpgate::secy));
  r.key("secz", floatinto(g, c, &warpgate::secz));
  r.blocknumber("destx", g, c, &warpgate::destx).blocknumber("desty", g, c, &warpgate::desty);
  r.blocknumber("destz", g, c, &warpgate::destz);
  readlistfile("warpgates.lst", r);
}

// The ban list is one address per line, empty lines included; it has no keys.
void loadbans() {
  bans.clear();
  std::vector<std::string> lines;
  if (!readworldfile("bandips.lst", lines)) return;
  for (auto& l : lines) bans.append(std::move(l));
}

int32_t addressnumber(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
  return int32_t(uint32_t(a) | uint32_t(b) << 8 | uint32_t(c) << 16 | uint32_t(d) << 24);
}

std::string addresstext(uint32_t s_addr) {
  uint8_t b[4];
  std::memcpy(b, &s_addr, 4);  // network order: the first byte is the address's first part
  return inttext(addressnumber(b[0], b[1], b[2], b[3]));
}

bool isbanned(std::string_view address) {
  if (address.empty()) return false;
  for (const std::string& b : bans)
    if (b == address) return true;
  return false;
}

void addban(std::string_view address) {
  std::string a = oneline(address);
  appendfile("bandips.lst", "\r\n" + a + "\r\n");
  bans.append(a);
}
