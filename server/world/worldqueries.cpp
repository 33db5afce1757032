/*
 * Answers small questions about ships and players from the world tables without changing them. An
 * index with no record gives 0 or false, except that `myship` passes the null pointer on for its
 * caller to test.
 */
#include "worldqueries.h"

#include <cmath>

#include "world.h"

int32_t systemworking(int32_t shipindex, std::string_view name) {
  const ship* s = ships.find(shipindex);
  if (!s) return 0;
  // A ship that lists no systems counts as having every system working.
  if (s->shipsystems.empty()) return 1;
  for (const shipsystem& system : s->shipsystems)
    if (system.systemname == name && system.systemdamage < system.systemmaxdamage) return 1;
  return 0;
}

bool holdsitem(long index, std::string_view item) {
  const player* p = players.find(index);
  if (!p) return false;
  for (const auto& i : p->inventory)
    if (i.name == item && i.used == 0) return true;
  return false;
}

bool inspace(const ship& s) { return s.curplanet.empty() && s.curship.empty(); }

int32_t onlinenamed(std::string_view name) {
  if (name.empty()) return 0;
  // Counts down, so of two online records at 3 and 8 it gives 8, where `findonlineplayer` gives 3.
  for (long i = players.size(); i >= 1; --i)
    if (players[i].id != 0 && players[i].name == name) return int32_t(i);
  return 0;
}

bool inarea(const player& other, std::string_view area) { return other.id != 0 && other.area == area; }

bool ondeck(const player& other, const player& p) { return inarea(other, p.area) && other.z == p.z; }

bool samesector(const ship& a, const ship& b) { return a.secx == b.secx && a.secy == b.secy && a.secz == b.secz; }

// There is no early exit, so when both parts are listed the later one decides.
blocker manoeuvreblocker(const ship& s) {
  blocker found = blocker::none;
  for (const std::string& c : s.components) {
    if (c == "maneuvering jets") found = blocker::jets;
    if (c == "fusion drive") found = blocker::drive;
  }
  return found;
}

ship* myship(const player& p) { return ships.find(p.curship); }

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int64_t rounded(double value) { return int64_t(std::nearbyint(value)); }
