// Sector upkeep and generation. Not built yet: each tick does nothing.
#include "tick.h"

void asteroidfix(const tickcontext&) {}
