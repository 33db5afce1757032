// What the helm commands and the flight console functions share: the probe's cues to the
// player's deck, charted space and the targets a weapons console may lock.
#pragma once
#include <cstdint>
#include <string>

#include "consoleuse.h"
#include "numbers.h"
#include "protocol.h"
#include "world.h"
#include "worldqueries.h"

namespace helm {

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
