#include "planetload.h"

#include "files.h"
#include "keepfile.h"
#include "keyword.h"
#include "shipload.h"
#include "world.h"

namespace {

// Planet coordinates are written as floats and read back as their whole parts.
keywordrules::textfn wholeinto(float& field) {
  return [&field](std::string_view v) { field = float(readinteger(v)); };
}

void readplanet(planet& p, const std::vector<std::string>& lines) {
  blockcounter landings, spawns;
  keywordrules r;
  r.key("x", wholeinto(p.x)).key("y", wholeinto(p.y)).key("z", wholeinto(p.z));
  r.text("type", p.type).text("class", p.class_);
  r.key("secx", wholeinto(p.secx)).key("secy", wholeinto(p.secy)).key("secz", wholeinto(p.secz));
  r.text("atmosphere", p.atmosphere);

  auto& l = p.landings;
  r.block("landing", "endlanding", l, landings);
  r.blocknumber("landingx", l, landings, &landing::x).blocknumber("landingy", l, landings, &landing::y);
  r.blocknumber("landingz", l, landings, &landing::z);
  r.blocknumber("landingmaxx", l, landings, &landing::maxx).blocknumber("landingmaxy", l, landings, &landing::maxy);

  addspawnpointblock(r, p.spawnpoints, spawns);
  r.apply(lines);
}

}  // namespace

void loadplanets() {
  planets.clear();
  for (const std::string& entry : listfolder("planets", "*.ship")) {
    planet& p = planets.append();
    p.name = entry.substr(0, entry.size() - 5);
    std::vector<std::string> lines;
    if (readworldfile("planets/" + entry, lines)) readplanet(p, lines);
  }
}
