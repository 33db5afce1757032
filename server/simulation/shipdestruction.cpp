// The end of a ship whose hull is gone: the explosion heard in its sector, its file and its web
// copy deleted, everybody in its area dead for good (their files and web copies with them),
// the ships docked in it doomed with it, and the record kept without a name and without its
// blocks, so that ships bought and sold for ever leave only their bare records behind.
#include <string>

#include "characterlinks.h"
#include "messaging.h"
#include "playerfile.h"
#include "protocol.h"
#include "shipsave.h"
#include "shiphandling.h"
#include "world.h"
#include "worldqueries.h"

namespace {

void explode(int32_t index) {
  const ship& s = ships[index];
  tellsystem(index, s.name + " suddenly bursts into flames as it explodes.");
  for (const ship& near : ships)
    if (samesector(near, s) && !near.name.empty()) sendtoarea(near.name, "destroy");
}

void killarea(const std::string& area) {
  for (player& p : players) {
    if (!inarea(p, area)) continue;
    sendtext(p.id, "status You have died.");
    sendtext(p.id, "disconnected");
    const std::string name = p.name;
    unlistcharacter(name);
    p.id = 0;
    p.console = 0;
    p.consoleship = 0;
    deleteplayerfiles(name);
  }
}

// Empties a text and gives its buffer back (assigning an empty text keeps the buffer).
void release(std::string& text) { std::string().swap(text); }

// Everything the record held of the ship's layout, load and crew goes, its memory with it.
// Where it was (system, sector, host ship or planet) and its class stay with the record.
void emptyblocks(ship& s) {
  s.shipsystems = {};
  s.spawnpoints = {};
  s.owners = {};
  s.components = {};
  s.cargobays = {};
  s.cargo = {};
  s.decks = {};
  s.docks = {};
  s.airlocks = {};
  s.copystring = {};
  s.keptset = {};
  s.consoles = {};
  release(s.about);
  release(s.mission);
  release(s.dest);
  release(s.name);
}

}  // namespace

void destroyship(int32_t index, const tickcontext&) {
  ship& s = ships[index];
  if (s.name.empty()) return;
  if (s.curship.empty() && s.curplanet.empty()) explode(index);
  const std::string name = s.name;
  deleteshipfiles(name);
  killarea(name);
  for (ship& docked : ships)
    if (docked.curship == name) docked.hull = 0;
  ships[index].destroyed = 1;
  emptyblocks(ships[index]);
}
