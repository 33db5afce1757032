// Ship combat: enemy consoles lock onto the ships in their range and arm themselves; every
// console with a target drops it when it is destroyed (the kill counted and paid), leaves open
// space or the sector or gets out of range, and fires its due shot.
#include "shipcombat.h"

#include <cmath>
#include <string>
#include <vector>

#include "messaging.h"
#include "numbers.h"
#include "protocol.h"
#include "sectorindex.h"
#include "world.h"
#include "worldqueries.h"

namespace {

constexpr int64_t shotdelay = 3000;
constexpr int32_t beamdamage = 1000;
constexpr int32_t easykills = 2;
constexpr float easyreward = 21000;

bool reloadpending() { return initships != 0; }

// The ships an enemy may lock onto: player ships in open space with hull left.
sectorindex targets() {
  return sectorindex([](sectorindex& index) {
    for (long i = 1; i <= ships.size(); ++i) {
      const ship& s = ships[i];
      if (s.npc == 0 && s.hull >= 1 && inspace(s)) index.add({s.secx, s.secy, s.secz}, int32_t(i));
    }
  });
}

bool inrange(const ship& from, const ship& to, int32_t range) {
  return std::fabs(to.x - from.x) <= float(range) && std::fabs(to.y - from.y) <= float(range) &&
         std::fabs(to.z - from.z) <= float(range);
}

void lockon(int32_t enemy, console& c, sectorindex& index, const tickcontext& tick) {
  const ship& self = ships[enemy];
  std::vector<int32_t> candidates;
  for (int32_t other : index.in({self.secx, self.secy, self.secz}))
    if (other != enemy && inrange(self, ships[other], c.range)) candidates.push_back(other);
  if (candidates.empty()) return;
  const int32_t target = candidates[size_t(tick.draw(1, int64_t(candidates.size())) - 1)];
  c.target = target;
  tellship(target, "Warning! Target lock from " + self.name + " detected.");
  sendtoarea(ships[target].name, "targetlock");
}

void arm(console& c, const tickcontext& tick) {
  c.firingtimer = shotdelay;
  c.firingtimer2 = tick.clock;
  c.firing = 1;
  c.firetype = "phased beams";
}

void drop(console& c) {
  c.target = 0;
  c.firing = 0;
}

// A destroyed enemy's kill, for one console that had it locked: each such console counts it
// for its ship's mission and pays its own user. A console notices a kill once, since it drops
// the wreck, and no console can lock onto a wreck.
void kill(int32_t shipindex, int32_t consoleindex, const ship& wreck) {
  if (wreck.npc != 1) return;
  ship& s = ships[shipindex];
  if (s.mission == "easy" || s.mission == "moddorit" || s.mission == "difficult") {
    ++s.missionkills;
    if (s.mission == "easy" && s.missionkills == easykills) {
      tellship(shipindex, "Easy mission assignment completed. Return to base.");
      for (player& p : players) {
        if (!inarea(p, s.name)) continue;
        sendtext(p.id, "status You've just received a 21000 credit reward for the completion of an easy mission.");
        p.credits += easyreward;
      }
      s.mission.clear();
    }
  }
  for (player& p : players) {
    if (!inarea(p, s.name) || p.console != consoleindex) continue;
    p.credits += float(wreck.maxhull);
    sendtext(p.id, "status You receive " + inttext(wreck.maxhull) + " credits for the distruction of an enemy vessel.");
  }
}

void checkconsole(int32_t shipindex, int32_t consoleindex, const tickcontext& tick) {
  console& c = ships[shipindex].consoles[consoleindex];
  if (c.target == 0) return;
  ship* target = ships.find(c.target);
  // A destroyed ship's consoles have nobody left to pay or to fire for.
  if (!target || ships[shipindex].name.empty()) {
    drop(c);
    return;
  }
  if (target->hull < 1) {
    drop(c);
    kill(shipindex, consoleindex, *target);
    return;
  }
  const ship& self = ships[shipindex];
  // A ship in port lies at bay coordinates, which say nothing of where it is in space: a ship
  // that docks or lands, or has begun to, is out of reach of every gun.
  if (!inspace(*target) || target->secx != self.secx || target->secy != self.secy || target->secz != self.secz ||
      !inrange(self, *target, c.range)) {
    drop(c);
    return;
  }
  if (self.hull < 1 || c.firing != 1 || c.firetype != "phased beams") return;
  if (!timerpassed(c.firingtimer, c.firingtimer2, tick.clock)) return;
  const int32_t hit = c.target;
  c.firingtimer2 = tick.clock;
  c.firing = 0;
  dodamage(hit, beamdamage, tick);
}

}  // namespace

void npcrun(const tickcontext& tick) {
  sectorindex index = targets();
  for (long i = 1; i <= ships.size(); ++i) {
    if (reloadpending()) return;
    if (ships[i].npc != 1 || ships[i].hull < 1) continue;
    for (console& c : ships[i].consoles) {
      if (c.target == 0) lockon(int32_t(i), c, index, tick);
      if (c.target != 0 && c.firing == 0) arm(c, tick);
    }
  }
}

void consolerun(const tickcontext& tick) {
  for (long i = 1; i <= ships.size(); ++i) {
    for (long k = 1; k <= ships[i].consoles.size(); ++k) {
      if (reloadpending()) return;
      checkconsole(int32_t(i), int32_t(k), tick);
    }
  }
}
