// The parts of the ship handling tick, one ship at a time.
#pragma once
#include <cstdint>

#include "tick.h"

class sectorindex;

// The planets by sector, for one pass.
sectorindex planetsbysector();
// The planet in ship `shipindex`'s sector lying exactly at its position (the last in table
// order), 0 when none.
int32_t planetbelow(int32_t shipindex, sectorindex& planetindex);

// A finished mining run loaded into the ship's free cargo space, told to the crew.
void endmining(int32_t shipindex, const tickcontext& tick);

// The ends of the scouting probes (the mapping, survey and sector-count probes, in that order).
void probeends(int32_t shipindex, const tickcontext& tick);

// A ship whose hull is gone, destroyed with everybody in its area.
void destroyship(int32_t shipindex, const tickcontext& tick);
