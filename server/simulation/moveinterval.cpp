// The move interval: at every interval the crew hears the engine, a ship in fusion space
// steps one sector towards its fusion target on every axis, and a ship in normal space moves
// one unit along its headings.
#include <string>

#include "sectors.h"
#include "shipmotion.h"
#include "world.h"

namespace {
int64_t towards(int64_t from, int64_t to) { return from < to ? from + 1 : from > to ? from - 1 : from; }

bool atfusiontarget(const ship& s) { return s.secx == s.fusionx && s.secy == s.fusiony && s.secz == s.fusionz; }

// Back in normal space; a sector beyond the charts is filled as the ship arrives.
void defusion(motionpass& pass, int32_t i) {
  pass.heard.tellship(i, "defusion from fusion space complete.");
  pass.heard.tellsystem(i, shipof(i).name + " suddenly flashes onto the viewscreen as it defusions from fusion space.");
  shipof(i).infusion = 0;
  const ship& s = shipof(i);
  if (uncharted(s.secx, s.secy, s.secz)) gensector(i, pass.tick);
}

// One sector per interval on all three axes. A jump whose range runs out ends where the
// ship is, and then the arrival below holds at once as well: the defusion is heard twice.
void fusionstep(motionpass& pass, int32_t i) {
  {
    ship& s = shipof(i);
    s.fusiontravel += 1;
    if (s.fusiontravel >= s.fusionrange) {
      s.fusionx = int32_t(s.secx);
      s.fusiony = int32_t(s.secy);
      s.fusionz = int32_t(s.secz);
      defusion(pass, i);
    }
  }
  ship& s = shipof(i);
  s.secx = towards(s.secx, s.fusionx);
  s.secy = towards(s.secy, s.fusiony);
  s.secz = towards(s.secz, s.fusionz);
  if (s.secx == s.destsecx && s.secy == s.destsecy && s.secz == s.destsecz) {
    s.fusionx = int32_t(s.secx);
    s.fusiony = int32_t(s.secy);
    s.fusionz = int32_t(s.secz);
  }
  if (atfusiontarget(s)) defusion(pass, i);
}

// One unit along an axis. A ship that its autopilot brings into its destination sector stops
// on the mark of each axis: the speed runs down for a while after the ship has been put on its
// destination, and a direction kept on a reached axis would carry it on, over the sector's edge
// when the mark lies on one.
void step(float& position, float by, int32_t mark, bool held) {
  const double from = position, to = double(position) + double(by), at = mark;
  if (held && (from == at || (from < at && to > at) || (from > at && to < at))) {
    position = float(mark);
    return;
  }
  position = float(to);
}

void unitmove(ship& s) {
  const bool held = s.autopilot == 1 && indestinationsector(s);
  if (s.zheading == 90) step(s.z, 1.0f, s.destz, held);
  if (s.zheading == -90) step(s.z, -1.0f, s.destz, held);
  if (s.heading == 0) step(s.y, 1.0f, s.desty, held);
  if (s.heading == 180) step(s.y, -1.0f, s.desty, held);
  if (s.heading == 90) step(s.x, 1.0f, s.destx, held);
  if (s.heading == 270) step(s.x, -1.0f, s.destx, held);
}
}  // namespace

void moveinterval(motionpass& pass, int32_t i) {
  if (!timerpassed(shipof(i).movetimer, shipof(i).movetimer2, pass.tick.clock)) return;
  sendengine(pass, i);
  if (shipof(i).speed >= 1 && shipof(i).infusion == 1) fusionstep(pass, i);
  if (shipof(i).speed >= 1 && shipof(i).infusion == 0) unitmove(shipof(i));
  shipof(i).movetimer2 = pass.tick.clock;
}
