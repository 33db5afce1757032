// The map builder: a player holding "builder staff" adds parts to the ship or planet map it
// stands in, and new structures to the world. Each part is appended to its map file as one
// block of lines; the parts that the server's own model holds join the ship in memory, and the
// parts that only clients use are published so that everybody in the area fetches the map again.
//
// Every text that goes into a file is one safe line (no control character), and a map only
// ever grows, it is never made by a part: a part for an area that names no ship or planet and
// has no map is dropped. A map takes a part by being rewritten whole with the block added (the
// safe replace), so that a kill leaves the old map or the new one; a part that could not be
// written changes nothing, is not published, and the builder is told.
// A console is gathered in the builder's own record and written whole at its end, so a lost or
// stray message, or two builders at once, never leave half a console block in a file.
#include <string>
#include <string_view>
#include <vector>

#include "keyword.h"
#include "files.h"
#include "handlers.h"
#include "lines.h"
#include "messaging.h"
#include "numbers.h"
#include "protocol.h"
#include "publish.h"
#include "records.h"
#include "shipnames.h"
#include "shipsave.h"
#include "storedaccount.h"
#include "world.h"
#include "worldpaths.h"
#include "worldqueries.h"
#include "worldwrite.h"

namespace {

// ---------------------------------------------------------------- texts

bool safetext(std::string_view text) {
  for (unsigned char c : text)
    if (c < 32 || c == 127) return false;
  return true;
}

// Does everything the sender sent in this command fit on one line of a file?
bool clean(const command& cmd) {
  if (!safetext(cmd.data94) || !safetext(cmd.data92)) return false;
  for (const std::string& f : cmd.fields)
    if (!safetext(f)) return false;
  return true;
}

// A number field as the file gets it: read leniently, written in decimal.
std::string number(const std::string& field) { return inttext(readinteger(field)); }

// Lines as a block of a map file, each ended in CR LF, after an empty line when `gap`.
std::string block(bool gap, const std::vector<std::string>& lines) {
  std::string out = gap ? "\r\n" : "";
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// ---------------------------------------------------------------- places and files

// The builder: the command's acting player, only when the command is clean.
player* builder(const command& cmd) { return clean(cmd) ? cmd.actingplayer() : nullptr; }

std::string shipfile(const ship& s) { return isplainname(s.name) ? shippath(s.name) : ""; }

// The folder of the map the builder stands in, chosen by the area's name: a planet's when a
// planet bears it, else a ship's. Empty when the area is no plain name.
std::string areafolder(const player& p) {
  if (!isplainname(p.area)) return "";
  return findplanet(p.area) != 0 ? "planets" : "ships";
}

// Adds `text` to a map file that is there; false, with the builder told, when the map is
// missing or unreadable or the write fails.
bool addto(const player& p, const std::string& path, const std::string& text) {
  if (!path.empty() && growworldfile(path, text)) return true;
  sendtext(p.id, savefailedtext);
  return false;
}

// Copies the map of `area` from `folder` into the web folder and tells everybody in that
// area to fetch it again.
void publisharea(const std::string& folder, const std::string& area) {
  publishmap(folder, area);  // a failed copy leaves the older copy; the players are told all the same
  sendtoarea(area, "getship " + area);
}

// A part that only clients use, for the map the builder stands in; published when written.
void addtoarea(const command& cmd, bool gap, const std::vector<std::string>& lines) {
  player* p = builder(cmd);
  if (!p) return;
  std::string folder = areafolder(*p);
  std::string path = folder.empty() ? "" : mappath(folder, p->area);
  // An area of the world's own has a map, and one that is not there cannot take the part.
  const bool known = findship(p->area) != 0 || findplanet(p->area) != 0;
  if (path.empty() || (!known && !fileexists(path))) return;
  if (addto(*p, path, block(gap, lines))) publisharea(folder, p->area);
}

const std::string& field(const command& cmd, size_t i) {
  static const std::string none;
  return i < cmd.fields.size() ? cmd.fields[i] : none;
}

// ---------------------------------------------------------------- the console being placed

// The builder placing a console on its ship, when it has begun one there. A console begun on
// another ship is dropped.
player* placer(const command& cmd) {
  player* p = builder(cmd);
  if (!p || p->draft.ship.empty()) return nullptr;
  const ship* s = myship(*p);
  if (!s || s->name != p->draft.ship) {
    p->draft = {};
    return nullptr;
  }
  return p;
}

void draftline(player& p, const std::string& key, const std::string& value) {
  p.draft.lines += block(true, {key + " " + value});
}

}  // namespace

// ---------------------------------------------------------------- parts of the area

void handle::newladder(const command& cmd) {
  addtoarea(cmd, true,
            {"ladder", "ladderx " + number(field(cmd, 1)), "laddery " + number(field(cmd, 2)),
             "ladderz " + number(field(cmd, 3)), "ladderlength " + number(field(cmd, 4)), "endladder"});
}

void handle::newsound(const command& cmd) {
  addtoarea(cmd, true,
            {"soundpoint", "soundpointx " + number(field(cmd, 1)), "soundpointy " + number(field(cmd, 2)),
             "soundpointz " + number(field(cmd, 3)), "soundpointsound " + field(cmd, 4), "endsoundpoint"});
}

void handle::newdoor(const command& cmd) {
  addtoarea(cmd, false,
            {"door", "doorx " + number(field(cmd, 1)), "doory " + number(field(cmd, 2)),
             "doorz " + number(field(cmd, 3)), "doorside " + number(field(cmd, 4)), "dooropensound " + field(cmd, 5),
             "doorclosesound " + field(cmd, 6), "enddoor"});
}

void handle::newwall(const command& cmd) {
  addtoarea(cmd, false,
            {"wall", "wallx " + number(field(cmd, 1)), "wally " + number(field(cmd, 2)),
             "wallz " + number(field(cmd, 3)), "walllength " + number(field(cmd, 4)),
             "wallside " + number(field(cmd, 5)), "endwall"});
}

void handle::newroom(const command& cmd) {
  addtoarea(cmd, true,
            {"room", "roomx " + number(field(cmd, 1)), "roomy " + number(field(cmd, 2)),
             "roomz " + number(field(cmd, 3)), "roomlengthx " + number(field(cmd, 4)),
             "roomlengthy " + number(field(cmd, 5)), "roomsound " + field(cmd, 6), "roomenv " + field(cmd, 7),
             "roomtype " + field(cmd, 8), "roomdesc " + field(cmd, 9), "endroom"});
}

// ---------------------------------------------------------------- parts of the builder's ship

void handle::newsystem(const command& cmd) {
  player* p = builder(cmd);
  ship* s = p ? myship(*p) : nullptr;
  if (!s) return;
  shipsystem& added = s->shipsystems.append();
  added.systemx = readlong(field(cmd, 1));
  added.systemy = readlong(field(cmd, 2));
  added.systemz = readlong(field(cmd, 3));
  added.systemmaxx = readlong(field(cmd, 4));
  added.systemmaxdamage = readlong(field(cmd, 5));
  added.systemname = field(cmd, 6);
}

void handle::newcargolift(const command& cmd) {
  player* p = builder(cmd);
  ship* s = p ? myship(*p) : nullptr;
  if (!s) return;
  if (addto(*p, shipfile(*s),
            block(true,
                  {"cargolift", "cargoliftx " + number(field(cmd, 1)), "cargolifty " + number(field(cmd, 2)),
                   "cargoliftz " + number(field(cmd, 3)), "cargoliftmaxz " + number(field(cmd, 4)), "endcargolift"})))
    publisharea("ships", s->name);
}

void handle::newdeck(const command& cmd) {
  player* p = builder(cmd);
  ship* s = p ? myship(*p) : nullptr;
  if (!s || !addto(*p, shipfile(*s),
                   block(true, {"deck", "deckname " + field(cmd, 1), "deckz " + number(field(cmd, 2)),
                                "deckmaxz " + number(field(cmd, 3)), "enddeck"})))
    return;
  ::deck& added = s->decks.append();
  added.name = field(cmd, 1);
  added.z = readinteger(field(cmd, 2));
  added.maxz = readinteger(field(cmd, 3));
}

void handle::newairlock(const command& cmd) {
  player* p = builder(cmd);
  if (!p) return;
  ship* s = myship(*p);
  if (!s) {
    sendtext(p->id, "status Unable to place airlock. You are not on a valid spacecraft.");
    return;
  }
  if (!addto(*p, shipfile(*s),
             block(true, {"airlock", "airlockx " + number(field(cmd, 1)), "airlocky " + number(field(cmd, 2)),
                          "airlockz " + number(field(cmd, 3)), "endairlock"})))
    return;
  ::airlock& added = s->airlocks.append();
  added.x = readinteger(field(cmd, 1));
  added.y = readinteger(field(cmd, 2));
  added.z = readinteger(field(cmd, 3));
}

// ---------------------------------------------------------------- the console sequence

void handle::placeconsole(const command& cmd) {
  player* p = builder(cmd);
  const ship* s = p ? myship(*p) : nullptr;
  if (!s) return;
  p->draft = {};
  p->draft.ship = s->name;
  p->draft.lines = block(true, {"console"});
}

void handle::placeconsolesystem(const command& cmd) {
  if (player* p = placer(cmd)) {
    draftline(*p, "consolesystem", cmd.data92);
    p->draft.consolesystem = cmd.data92;
  }
}

void handle::placeconsolename(const command& cmd) {
  if (player* p = placer(cmd)) {
    draftline(*p, "consolename", cmd.data92);
    p->draft.name = cmd.data92;
  }
}

void handle::placeconsolex(const command& cmd) {
  if (player* p = placer(cmd)) {
    draftline(*p, "consolex", cmd.data92);
    p->draft.x = readinteger(cmd.data92);
  }
}

void handle::placeconsoley(const command& cmd) {
  if (player* p = placer(cmd)) {
    draftline(*p, "consoley", cmd.data92);
    p->draft.y = readinteger(cmd.data92);
  }
}

void handle::placeconsolez(const command& cmd) {
  if (player* p = placer(cmd)) {
    draftline(*p, "consolez", cmd.data92);
    p->draft.z = readinteger(cmd.data92);
  }
}

void handle::placeconsolestation(const command& cmd) {
  if (player* p = placer(cmd)) {
    draftline(*p, "consolefunction", cmd.data92);
    p->draft.functions.append(cmd.data92);
  }
}

void handle::placeconsoleskill(const command& cmd) {
  if (blanktext(cmd.data92)) return;  // a skill of no name
  if (player* p = placer(cmd)) {
    draftline(*p, "consoleskill", cmd.data92);
    p->draft.skills.append(cmd.data92);
  }
}

// The whole console goes into the ship file at once, and into the ship when it was written.
// A console that could not be written is kept, so that another end may write it.
void handle::placeendconsole(const command& cmd) {
  player* p = placer(cmd);
  if (!p) return;
  ship& s = *myship(*p);
  if (!addto(*p, shipfile(s), p->draft.lines + block(true, {"endconsole"}))) return;
  consoledraft d = std::move(p->draft);
  p->draft = {};
  console& added = s.consoles.append();
  added.consolesystem = d.consolesystem;
  added.name = d.name;
  added.x = d.x;
  added.y = d.y;
  added.z = d.z;
  added.functions = d.functions;
  for (const std::string& name : d.skills) added.skills.append().name = name;
}

// ---------------------------------------------------------------- new structures

void handle::newship(const command& cmd) {
  player* p = builder(cmd);
  if (!p) return;
  const std::string& name = field(cmd, 8);
  std::string path = shippath(name);
  if (!isplainname(name) || reservedshipname(name) || shipnametaken(name)) return;
  int32_t hull = readlong(field(cmd, 6));
  if (hull < 1) return;
  ship s;
  s.secx = readinteger(field(cmd, 1));
  s.secy = readinteger(field(cmd, 2));
  s.secz = readinteger(field(cmd, 3));
  s.curship = field(cmd, 4);
  s.curplanet = field(cmd, 5);
  s.hull = hull;
  s.maxhull = readlong(field(cmd, 7));
  s.name = name;
  s.class_ = field(cmd, 9);
  s.maxspeed = readlong(field(cmd, 10));
  s.copystring.append("class " + field(cmd, 9));
  s.copystring.append("maxspeed " + number(field(cmd, 10)));
  s.copystring.append("enginesound " + field(cmd, 11));
  // The whole structure is in its file, as the ship writer would write it, before it is told.
  if (!writeworldfile(path, shiptext(s))) {
    sendtext(p->id, savefailedtext);
    return;
  }
  startpause();
  ships.append(std::move(s));
  rememberkept(ships[ships.size()], versionof(path));
  endpause();
  sendtext(p->id, "status New space structure " + name + " created");
}
