// Sector upkeep and the generation of sectors beyond the charted range.
#pragma once
#include <cstdint>

#include "tick.h"

// Fills the sector that ship `shipindex` has just reached, when it is still empty.
void gensector(int32_t shipindex, const tickcontext& tick);

// One enemy ship, or one derelict, made from a template in the sector of ship `shipindex`.
// Nothing is made when the template folder holds no regular file. Gives the new ship's index,
// 0 when none was made.
int32_t gennpc(int32_t shipindex, const tickcontext& tick);
int32_t genderelict(int32_t shipindex, const tickcontext& tick);
