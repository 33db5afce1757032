// The per-player tick. Not built yet: each tick does nothing.
#include "tick.h"

void playertick(const tickcontext&) {}
