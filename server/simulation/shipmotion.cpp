// Ship motion and navigation. Not built yet: each tick does nothing.
#include "tick.h"

void shipmove(const tickcontext&) {}
