// The scouting probes' ends. Probes are not flown yet: a probe launched stays out.
#include "shiphandling.h"

void probeends(int32_t, const tickcontext&) {}
