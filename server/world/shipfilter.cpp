#include "shipfilter.h"

#include "keyword.h"

namespace {

thread_local bool stateline = false;

// Prefix tests, a double test for "shipy " (so "shipyard" survives) and whole-line tests.
const keywordrules& filterrules() {
  static const keywordrules rules = [] {
    keywordrules r;
    auto drop = [](std::string_view) { stateline = true; };
    for (const char* k : {"shipx", "shipz", "speed", "desiredspeed", "frequency", "volume", "movetimer", "hull",
                          "secx", "secy", "secz", "system", "destx", "desty", "destz", "destsecx", "destsecy",
                          "destsecz", "autopilot", "zheading", "curplanet", "curship", "infusion", "fusionx",
                          "fusiony", "fusionz", "fusionrange", "fusiontravel", "maxhull", "dest", "owner", "npc",
                          "spawnpoint", "cargox", "cargoy", "cargoz", "cargoname", "cargoamount", "mission",
                          "fusionrunning", "falling", "shields", "maxshields"})
      r.key(k, drop);
    r.key2("shipy", drop);
    for (const char* w : {"endspawnpoint", "cargo", "endcargo", "endsystem"}) r.word(w, [] { stateline = true; });
    return r;
  }();
  return rules;
}

}  // namespace

bool shipstateline(std::string_view line) {
  stateline = false;
  filterrules().apply(line);
  return stateline;
}
