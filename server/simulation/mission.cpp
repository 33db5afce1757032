// The salvage mission. Not built yet: each tick does nothing.
#include "tick.h"

void missionopen(const tickcontext&) {}
void missionrun(const tickcontext&) {}
