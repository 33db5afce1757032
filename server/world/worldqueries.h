// Questions about the world that commands and ticks both ask.
#pragma once
#include <cstdint>
#include <string_view>

#include "records.h"
#include "table.h"

// 1 when ship `shipindex` has no systems at all or has a system of that name whose damage is
// below its maximum (the first such in index order); 0 otherwise, also for no such system.
int32_t systemworking(int32_t shipindex, std::string_view name);

// Does player `index` hold the item (an inventory entry of that name not used up)?
bool holdsitem(long index, std::string_view item);

// Is the ship in open space (neither on a planet nor in another ship)?
bool inspace(const ship& s);

// The last online player of that name; 0 when none (an empty name names none).
int32_t onlinenamed(std::string_view name);

// Is `other` online in the area `area`?
bool inarea(const player& other, std::string_view area);
// Is `other` on the player's deck (online, the same area, the same z; the player included)?
bool ondeck(const player& other, const player& p);

// Are the two ships in the same sector?
bool samesector(const ship& a, const ship& b);

// Which of the two systems that launching, landing and docking need is knocked out (listed in
// the ship's components); a later entry of the list decides over an earlier one.
enum class blocker { none, jets, drive };
blocker manoeuvreblocker(const ship& s);

// The ship the player stands in; none when the player's ship index names no ship.
ship* myship(const player& p);

// The nearest whole number to a position, an exact half to the even one.
int64_t rounded(double value);

// The last record of the table whose name is `name`; 0 when there is none (an empty name
// names none: a destroyed ship's record keeps an empty name).
template <class record>
int32_t lastnamed(const table<record>& all, std::string_view name) {
  if (name.empty()) return 0;
  for (long i = all.size(); i >= 1; --i)
    if (all[i].name == name) return int32_t(i);
  return 0;
}
