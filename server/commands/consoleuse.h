// The gate of "consoleuse": would "action" offer this function to the player now?
#pragma once
#include <cstdint>
#include <string_view>

bool consoleoffers(int64_t playerindex, std::string_view function);
