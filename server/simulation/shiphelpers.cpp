/*
 * Judges a named system by its damage alone; an unknown ship gives 0, a ship without systems 1.
 */
#include "shiphelpers.h"

#include "world.h"

int32_t systemworking(int32_t shipindex, std::string_view name) {
  const ship* s = ships.find(shipindex);
  if (!s) return 0;
  if (s->shipsystems.empty()) return 1;
  for (const shipsystem& system : s->shipsystems)
    if (system.systemname == name && system.systemdamage < system.systemmaxdamage) return 1;
  return 0;
}
