// Leaving the sector: a ship in open space that passes an edge of its sector comes in at the
// opposite edge of the neighbouring one. Each axis that left the range wraps by the side it
// left through; along z the sector numbering runs against the position, so leaving through
// the top (z above 100) enters the sector numbered one less.
#include <string>

#include "sectors.h"
#include "shipmotion.h"
#include "world.h"
#include "worldqueries.h"

namespace {
bool outside(float c) { return c > 100.0f || c < -100.0f; }

// Wraps one axis that left the range: the sector steps by `step` per side left through
// (`step` -1 for z, 1 for x and y) and the position enters at the opposite edge.
void wrap(float& position, int64_t& sector, int64_t step) {
  if (position > 100.0f) {
    sector += step;
    position = -100.0f;
  } else if (position < -100.0f) {
    sector -= step;
    position = 100.0f;
  }
}
}  // namespace

void sectorcrossing(motionpass& pass, int32_t i) {
  if (!inspace(shipof(i))) return;
  ship& s = shipof(i);
  if (!outside(s.x) && !outside(s.y) && !outside(s.z)) return;
  if (!s.system.empty()) {
    pass.heard.tellship(i, "Leaving " + s.system + " system");
    s.system.clear();
  }
  pass.heard.tellsystem(i, s.name + " vanishes from the viewscreen.");
  wrap(s.z, s.secz, -1);
  wrap(s.y, s.secy, 1);
  wrap(s.x, s.secx, 1);
  pass.heard.tellsystem(i, s.name + " suddenly appears on the viewscreen.");
  if (uncharted(s.secx, s.secy, s.secz)) gensector(i, pass.tick);
}
