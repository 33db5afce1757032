// Sector upkeep and the generation of sectors beyond the charted range.
#pragma once
#include <cstdint>

#include "tick.h"

// Fills the sector that ship `shipindex` has just reached, when it is still empty.
void gensector(int32_t shipindex, const tickcontext& tick);
