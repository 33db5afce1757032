// Small helpers the parts of the game loop share: steps toward a place, places spoken and
// positional sounds kept at the player.
#pragma once
#include <cstdint>
#include <string>

#include "clientstate.h"
#include "numbers.h"

// One unit from `from` toward `to`.
inline int64_t toward(int64_t from, int64_t to) { return from < to ? from + 1 : from > to ? from - 1 : from; }

// "x, y, z" as the game speaks a place.
inline std::string xyz(int64_t x, int64_t y, int64_t z) { return inttext(x) + ", " + inttext(y) + ", " + inttext(z); }

// More than `interval` ms have gone by since `since`.
inline bool passed(clientstate& c, int64_t interval, int64_t since) { return c.now() - since > interval; }

inline void atplayer(clientstate& c, soundhandle h) {
  if (h != 0) c.fsl().fslSoundSetPosition(h, float(c.posx), float(c.posy), float(c.posz));
}
