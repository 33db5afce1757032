#include "shipsave.h"

#include <vector>

#include "keyline.h"
#include "lines.h"
#include "numbers.h"
#include "shipload.h"
#include "world.h"

namespace {

void putline(std::vector<std::string>& out, std::string_view key, std::string_view text) {
  out.push_back(keyline(key, text));
}
void putline(std::vector<std::string>& out, std::string_view key, int64_t n) { out.push_back(keyline(key, n)); }
void floatline(std::vector<std::string>& out, std::string_view key, float f) { putline(out, key, floattext(f)); }

void statekeys(std::vector<std::string>& out, const ship& s) {
  putline(out, "destx", s.destx);
  putline(out, "desty", s.desty);
  putline(out, "destz", s.destz);
  putline(out, "fusionrunning", s.fusionrunning);
  putline(out, "fusiontravel", s.fusiontravel);
  putline(out, "infusion", s.infusion);
  putline(out, "falling", s.falling);
  putline(out, "shields", s.shields);
  putline(out, "maxshields", s.maxshields);
  putline(out, "fusionx", s.fusionx);
  putline(out, "fusiony", s.fusiony);
  putline(out, "fusionz", s.fusionz);
  putline(out, "mission", s.mission);
  putline(out, "missionkills", s.missionkills);
  putline(out, "fusionrange", s.fusionrange);
  putline(out, "npc", s.npc);
  putline(out, "curship", s.curship);
  putline(out, "curplanet", s.curplanet);
  putline(out, "destsecx", s.destsecx);
  putline(out, "destsecy", s.destsecy);
  putline(out, "destsecz", s.destsecz);
  putline(out, "autopilot", s.autopilot);
  putline(out, "zheading", s.zheading);
  floatline(out, "shipx", s.x);
  floatline(out, "shipy", s.y);
  floatline(out, "shipz", s.z);
  putline(out, "system", s.system);
  putline(out, "maxhull", s.maxhull);
  putline(out, "hull", s.hull);
  putline(out, "speed", s.speed);
  putline(out, "desiredspeed", s.desiredspeed);
  putline(out, "secx", s.secx);
  putline(out, "secy", s.secy);
  putline(out, "secz", s.secz);
  putline(out, "movetimer", s.movetimer);
  putline(out, "frequency", s.frequency);
  putline(out, "volume", s.volume);
}

void systemblocks(std::vector<std::string>& out, const ship& s) {
  for (const shipsystem& y : s.shipsystems) {
    if (y.systemname.empty()) continue;
    out.emplace_back("system");
    putline(out, "systemx", y.systemx);
    putline(out, "systemy", y.systemy);
    putline(out, "systemz", y.systemz);
    putline(out, "systemmaxx", y.systemmaxx);
    putline(out, "systemdamage", y.systemdamage);
    putline(out, "systemmaxdamage", y.systemmaxdamage);
    putline(out, "systemname", y.systemname);
    out.emplace_back("endsystem");
  }
}

void spawnpointblocks(std::vector<std::string>& out, const ship& s) {
  for (const spawnpoint& p : s.spawnpoints) {
    if (p.spawned != 0) continue;
    out.emplace_back("spawnpoint");
    putline(out, "spawnpointx", p.x);
    putline(out, "spawnpointy", p.y);
    putline(out, "spawnpointz", p.z);
    putline(out, "spawnpointnumenemies", p.numenemies);
    putline(out, "spawnpointmovetimer", p.movetimer);
    out.emplace_back("endspawnpoint");
  }
}

void cargoblocks(std::vector<std::string>& out, const ship& s) {
  for (const cargo& c : s.cargo) {
    out.emplace_back("cargo");
    putline(out, "cargox", c.x);
    putline(out, "cargoy", c.y);
    putline(out, "cargoz", c.z);
    putline(out, "cargoname", c.name);
    putline(out, "cargoamount", c.amount);
    out.emplace_back("endcargo");
  }
}

}  // namespace

std::string shiptext(const ship& s) {
  std::vector<std::string> out;
  out.reserve(64 + size_t(s.copystring.size()));
  out.emplace_back();
  statekeys(out, s);
  systemblocks(out, s);
  spawnpointblocks(out, s);
  for (const std::string& o : s.owners)
    if (!o.empty()) putline(out, "owner", o);
  cargoblocks(out, s);
  putline(out, "dest", s.dest);
  for (const std::string& k : s.copystring)
    if (!k.empty()) out.push_back(oneline(k));
  return crlflines(out);
}

bool saveship(int32_t shipindex, const filewriter& writer) {
  ship* s = ships.find(shipindex);
  if (!s || s->hull < 1 || s->name.empty() || !isplainname(s->name)) return false;
  // A file that is there but cannot be read is left alone: writing it without its kept
  // lines would lose the ship's layout.
  if (!readkeptlines(s->name, s->copystring)) return false;
  return replacefile("ships/" + s->name + ".ship", shiptext(*s), writer);
}

void save() {
  for (int32_t i = 1; i <= ships.size(); ++i) saveship(i);
}
