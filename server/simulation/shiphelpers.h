// Small ship helpers shared by commands and ticks.
#pragma once
#include <cstdint>
#include <string_view>

// 1 when ship `shipindex` has no systems at all or has a system of that name whose damage is
// below its maximum (the first such in index order); 0 otherwise, also for no such system.
int32_t systemworking(int32_t shipindex, std::string_view name);
