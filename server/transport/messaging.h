// Texts to groups of online players, in table order.
#pragma once
#include <cstdint>
#include <string_view>

struct player;

// Spoken texts: each gets "status " + the text.
// To every online player (id not 0).
void sendtoall(std::string_view text);
// To everybody aboard ship `ship` (online players whose curship is that index).
void tellship(int32_t ship, std::string_view text);
// To every other ship in open space in the same sector as `ship`.
void tellsystem(int32_t ship, std::string_view text);

// Messages as they are (cues, relays) to the players of one place.
// To everybody aboard ship `ship` (online players whose curship is that index).
void sendtocrew(int32_t ship, std::string_view text);
// To every online player whose area is `area`.
void sendtoarea(std::string_view area, std::string_view text);
// To every online player on the deck of `p` (the same area and z), `p` included.
void sendtodeck(const player& p, std::string_view text);
// To every other online player in the area of `p`.
void relaytoarea(const player& p, std::string_view text);
// To every other online player on the deck of `p`.
void relaytodeck(const player& p, std::string_view text);
