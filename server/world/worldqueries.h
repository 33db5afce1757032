// Questions about the world that commands and ticks both ask.
#pragma once
#include <cstdint>
#include <string_view>

// 1 when ship `shipindex` has no systems at all or has a system of that name whose damage is
// below its maximum (the first such in index order); 0 otherwise, also for no such system.
int32_t systemworking(int32_t shipindex, std::string_view name);

// Does player `index` hold the item (an inventory entry of that name not used up)?
bool holdsitem(long index, std::string_view item);
