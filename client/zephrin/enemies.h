// The enemies and the close fight, one step of the game loop's turn.
#pragma once
#include <cstdint>

struct clientstate;

void enemiesturn(clientstate& c);            // load, place, chase and fight
void closefight(clientstate& c, int64_t n);  // enemy n stands on the player
