// Spoken texts to groups of online players: each gets "status " + the text.
#pragma once
#include <cstdint>
#include <string_view>

// To every online player (id not 0).
void sendtoall(std::string_view text);
// To everybody aboard ship `ship` (online players whose curship is that index).
void tellship(int32_t ship, std::string_view text);
// To every other ship in open space in the same sector as `ship`.
void tellsystem(int32_t ship, std::string_view text);
