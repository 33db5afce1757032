// Ship handling, probes and planet surveys. Not built yet: each tick does nothing.
#include "tick.h"

void shiphandle(const tickcontext&) {}
