// Chat, presence and surroundings: the chat channel and its switch, private messages, the
// public address of a place, who is online, the copy list, the object viewer, and the relays
// that let the others on a deck hear doors and footsteps.
#include <string>
#include <vector>

#include "files.h"
#include "handlers.h"
#include "messaging.h"
#include "numbers.h"
#include "protocol.h"
#include "world.h"
#include "worldqueries.h"

namespace {

constexpr std::string_view panoshiptext = "status You must be on a spacecraft in order to use the pa.";

bool mayview(const ship& s, const std::string& who) {
  bool anyowner = false;
  for (const std::string& owner : s.owners) {
    if (owner.empty()) continue;
    if (owner == who) return true;
    anyowner = true;
  }
  return !anyowner;
}

std::string at(int64_t x, int64_t y, int64_t z) { return inttext(x) + ", " + inttext(y) + ", " + inttext(z); }

// What the object viewer lists: ships docked or landed where the player stands, then what
// stands on the player's deck of the player's current ship.
std::vector<std::string> viewitems(const player& me) {
  std::vector<std::string> items;
  for (const ship& s : ships) {
    if (s.hull < 1 || double(s.z) != double(me.z)) continue;
    // A ship in open space has no place named; neither has a player with no area.
    if (me.area.empty() || (s.curship != me.area && s.curplanet != me.area)) continue;
    if (!mayview(s, me.name)) continue;
    items.push_back(s.name + " is located at " + floattext(s.x) + ", " + floattext(s.y) + ", " + floattext(s.z));
  }
  const ship* here = ships.find(me.curship);
  if (!here) return items;
  for (const console& c : here->consoles)
    if (c.z == me.z) items.push_back(c.name + " is located at " + at(c.x, c.y, c.z));
  for (const shipsystem& s : here->shipsystems)
    if (!s.systemname.empty() && s.systemz == me.z)
      items.push_back(s.systemname + " located at " + at(s.systemx, s.systemy, s.systemz));
  for (const airlock& a : here->airlocks)
    if (a.z == me.z) items.push_back("airlock located at " + at(a.x, a.y, a.z));
  for (const cargo& c : here->cargo)
    if (!c.name.empty() && c.z == me.z)
      items.push_back(c.name + " located at " + at(c.x, c.y, c.z) + ", with amount of " + inttext(c.amount));
  return items;
}

// A client's text as it goes on to others: one line only, and short enough that `prefix` and
// it make one message.
std::string relayed(std::string_view prefix, std::string_view text) {
  std::string line(prefix);
  line += oneline(text);
  if (line.size() > maxmessage) line.resize(maxmessage);
  return line;
}

bool isnumbertext(std::string_view text) {
  if (!text.empty() && text[0] == '-') text.remove_prefix(1);
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The step of a walk: a number as a number, a plain word as it is, anything else not at all.
std::string stepfield(const std::string& text) {
  if (isnumbertext(text)) return inttext(readinteger(text));
  return isplainname(text) ? text : std::string();
}

// A door of the deck by its index: only the number goes on.
void relaydoor(const command& cmd, std::string_view keyword) {
  const player* me = cmd.actingplayer();
  if (me) sendtodeck(*me, std::string(keyword) + " " + inttext(readinteger(cmd.data92)));
}

}  // namespace

namespace handle {

void copyplayer(const command& cmd) {
  const player* me = cmd.actingplayer();
  if (!me) return;
  std::vector<std::string> names;
  for (const player& p : players)
    if (p.id != 0) names.push_back(p.name);
  sendlist(me->id, "addcopy", names);
}

void pm(const command& cmd) {
  player* me = cmd.actingplayer();
  if (!me || cmd.fields.size() < 3) return;
  const std::string& text = cmd.fields[2];
  me->pmtarget = cmd.fields[1];
  const int32_t target = onlinenamed(me->pmtarget);
  if (target == 0) {
    sendtext(me->id, "status invalid player.");
    return;
  }
  sendtext(me->id, relayed("status You pm " + me->pmtarget + " with: ", text));
  sendtext(me->id, "pm");
  sendtext(players[target].id, relayed("status " + me->name + " pms you with: ", text));
  sendtext(players[target].id, "pm");
}

void optionsmenu(const command& cmd) {
  const player* me = cmd.actingplayer();
  if (!me) return;
  sendtext(me->id, "clearmenu");
  pacewait(1);
  sendtext(me->id, "addmenuitem toggle chat channel");
  pacewait(1);
  sendtext(me->id, "status Select an option.");
  sendtext(me->id, "multimenu options");
}

void options(const command& cmd) {
  player* me = cmd.actingplayer();
  if (!me || cmd.data92 != "toggle chat channel") return;
  if (me->chat == 0) {
    me->chat = 1;
    sendtext(me->id, "status Chat channel has been disabled.");
  } else if (me->chat == 1) {
    me->chat = 0;
    sendtext(me->id, "status Chat channel has been enabled.");
  }
}

void chat(const command& cmd) {
  const player* me = cmd.actingplayer();
  if (!me) return;
  const std::string line = relayed("chat Incoming message from " + me->name + ": ", cmd.data92);
  for (const player& p : players)
    if (p.id != 0 && p.chat == 0) sendtext(p.id, line);
}

void shippa(const command& cmd) {
  const player* me = cmd.actingplayer();
  if (!me) return;
  if (me->curship == 0) sendtext(me->id, panoshiptext);
  else sendtext(me->id, "shippa");
}

void pa(const command& cmd) {
  const player* me = cmd.actingplayer();
  if (!me) return;
  // The prompt is opened only aboard a spacecraft; its answer counts only there.
  if (me->curship == 0) {
    sendtext(me->id, panoshiptext);
    return;
  }
  const std::string line = relayed("pa Incoming message over pa from " + me->name + ": ", cmd.data92);
  sendtoarea(me->area, line);
}

void viewmenu(const command& cmd) {
  const player* me = cmd.actingplayer();
  if (!me) return;
  sendlist(me->id, "addview", viewitems(*me));
}

void dooropen(const command& cmd) { relaydoor(cmd, "dooropen"); }

void doorclose(const command& cmd) { relaydoor(cmd, "doorclose"); }

void walk(const command& cmd) {
  player* me = cmd.actingplayer();
  if (!me || cmd.fields.size() < 6) return;
  me->x = readinteger(cmd.fields[1]);
  me->y = readinteger(cmd.fields[2]);
  me->z = readinteger(cmd.fields[3]);
  // The floor type names a sound file on the other side: only a plain name goes on.
  const std::string floor = isplainname(cmd.fields[5]) ? cmd.fields[5] : std::string();
  const std::string relay = "walk" + inttext(me->x) + "," + inttext(me->y) + "," + inttext(me->z) + "," +
                            stepfield(cmd.fields[4]) + "," + floor;
  relaytodeck(*me, relay);
}

void who(const command& cmd) {
  const player* me = cmd.actingplayer();
  if (!me) return;
  sendtext(me->id, "status The following players are currently online.");
  for (const player& p : players)
    if (p.id != 0 && p.finished == 1) sendtext(me->id, "status " + p.rank + " " + p.name + " located at " + p.area);
}

}  // namespace handle
