// Ship motion: one pass moves every live ship a step forward. The steps run in a fixed order
// and each sees what the earlier ones changed: drive limits, planet fall, hull repair, the
// autopilot, the engine sound, the move interval, the sector crossing, the speed ramp and the
// entry into a star system.
#include <charconv>
#include <string>

#include "messaging.h"
#include "protocol.h"
#include "shipmotion.h"
#include "world.h"
#include "worldqueries.h"

void sendengine(const motionpass& pass, int32_t shipindex) {
  const ship& s = shipof(shipindex);
  char text[40] = "engine";  // two 32-bit numbers take at most 11 characters each
  char* comma = std::to_chars(text + 6, text + 18, s.volume).ptr;
  *comma = ',';
  char* end = std::to_chars(comma + 1, text + sizeof text, s.frequency).ptr;
  pass.heard.sendcrew(shipindex, std::string_view(text, size_t(end - text)));
}

bool uncharted(int64_t secx, int64_t secy, int64_t secz) {
  auto out = [](int64_t c) { return c > 100 || c < -100; };
  return out(secx) || out(secy) || out(secz);
}

namespace {
// Without a running drive the ship wants no speed; nor with a broken one.
void driveoff(int32_t i) {
  if (shipof(i).fusionrunning == 0) shipof(i).desiredspeed = 0;
}
void drivedamage(int32_t i) {
  if (systemworking(i, "fusion drive") == 0) shipof(i).desiredspeed = 0;
}

// A falling ship sinks one unit a pass and is wrecked once it is at or below the ground.
void planetfall(int32_t i) {
  ship& s = shipof(i);
  if (s.curplanet.empty() || s.falling != 1) return;
  if (double(s.z) <= double(s.destz)) s.hull = 0;
  if (double(s.z) > double(s.destz)) s.z -= 1.0f;
}

// Once the repair interval has passed the hull grows on every pass until it is whole.
void hullrepair(motionpass& pass, int32_t i) {
  ship& s = shipof(i);
  if (s.repairing != 1 || !timerpassed(s.repairtimer, s.repairtimer2, pass.tick.clock)) return;
  s.hull += int32_t(pass.tick.draw(100, 1000));
  sendtoarea(shipof(i).name, "repair");
  if (shipof(i).hull >= shipof(i).maxhull) {
    shipof(i).hull = shipof(i).maxhull;
    pass.heard.tellship(i, "Repairs are completed.");
    shipof(i).repairing = 0;
  }
}

void idleinterval(int32_t i) {
  ship& s = shipof(i);
  if (s.speed == 0 && s.movetimer != 200) s.movetimer = 200;
}

void idleengine(const motionpass& pass, int32_t i) {
  ship& s = shipof(i);
  if (s.speed != 0 || s.frequency >= 44200) return;
  s.frequency = 44200;
  s.volume = 0;
  sendengine(pass, i);
}

// One speed step towards the desired speed per acceleration interval; the engine rises and
// falls with it and each step shortens or lengthens the move interval by a millisecond.
void speedramp(const motionpass& pass, int32_t i) {
  ship& s = shipof(i);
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
void systementry(motionpass& pass, int32_t i) {
  if (!shipof(i).system.empty() || shipof(i).infusion != 0) return;
  for (const starsystem& sys : systems) {
    ship& s = shipof(i);
    if (sys.x != s.secx || sys.y != s.secy || sys.z != s.secz) continue;
    s.system = sys.name;
    pass.heard.tellship(i, "Entering " + sys.name + " system.");
  }
}

void moveship(motionpass& pass, int32_t i) {
  driveoff(i);
  planetfall(i);
  drivedamage(i);
  hullrepair(pass, i);
  idleinterval(i);
  if (shipof(i).autopilot == 1) autopilot(pass, i);
  idleengine(pass, i);
  moveinterval(pass, i);
  sectorcrossing(pass, i);
  if (i > ships.size() || initships != 0) return;
  speedramp(pass, i);
  systementry(pass, i);
}
}  // namespace

void shipmove(const tickcontext& tick) {
  static thread_local audiences heard;  // kept from pass to pass for its room
  motionpass pass{tick, heard};
  heard.gather();
  for (int32_t i = 1; i <= ships.size(); ++i) {
    if (pausesystem == 1 || initships == 1) return;
    if (shipof(i).hull < 1) continue;
    moveship(pass, i);
    heard.settle(i);
  }
}
