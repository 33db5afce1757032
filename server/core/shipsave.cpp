/*
 * Turns ship records into file text and writes them. save walks the table, saveship vets one ship
 * and refreshes its kept lines, and shiptext gathers the state keys, blocks, owners and kept lines
 * into one list that becomes the file's content.
 */
#include "shipsave.h"

#include <vector>

#include "lines.h"
#include "numbers.h"
#include "shipload.h"
#include "world.h"

namespace {

// Text values go into the file on one line whatever they hold.
void keyline(std::vector<std::string>& out, std::string_view key, std::string_view text) {
  std::string line(key);
  line += ' ';
  line += oneline(text);
  out.push_back(std::move(line));
}
// Formats the number and hands it to the text overload, so a hull of 100 gives "hull 100".
void keyline(std::vector<std::string>& out, std::string_view key, int64_t n) { keyline(out, key, inttext(n)); }
// Floats need a function of their own: passed to keyline, 12.5 would convert to int64_t and be
// written as 12.
void floatline(std::vector<std::string>& out, std::string_view key, float f) { keyline(out, key, floattext(f)); }

void statekeys(std::vector<std::string>& out, const ship& s) {
  keyline(out, "destx", s.destx);
  keyline(out, "desty", s.desty);
  keyline(out, "destz", s.destz);
  keyline(out, "fusionrunning", s.fusionrunning);
  keyline(out, "fusiontravel", s.fusiontravel);
  keyline(out, "infusion", s.infusion);
  keyline(out, "falling", s.falling);
  keyline(out, "shields", s.shields);
  keyline(out, "maxshields", s.maxshields);
  keyline(out, "fusionx", s.fusionx);
  keyline(out, "fusiony", s.fusiony);
  keyline(out, "fusionz", s.fusionz);
  keyline(out, "mission", s.mission);
  keyline(out, "missionkills", s.missionkills);
  keyline(out, "fusionrange", s.fusionrange);
  keyline(out, "npc", s.npc);
  keyline(out, "curship", s.curship);
  keyline(out, "curplanet", s.curplanet);
  keyline(out, "destsecx", s.destsecx);
  keyline(out, "destsecy", s.destsecy);
  keyline(out, "destsecz", s.destsecz);
  keyline(out, "autopilot", s.autopilot);
  keyline(out, "zheading", s.zheading);
  floatline(out, "shipx", s.x);
  floatline(out, "shipy", s.y);
  floatline(out, "shipz", s.z);
  // Here the key is followed by a value, while the line that opens a system block is the bare
  // word.
  keyline(out, "system", s.system);
  keyline(out, "maxhull", s.maxhull);
  keyline(out, "hull", s.hull);
  keyline(out, "speed", s.speed);
  keyline(out, "desiredspeed", s.desiredspeed);
  keyline(out, "secx", s.secx);
  keyline(out, "secy", s.secy);
  keyline(out, "secz", s.secz);
  keyline(out, "movetimer", s.movetimer);
  keyline(out, "frequency", s.frequency);
  keyline(out, "volume", s.volume);
}

void systemblocks(std::vector<std::string>& out, const ship& s) {
  for (const shipsystem& y : s.shipsystems) {
    if (y.systemname.empty()) continue;
    out.emplace_back("system");
    keyline(out, "systemx", y.systemx);
    keyline(out, "systemy", y.systemy);
    keyline(out, "systemz", y.systemz);
    keyline(out, "systemmaxx", y.systemmaxx);
    keyline(out, "systemdamage", y.systemdamage);
    keyline(out, "systemmaxdamage", y.systemmaxdamage);
    keyline(out, "systemname", y.systemname);
    out.emplace_back("endsystem");
  }
}

void spawnpointblocks(std::vector<std::string>& out, const ship& s) {
  for (const spawnpoint& p : s.spawnpoints) {
    // A point whose spawned is not 0 gets no block.
    if (p.spawned != 0) continue;
    out.emplace_back("spawnpoint");
    keyline(out, "spawnpointx", p.x);
    keyline(out, "spawnpointy", p.y);
    keyline(out, "spawnpointz", p.z);
    keyline(out, "spawnpointnumenemies", p.numenemies);
    keyline(out, "spawnpointmovetimer", p.movetimer);
    out.emplace_back("endspawnpoint");
  }
}

void cargoblocks(std::vector<std::string>& out, const ship& s) {
  for (const cargo& c : s.cargo) {
    // Cargo has no filter: an entry with amount 0 or an empty name is written too.
    out.emplace_back("cargo");
    keyline(out, "cargox", c.x);
    keyline(out, "cargoy", c.y);
    keyline(out, "cargoz", c.z);
    keyline(out, "cargoname", c.name);
    keyline(out, "cargoamount", c.amount);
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
  // Removing a crew member empties the entry in place, so blanks are skipped here.
  for (const std::string& o : s.owners)
    if (!o.empty()) keyline(out, "owner", o);
  cargoblocks(out, s);
  keyline(out, "dest", s.dest);
  for (const std::string& k : s.copystring)
    if (!k.empty()) out.push_back(oneline(k));
  return crlflines(out);
}

bool saveship(int32_t shipindex, const filewriter& writer) {
  ship* s = ships.find(shipindex);
  // The name becomes part of a path, so it must be plain. A sold ship has hull 0 and is refused
  // here, which leaves its file as last written.
  if (!s || s->hull < 1 || s->name.empty() || !isplainname(s->name)) return false;
  // A file that is there but cannot be read is left alone: writing it without its kept
  // lines would lose the ship's layout.
  if (!readkeptlines(s->name, s->copystring)) return false;
  // The kept lines must be read before this call, because shiptext takes them from copystring and
  // the file they came from is replaced here.
  return replacefile("ships/" + s->name + ".ship", shiptext(*s), writer);
}

// Ship indexes start at 1. Results are ignored, so a ship that cannot be saved does not stop the
// rest.
void save() {
  for (int32_t i = 1; i <= ships.size(); ++i) saveship(i);
}
