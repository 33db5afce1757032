// Damage to a ship and the repair of its systems: shields soak a shot, a hull hit may knock
// systems out, and a system under repair loses 50 points of damage every step.
#include <algorithm>
#include <string>

#include "messaging.h"
#include "numbers.h"
#include "protocol.h"
#include "shipcombat.h"
#include "world.h"

namespace {

constexpr int64_t shieldsoak = 500;
constexpr int64_t systemhitchances = 300, systemhits = 50;
constexpr int32_t repairstep = 50;
constexpr int32_t knockedout = 10;  // how far out of its seat a knocked-out system lands

void systemhit(int32_t shipindex, const tickcontext& tick) {
  ship& s = ships[shipindex];
  // The draw says how many systems from the front of the list are hit, so the first is always
  // among them. A system already knocked out is skipped but still uses up its turn.
  const int64_t count = tick.draw(1, s.shipsystems.size());
  for (long i = 1; i <= count && i <= s.shipsystems.size(); ++i) {
    shipsystem& system = s.shipsystems[i];
    if (system.systemdamage >= system.systemmaxdamage) continue;
    system.systemdamage += int32_t(tick.draw(20, 50));
    tellship(shipindex, "Warning! Damage hit on " + system.systemname);
    if (system.systemdamage >= system.systemmaxdamage) {
      s.components.append(system.systemname);
      system.systemx = system.systemmaxx + knockedout;
    }
  }
}

void repairstepof(int32_t shipindex, shipsystem& system, const tickcontext& tick) {
  const std::string fire = "fire" + inttext(system.systemx) + "," + inttext(system.systemy) + "," +
                           inttext(system.systemz) + ",sounds/repair";
  for (const player& p : players)
    if (p.id != 0 && p.curship == shipindex && p.z == system.systemz)
      sendtext(p.id, fire + inttext(tick.draw(1, 2)) + ".ogg");
  // Damage of 120 goes to 70, then 20, then -30, which is set to 0 and ends the repair on the
  // third step.
  system.systemdamage -= repairstep;
  if (system.systemdamage < 1) {
    system.systemdamage = 0;
    tellship(shipindex, "Repairs on " + system.systemname + " are completed.");
    system.systemrepairing = 0;
    // Clears every match: a system at 110 of 100, repaired to 60 and hit for 45, is knocked out
    // again and listed twice.
    for (std::string& entry : ships[shipindex].components)
      if (entry == system.systemname) entry.clear();
  }
  system.systemrepairtimer2 = tick.clock;
}

}  // namespace

void dodamage(int32_t shipindex, int32_t damage, const tickcontext& tick) {
  ship* s = ships.find(shipindex);
  if (!s) return;
  if (s->shields >= 1) {
    // Shields of 1 or more take the whole shot, even when the draw exceeds them: 100 less 400
    // leaves -300 and an untouched hull. Damage of 500 or less draws 0.
    s->shields -= int32_t(tick.draw(0, std::max<int64_t>(0, damage - shieldsoak)));
    return;
  }
  s->hull -= damage;
  sendtocrew(shipindex, "hit");
  // systemhit draws from 1 to the number of systems, so it needs at least one.
  if (tick.draw(0, systemhitchances) <= systemhits && !s->shipsystems.empty()) systemhit(shipindex, tick);
}

void repairrun(const tickcontext& tick) {
  for (long i = 1; i <= ships.size(); ++i) {
    if (ships[i].hull < 1 || ships[i].shipsystems.empty()) continue;
    for (shipsystem& system : ships[i].shipsystems)
      if (system.systemrepairing == 1 && timerpassed(system.systemrepairtimer, system.systemrepairtimer2, tick.clock))
        repairstepof(int32_t(i), system, tick);
  }
}
