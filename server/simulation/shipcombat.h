// Ship combat: one shot's damage to a ship.
#pragma once
#include <cstdint>

#include "tick.h"

// Shields first (lowered by a draw from 0 to damage - 500, never raised); with the shields
// down, the hull takes the whole damage and the ship's systems may be hit.
void dodamage(int32_t shipindex, int32_t damage, const tickcontext& tick);
