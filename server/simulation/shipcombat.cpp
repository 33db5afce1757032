// Ship combat, damage and system repair. Not built yet: each tick does nothing.
#include "tick.h"

void npcrun(const tickcontext&) {}
void consolerun(const tickcontext&) {}
void repairrun(const tickcontext&) {}
