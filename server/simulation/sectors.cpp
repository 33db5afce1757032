// Sector upkeep and generation. Not built yet: each does nothing.
#include "sectors.h"

void gensector(int32_t, const tickcontext&) {}

void asteroidfix(const tickcontext&) {}
