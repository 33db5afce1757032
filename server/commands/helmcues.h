// What the helm commands and the flight console functions share: the cues the player's deck
// hears when a console acts, the ship's whereabouts and the targets a weapons console may lock.
#pragma once
#include <cstdint>
#include <string>

#include "numbers.h"
#include "protocol.h"
#include "world.h"
#include "worldqueries.h"

namespace helm {

// Is `other` on the player's deck (online, same area, same z; the player included)?
inline bool ondeck(const player& other, const player& p) {
  return other.id != 0 && other.area == p.area && other.z == p.z;
}

inline std::string consolecuetext(const player& p) {
  return "newcons" + inttext(p.x) + "," + inttext(p.y) + "," + inttext(p.z);
}

// The console sound at the player's spot, to everybody on the player's deck.
inline void consolecue(const player& p) {
  const std::string cue = consolecuetext(p);
  for (const player& other : players)
    if (ondeck(other, p)) sendtext(other.id, cue);
}

// The console sound and then the probe launch, to each of the deck in turn.
inline void probecue(const player& p) {
  const std::string cue = consolecuetext(p);
  const std::string probe = "probe" + inttext(p.x) + "," + inttext(p.y);
  for (const player& other : players) {
    if (!ondeck(other, p)) continue;
    sendtext(other.id, cue);
    sendtext(other.id, probe);
  }
}

// Charted space, where nobody may open fire: every sector coordinate from -100 to 100.
inline bool newbiezone(const ship& s) {
  auto charted = [](int64_t c) { return c >= -100 && c <= 100; };
  return charted(s.secx) && charted(s.secy) && charted(s.secz);
}

// May the console of ship `shipindex` lock ship `t`: another whole ship in open space in the
// same sector, within the console's range on every axis.
inline bool inconsolerange(int32_t shipindex, const console& c, long t) {
  const ship* s = ships.find(shipindex);
  const ship* other = ships.find(t);
  if (!s || !other || t == shipindex || other->hull < 1 || !inspace(*other)) return false;
  if (other->secx != s->secx || other->secy != s->secy || other->secz != s->secz) return false;
  const float range = float(c.range);
  auto within = [range](float mine, float theirs) { return theirs >= mine - range && theirs <= mine + range; };
  return within(s->x, other->x) && within(s->y, other->y) && within(s->z, other->z);
}

}  // namespace helm
