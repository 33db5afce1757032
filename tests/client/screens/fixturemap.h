// The small map the walking and game tests play on, and a helper that loads it.
//
// Deck 1, along y 0: a ladder at x 0 (y 0 to 5), the player's start at 2, a closed door that
// blocks sideways steps at 3, a tram station at 4, a cargo lift at 5 (decks 1 to 3), a wall at
// 6 (y 0 to 10); beyond the wall the tram's other station at 9, in a second room. A sound point
// at x 15. The hall (x 0 to 5) is metal with a hum and the "hall" reverberation; the far room
// (x 7 to 12) is grating.
#pragma once
#include <functional>
#include <string>

#include "screenrig.h"

extern const char* const fixturemap;

// Writes the map as the download of area "deck", loads it and puts the player at 2, 0, 1.
void loadfixture(screenrig& r);

// Runs whole game turns (the frame's events, message and keyboard, then the turn, then the
// sleep) until `done` or `limit` turns have run. True when `done` came.
bool turnsuntil(screenrig& r, const std::function<bool()>& done, int limit = 20000);
// Runs `n` game turns.
void turns(screenrig& r, int n);
