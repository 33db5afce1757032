// Ship motion: one pass moves every live ship a step forward. The steps run in a fixed order
// and each sees what the earlier ones changed: drive limits, planet fall, hull repair, the
// autopilot, the engine sound, the move interval, the sector crossing, the speed ramp and the
// entry into a star system.
#include <string>

#include "messaging.h"
#include "protocol.h"
#include "shipmotion.h"
#include "world.h"
#include "worldqueries.h"

void crewindex::gather() {
  first_.assign(size_t(ships.size()) + 1, 0);
  next_.assign(size_t(players.size()) + 1, 0);
  // Walk the players backwards so that each ship's list comes out in player order.
  for (long i = players.size(); i >= 1; --i) {
    const player& p = players[i];
    if (p.id == 0 || p.curship < 1 || p.curship > ships.size()) continue;
    next_[size_t(i)] = first_[size_t(p.curship)];
    first_[size_t(p.curship)] = int32_t(i);
  }
}

void crewindex::send(int32_t shipindex, std::string_view text) const {
  if (shipindex < 1 || size_t(shipindex) >= first_.size()) return;
  for (int32_t i = first_[size_t(shipindex)]; i != 0; i = next_[size_t(i)]) sendtext(players[i].id, text);
}

void sendtoarea(int32_t shipindex, std::string_view text) {
  const std::string& name = ships[shipindex].name;
  for (long i = 1; i <= players.size(); ++i)
    if (players[i].id != 0 && players[i].area == name) sendtext(players[i].id, text);
}

void sendengine(const motionpass& pass, int32_t shipindex) {
  const ship& s = ships[shipindex];
  pass.crew.send(shipindex, "engine" + std::to_string(s.volume) + "," + std::to_string(s.frequency));
}

bool inspace(int32_t shipindex) {
  const ship& s = ships[shipindex];
  return s.curplanet.empty() && s.curship.empty();
}

bool uncharted(int64_t secx, int64_t secy, int64_t secz) {
  auto out = [](int64_t c) { return c > 100 || c < -100; };
  return out(secx) || out(secy) || out(secz);
}

namespace {
// Without a running drive, or with a broken one, the ship wants no speed.
void drivelimits(int32_t i, bool drivechecked) {
  ship& s = ships[i];
  if (!drivechecked) {
    if (s.fusionrunning == 0) s.desiredspeed = 0;
    return;
  }
  if (systemworking(i, "fusion drive") == 0) s.desiredspeed = 0;
}

// A falling ship sinks one unit a pass and is wrecked once it is at or below the ground.
void planetfall(int32_t i) {
  ship& s = ships[i];
  if (s.curplanet.empty() || s.falling != 1) return;
  if (double(s.z) <= double(s.destz)) s.hull = 0;
  if (double(s.z) > double(s.destz)) s.z -= 1.0f;
}

// Once the repair interval has passed the hull grows on every pass until it is whole.
void hullrepair(const motionpass& pass, int32_t i) {
  ship& s = ships[i];
  if (s.repairing != 1 || !timerpassed(s.repairtimer, s.repairtimer2, pass.tick.clock)) return;
  s.hull += int32_t(pass.tick.draw(100, 1000));
  sendtoarea(i, "repair");
  if (ships[i].hull >= ships[i].maxhull) {
    ships[i].hull = ships[i].maxhull;
    tellship(i, "Repairs are completed.");
    ships[i].repairing = 0;
  }
}

void idleinterval(int32_t i) {
  ship& s = ships[i];
  if (s.speed == 0 && s.movetimer != 200) s.movetimer = 200;
}

void idleengine(const motionpass& pass, int32_t i) {
  ship& s = ships[i];
  if (s.speed != 0 || s.frequency >= 44200) return;
  s.frequency = 44200;
  s.volume = 0;
  sendengine(pass, i);
}

// One speed step towards the desired speed per acceleration interval; the engine rises and
// falls with it and each step shortens or lengthens the move interval by a millisecond.
void speedramp(const motionpass& pass, int32_t i) {
  ship& s = ships[i];
  if (!timerpassed(s.acctimer, s.acctimer2, pass.tick.clock)) return;
  if (s.speed < s.desiredspeed) {
    s.frequency += 500;
    s.volume += 1;
    s.speed += 1;
    s.movetimer -= 1;
  } else if (s.speed > s.desiredspeed) {
    s.volume -= 1;
    s.frequency -= 500;
    s.speed -= 1;
    s.movetimer += 1;
  }
  s.acctimer2 = pass.tick.clock;
}

// Every star system of the ship's sector is entered in table order; the last one stays.
void systementry(int32_t i) {
  if (!ships[i].system.empty() || ships[i].infusion != 0) return;
  for (const starsystem& sys : systems) {
    ship& s = ships[i];
    if (sys.x != s.secx || sys.y != s.secy || sys.z != s.secz) continue;
    s.system = sys.name;
    tellship(i, "Entering " + sys.name + " system.");
  }
}

void moveship(const motionpass& pass, int32_t i) {
  drivelimits(i, false);
  planetfall(i);
  drivelimits(i, true);
  hullrepair(pass, i);
  idleinterval(i);
  if (ships[i].autopilot == 1) autopilot(pass, i);
  idleengine(pass, i);
  moveinterval(pass, i);
  sectorcrossing(pass, i);
  if (i > ships.size() || initships != 0) return;
  speedramp(pass, i);
  systementry(i);
}
}  // namespace

void shipmove(const tickcontext& tick) {
  motionpass pass{tick, {}};
  pass.crew.gather();
  for (int32_t i = 1; i <= ships.size(); ++i) {
    if (pausesystem == 1 || initships == 1) return;
    if (ships[i].hull < 1) continue;
    moveship(pass, i);
  }
}
